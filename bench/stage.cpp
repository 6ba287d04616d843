// A stage in play: one simulated frame of the largest authored stage with the hole moving through it, and a
// headless play-through of 120 s of stage time (the speed over real time is reported as a counter).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/StageFixture.h"

using namespace Quenza::Gulmora;
using Bench::kFrame;
using Bench::LargestStage;
using Fixture = Bench::StageFixture;

namespace {

void BM_StageFrame(benchmark::State& state) {
    auto db = Database::LoadFromContent();
    Fixture f(LargestStage(*db), 900);
    for (int i = 0; i < 60 * 3; ++i) Engine::PlayerLoop::Step(kFrame); // the hole under way
    for (auto _ : state) {
        Engine::PlayerLoop::Step(kFrame);
        if (f.session->Finished()) state.SkipWithError("the stage ended during the measurement");
    }
    state.counters["edibles"] = static_cast<double>(f.session->manager->currentLevel->GetAllEdibleCount());
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_HeadlessPlayThrough120s(benchmark::State& state) {
    double speed = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = Database::LoadFromContent();
        Fixture f(LargestStage(*db), 130);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 120 && !f.session->Finished(); ++i) Engine::PlayerLoop::Step(kFrame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        speed = 120.0 / seconds;
    }
    state.counters["x_realtime"] = speed;
}
BENCHMARK(BM_HeadlessPlayThrough120s)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
