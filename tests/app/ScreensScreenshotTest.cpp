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
#include "screens/counters/PlayerAvatar.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/toasts/MessagesManager.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/chests/StarChestButton.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/rewards/PopupReward.h"
#include "screens/rewards/PopupRewardChest.h"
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

// The settings, the profile editor and the lives refill, each opened by its own button on the home screen.
TEST_F(ScreensScreenshotTest, SettingsProfileAndLivesRefill) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    const auto tap = [](const Engine::Component* button) {
        Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(button->transform())));
        Wait(0.8f);
    };
    const auto close = [this] {
        menu().TopPanel()->Back();
        Wait(0.8f);
    };
    tap(scene->home->m_btnSetting.Get());
    ASSERT_EQ(menu().TopPanel(), menu().popupSettings.Get());
    ExpectPicture("settings");
    close();
    player->userName = "Gulmo";
    tap(scene->home->m_avatar.Get());
    ASSERT_EQ(menu().TopPanel(), scene->home->m_avatar->m_panelEditProfile.Get());
    ExpectPicture("profile");
    close();
    // Three lives spent: the counter hears of it and its press opens the refill.
    player->AddCurrency(LiveOps::IDs::Currency::c_Live, -3, "");
    player->liveRegenTime = 245;
    tap(scene->home->m_liveView.Get());
    ASSERT_EQ(menu().TopPanel(), menu().popupRefillLive.Get());
    ExpectPicture("lives_refill");
}

// The piggy bank, opened by its button on the home screen, half full.
TEST_F(ScreensScreenshotTest, PiggyBank) {
    Open(9, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome() && menu().TopPanel() == nullptr; }, 3.0f));
    auto& reward = LiveOps::Data::SaveDataCollection::Instance()->reward;
    if (!reward.data) reward.data = std::make_shared<LiveOps::Data::RewardData>();
    reward.data->piggy.value = 5200;
    LiveOps::UI::PageCampaign* campaign = scene->home->Campaign();
    ASSERT_NE(campaign, nullptr);
    campaign->CheckAvailableFeatures();
    Wait(0.5f);
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(campaign->m_btnPiggy->transform())));
    ASSERT_TRUE(RunUntil([this] { return menu().TopPanel() == menu().abPopupPiggyBank.instance() && menu().TopPanel(); }, 2.0f));
    Wait(2.5f);
    ASSERT_TRUE(menu().TopPanel()->btnBack->gameObject()->activeInHierarchy()) << "the close button shows after its wait";
    ExpectPicture("piggy_bank");
}

// The online rewards, opened by their button: the free gift cooling down, one ad gift taken, the next waiting.
TEST_F(ScreensScreenshotTest, OnlineRewards) {
    LiveOps::LocalizationsManager::Init("en"); // the popup's texts, as the start-up loads them
    Open(17, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome() && menu().TopPanel() == nullptr; }, 3.0f));
    auto& reward = LiveOps::Data::SaveDataCollection::Instance()->reward;
    if (!reward.data) reward.data = std::make_shared<LiveOps::Data::RewardData>();
    auto& online = reward.data->onlineRw;
    online.Countdown() = 50000;
    online.CountdownFree() = 1200;
    online.CountdownAd() = 2400;
    online.lastRwIdx = 1;
    LiveOps::UI::PageCampaign* campaign = scene->home->Campaign();
    ASSERT_NE(campaign, nullptr);
    campaign->CheckAvailableFeatures();
    reward.data->piggy.value = 5200;
    Zandu::EventDispatcher::Raise(LiveOps::Config::PiggyBankChangedEvent{});
    // Ten hours to the next day whatever the clock says, so the countdowns draw the same each run.
    LiveOps::Data::SaveDataCollection::Instance()->session->secondsTillNextDay = 36000.0f;
    campaign->CheckAvailableFeatures();
    Wait(1.1f); // a countdown tick after the clock was set
    ASSERT_TRUE(campaign->m_btnAdRw->activeInHierarchy());
    // Home with its feature buttons: daily reward and gifts on the left, the piggy bank on the right.
    ExpectPicture("home_features");
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(campaign->m_btnAdRw->transform())));
    ASSERT_TRUE(RunUntil([this] { return menu().TopPanel() != nullptr && menu().TopPanel()->Showed(); }, 2.0f));
    Wait(1.2f);
    ExpectPicture("online_rewards");
}

// The daily reward calendar, opened by its button on the third day: two days taken.
TEST_F(ScreensScreenshotTest, DailyReward) {
    LiveOps::LocalizationsManager::Init("en"); // the popup's texts, as the start-up loads them
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    if (!saves->reward.data) saves->reward.data = std::make_shared<LiveOps::Data::RewardData>();
    if (!saves->session->data) saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
    saves->reward.data->dailyRw = {2, 2, 1};
    saves->session->data->days = 3;
    saves->session->data->daysStreak = 3;
    Open(12, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome() && menu().TopPanel() == nullptr; }, 3.0f));
    LiveOps::UI::PageCampaign* campaign = scene->home->Campaign();
    ASSERT_NE(campaign, nullptr);
    saves->session->secondsTillNextDay = 36000.0f; // the same countdown each run
    Wait(0.5f);
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(campaign->m_btnDailyReward->transform())));
    ASSERT_TRUE(RunUntil([this] { return menu().TopPanel() == menu().popupDailyReward.Get() && menu().TopPanel()->Showed(); }, 2.0f));
    Wait(1.2f);
    ExpectPicture("daily_reward");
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

} // namespace
} // namespace Gulmora::App::Testing
