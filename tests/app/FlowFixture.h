#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayTaps.h"
#include "app/MainScene.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/Player.h"
#include "screens/stage/PauseScreens.h"
#include "screens/stage/RetryPanel.h"
#include "screens/stage/StageLosePanel.h"
#include "screens/stage/StageScreensBuilder.h"
#include "screens/stage/StageScreenServices.h"
#include "screens/stage/WinPanel.h"
#include "screens/start/PopupStartGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/Addressables.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "framework/data/SessionData.h"
#include "game/level/Database.h"
#include "game/play/StageManager.h"
#include "screens/menu/MainMenu.h"
#include "screens/home/MenuUI.h"
#include "liveops/models/SaveDataCollection.h"

namespace Gulmora::App::Testing {

/// The home scene as the game builds it, in the test's process: the stage and the screens, a fresh player
/// record (which a won result advances and pays, as the data manager does), frames of 1/60 s and scripted taps.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Addressables::Reset();
        Engine::Input::Install();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(540, 960);
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        Engine::Random::InitState(20261230);
        std::string error;
        database = Quenza::Gulmora::Database::LoadFromContent(&error);
        ASSERT_TRUE(database) << error;
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        m_player = saves->player.data;
        m_session = saves->session->data;
        saves->player.data = std::make_shared<LiveOps::Data::PlayerData>(LiveOps::Data::SaveDataCollection::DefaultPlayerData());
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        player = saves->player.data.get();
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        scene.reset();
        Engine::Addressables::Reset();
        Engine::Physics::ResetSettings();
        Engine::Input::Reset();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->session->data = m_session;
    }

    /// Builds the scene for a player at `level`; `autoplay` adds the autopilot, and `tapping` its taps.
    void Open(int level, bool autoplay = true, bool tapping = true) {
        player->stage = level - 1;
        MainSceneOptions options;
        options.autoplay = autoplay;
        scene = std::make_unique<MainScene>(database, options);
        Quenza::Gulmora::StageManager* flow = scene->session->manager.Get();
        m_results = flow->completeStage->AddListener([this](const std::shared_ptr<Quenza::Gulmora::CompleteStageParameter>& r) {
            if (!r) return;
            results.push_back(r->isWin ? "won" : "lost");
            // As the data manager takes a win: the stage reached and the stage's coins.
            if (r->isWin) {
                player->CompleteStage(r->stage, 3);
                player->AddCurrency(LiveOps::IDs::Currency::c_Coin, r->coinCollected, "win");
            }
        });
        m_loads = flow->completeloadStage->AddListener([this](const std::shared_ptr<Quenza::Gulmora::LoadStageParameter>&) { ++loads; });
        if (autoplay && tapping) {
            taps = flow->gameObject()->AddComponent<AutoplayTaps>();
            taps->scene = scene.get();
        }
    }
    /// Steps frames until `done` holds or `seconds` of frames have run; answers whether it held.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::PlayerLoop::Step(1.0f / 60.0f);
        }
        return done();
    }
    /// Waits until `target` answers a button that takes a press, then taps it and steps a few frames;
    /// answers whether it was tapped.
    bool TapWhenShown(const std::function<Engine::Button*()>& target, float seconds) {
        // Held for a few frames first, so that it is laid out and any show effect has run.
        int held = 0;
        if (!RunUntil([&] { return (held = AutoplayTaps::Tappable(target()) ? held + 1 : 0) > 10; }, seconds)) return false;
        Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(target()->rectTransform()));
        RunUntil([] { return false; }, 0.2f);
        return true;
    }
    /// The button named `name` under `root` (see `AutoplayTaps::Named`).
    static std::function<Engine::Button*()> Named(const std::function<const Engine::Component*()>& root, std::string name) {
        return [root, name] { return AutoplayTaps::Named(root(), name); };
    }
    bool Playing() const { return scene->session->manager->levelPlaying; }
    Quenza::Gulmora::StageScreenSet& screens() { return *scene->stageScreens; }
    std::function<Engine::Button*()> HomePlay() {
        return [this] { return AtHome() && menu().TopPanel() == nullptr ? scene->home->PlayButtonShown() : nullptr; };
    }
    std::function<Engine::Button*()> StartPlay() {
        return [this]() -> Engine::Button* {
            Quenza::Gulmora::PopupStartGame* popup = scene->startPopup.Get();
            return popup && popup->Showed() && !popup->Transiting() ? popup->m_btnPlay.Get() : nullptr;
        };
    }
    std::function<Engine::Button*()> In(std::function<const Engine::Component*()> root, const char* name) {
        return Named(std::move(root), name);
    }
    /// From home into the stage through the start popup; answers whether play started.
    bool PlayFromHome() {
        return TapWhenShown(HomePlay(), 3.0f) && TapWhenShown(StartPlay(), 3.0f) &&
               RunUntil([this] { return Playing(); }, 15.0f);
    }
    /// Runs the countdown out: the stage is lost by time and the lose screen shows.
    bool LoseByTime() {
        scene->session->manager->stageTimer->SetValue(1);
        return RunUntil([this] { return screens().lose->gameObject()->activeInHierarchy(); }, 10.0f);
    }
    /// Rewarded ads answered by the test: the placements asked for, the pending answer.
    void ScriptAds() {
        screens().services->showRewardedAd = [this](const std::string& placement, std::function<void(bool)> earned) {
            adPlacements.push_back(placement);
            pendingAd = std::move(earned);
            return true;
        };
    }
    
    bool AtHome() const { return scene->AtHome(); }
    Quenza::Gulmora::Home::MenuUI& menu() { return *scene->menu; }

    std::shared_ptr<Quenza::Gulmora::Database> database;
    std::unique_ptr<MainScene> scene;
    Engine::Ref<AutoplayTaps> taps;
    LiveOps::Data::PlayerData* player = nullptr;
    std::vector<std::string> results;
    std::vector<std::string> adPlacements; ///< rewarded ads asked for, once `ScriptAds` ran
    std::function<void(bool)> pendingAd;   ///< the answer of the last one
    int loads = 0; ///< stages built (first loads and retries)

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_player;
    std::shared_ptr<Zandu::Data::JObject::SessionData> m_session;
    int m_results = 0, m_loads = 0;
};

} // namespace Gulmora::App::Testing
