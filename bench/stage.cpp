// A stage in play, as a player meets it: one simulated frame (play, physics, the HUD and screens' layout and
// the null renderer's pass) of the smallest, the middle and the largest authored stage, the autopilot's hole
// moving and swallowing; goal under 0.1 ms a frame for the largest. Beside each, the same frame as the
// headless game steps it (`/1`: no frame built for the screen), so the renderer's share reads off the pair.
// A run that finds the stage not in play (not started, ended, the hole still, nothing swallowed) fails with
// an error instead of a figure. Then a headless play-through of 120 s of stage time of the largest (the speed
// over real time is a counter).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/StageFixture.h"

using namespace Quenza::Gulmora;
using Bench::kFrame;
using Fixture = Bench::StageFixture;

namespace {

/// Frames measured: a minute of play, over which even the largest stage keeps most of its edibles.
constexpr int kMeasuredFrames = 60 * 60;

/// `rank` 0: the smallest stage, 1: the middle one, 2: the largest.
int StageOfRank(int rank) {
    const auto order = Bench::StagesBySize(*Database::LoadFromContent());
    const std::size_t last = order.size() - 1;
    return order[rank == 0 ? 0 : rank == 1 ? last / 2 : last];
}

void BM_StageFrame(benchmark::State& state) {
    const int stage = StageOfRank(static_cast<int>(state.range(0)));
    const bool headless = state.range(1) != 0;
    Fixture f(stage, 900, headless ? Engine::GraphicsBackend::None : Engine::GraphicsBackend::Null);
    for (int i = 0; i < 60 * 3 && f.Playing(); ++i) Engine::PlayerLoop::Step(kFrame); // the hole under way
    if (!f.Playing()) {
        state.SkipWithError("the stage is not in play");
        return;
    }
    const Engine::Vector3 start = f.HolePosition();
    const auto eatenBefore = f.session->manager->player->eatenEdiblesList.size();
    for (auto _ : state) Engine::PlayerLoop::Step(kFrame);
    const int eaten = static_cast<int>(f.session->manager->player ? f.session->manager->player->eatenEdiblesList.size() - eatenBefore : 0);
    if (const std::string why = Bench::NotInPlay(f, start, eaten); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["stage"] = stage + 1;
    state.counters["edibles"] = static_cast<double>(f.session->manager->currentLevel->GetAllEdibleCount());
    state.counters["swallowed"] = eaten;
}
BENCHMARK(BM_StageFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredFrames);

void BM_HeadlessPlayThrough120s(benchmark::State& state) {
    double speed = 0.0;
    const int stage = StageOfRank(2);
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f(stage, 130, Engine::GraphicsBackend::None);
        if (!f.Playing()) {
            state.SkipWithError("the stage is not in play");
            return;
        }
        const Engine::Vector3 start = f.HolePosition();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        for (; frames < 60 * 120 && f.Playing(); ++frames) Engine::PlayerLoop::Step(kFrame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        speed = frames * kFrame / seconds;
        state.PauseTiming();
        const int eaten = f.session->manager->player ? static_cast<int>(f.session->manager->player->eatenEdiblesList.size()) : 0;
        if (const std::string why = Bench::NotInPlay(f, start, eaten); !why.empty() || frames < 60 * 120) {
            state.SkipWithError(why.empty() ? "the stage ended before 120 s" : why.c_str());
            return;
        }
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = speed;
}
BENCHMARK(BM_HeadlessPlayThrough120s)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
