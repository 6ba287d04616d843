// The screens as a player sees them, drawn with real pixels through SDL's offscreen driver and compared with
// the committed pictures under tests/app/references (GULMORA_UPDATE_REFERENCES=1 writes them anew).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/ui/UISystem.h"
#include "screens/hub/CanvasMaster.h"
#include "screens/menu/MainMenu.h"
#include "screens/counters/CurrencyView.h"
#include "screens/toasts/MessagesManager.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/chests/StarChestButton.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/rewards/PopupReward.h"
#include "screens/rewards/PopupRewardChest.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "screens/winstreak/PanelWinStreakRace.h"
#include "screens/winstreak/PopupWinStreakRaceReward.h"
#include "screens/winstreak/PopupWinStreakRaceReady.h"
#include "tests/app/FlowFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Gulmora::App::Testing {
namespace {

class ScreensScreenshotTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Engine::RenderSettings::Reset();
        window.Open(270, 480, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        FlowTest::TearDown();
        window.Close();
    }
    /// The frame now against the reference `name`.png.
    static void ExpectPicture(const std::string& name) {
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
        ASSERT_EQ(width, 270);
        ASSERT_EQ(height, 480);
        ::Gulmora::Test::ExpectMatchesReference(pixels, width, height,
                                                std::string(GULMORA_TEST_SOURCE_DIR) + "/tests/app/references/" + name + ".png",
                                                &Engine::Graphics::CaptureToPng);
    }
    /// Steps `seconds` of frames.
    static void Wait(float seconds) { RunUntil([] { return false; }, seconds); }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(ScreensScreenshotTest, Home) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ExpectPicture("home");
}

TEST_F(ScreensScreenshotTest, HomeWithAToastAndARewardsBox) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    // A locked tab answers with its toast; a chest's rewards open below the coin counter.
    Wait(0.5f);
    const auto* shopTab = dynamic_cast<const Engine::RectTransform*>(scene->home->m_tabContents[0].toggle->transform());
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(shopTab));
    Wait(0.2f); // the tap is over before the box opens, or it would close it
    LiveOps::Config::RewardConfig coins, lives;
    coins.rwType = LiveOps::IDs::RwType::r_Currency;
    coins.rwId = static_cast<int32_t>(LiveOps::IDs::Currency::c_Coin);
    coins.rwValue = 1500;
    lives.rwType = LiveOps::IDs::RwType::r_InfLiveDuration;
    lives.rwValue = 3600;
    scene->messages->ShowRewardsInfoBox({coins, lives},
                                        dynamic_cast<Engine::RectTransform*>(scene->home->m_coinView->transform()), false);
    Wait(0.4f);
    ExpectPicture("home_toast_box");
}

TEST_F(ScreensScreenshotTest, ProcessingScreen) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    scene->master->ShowProcessingScreen(true, 0.0f);
    Wait(0.3f);
    ExpectPicture("processing");
}

TEST_F(ScreensScreenshotTest, StartPopup) {
    Open(4, false);
    ASSERT_TRUE(TapWhenShown(HomePlay(), 3.0f));
    ASSERT_TRUE(RunUntil([this] { return StartPlay()() != nullptr; }, 3.0f));
    Wait(0.5f);
    ExpectPicture("start_popup");
}

TEST_F(ScreensScreenshotTest, HudInPlay) {
    Open(1, true, false);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    Wait(2.0f);
    ExpectPicture("hud_in_play");
}

TEST_F(ScreensScreenshotTest, WinScreen) {
    Open(1, true, false);
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    ASSERT_TRUE(RunUntil([this] { return AutoplayTaps::Tappable(screens().win->m_btnGoHome.Get()); }, 10.0f));
    Wait(2.0f);
    ExpectPicture("win_screen");
}

TEST_F(ScreensScreenshotTest, LoseScreen) {
    Open(3, true, false);
    player->coin = 2000;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    Wait(1.5f);
    ExpectPicture("lose_screen");
}

TEST_F(ScreensScreenshotTest, ChestPopups) {
    LiveOps::LocalizationsManager::Init("en"); // the popups' texts, as the start-up loads them
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto saved = saves->reward.data;
    saves->reward.data = std::make_shared<LiveOps::Data::RewardData>();
    for (int s = 1; s <= 5; ++s) player->CompleteStage(s, s == 5 ? 2 : 3);
    Open(6, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(1.0f);
    // The star chest is short of its stars: its info.
    scene->starChest->BtnShowPopup_Pressed();
    Wait(1.0f);
    ExpectPicture("chest_info");
    menu().PopAllPanels();
    Wait(1.0f);
    // The level chest is full: claimed, it waits to be tapped open, then offers the doubling.
    scene->levelChest->BtnShowPopup_Pressed();
    Wait(1.0f);
    ExpectPicture("chest_closed");
    auto* chest = dynamic_cast<LiveOps::UI::PopupRewardChest*>(menu().TopPanel());
    ASSERT_NE(chest, nullptr);
    chest->Back();
    Wait(0.35f);
    ExpectPicture("chest_opening");
    ASSERT_TRUE(RunUntil([chest] { return chest->Opened() && !chest->IsLocked(); }, 10.0f));
    Wait(0.5f);
    ExpectPicture("chest_offer");
    saves->reward.data = saved;
}

TEST_F(ScreensScreenshotTest, RewardPopupAndFlyIn) {
    LiveOps::LocalizationsManager::Init("en");
    Open(6, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    using LiveOps::Config::RewardConfig;
    using RwType = LiveOps::IDs::RwType;
    player->coin += 300; // granted before the popup, as every opener does
    player->AddBooster(LiveOps::IDs::Booster::b_Magnet, 2, "test");
    LiveOps::UI::PopupReward* popup = menu().PushPanelToTop(scene->popupReward, false);
    ASSERT_NE(popup, nullptr);
    popup->Init({RewardConfig(RwType::r_Currency, LiveOps::IDs::c_Coin, 300), RewardConfig(RwType::r_Booster, LiveOps::IDs::b_Magnet, 2),
                 RewardConfig(RwType::r_InfLiveDuration, 0, 1800)});
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsLocked(); }, 10.0f));
    ExpectPicture("reward_popup");
    popup->Back();
    ASSERT_TRUE(RunUntil([this] { return scene->flyIn->Processing(); }, 3.0f));
    Wait(1.0f);
    ExpectPicture("reward_fly_in");
}

/// The win-streak race of a player at level 46 over fresh competition records, online, with a fixed seed.
class WinStreakScreenshotTest : public ScreensScreenshotTest {
protected:
    void SetUp() override {
        ScreensScreenshotTest::SetUp();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        m_kept = saves->competition.data;
        Open(46, false);
        saves->competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
        Zandu::WebRequestHelper::SetOnlineStatus(true);
        saves->competition.LoadWinStreakRace(0);
        race().completedTut = true;
    }
    void TearDown() override {
        Zandu::WebRequestHelper::Reset();
        LiveOps::Data::SaveDataCollection::Instance()->competition.data = m_kept;
        ScreensScreenshotTest::TearDown();
    }
    static LiveOps::Data::CompetitionModel& model() { return LiveOps::Data::SaveDataCollection::Instance()->competition; }
    static LiveOps::Data::WinStreakRaceData& race() { return model().data->winStreakRace; }
    /// A race with `wins` wins so far, its opponents from a fixed seed and a fixed time left in the day.
    static void Race(int wins) {
        model().StartNewWinStreakRace();
        race().randomSeed = 1234;
        for (int i = 0; i < wins; ++i) model().AddWinStreakRaceScore(true);
        race().Duration = 5 * 3600 + 30;
    }
    const LiveOps::UI::PanelWinStreakRace* Ladder() {
        return dynamic_cast<const LiveOps::UI::PanelWinStreakRace*>(menu().abPanelWinStreakRace.instance());
    }

private:
    std::shared_ptr<LiveOps::Data::CompetitionData> m_kept;
};

TEST_F(WinStreakScreenshotTest, Ladder) {
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    // Three wins in a row, the fourth stage still to play.
    Race(3);
    menu().ShowPanelWinStreakRace("test", false).Forget();
    Wait(10.0f);
    ASSERT_TRUE(Ladder() && Ladder()->Showed() && !Ladder()->Animating());
    ExpectPicture("winstreak_ladder");
}

TEST_F(WinStreakScreenshotTest, Tutorial) {
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Race(0);
    race().completedTut = false;
    menu().ShowPanelWinStreakRace("test", false).Forget();
    Wait(1.5f);
    ASSERT_TRUE(Ladder() && Ladder()->m_tutorial->activeInHierarchy());
    ExpectPicture("winstreak_tutorial");
}

TEST_F(WinStreakScreenshotTest, RewardPopup) {
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Race(7);
    race().processedScore = 7;
    menu().ShowPanelWinStreakRace("test", false).Forget();
    Wait(2.0f);
    ASSERT_TRUE(Ladder() && Ladder()->m_popupWinStreakRaceReward->Showed());
    ExpectPicture("winstreak_reward");
}

TEST_F(WinStreakScreenshotTest, JoinPopup) {
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    race().Duration = 5 * 3600 + 30;
    race().endAt = Zandu::TimeHelper::GetNowTimestamp(false) + 5 * 3600 + 30;
    menu().ShowPopupWinStreakRaceStart(false).Forget();
    Wait(0.6f);
    ASSERT_NE(menu().abPopupWinStreakRaceStart.instance(), nullptr);
    ExpectPicture("winstreak_join");
}

TEST_F(WinStreakScreenshotTest, Matchmaking) {
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    // The race the hub starts draws its seed from the clock; the picture needs the same field every run, so
    // the race is started here and the matchmaking shown over it.
    Race(0);
    LiveOps::UI::LiveOpsUI::Holder& holder = menu().abPopupWinStreakRaceReady;
    ASSERT_TRUE(RunUntil([&holder] { return holder.InstanceLoaded(false); }, 2.0f));
    Engine::Ref<Zandu::UI::PanelController> ready(holder.instance());
    menu().PushPanelToTop(ready, false);
    Wait(4.0f);
    ExpectPicture("winstreak_matchmaking");
}

} // namespace
} // namespace Gulmora::App::Testing
