// A frame of the stage HUD in play (countdown, three missions, counters, experience bar, booster row) with 10
// icons flying into the counters and missions, beside the same HUD at rest, in one run, on the null renderer.
// Goal: under 0.5 ms per frame with the icons in flight. Counters: flying_us and idle_us per frame (the time
// column is the flying frame's) and in_flight, the icons airborne on average. Times are the thread's CPU time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/level/Database.h"
#include "game/play/Edible.h"
#include "game/play/GameplayEvents.h"
#include "game/play/MissionManager.h"
#include "game/play/StageManager.h"
#include "screens/hud/GameplayUI.h"
#include "screens/hud/InStageBoxes.h"
#include "screens/hud/MissionList.h"
#include "sdk/tween/Tween.h"

using namespace Quenza::Gulmora;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct HudScene {
    std::shared_ptr<Database> db;
    StageManager* flow = nullptr;
    GameplayUI* hud = nullptr;
    Engine::Transform* mouth = nullptr;
    std::vector<Edible*> edibles;

    HudScene() {
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Log::SetFilter(Engine::LogLevel::Error);
        Engine::Screen::SetResolution(540, 960);
        // The null renderer: every frame's CPU work (culling, batching, the canvas's draw lists), no GL.
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
        db = Database::LoadFromContent();
        Engine::GameObject* flowObject = Engine::GameObject::Create("Flow");
        flowObject->SetActive(false);
        flow = flowObject->AddComponent<StageManager>();
        auto* missions = flowObject->AddComponent<MissionManager>();
        flow->missionManager = missions;
        flow->database = db;
        flowObject->SetActive(true);
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Engine::Vector2(540, 960);
        hud = BuildGameplayUI(canvas, *flow);
        Engine::PlayerLoop::Step(kFrame);
        auto request = std::make_shared<LoadStageParameter>();
        request->levelDefinition = db->allLevels.at(0);
        flow->loadStageParameter = request;
        flow->enterGameplay->Raise(nullptr);
        flow->stageTimer->SetValue(120);
        flow->completeloadStage->Raise(request);
        // Missions far out of reach, so that no completion sequence starts during the run.
        missions->LoadMission({{"Cone", 1000000}, {"Can", 1000000}, {"Bottle", 1000000}});
        mouth = Engine::GameObject::Create("Mouth")->transform();
        for (const char* id : {"Cone", "Can", "Bottle"}) {
            Engine::GameObject* go = Engine::GameObject::Create(id);
            go->SetActive(false);
            auto* edible = go->AddComponent<Edible>();
            edible->edibleDefinition = db->FindEdible(id);
            edibles.push_back(edible);
        }
        for (int i = 0; i < 180; ++i) Engine::PlayerLoop::Step(kFrame); // the elements have appeared
    }
    ~HudScene() {
        Engine::Graphics::Shutdown();
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
    }
    /// Icons in the air now: the copies under the counters' and missions' landing spots.
    int Airborne() const {
        int n = 0;
        for (BoxCollectionGameplayUI* box : {hud->coinCollectionGameplayUI.Get(), hud->boxCollectionGameplayUI.Get()})
            n += static_cast<int>(box->effectParent->transform()->childCount());
        for (const auto& element : hud->missionList->spawnedMissionUIElements)
            n += static_cast<int>(element->effectParent->transform()->childCount()) - 1; // less the template
        return n;
    }
    /// Sends one icon: to a counter or to a mission, in turn.
    void Send(int n) {
        if (n % 2 == 0) {
            flow->gameplayUI.coinCollectionGameplayUI.UpdateCollectionProgress("icon_Coin", n + 1, mouth);
        } else {
            EdibleEatenEvent e;
            e.edible = edibles[static_cast<std::size_t>(n / 2) % edibles.size()];
            Zandu::EventDispatcher::Raise(e);
        }
    }
};

void BM_HudFrame_TenFlyingIcons(benchmark::State& state) {
    HudScene scene;
    // A flight lasts 0.89 s (53 frames): one new icon every 5 frames keeps 10 or 11 in the air.
    int frame = 0, sent = 0;
    double flying = 0.0, idle = 0.0, airborne = 0.0;
    for (int i = 0; i < 60; ++i, ++frame) {
        if (frame % 5 == 0) scene.Send(sent++);
        Engine::PlayerLoop::Step(kFrame);
    }
    for (auto _ : state) {
        if (frame % 5 == 0) scene.Send(sent++);
        ++frame;
        const double t0 = ThreadSeconds();
        Engine::PlayerLoop::Step(kFrame);
        const double t1 = ThreadSeconds();
        flying += t1 - t0;
        state.SetIterationTime(t1 - t0);
        airborne += scene.Airborne();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["flying_us"] = flying / n * 1e6;
    // The same HUD once every icon has landed.
    for (int i = 0; i < 60; ++i) Engine::PlayerLoop::Step(kFrame);
    const int idleFrames = 600;
    for (int i = 0; i < idleFrames; ++i) {
        const double t0 = ThreadSeconds();
        Engine::PlayerLoop::Step(kFrame);
        idle += ThreadSeconds() - t0;
    }
    state.counters["idle_us"] = idle / idleFrames * 1e6;
    state.counters["in_flight"] = airborne / n;
}
BENCHMARK(BM_HudFrame_TenFlyingIcons)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
