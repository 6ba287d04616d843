// The reward fly-ins over the home canvas: the built effect manager's seven flights (coins, items, level and
// star chest points, collection item and reward, the chest) of 10 icons each, started in one frame and then
// in the air together, beside the same canvas at rest, in one run, on the null renderer. Goal: under 0.1 ms
// for the frame that starts them and per frame in flight. Counters: spawn_us (the starting frame), flying_us
// and idle_us per frame (the time column is the flying frame's) and in_flight, the icons shown on average.
// Times are the thread's CPU time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "screens/art/UIKit.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/flyin/TweenFXManagerBuilder.h"
#include "screens/flyin/TweenItemCollect.h"
#include "sdk/tween/Tween.h"

namespace {

using LiveOps::UI::TweenItemCollect;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kIcons = 10;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FlyInScene {
    LiveOps::UI::TweenFXManager* fx = nullptr;
    Engine::Transform* from = nullptr;
    std::vector<Engine::Transform*> targets;
    std::vector<TweenItemCollect*> flights;

    FlyInScene() {
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Log::SetFilter(Engine::LogLevel::Error);
        Engine::Screen::SetResolution(540, 960);
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Engine::Vector2(540, 960);
        namespace UIKit = Quenza::Gulmora::UIKit;
        from = UIKit::Node("From", canvas, Engine::Vector2(0.5f, 0.0f), Engine::Vector2(0, 160), Engine::Vector2(80, 80));
        fx = LiveOps::UI::BuildTweenFXManager(canvas);
        Engine::PlayerLoop::Step(kFrame);
        // From the bottom, each kind to a spot of its own along the top, where the counters and chests lie.
        const TweenItemCollect* templates[] = {fx->m_coinCollect.Get(),           fx->m_itemCollect.Get(),
                                               fx->m_levelChestPointCollect.Get(), fx->m_starChestPointCollect.Get(),
                                               fx->m_collectionItemCollect.Get(), fx->m_collectionRewardCollect.Get(),
                                               fx->m_chestCollect.Get()};
        int k = 0;
        for (const TweenItemCollect* t : templates) {
            const float x = -200.0f + 66.0f * static_cast<float>(k);
            targets.push_back(UIKit::Node("To", canvas, Engine::Vector2(0.5f, 1.0f), Engine::Vector2(x, k % 2 == 0 ? -60.0f : -260.0f),
                                          Engine::Vector2(60, 60)));
            flights.push_back(Engine::Object::Instantiate(t, fx->transform()));
            ++k;
        }
    }
    ~FlyInScene() {
        Engine::Graphics::Shutdown();
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
    }
    /// Starts every flight that is not in the air (all of them at the first call, in one frame).
    void Launch() {
        for (std::size_t i = 0; i < flights.size(); ++i) {
            TweenItemCollect* flight = flights[i];
            if (flight->gameObject()->activeSelf()) continue;
            TweenItemCollect::MoveInfo info;
            info.moveFrom = from;
            info.moveTo = targets[i];
            info.count = kIcons;
            info.displayValue = "x10";
            flight->Play(info);
        }
    }
    /// Icons shown now, over every flight.
    int InFlight() const {
        int n = 0;
        for (const TweenItemCollect* flight : flights) {
            if (!flight->gameObject()->activeInHierarchy()) continue;
            for (const auto& icon : flight->m_fxItems)
                if (icon && icon->gameObject()->activeSelf()) ++n;
        }
        return n;
    }
};

void BM_FlyInFrame_TenIconsOfEachKind(benchmark::State& state) {
    FlyInScene scene;
    const int all = kIcons * static_cast<int>(scene.flights.size());
    // The frame that starts all seven flights at once, ten times over, each after the last has landed.
    double spawn = 0.0;
    constexpr int kSpawns = 10;
    for (int r = 0; r < kSpawns; ++r) {
        const double t0 = ThreadSeconds();
        scene.Launch();
        Engine::PlayerLoop::Step(kFrame);
        spawn += ThreadSeconds() - t0;
        for (int i = 0; i < 600 && scene.InFlight() > 0; ++i) Engine::PlayerLoop::Step(kFrame);
    }
    state.counters["spawn_us"] = spawn / kSpawns * 1e6;
    // In flight: the icons come out one after another and the first land as the last come out, so most of
    // the seventy are in the air at once.
    scene.Launch();
    for (int i = 0; i < 60; ++i) Engine::PlayerLoop::Step(kFrame);
    if (scene.InFlight() < all * 8 / 10) {
        state.SkipWithError("fewer than eight in ten of the icons are in the air");
        return;
    }
    double flying = 0.0, idle = 0.0, airborne = 0.0;
    for (auto _ : state) {
        scene.Launch(); // a flight that has landed takes off again, so the air stays full
        const double t0 = ThreadSeconds();
        Engine::PlayerLoop::Step(kFrame);
        const double t1 = ThreadSeconds();
        flying += t1 - t0;
        state.SetIterationTime(t1 - t0);
        airborne += scene.InFlight();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["flying_us"] = flying / n * 1e6;
    state.counters["in_flight"] = airborne / n;
    // The same canvas once every icon has landed.
    for (int i = 0; i < 600 && scene.InFlight() > 0; ++i) Engine::PlayerLoop::Step(kFrame);
    const int idleFrames = 600;
    for (int i = 0; i < idleFrames; ++i) {
        const double t0 = ThreadSeconds();
        Engine::PlayerLoop::Step(kFrame);
        idle += ThreadSeconds() - t0;
    }
    state.counters["idle_us"] = idle / idleFrames * 1e6;
}
BENCHMARK(BM_FlyInFrame_TenIconsOfEachKind)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
