/*
 * Builds the home menu and checks how its pages, tab bar, counters and feature buttons react to
 * taps, page switches, remote values and level events. A test that needs special values sets them
 * first and then calls Build, which assembles the menu, runs its first frames and forgets the page
 * changes seen so far. After that, results are read from the menu, the toasts, the recorded page
 * changes and the analytics sink. The save collection and the config are shared between tests, so
 * SetUp swaps in fresh records and TearDown restores the earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/counters/CurrencyView.h"
#include "screens/counters/PlayerAvatar.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/analytics/Analytics.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

/// The home menu as the scene builds it, with a shop page added, the messages layer over it and fresh save
/// records and remote values.
class MainMenuTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        // A fixed screen size keeps the tap positions computed from world corners the same from
        // run to run.
        Engine::Screen::SetResolution(540, 960);
        Engine::Input::Install();
        // Input state is shared too, so anything left from an earlier test is dropped here and
        // again in TearDown.
        Engine::Input::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        // These four shared pointers keep the earlier records alive while the fresh ones take
        // their place.
        m_player = saves->player.data;
        m_quest = saves->quest.data;
        m_reward = saves->reward.data;
        m_competition = saves->competition.data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->quest.data = std::make_shared<Data::QuestData>();
        saves->reward.data = std::make_shared<Data::RewardData>();
        saves->competition.data = std::make_shared<Data::CompetitionData>();
        // Borrowed from the record just installed, so it must not be used once TearDown has
        // swapped that record out.
        player = saves->player.data.get();
        config = Config::DataConfigCollection::Instance();
        m_remote = config->remote;
        m_freeCoin = config->freeCoinEnabled;
        config->remote = &remote;
    }
    void TearDown() override {
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->quest.data = m_quest;
        saves->reward.data = m_reward;
        saves->competition.data = m_competition;
        // The config is reached through a shared instance, while `remote` is a member of this
        // fixture. Without this line the config would keep a pointer to a destroyed object after
        // the test.
        config->remote = m_remote;
        config->freeCoinEnabled = m_freeCoin;
        Engine::Input::Reset();
        UIFrameworkFixture::TearDown();
    }
    /// Builds the menu (with a shop page unless `withShop` is false) and runs its first frame.
    void Build(bool withShop = true, const std::function<void()>& beforeFirstFrame = {}) {
        menu = BuildMainMenu(canvasRect, [] {});
        // Runs when the menu exists but none of its frames has, so a test can still put objects
        // and callbacks into the fields that the first frame reads.
        if (beforeFirstFrame) beforeFirstFrame();
        if (withShop) {
            Engine::RectTransform* rect = Rect("PageShop", {}, {540, 960});
            shop = rect->gameObject()->AddComponent<SnapScrollPage>();
            // The tab and the main rect are filled in before the page is handed over, so the menu
            // receives a complete page.
            shop->tab = MenuTab::Shop;
            shop->m_Main = Rect("Main", {}, {540, 960}, rect);
            AddMenuPage(menu, shop);
        }
        messages = BuildMessagesManager(canvasRect);
        menu->onPageChanged.Add([this](MenuTab tab) { changes.push_back(tab); });
        Frames(2);
        changes.clear(); // the first page set on the first frame
    }
    /// A tap on the middle of `c`, through the scripted input.
    void Tap(const Engine::Component* c) {
        // The component must sit on a RectTransform, since the cast result is used unchecked.
        const auto* rt = dynamic_cast<const Engine::RectTransform*>(c->transform());
        const auto corners = rt->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so half their sum is the centre: (0, 0) and
        // (100, 40) give (50, 20). No camera is passed to the conversion.
        Engine::ScriptedInput::Tap(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f));
        Frames(3);
    }
    // The enum value is used as the index, so the tab contents must be stored in the order of
    // MenuTab.
    Zandu::UI::JustToggle* Toggle(MenuTab tab) const { return menu->m_tabContents[static_cast<std::size_t>(tab)].toggle.Get(); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const ToastText* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    /// The `view_from` or `duration` parameter of each shop event, in order.
    static std::vector<std::string> ShopEvents(const Sdk::Analytics::RecordingSink& sink, const std::string& parameter) {
        std::vector<std::string> values;
        // An event without the parameter adds nothing, so the result can be shorter than the
        // number of events. The value must be held as a string, since std::get throws for another
        // type.
        for (const auto& call : sink.Events("iap_track"))
            for (const auto& p : call.parameters)
                if (p.name == parameter) values.push_back(std::get<std::string>(p.value));
        return values;
    }

    Data::PlayerData* player = nullptr;
    Config::DataConfigCollection* config = nullptr;
    // Owned by the fixture and lent to the config by pointer, so a test can change a remote value
    // by assigning to a field here.
    Config::RemoteConfigCollection remote;
    MainMenu* menu = nullptr;
    SnapScrollPage* shop = nullptr;
    MessagesManager* messages = nullptr;
    // The pages raised since Build returned, oldest first.
    std::vector<MenuTab> changes;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::QuestData> m_quest;
    std::shared_ptr<Data::RewardData> m_reward;
    std::shared_ptr<Data::CompetitionData> m_competition;
    // A bare pointer that is only remembered for TearDown, not owned.
    Config::RemoteConfigCollection* m_remote = nullptr;
    bool m_freeCoin = false;
};

TEST_F(MainMenuTest, TheShopFromTheCoinCounterOrTheTabBarShowsOnlyTheCoinsAndSaysWhereItCameFrom) {
    // Created ahead of the menu so that events logged while it is being built are recorded as
    // well.
    Sdk::Analytics::RecordingSink sink;
    Build();
    EXPECT_EQ(menu->CurrentPage(), MenuTab::Campaign);
    menu->SetPage(MenuTab::Campaign, false);
    EXPECT_TRUE(changes.empty()) << "already there: nothing is raised";
    EXPECT_TRUE(menu->m_liveView->gameObject()->activeSelf());
    EXPECT_TRUE(menu->m_avatar->gameObject()->activeSelf());
    EXPECT_TRUE(menu->m_coinView->iconAdd->activeSelf());

    Tap(menu->m_coinView->m_btnSelect.Get());
    // Gives the page switch time to finish before the counters and toggles are read.
    Frames(30);
    EXPECT_EQ(menu->CurrentPage(), MenuTab::Shop);
    EXPECT_EQ(changes, (std::vector<MenuTab>{MenuTab::Shop}));
    EXPECT_TRUE(Toggle(MenuTab::Shop)->IsOn());
    EXPECT_TRUE(menu->m_coinView->gameObject()->activeSelf());
    EXPECT_FALSE(menu->m_coinView->iconAdd->activeSelf()) << "no add icon on the shop itself";
    EXPECT_FALSE(menu->m_liveView->gameObject()->activeSelf());
    EXPECT_FALSE(menu->m_avatar->gameObject()->activeSelf());

    // Leaving the shop here ends the first visit and accounts for the single duration expected
    // below. The second visit is still open when the events are read, so it adds a view but no
    // duration.
    menu->SetPage(MenuTab::Campaign, false);
    Frames(30);
    EXPECT_TRUE(menu->m_liveView->gameObject()->activeSelf());
    Tap(Toggle(MenuTab::Shop));
    Frames(30);
    EXPECT_EQ(menu->CurrentPage(), MenuTab::Shop);
    EXPECT_EQ(ShopEvents(sink, "view_from"), (std::vector<std::string>{"currency_icon", "menu"}))
        << "the coin counter's mark is cleared after the show it belongs to";
    EXPECT_EQ(ShopEvents(sink, "duration").size(), 1u) << "leaving the shop logs how long it was open";
}

TEST_F(MainMenuTest, ATabWhosePageComesLaterIsLockedAndSaysComingSoon) {
    // Without the shop page, the campaign is the only tab expected to be unlocked.
    Build(false);
    for (const MenuTab tab : {MenuTab::Shop, MenuTab::Inventory, MenuTab::Leaderboard, MenuTab::Collection}) {
        SCOPED_TRACE(static_cast<int>(tab));
        EXPECT_TRUE(menu->TabLocked(tab));
        EXPECT_TRUE(Toggle(tab)->isLocked);
    }
    EXPECT_FALSE(menu->TabLocked(MenuTab::Campaign));
    EXPECT_FALSE(menu->m_coinView->iconAdd->activeSelf()) << "no add icon while there is no shop to open";
    EXPECT_FALSE(menu->m_btnSetting->gameObject()->activeSelf()) << "no gear while there is no settings popup";
    Tap(Toggle(MenuTab::Collection));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Coming Soon!"}));
    EXPECT_EQ(menu->CurrentPage(), MenuTab::Campaign);
    // The tap must not leave the bar marking a tab whose page was never opened.
    EXPECT_TRUE(Toggle(MenuTab::Campaign)->IsOn());
    // This call does not go through the toggle and its lock, so it shows that SetPage itself
    // refuses a tab without a page.
    menu->SetPage(MenuTab::Shop, true);
    EXPECT_EQ(menu->CurrentPage(), MenuTab::Campaign) << "a page that is not there is never switched to";
    EXPECT_TRUE(changes.empty());
}

TEST_F(MainMenuTest, EachFeatureButtonFollowsItsLevelRemoteValueAndStateFromTheFirstFrame) {
    // Daily quests and race carry level 1 here, yet the table expects them hidden at level 2 and
    // shown at 3, so the remote level is not their only threshold.
    remote.feature_daily_quests = R"({"enabled":true,"level":1})";
    remote.feature_race = R"({"enabled":true,"level":1})";
    remote.special_offer_beginner_pack = R"({"enabled":true,"level":5,"session":1})";
    // Its level is reached in every case, so only the enabled flag can keep this button hidden.
    remote.special_offer_double_pack = R"({"enabled":false,"level":1,"session":1})";
    config->freeCoinEnabled = true;
    player->stage = 1; // level 2
    // Points at the page's own field, so the test can place an object there and later read
    // whatever the page holds.
    struct Button {
        const char* name;
        Engine::Ref<Engine::GameObject>* field;
    };
    int validated = 0;
    PageCampaign* page = nullptr;
    std::vector<Button> buttons;
    Build(false, [&] {
        page = menu->Campaign();
        ASSERT_NE(page, nullptr);
        buttons = {{"daily reward", &page->m_btnDailyReward}, {"collection", &page->m_collectionItemBar},
                   {"piggy", &page->m_btnPiggy},               {"ad rewards", &page->m_btnAdRw},
                   {"daily quests", &page->m_dailyQuestButton}, {"race", &page->m_btnRace},
                   {"beginner pack", &page->m_btnBeginnerPack}, {"double pack", &page->m_btnDoublePack}};
        // As a scene would hold them: shown until something says otherwise.
        for (const Button& b : buttons) *b.field = Rect(b.name, {}, {10, 10}, page->transform())->gameObject();
        page->validateBeginnerPack = [&validated] { ++validated; };
        // Adds 100 where the beginner pack adds 1, so the expected count of 1 also proves that the
        // double pack was not validated. A stray call would give 101.
        page->validateDoublePack = [&validated] { validated += 100; };
    });
    // A failed assertion inside the lambda only leaves the lambda, so the page is checked again
    // before it is used.
    ASSERT_NE(page, nullptr);

    struct Case {
        int level;
        bool collectionEnded;
        int piggyCooldown;
        // Must be listed in the order of `buttons`, because the names are compared element by
        // element.
        std::vector<const char*> shown;
    };
    // Rows that share a level isolate one condition: at level 3 the ended collection hides only
    // its bar, and at level 8 a cooldown of 10 hides only the piggy.
    const Case cases[] = {
        {2, false, 0, {}},
        {3, false, 0, {"daily reward", "collection", "daily quests", "race"}},
        {3, true, 0, {"daily reward", "daily quests", "race"}},
        {8, false, 10, {"daily reward", "collection", "daily quests", "race", "beginner pack"}},
        {8, false, 0, {"daily reward", "collection", "piggy", "daily quests", "race", "beginner pack"}},
        {16, false, 0, {"daily reward", "collection", "piggy", "ad rewards", "daily quests", "race", "beginner pack"}},
    };
    auto* saves = Data::SaveDataCollection::Instance();
    // No event is raised for the first row, so its level must stay 2, matching the stage of 1 set
    // before Build.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The stage counts from zero, so level 8 is stage 7.
        player->stage = c.level - 1;
        saves->quest.data->collection.end = c.collectionEnded;
        saves->reward.data->piggy.cooldown = c.piggyCooldown;
        // The first case is the first frame's check, before any level change.
        if (!first) {
            // Cleared for each event, so the check below counts the validations of this case
            // alone.
            validated = 0;
            // Raised after the record is written, because the buttons are worked out again in
            // response to the event.
            Zandu::EventDispatcher::Raise(Config::LevelChangedEvent{});
        }
        first = false;
        std::vector<const char*> shown;
        for (const Button& b : buttons)
            if ((*b.field)->activeSelf()) shown.push_back(b.name);
        // Converted to std::string because comparing const char* elements would compare addresses
        // instead of text.
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()), std::vector<std::string>(c.shown.begin(), c.shown.end()));
        EXPECT_EQ(validated, c.level >= 5 ? 1 : 0) << "a pack button shown is validated";
    }
    // The last row leaves the bar shown and the collection's end flag false, so it is the event
    // that hides it.
    Zandu::EventDispatcher::Raise(Config::CollectionEndEvent{});
    EXPECT_FALSE(page->m_collectionItemBar->activeSelf()) << "the collection's end hides its bar";
}

} // namespace
} // namespace LiveOps::UI
