// The screens as a player sees them, drawn with real pixels through SDL's offscreen driver and compared with
// the committed pictures under tests/app/references (GULMORA_UPDATE_REFERENCES=1 writes them anew).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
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
#include "screens/race/PanelRace.h"
#include "screens/race/PopupRaceStart.h"
#include "screens/stage/PauseScreens.h"
#include "screens/tournament/PanelDailyTournament.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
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

/// A competition record of its own for one test, online: a race week that ends 2 days, 3 hours and a half
/// from now, so the countdowns read the same on every day of the week.
struct RaceWeek {
    RaceWeek() : kept(LiveOps::Data::SaveDataCollection::Instance()->competition.data) {
        Zandu::WebRequestHelper::SetOnlineStatus(true);
        auto record = std::make_shared<LiveOps::Data::CompetitionData>();
        record->race.endAt = Zandu::TimeHelper::GetNowTimestamp(false) + 2 * 86400 + 3 * 3600 + 1800;
        LiveOps::Data::SaveDataCollection::Instance()->competition.data = record;
    }
    ~RaceWeek() {
        Zandu::WebRequestHelper::Reset();
        LiveOps::Data::SaveDataCollection::Instance()->competition.data = kept;
    }
    LiveOps::Data::RaceRoundData& Round() { return LiveOps::Data::SaveDataCollection::Instance()->competition.data->race.round; }
    std::shared_ptr<LiveOps::Data::CompetitionData> kept;
};

/// The home page's race button while nothing covers the home screen.
std::function<Engine::Button*()> RaceButtonOf(MainScene& scene) {
    return [&scene]() -> Engine::Button* {
        LiveOps::UI::PageCampaign* page = scene.home->Campaign();
        if (page == nullptr || !page->m_btnRace || scene.menu->TopPanel() != nullptr) return nullptr;
        return page->m_btnRace->GetComponent<Engine::Button>();
    };
}

TEST_F(ScreensScreenshotTest, RaceJoinPopupAndRaceScreen) {
    RaceWeek week;
    Open(40, false);
    player->userName = "Me";
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    ASSERT_TRUE(TapWhenShown(RaceButtonOf(*scene), 3.0f));
    const auto join = [this] { return dynamic_cast<LiveOps::UI::PopupRaceStart*>(menu().TopPanel()); };
    ASSERT_TRUE(RunUntil([&] { return join() && join()->Showed() && !join()->Transiting(); }, 5.0f));
    Wait(0.5f);
    ExpectPicture("race_join_popup");
    ASSERT_TRUE(TapWhenShown([&]() -> Engine::Button* { return join() ? join()->m_btnJoin.Get() : nullptr; }, 3.0f));
    const auto panel = [this] { return dynamic_cast<LiveOps::UI::PanelRace*>(menu().TopPanel()); };
    ASSERT_TRUE(RunUntil([&] { return panel() && panel()->Showed() && !panel()->Transiting(); }, 5.0f));
    // Some minutes into the round, the player one stage in.
    week.Round().avrTimePerLvl = 0;
    week.Round().randomSeed = 77;
    week.Round().startAt -= 150;
    week.Round().score = 1;
    panel()->Refresh();
    Wait(1.5f);
    ExpectPicture("race_screen");
    // The info button opens the rules over the race screen.
    ASSERT_TRUE(TapWhenShown([&]() -> Engine::Button* { return panel() ? panel()->m_btnInfo.Get() : nullptr; }, 3.0f));
    Wait(1.0f);
    ExpectPicture("race_intro");
}

TEST_F(ScreensScreenshotTest, RaceScreenAfterAWin) {
    RaceWeek week;
    Open(40, false);
    player->userName = "Me";
    auto& model = LiveOps::Data::SaveDataCollection::Instance()->competition;
    model.StartNewRound();
    week.Round().randomSeed = 77;
    week.Round().score = week.Round().goal;
    model.GetRaceRecords();
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    ASSERT_TRUE(TapWhenShown(RaceButtonOf(*scene), 3.0f));
    const auto panel = [this] { return dynamic_cast<LiveOps::UI::PanelRace*>(menu().TopPanel()); };
    ASSERT_TRUE(RunUntil([&] { return panel() && panel()->Showed() && !panel()->Transiting(); }, 5.0f));
    Wait(1.5f);
    ExpectPicture("race_screen_won");
}

TEST_F(ScreensScreenshotTest, StartPopupWithTheRaceStrip) {
    RaceWeek week;
    Open(40, false);
    player->userName = "Me";
    auto& model = LiveOps::Data::SaveDataCollection::Instance()->competition;
    model.StartNewRound();
    week.Round().avrTimePerLvl = 0;
    week.Round().randomSeed = 77;
    week.Round().startAt -= 150;
    week.Round().score = 1;
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    ASSERT_TRUE(TapWhenShown(HomePlay(), 3.0f));
    ASSERT_TRUE(RunUntil([this] { return StartPlay()() != nullptr; }, 3.0f));
    Wait(0.5f);
    ExpectPicture("start_popup_race");
}

TEST_F(ScreensScreenshotTest, HomeWithTheCompetitionButtons) {
    RaceWeek week;
    Open(40, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ExpectPicture("home_competitions");
}

TEST_F(ScreensScreenshotTest, DailyTournamentPanel) {
    RaceWeek week;
    Open(9999, false);
    player->userName = "Me";
    // A day of fixed hours around now, so the standings and the countdown read the same at any hour.
    auto& model = LiveOps::Data::SaveDataCollection::Instance()->competition;
    model.CreateDailyTournament();
    LiveOps::Data::TournamentData& day = model.data->dailyTournament;
    const int now = Zandu::TimeHelper::GetNowTimestamp(false);
    day.startAt = now - 6 * 3600;
    day.endAt = now + 4 * 3600 + 30;
    day.Duration = 4 * 3600 + 30;
    day.randomSeed = 77;
    day.score = 12;
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    const auto button = [this]() -> Engine::Button* {
        Engine::Transform* object = scene->home->Campaign() ? scene->home->Campaign()->transform()->Find("DailyTournamentButton") : nullptr;
        return object && menu().TopPanel() == nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    };
    ASSERT_TRUE(TapWhenShown(button, 3.0f));
    const auto panel = [this] { return dynamic_cast<LiveOps::UI::PanelDailyTournament*>(menu().TopPanel()); };
    ASSERT_TRUE(RunUntil([&] { return panel() && panel()->Showed() && !panel()->Transiting(); }, 5.0f));
    Wait(0.5f);
    ExpectPicture("daily_tournament");
    // A day whose reward is taken offers the next one through the join popup.
    panel()->Back();
    ASSERT_TRUE(RunUntil([this] { return menu().TopPanel() == nullptr; }, 3.0f));
    day.SetRewarded(true);
    day.Duration = 0;
    ASSERT_TRUE(TapWhenShown(button, 3.0f));
    Wait(1.0f);
    ExpectPicture("daily_tournament_start");
}

TEST_F(ScreensScreenshotTest, PauseQuitQuestionWithTheRaceStrip) {
    RaceWeek week;
    Open(40, true, false);
    player->userName = "Me";
    auto& model = LiveOps::Data::SaveDataCollection::Instance()->competition;
    model.StartNewRound();
    week.Round().avrTimePerLvl = 0;
    week.Round().randomSeed = 77;
    week.Round().startAt -= 150;
    week.Round().score = 1;
    ASSERT_TRUE(PlayFromHome());
    Wait(1.0f);
    scene->openInGamePause->Raise(scene->session->manager->loadStageParameter);
    Quenza::Gulmora::PanelInGamePause* pause = screens().pause;
    ASSERT_TRUE(RunUntil([pause] { return pause->Showed(); }, 3.0f));
    ASSERT_TRUE(TapWhenShown([pause] { return pause->m_btnQuit.Get(); }, 3.0f));
    Wait(1.0f);
    ASSERT_TRUE(pause->m_raceBottomUITemp && pause->m_raceBottomUITemp->activeInHierarchy());
    ExpectPicture("pause_quit_race");
}

} // namespace
} // namespace Gulmora::App::Testing
