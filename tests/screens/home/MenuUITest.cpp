/*
 * Exercises the home screen's decisions: which popups it asks for at start-up and after a stage,
 * when it starts a stage by itself, and how panels are queued, stacked and closed. The fixture
 * swaps fresh save records and a local remote configuration into the shared collections, and wires
 * a menu whose popup openers write their names to a list. A case sets the popup rule, calls Open
 * to activate the menu, then drives it directly or through the stage manager's enterGameplay
 * channel, where null enters a stage and a CompleteStageParameter comes back from one. Panel
 * changes take effect over frames, so most checks on panels step a few first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/StageManager.h"
#include "screens/home/MenuUI.h"
#include "screens/hub/HomeMenuTab.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace Quenza::Gulmora::Home {
namespace {

using Zandu::UI::PanelController;
using Task = Engine::Task<PanelController*>;

/// The home screen with the hub's openers noted instead of run, so the cases see what it asks for, in order.
class NotingMenu : public Engine::Cloneable<NotingMenu, MenuUI> {
public:
    // One entry per request, in call order. A trailing "(queue)" means the popup was asked for
    // with queue set, so ShowPanelRace("start_game", true) is noted as "race:start_game(queue)".
    std::vector<std::string> calls;
    Panel* CheckDailyRw() override { return Note("daily"); }
    Panel* CheckAutoShowRating() override { return Note("rating"); }
    Task ShowPanelRace(std::string placement, bool queue) override { return NoteTask("race:" + placement + Q(queue)); }
    Task ShowPopupRaceStart(bool queue) override { return NoteTask("raceStart" + Q(queue)); }
    Task ShowPopupPiggyBank(bool queue) override { return NoteTask("piggy" + Q(queue)); }
    Task ShowPanelWinStreakRace(std::string placement, bool queue) override {
        return NoteTask("streak:" + placement + Q(queue));
    }
    Task CheckAutoShowPopupBeginnerPack() override { return NoteTask("beginner"); }
    Task CheckAutoShowPopupDoublePack() override { return NoteTask("double"); }
    Task CheckAutoShowPopupSkinPack() override { return NoteTask("skin"); }

private:
    static std::string Q(bool queue) { return queue ? "(queue)" : ""; }
    Panel* Note(std::string call) {
        calls.push_back(std::move(call));
        return nullptr;
    }
    // The task is already complete and holds no panel, so a caller awaiting it can go on at once
    // to its next request.
    Task NoteTask(std::string call) {
        calls.push_back(std::move(call));
        return Task::FromResult(nullptr);
    }
};

class MenuUITest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        // Holding the shared pointers keeps the real records alive while the collections point at
        // the test's own.
        m_saved = {saves->player.data, saves->competition.data, saves->session->data};
        saves->player.data = std::make_shared<LiveOps::Data::PlayerData>();
        saves->competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        // These raw pointers are owned through the collections. They are valid until TearDown puts
        // the old records back, and SetUp must fetch them again.
        player = saves->player.data.get();
        competition = saves->competition.data.get();
        session = saves->session->data.get();
        // One session today passes a rule with fromSession 0 or 1 and fails one with 2 or 5; the
        // cases use this to turn the start-up popups on or off.
        session->SessionsDaily() = 1;
        config = LiveOps::Config::DataConfigCollection::Instance();
        ASSERT_NE(config, nullptr);
        m_remote = config->remote;
        config->remote = &remote;

        Engine::GameObject* stage = Engine::GameObject::Create("StageManager");
        manager = stage->AddComponent<StageManager>();
        Engine::RectTransform* rt = Rect("MenuUI", {}, {800, 600});
        // The menu stays inactive while its fields are filled in. Open activates it, so a case can
        // still change the rule, the records and the panels that start-up will see.
        rt->gameObject()->SetActive(false);
        menu = rt->gameObject()->AddComponent<NotingMenu>();
        homeUI = Rect("Home", {}, {800, 600}, rt)->gameObject();
        menu->m_homeUI = homeUI;
        menu->m_stageManager = manager;
        // Menu and manager share one channel, so raising manager->enterGameplay in a case reaches
        // the menu.
        menu->m_enterGameplaySE = manager->enterGameplay;
        starts = 0;
        // Starting a stage is reduced to a count, so no stage is loaded.
        menu->screens.startGame = [this] { ++starts; };
    }
    // Also called by hand in the table cases. The collections outlive the fixture, so each record
    // and the remote pointer must go back before the fixture's members are destroyed.
    void TearDown() override {
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = std::get<0>(m_saved);
        saves->competition.data = std::get<1>(m_saved);
        saves->session->data = std::get<2>(m_saved);
        config->remote = m_remote;
        UIFrameworkFixture::TearDown();
    }
    /// Sets the auto-show rule as remote configuration would.
    void Rule(int fromSession, int fromLevel, int toLevel, int playTimesPerShow) {
        // The rule travels as JSON text: Rule(0, 15, 25, 3) gives
        // {"fromSession":0,"fromLevel":15,"toLevel":25,"playTimesPerShow":3}.
        remote.auto_show_popups = "{\"fromSession\":" + std::to_string(fromSession) + ",\"fromLevel\":" +
                                  std::to_string(fromLevel) + ",\"toLevel\":" + std::to_string(toLevel) +
                                  ",\"playTimesPerShow\":" + std::to_string(playTimesPerShow) + "}";
    }
    /// Activates the home screen at the player's `level`; its first frame runs.
    void Open(int level) {
        // Levels count from 1 and stages from 0, so level 12 is stored as 11. It is written before
        // activation because start-up decides by it.
        player->stage = level - 1;
        menu->gameObject()->SetActive(true);
        Frames(1);
    }
    /// A hidden panel of the scene under the hub.
    PanelController* Panel(const std::string& name) {
        Engine::RectTransform* rt = Rect(name, {}, {200, 200}, menu->transform());
        auto* p = rt->gameObject()->AddComponent<PanelController>();
        rt->gameObject()->SetActive(false);
        return p;
    }

    LiveOps::Config::RemoteConfigCollection remote;
    LiveOps::Config::DataConfigCollection* config = nullptr;
    LiveOps::Data::PlayerData* player = nullptr;
    LiveOps::Data::CompetitionData* competition = nullptr;
    Zandu::Data::JObject::SessionData* session = nullptr;
    StageManager* manager = nullptr;
    NotingMenu* menu = nullptr;
    Engine::GameObject* homeUI = nullptr;
    int starts = 0;

private:
    std::tuple<std::shared_ptr<LiveOps::Data::PlayerData>, std::shared_ptr<LiveOps::Data::CompetitionData>,
               std::shared_ptr<Zandu::Data::JObject::SessionData>>
        m_saved;
    LiveOps::Config::RemoteConfigCollection* m_remote = nullptr;
};

using RaceState = LiveOps::Data::RaceRoundData::State_;
using StreakState = LiveOps::Data::WinStreakRaceData::State_;

TEST_F(MenuUITest, ANewPlayerGoesStraightIntoAStageAtStartUp) {
    struct Case { int level; int starts; };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 0}}) {
        SCOPED_TRACE(c.level);
        // The framework has already run SetUp once, so each round tears that down and builds a
        // fresh menu with an empty call list. The last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        Rule(0, 15, 25, 3);
        Open(c.level);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(MenuUI::Instance(), menu);
        // The start-up popups are still asked for.
        EXPECT_EQ(menu->calls, (std::vector<std::string>{"beginner", "double", "skin", "daily"}));
    }
}

TEST_F(MenuUITest, StartUpPopupsFollowTheSessionsTodayAndTheRace) {
    struct Case {
        const char* name;
        int sessions, fromSession, level;
        RaceState race;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> packs = {"beginner", "double", "skin", "daily"};
    // Race requests come before the packs, so the packs are appended: with({"raceStart(queue)"})
    // gives raceStart(queue), beginner, double, skin, daily. The list is taken by value, leaving
    // packs unchanged for the next row.
    auto with = [&packs](std::vector<std::string> first) {
        first.insert(first.end(), packs.begin(), packs.end());
        return first;
    };
    // The session count gates everything: 1 session against fromSession 2 yields an empty list
    // even at level 40. Past that gate the packs and the daily reward are asked for whatever the
    // level, and the race entry depends on the level and the race state.
    const std::vector<Case> cases = {
        {"fewer sessions today than asked: nothing, not even the daily reward", 1, 2, 40, RaceState::None, {}},
        {"enough sessions, below the race", 2, 2, 20, RaceState::None, packs},
        {"race not joined", 1, 0, 40, RaceState::None, with({"raceStart(queue)"})},
        {"race over and rewarded", 1, 0, 40, RaceState::Rewarded, with({"raceStart(queue)"})},
        {"race finished", 1, 0, 40, RaceState::Finished, with({"race:start_game(queue)"})},
        {"racing", 1, 0, 40, RaceState::Racing, packs},
        {"level 34 is not above 34", 1, 0, 34, RaceState::None, packs},
        {"level 35 is the first above 34", 1, 0, 35, RaceState::None, with({"raceStart(queue)"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Rule(c.fromSession, 15, 25, 3);
        session->SessionsDaily() = c.sessions;
        // Session count and race state must be in place before Open, since the start-up requests
        // are made during it.
        competition->race.round.SetState(c.race);
        Open(c.level);
        EXPECT_EQ(menu->calls, c.calls);
    }
}

TEST_F(MenuUITest, AfterStagePopupsComeInTheirOrder) {
    struct Case {
        const char* name;
        int level, countPlays;
        RaceState race;
        StreakState streak;
        std::vector<std::string> calls;
    };
    // The packs need both conditions: 6 plays is a multiple of 3 and level 20 lies within 15 to
    // 25. With 7 plays the remainder is 1, and level 30 is out of range, so either one leaves just
    // the rating. The later rows use 7 plays to keep the packs out and show the race entries
    // alone.
    const std::vector<Case> cases = {
        {"plays a multiple of the rule, level in range: the packs", 20, 6, RaceState::None, StreakState::None,
         {"rating", "beginner", "double", "skin"}},
        {"plays not a multiple: no packs", 20, 7, RaceState::None, StreakState::None, {"rating"}},
        {"level out of range: no packs", 30, 6, RaceState::None, StreakState::None, {"rating"}},
        {"race finished", 40, 7, RaceState::Finished, StreakState::None, {"rating", "race:finish_level(queue)"}},
        {"level 35: the race join popup whatever the race", 35, 7, RaceState::Racing, StreakState::None,
         {"rating", "raceStart(queue)"}},
        {"win-streak racing", 50, 7, RaceState::Racing, StreakState::Racing, {"rating", "streak:auto(queue)"}},
        {"win-streak finished", 50, 7, RaceState::Racing, StreakState::Finished, {"rating", "streak:auto(queue)"}},
        {"win-streak rewarded", 50, 7, RaceState::Racing, StreakState::Rewarded, {"rating"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Start-up shows nothing: the after-stage rule ignores the sessions today.
        Rule(5, 15, 25, 3);
        Open(c.level);
        // Set after Open and before ShowAfterLevel, so these states affect the after-stage
        // requests alone. With fromSession 5 the call list is still empty at this point.
        competition->race.round.SetState(c.race);
        competition->winStreakRace.SetState(c.streak);
        player->countPlays = c.countPlays;
        menu->ShowAfterLevel();
        EXPECT_EQ(menu->calls, c.calls);
    }
}

TEST_F(MenuUITest, LevelTwelveQueuesTheCollectionIntroduction) {
    PanelController* shown = Panel("Shown");
    PanelController* info = Panel("CollectionInfo");
    menu->panelCollectionInfo = info;
    Rule(5, 15, 25, 3);
    Open(12);
    Engine::Ref<PanelController> top(shown);
    // A panel already on the stack makes the introduction wait in the queue, where it can be
    // counted, instead of showing at once.
    menu->PushPanelToTop(top, false);
    Frames(3);
    menu->ShowAfterLevel();
    EXPECT_EQ(menu->QueueCount(), 1);
    // Closing the only stacked panel lets the queue advance; the frames after it give both panels
    // time to change over.
    shown->Back();
    Frames(4);
    EXPECT_TRUE(info->Displayed()) << "the queue shows it once the stack is empty";
}

TEST_F(MenuUITest, PackChecksAfterAStageNeedAPositiveDivisor) {
    using Rule = LiveOps::Config::AutoShowPopupsRemoteCfg;
    struct Case { int per; int plays; int level; bool due; };
    // Both ends of the level range count: 15 and 25 are due, 14 and 26 are not. Zero plays is a
    // multiple of 3, so it is due too. A divisor of 0 or -2 is refused even at a level in range,
    // while 1 accepts any number of plays, here 7.
    for (const Case c : {Case{3, 6, 20, true}, Case{3, 7, 20, false}, Case{3, 0, 20, true}, Case{3, 6, 14, false},
                         Case{3, 6, 15, true}, Case{3, 6, 25, true}, Case{3, 6, 26, false}, Case{0, 6, 20, false},
                         Case{-2, 6, 20, false}, Case{1, 7, 20, true}}) {
        Rule rule;
        rule.fromLevel = 15;
        rule.toLevel = 25;
        rule.playTimesPerShow = c.per;
        EXPECT_EQ(MenuUI::PackChecksDue(rule, c.plays, c.level), c.due)
            << "per " << c.per << " plays " << c.plays << " level " << c.level;
    }
}

TEST_F(MenuUITest, AbsentRemoteConfigurationFallsBackToTheDefaults) {
    config->remote = nullptr;
    const LiveOps::Config::AutoShowPopupsRemoteCfg rule = MenuUI::AutoShowRule();
    EXPECT_EQ(rule.fromSession, 0);
    // Play count 6 and level 20 would satisfy the rule used elsewhere, so the refusal comes from
    // the default divisor.
    EXPECT_FALSE(MenuUI::PackChecksDue(rule, 6, 20)) << "the default divisor 0 means never";
    Open(20);
    // The default fromSession of 0 lets start-up through, and level 20 is below the race, so just
    // the packs and the daily reward are asked for. The divisor does not limit start-up.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"beginner", "double", "skin", "daily"}));
    config->remote = &remote;
}

TEST_F(MenuUITest, EnteringAStageEmptiesTheQueueAndClosesEveryPanel) {
    Rule(5, 15, 25, 3);
    Open(10);
    PanelController* top = Panel("Top");
    Engine::Ref<PanelController> a(top), b(Panel("B")), c(Panel("C")), d(Panel("D"));
    menu->PushPanelToTop(a, false);
    Frames(3);
    // With one panel on the stack these three stay queued, so the case covers both shown and
    // waiting panels.
    for (auto* p : {&b, &c, &d}) menu->AddPanelToQueue(*p);
    ASSERT_EQ(menu->QueueCount(), 3);
    // Null on the channel means a stage is being entered. The home object and the queue are
    // checked straight away; the stack is checked after some frames.
    manager->enterGameplay->Raise(nullptr);
    EXPECT_FALSE(homeUI->activeSelf());
    EXPECT_TRUE(menu->HomeUIIsDisabled());
    EXPECT_EQ(menu->QueueCount(), 0);
    Frames(4);
    EXPECT_EQ(menu->StackCount(), 0);
    EXPECT_FALSE(top->Displayed());
    EXPECT_FALSE(b->Displayed() || c->Displayed() || d->Displayed()) << "queued popups are dropped, not shown";
}

TEST_F(MenuUITest, BackFromAStageTheHomeWaitsForTheLoadingScreenThenShowsTheAfterStagePopups) {
    Rule(5, 15, 25, 3);
    Open(10);
    bool loading = true;
    int ready = 0;
    // Captured by reference, so clearing the local flag later is what lets the waiting menu go on.
    menu->screens.loadingActive = [&loading] { return loading; };
    menu->onMenuReady.Add([&ready] { ++ready; });
    manager->enterGameplay->Raise(nullptr);
    // A non-null parameter means the stage is over and the player is back at the home screen.
    manager->enterGameplay->Raise(std::make_shared<CompleteStageParameter>());
    // The home object returns at once; only the ready signal and the popups wait for the loading
    // screen.
    EXPECT_TRUE(homeUI->activeSelf());
    EXPECT_EQ(starts, 0);
    Frames(10);
    EXPECT_EQ(ready, 0) << "the loading screen is still up";
    EXPECT_TRUE(menu->calls.empty());
    loading = false;
    Frames(10);
    EXPECT_EQ(ready, 1);
    // Start-up asked for nothing because fromSession is 5, so both entries come from the return.
    // Level 10 is below the pack range and the race, which leaves the daily reward and the rating.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"daily", "rating"}));
}

TEST_F(MenuUITest, BelowLevelThreeTheNextStageStartsAtOnceAfterAStage) {
    Rule(5, 15, 25, 3);
    Open(2);
    // Level 2 starts a stage at start-up even though the session rule blocks the popups; the
    // return from the stage adds the second start.
    ASSERT_EQ(starts, 1);
    manager->enterGameplay->Raise(nullptr);
    manager->enterGameplay->Raise(std::make_shared<CompleteStageParameter>());
    EXPECT_EQ(starts, 2);
    Frames(10);
    EXPECT_TRUE(menu->calls.empty()) << "no after-stage popups below level 3";
}

TEST_F(MenuUITest, ThePauseMenuOpensOnlyDuringPlay) {
    PanelController* pause = Panel("Pause");
    menu->m_panelInGamePause = pause;
    int opened = 0;
    menu->screens.openPauseMenu = [&opened](Player*) { ++opened; };
    Rule(5, 15, 25, 3);
    Open(10);
    // No stage is being played yet, so neither the callback nor the panel may react.
    menu->OnOpenInGamePause(nullptr);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(pause->Displayed());
    manager->levelPlaying = true;
    menu->OnOpenInGamePause(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(pause->Displayed());
    menu->OnOpenInGamePause(nullptr);
    EXPECT_EQ(opened, 1) << "not while the panel is still showing";
    manager->levelPlaying = false;
}

TEST_F(MenuUITest, TheShopWithoutAHomeMenuGoesOverItsPusherOrOnTheHub) {
    PanelController* shop = Panel("Shop");
    PanelController* popup = Panel("BuyItem");
    Rule(5, 15, 25, 3);
    Open(10);
    // m_panelShop is still null and no main menu is set, so there is nowhere to show a shop.
    EXPECT_FALSE(menu->ShowShop(nullptr)) << "no shop built: the caller learns it";
    menu->m_panelShop = shop;
    EXPECT_TRUE(menu->ShowShop(nullptr));
    Frames(3);
    EXPECT_EQ(menu->TopPanel(), shop);
    shop->Back();
    Frames(3);
    Engine::Ref<PanelController> p(popup);
    menu->PushPanelToTop(p, false);
    Frames(3);
    // The popup is passed as the pusher, so the shop goes on top of it and it stays in the stack,
    // hidden, to return to.
    EXPECT_TRUE(menu->ShowShop(popup));
    Frames(3);
    EXPECT_EQ(menu->TopPanel(), shop);
    EXPECT_FALSE(popup->Displayed()) << "the pusher is hidden and kept under the shop";
    EXPECT_TRUE(menu->StackContains(popup));
}

TEST_F(MenuUITest, AtHomeTheShopOpensOnlyWhenTheMenuHasAShopPageAndOtherwiseClosesNothing) {
    struct Menu : Engine::MonoBehaviour, LiveOps::UI::IMainMenu {
        bool shop = false;
        LiveOps::UI::MenuTab page = LiveOps::UI::MenuTab::Campaign;
        void SetPage(LiveOps::UI::MenuTab tab, bool) override { page = tab; }
        LiveOps::UI::MenuTab CurrentPage() const override { return page; }
        bool HasPage(LiveOps::UI::MenuTab tab) const override { return tab != LiveOps::UI::MenuTab::Shop || shop; }
    };
    Menu* pages = homeUI->AddComponent<Menu>();
    menu->mainMenu = pages;
    PanelController* popup = Panel("BuyItem");
    Rule(5, 15, 25, 3);
    Open(10);
    Engine::Ref<PanelController> p(popup);
    menu->PushPanelToTop(p, false);
    Frames(3);
    // The refusal must come before any closing or page change: the popup is still on top and the
    // page is still Campaign.
    EXPECT_FALSE(menu->ShowShop(popup));
    Frames(3);
    EXPECT_EQ(menu->TopPanel(), popup) << "nothing is closed for a shop that is not there";
    EXPECT_EQ(pages->page, LiveOps::UI::MenuTab::Campaign);
    pages->shop = true;
    // With a shop page, the menu switches tabs instead of pushing a panel, and the stack is
    // emptied so that no popup covers the page.
    EXPECT_TRUE(menu->ShowShop(popup));
    Frames(3);
    EXPECT_EQ(menu->TopPanel(), nullptr) << "the shop page takes over the whole screen";
    EXPECT_EQ(pages->page, LiveOps::UI::MenuTab::Shop);
}

} // namespace
} // namespace Quenza::Gulmora::Home
