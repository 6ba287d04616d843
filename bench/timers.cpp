// One frame of the global timer object with 10,000 pending countdowns (goal: under 0.3 ms per frame).

#include <benchmark/benchmark.h>

#include "engine/core/PlayerLoop.h"
#include "framework/runtime/TimerEvents.h"

namespace {

constexpr int kCountdowns = 10000;

// Countdowns that stay pending: the cost of counting them down.
void BM_Frame10000PendingCountdowns(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    Zandu::TimerEvents* timers = Zandu::TimerEventsGlobal::Instance();
    for (int i = 0; i < kCountdowns; ++i) timers->WaitForSeconds(1.0e9f, i % 2 == 0, [](float) {});
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    for (auto _ : state) Engine::PlayerLoop::Step(1.0f / 60.0f);
    state.counters["countdowns"] = timers->CountdownCount();
    Engine::PlayerLoop::Reset();
}
BENCHMARK(BM_Frame10000PendingCountdowns)->Unit(benchmark::kMicrosecond);

// The loop alone, for reference.
void BM_FrameWithoutCountdowns(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    Zandu::TimerEventsGlobal::Instance();
    for (auto _ : state) Engine::PlayerLoop::Step(1.0f / 60.0f);
    Engine::PlayerLoop::Reset();
}
BENCHMARK(BM_FrameWithoutCountdowns)->Unit(benchmark::kMicrosecond);

// Countdowns that all time out and restart in every frame.
void BM_Frame10000RestartingCountdowns(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    Zandu::TimerEvents* timers = Zandu::TimerEventsGlobal::Instance();
    long long fired = 0;
    for (int i = 0; i < kCountdowns; ++i) {
        auto countdown = std::make_shared<Zandu::CountdownEvent>();
        countdown->waitTime = 0.0f;
        countdown->autoRestart = true;
        countdown->onTimeOut = [&fired](float) { ++fired; };
        timers->WaitForSeconds(countdown);
    }
    for (auto _ : state) Engine::PlayerLoop::Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
    Engine::PlayerLoop::Reset();
}
BENCHMARK(BM_Frame10000RestartingCountdowns)->Unit(benchmark::kMicrosecond);

}  // namespace
