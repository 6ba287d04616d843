// A frame of the home screen at rest: the home menu on its campaign page with the tab bar, the avatar, the coin
// and lives counters, the settings button, the play button and the slime view, under the messages layer and the
// master canvas, when nothing changes (goal: under 0.1 ms per frame on the null renderer). Beside it the same
// screen with one toast on show, the cheapest change a player sees.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/counters/CurrencyView.h"
#include "screens/home/PlayerProjector.h"
#include "screens/hub/CanvasMaster.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/tween/Tween.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct HomeScene {
    LiveOps::UI::MainMenu* menu = nullptr;
    LiveOps::UI::MessagesManager* messages = nullptr;

    HomeScene() {
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Log::SetFilter(Engine::LogLevel::Error);
        Engine::Screen::SetResolution(540, 960);
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = std::make_shared<LiveOps::Data::PlayerData>();
        saves->player.data->stage = 20;
        saves->player.data->coin = 1250;
        saves->player.data->live = 5;
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Engine::Vector2(540, 960);
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvas);
        hubRect->gameObject()->AddComponent<LiveOps::UI::LiveOpsUI>();
        // The home slime's scene, drawn by its camera into the texture the campaign page shows.
        Quenza::Gulmora::Home::PlayerProjector::SetCurrent(Quenza::Gulmora::Home::BuildPlayerProjector(nullptr));
        menu = LiveOps::UI::BuildMainMenu(hubRect, [] {});
        messages = LiveOps::UI::BuildMessagesManager(canvas);
        LiveOps::UI::BuildCanvasMaster(canvas, menu->transform());
        // Past the counters' first punch and the page's settling.
        for (int i = 0; i < 120; ++i) Engine::PlayerLoop::Step(kFrame);
    }
    ~HomeScene() {
        Quenza::Gulmora::Home::PlayerProjector::SetCurrent(nullptr);
        Sdk::Tween::Tweens::Reset();
        Engine::PlayerLoop::Reset();
        Engine::Graphics::Shutdown();
    }
    /// The home screen as a player meets it: the campaign page, both counters on show with the saved amounts.
    bool AtHome() const {
        const auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        const LiveOps::UI::CurrencyView* coins = menu->m_coinView.Get();
        const LiveOps::UI::LiveView* lives = menu->m_liveView.Get();
        return menu->CurrentPage() == LiveOps::UI::MenuTab::Campaign && coins && lives &&
               coins->gameObject()->activeInHierarchy() && lives->gameObject()->activeInHierarchy() &&
               coins->m_txtValue->text() == std::to_string(saves->player.data->coin) && menu->PlayButtonShown() != nullptr &&
               Quenza::Gulmora::Home::PlayerProjector::Current() != nullptr;
    }
};

void BM_HomeScreenFrameAtRest(benchmark::State& state) {
    HomeScene scene;
    if (!scene.AtHome()) {
        state.SkipWithError("the home screen is not on show");
        return;
    }
    for (auto _ : state) Engine::PlayerLoop::Step(kFrame);
    if (!scene.AtHome()) state.SkipWithError("the home screen changed during the run");
}
BENCHMARK(BM_HomeScreenFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_HomeScreenFrameWithAToast(benchmark::State& state) {
    HomeScene scene;
    if (!scene.AtHome()) {
        state.SkipWithError("the home screen is not on show");
        return;
    }
    scene.messages->ShowToast("Coming Soon!");
    int frame = 0;
    for (auto _ : state) {
        // A new toast before the last one is gone, so one is always on show.
        if (++frame % 120 == 0) scene.messages->ShowToast("Coming Soon!");
        Engine::PlayerLoop::Step(kFrame);
    }
    if (scene.messages->ActiveToasts().empty()) state.SkipWithError("no toast was on show");
}
BENCHMARK(BM_HomeScreenFrameWithAToast)->Unit(benchmark::kMicrosecond);

} // namespace
