// 5,000 running tweens advanced by one frame (goal: under 0.5 ms per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

using namespace Sdk::Tween;

namespace {

void BM_FloatTweens(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    Tweens::Reset();
    // Sized once and never resized, because each tween's getter and setter hold a reference to its
    // element.
    std::vector<float> values(5000);
    // One leg lasts 2 s, or 120 steps of 1/60 s; the yoyo loops keep the tweens running past that,
    // however many iterations are timed.
    for (float& v : values)
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutCubic);
    // Updates the tweens directly instead of stepping the player loop, so no other frame work is
    // timed.
    for (auto _ : state) Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = Tweens::TotalPlayingTweens();
    // Drops the tweens before `values` is destroyed, since their lambdas still refer to it.
    Tweens::Reset();
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_AnchoredMoveTweens(benchmark::State& state) {
    Engine::PlayerLoop::Reset();
    Tweens::Reset();
    Engine::RectTransform* root = Engine::CreateUIObject("Root");
    for (int i = 0; i < 5000; ++i) {
        Engine::RectTransform* rt = Engine::CreateUIObject("Item", root);
        AnchoredMove(rt, Engine::Vector2(100.0f, 50.0f), 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = Tweens::TotalPlayingTweens();
    // Tweens go first, while the transforms they move still exist.
    Tweens::Reset();
    Engine::PlayerLoop::Reset();
}
BENCHMARK(BM_AnchoredMoveTweens)->Unit(benchmark::kMicrosecond);

} // namespace
