#include <benchmark/benchmark.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"

namespace {

/// A script with a small amount of per-frame work.
class Spinner : public Engine::MonoBehaviour {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.5f; }
};

/// One frame of the loop with `range(0)` active scripts that each have Update (no fixed step in the frame).
void BM_LoopFrame(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    Engine::PlayerLoop::Step(0.0f); // runs every Start
    for (auto _ : state) Engine::PlayerLoop::Step(0.0f);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::PlayerLoop::Reset();
}
BENCHMARK(BM_LoopFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The same frame at 60 frames a second, so a fixed step runs in most frames.
void BM_LoopFrameWithFixedSteps(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    Engine::PlayerLoop::Step(0.0f);
    for (auto _ : state) Engine::PlayerLoop::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::PlayerLoop::Reset();
}
BENCHMARK(BM_LoopFrameWithFixedSteps)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
