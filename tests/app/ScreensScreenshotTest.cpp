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
#include "screens/counters/PlayerAvatar.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/toasts/MessagesManager.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/chests/StarChestButton.h"
#include "screens/collection/PanelCollection.h"
#include "screens/collection/PanelCollectionInfo.h"
#include "screens/quests/PanelDailyQuest.h"
#include "liveops/models/ModelSupport.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/rewards/PopupReward.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/home/PlayerProjector.h"
#include "screens/skins/PageSkin.h"
#include "screens/offers/PopupSpecialOffer.h"
#include "screens/skins/SkinItem.h"
#include "screens/race/PanelRace.h"
#include "screens/race/PopupRaceStart.h"
#include "screens/stage/PauseScreens.h"
#include "screens/tournament/PanelDailyTournament.h"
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
    const auto* ranksTab = dynamic_cast<const Engine::RectTransform*>(scene->home->m_tabContents[3].toggle->transform());
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(ranksTab));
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

// The skins page from its tab: a skin bought there is equipped, and the slime at home wears it.
TEST_F(ScreensScreenshotTest, SkinsPageAndTheSlimeAtHome) {
    Open(4, false);
    player->coin = 700;
    player->unlockedSkins = {0, 4};
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    const auto tap = [](const Engine::Component* target) {
        Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(target->transform())));
        Wait(0.8f);
    };
    const auto* page = dynamic_cast<LiveOps::UI::PageSkin*>(scene->home->m_tabContents[1].content.Get());
    ASSERT_NE(page, nullptr);
    tap(scene->home->m_tabContents[1].toggle.Get());
    ASSERT_EQ(scene->home->CurrentPage(), LiveOps::UI::MenuTab::Inventory);
    const LiveOps::UI::SkinItem* mint = nullptr;
    for (const auto& item : page->m_skinItems)
        if (item && item->HasConfig() && item->Config().id == 1) mint = item.Get();
    ASSERT_NE(mint, nullptr);
    tap(mint);
    ExpectPicture("skins");
    const Quenza::Gulmora::Home::PlayerProjector* slime = Quenza::Gulmora::Home::PlayerProjector::Current();
    ASSERT_NE(slime, nullptr);
    const auto before = slime->m_sRendererPlayer->sprite();
    tap(page->m_btnBuy.Get());
    EXPECT_EQ(player->selectedSkin, 1);
    EXPECT_EQ(player->coin, 400);
    tap(scene->home->m_tabContents[2].toggle.Get());
    ASSERT_EQ(scene->home->CurrentPage(), LiveOps::UI::MenuTab::Campaign);
    EXPECT_NE(slime->m_sRendererPlayer->sprite(), before) << "the slime at home wears the skin bought";
}

// The shop page from the coin counter's add icon, and the shop panel the item purchase popup opens in a stage.
TEST_F(ScreensScreenshotTest, ShopPageAndPanel) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ASSERT_TRUE(scene->home->m_coinView->iconAdd->activeInHierarchy()) << "the add icon shows while a shop page exists";
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(scene->home->m_coinView->transform())));
    Wait(0.8f);
    ASSERT_EQ(scene->home->CurrentPage(), LiveOps::UI::MenuTab::Shop);
    EXPECT_FALSE(scene->home->m_coinView->iconAdd->activeSelf());
    ExpectPicture("shop");
    scene->home->gameObject()->SetActive(false);
    ASSERT_TRUE(menu().ShowShop(nullptr));
    Wait(0.8f);
    ASSERT_EQ(menu().TopPanel(), menu().m_panelShop.Get());
    ExpectPicture("shop_panel");
}

// The offer buttons on the campaign page, the beginner pack opened from its button (its close button comes
// after 2 s) and the skin pack as the hub shows it.
TEST_F(ScreensScreenshotTest, SpecialOffers) {
    Open(13, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    LiveOps::UI::PageCampaign* campaign = scene->home->Campaign();
    ASSERT_TRUE(campaign->m_btnBeginnerPack->activeInHierarchy());
    ASSERT_TRUE(campaign->m_btnDoublePack->activeInHierarchy());
    ExpectPicture("home_offers");
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(campaign->m_btnBeginnerPack->transform())));
    ASSERT_TRUE(RunUntil([this] { return menu().TopPanel() != nullptr && menu().TopPanel() == menu().abPopupBeginnerPack.instance(); }, 3.0f));
    Wait(0.5f);
    EXPECT_FALSE(menu().TopPanel()->btnBack->gameObject()->activeSelf()) << "no close button in the first 2 s";
    Wait(2.0f);
    EXPECT_TRUE(menu().TopPanel()->btnBack->gameObject()->activeSelf());
    ExpectPicture("offer_beginner");
    menu().TopPanel()->Back();
    Wait(0.8f);
    menu().ShowPopupSpecialOffer(menu().abPopupSkinPack).Forget();
    ASSERT_TRUE(RunUntil([this] { return menu().TopPanel() != nullptr && menu().TopPanel() == menu().abPopupSkinPack.instance(); }, 3.0f));
    Wait(2.5f);
    ExpectPicture("offer_skin");
}

// The collection bar at home, then its milestone list and its introduction, each opened by its button.
TEST_F(ScreensScreenshotTest, CollectionBarAndPanels) {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto saved = saves->quest.data;
    saves->quest.data = std::make_shared<LiveOps::Data::QuestData>();
    LiveOps::Data::CollectionData& c = saves->quest.data->collection;
    c.itemsPool = {0, 1, 2, 3, 4, 5, 6, 7};
    c.itemIdx = 1;
    c.milestone = 3;
    c.endTime = LiveOps::Data::ModelSupport::LocalNowTimestamp() + 3 * 86400 + 4 * 3600 + 1800;
    saves->quest.data->SetCollectionItem(1, 6);
    Open(14, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ExpectPicture("home_collection");
    const auto tap = [](const Engine::Component* button) {
        Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(dynamic_cast<const Engine::RectTransform*>(button->transform())));
        Wait(0.8f);
    };
    tap(scene->home->Campaign()->m_collectionItemBar->transform()->Find("Main"));
    ASSERT_EQ(menu().TopPanel(), menu().panelCollection.Get());
    ExpectPicture("collection");
    tap(dynamic_cast<LiveOps::UI::PanelCollection*>(menu().panelCollection.Get())->m_btnInfo.Get());
    ASSERT_EQ(menu().TopPanel(), menu().panelCollectionInfo.Get());
    ExpectPicture("collection_info");
    saves->quest.data = saved;
}

// Below level 12 the bar says when the collection opens.
TEST_F(ScreensScreenshotTest, CollectionBarLocked) {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto saved = saves->quest.data;
    saves->quest.data = std::make_shared<LiveOps::Data::QuestData>();
    Open(5, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ExpectPicture("home_collection_locked");
    saves->quest.data = saved;
}

// The daily quests' button with two chests ready, and the panel it opens.
TEST_F(ScreensScreenshotTest, DailyQuestsButtonAndPanel) {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto saved = saves->quest.data;
    saves->quest.data = std::make_shared<LiveOps::Data::QuestData>();
    using TaskType = LiveOps::IDs::TaskType;
    const auto task = [](int id, TaskType type, int target, int point, int progress) {
        LiveOps::Data::TaskData t;
        t.id = id;
        t.taskType = type;
        t.targetNumber = target;
        t.point = point;
        t.progress = progress;
        return t;
    };
    // Rows of the shipped task table, three of the five done: 55 of 100 points.
    saves->quest.data->dailyQuest.tasks = {task(1, TaskType::Task_Win, 2, 20, 2), task(2, TaskType::Task_Win, 3, 25, 1),
                                           task(12, TaskType::Task_Use_Booster, 3, 20, 3), task(16, TaskType::Task_Earn_Coin, 150, 15, 150),
                                           task(15, TaskType::Task_Use_PowerUp, 3, 20, 0)};
    LiveOps::Data::CollectionData& c = saves->quest.data->collection;
    c.itemsPool = {2, 1, 0, 3, 4, 5, 6, 7};
    c.itemIdx = 2;
    c.endTime = LiveOps::Data::ModelSupport::LocalNowTimestamp() + 5 * 86400 + 3600;
    saves->quest.data->SetCollectionItem(2, 2);
    saves->quest.data->dailyQuest.claimedRewards = {0};
    saves->session->secondsTillNextDay = 7 * 3600 + 1500;
    Open(26, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ExpectPicture("home_daily_quests");
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(
        dynamic_cast<const Engine::RectTransform*>(scene->home->Campaign()->m_dailyQuestButton->transform()->Find("Look/Disc"))));
    Wait(0.8f);
    ASSERT_EQ(menu().TopPanel(), menu().panelDailyQuest.Get());
    ExpectPicture("daily_quests");
    saves->quest.data = saved;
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

/// The win-streak race of a player at level 46 over fresh competition records, online, with a fixed seed.
class WinStreakScreenshotTest : public ScreensScreenshotTest {
protected:
    void SetUp() override {
        ScreensScreenshotTest::SetUp();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        m_kept = saves->competition.data;
        Open(46, false);
        player->userName = "Me"; // the competitions ask a nameless player for a name first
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
