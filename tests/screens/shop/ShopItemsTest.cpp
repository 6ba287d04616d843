/*
 * Drives the shop page and the shop panel through simulated taps and checks prices, reward lists,
 * purchases and the gift given for a rewarded ad. A test calls Build, which fills hub, page and
 * panel, finds an item with Item and taps it with Click or Buy. The outcome is then read from the
 * player's record and from the lists that ShowingHub gathers in place of showing anything. Tests
 * that buy something run StartShopStore before Build, so the store is ready when the items are
 * made. SetUp and TearDown keep the shared ad, input and config state from leaking between tests.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/layout/TableAlignment.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/shop/PanelShop.h"
#include "screens/shop/ShopBuilder.h"
#include "screens/shop/ShopItemBundle.h"
#include "screens/shop/ShopItemCurrency.h"
#include "screens/shop/ShopItemFreeItem.h"
#include "screens/shop/ShopItemNoAds.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/Mediation.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsProvider.h"
#include "tests/services/purchases/PurchaseFixture.h"

namespace Gulmora::Test {
namespace {

using LiveOps::IDs;
using LiveOps::Config::RewardConfig;
using LiveOps::UI::LiveOpsUI;
using Rewards = std::vector<RewardConfig>;

/// Rewards as "type:id:value" texts, for comparing lists.
std::vector<std::string> Text(const Rewards& rewards) {
    // Rewards are compared as text so that a failed check prints readable lists. Order counts, and
    // std::to_string writes the value with six decimals, so an amount of 75 ends in 75.000000 on
    // both sides.
    std::vector<std::string> texts;
    for (const RewardConfig& r : rewards)
        texts.push_back(std::to_string(static_cast<int>(r.rwType)) + ":" + std::to_string(r.rwId) + ":" + std::to_string(r.rwValue));
    return texts;
}

/// A hub that keeps what the shop asks it to show.
class ShowingHub : public Engine::Cloneable<ShowingHub, LiveOpsUI> {
public:
    // One call of TweenRewards. The transforms are borrowed pointers, kept only to compare which
    // object the rewards fly from.
    struct Flight {
        Rewards rewards;
        std::vector<Engine::Transform*> from;
    };
    std::vector<Flight> flights;
    std::vector<Rewards> popups;
    std::vector<std::pair<Rewards, std::string>> gifts;
    // Does not call the base class, so no animation runs and the size of flights is the number of
    // requests.
    void TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& from) override {
        flights.push_back({rewards, from});
    }
    // No panel is created, so the caller gets null back.
    Panel* ShowPopupReward(const Rewards& rewards) override {
        popups.push_back(rewards);
        return nullptr;
    }
    // The placement is kept beside the rewards because the free gift test checks both.
    Panel* ShowPopupRewardGift(const Rewards& rewards, const std::string& placement) override {
        gifts.emplace_back(rewards, placement);
        return nullptr;
    }
};

/// The shop page and the shop panel as the game builds them, over the store stand-in with the whole shop
/// catalogue, a hub that records what it is asked to show and a rewarded ad network that answers at once.
class ShopItemsTest : public PurchaseFixture {
protected:
    // The base fixture goes first, then leftovers of earlier tests are cleared, and only then are
    // this test's ad settings applied.
    void SetUp() override {
        PurchaseFixture::SetUp();
        Engine::Input::Reset();
        // The same size as the hub rectangle that Build creates.
        Engine::Screen::SetResolution(540, 960);
        Engine::Screen::ResetSafeArea();
        ResetAds();
        Sdk::Ads::AdNetworkSettings network;
        // Short start and load times keep the wait for a rewarded video to a small number of
        // steps.
        network.initSeconds = 0.05f;
        network.loadLatencySeconds = 0.1f;
        network.rewardedSeconds = 2.0f;
        Sdk::Ads::AdNetwork::SetSettings(network);
        Zandu::Service::AdsProviderSettings settings;
        settings.requestConsent = false;
        settings.androidAppLovinCfg = {"", "shop-reward", ""};
        Zandu::Service::AdsProvider::ResetForTests(settings);
        // Some tests overwrite these two settings in the shared config instance, which outlives
        // the test, so their values are copied here and written back in TearDown.
        m_freeItemEnabled = Config()->shopItemFreeItemEnabled;
        m_freeRws = Config()->freeRws;
    }
    void TearDown() override {
        Config()->shopItemFreeItemEnabled = m_freeItemEnabled;
        Config()->freeRws = m_freeRws;
        ResetAds();
        Engine::Input::Reset();
        PurchaseFixture::TearDown();
    }
    // Runs at both ends of a test, so ad state passes neither in from the test before nor on to
    // the next one.
    static void ResetAds() {
        Zandu::Service::AdsProvider::ResetForTests({});
        Sdk::Ads::Mediation::Reset();
        Sdk::Ads::AdNetwork::Reset();
        Zandu::Service::FullScreenAudio::Reset();
    }
    static LiveOps::Config::DataConfigCollection* Config() { return LiveOps::Config::DataConfigCollection::Instance(); }
    /// Every shop pack as a consumable and ad removal as a non-consumable, as the start-up registers them.
    static std::map<std::string, Sdk::Store::ProductType> ShopCatalogue() {
        // Emplace leaves an existing key alone, so a pack listed twice is registered once and ad
        // removal stays a non-consumable.
        std::map<std::string, Sdk::Store::ProductType> products{{"removeads", Sdk::Store::ProductType::NonConsumable}};
        for (const auto& item : Config()->shopItems) products.emplace(item.packId, Sdk::Store::ProductType::Consumable);
        return products;
    }
    // Call it before Build when a test needs store prices or purchases. A failed ASSERT here ends
    // only this helper, not the test that called it.
    void StartShopStore() {
        bool answered = false;
        Manager().Init(ShopCatalogue(), [&answered](bool) { answered = true; }).Forget();
        // The answer arrives through stepped frames, so wait for at most ten. The callback's bool
        // is ignored, since StoreReady below decides whether the start worked.
        for (int i = 0; i < 10 && !answered; ++i) Step();
        ASSERT_TRUE(Manager().StoreReady());
    }
    /// Builds the canvas, the hub, the shop page (shown) and the shop panel, then steps their first frames.
    void Build() {
        // The raycaster and the event system are what let Click reach a button by screen position.
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvas, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<ShowingHub>();
        // The page is shown at once while the panel is only built; the test that uses the panel
        // pushes it to the top itself.
        page = LiveOps::UI::BuildPageShop(hubRect);
        page->Show();
        panel = LiveOps::UI::BuildPanelShop(hubRect);
        Step(3);
    }
    // Returns the first match below root, or null if there is none. Inactive objects are searched
    // too, so a hidden item is still found and a null result means that it was never built.
    template <class T>
    T* Item(const Engine::Component* root, const std::string& packId = "") const {
        for (T* item : root->GetComponentsInChildren<T>(true)) {
            // The pack filter is compiled only for item types that have m_packId; for others
            // packId is ignored. An empty packId accepts the first item found.
            if constexpr (requires { item->m_packId; }) {
                if (!packId.empty() && item->m_packId != packId) continue;
            }
            return item;
        }
        return nullptr;
    }
    /// Taps the middle of `target` through the event system and steps a few frames.
    static void Click(const Engine::Component* target) {
        // The cast is unchecked, so target must sit on a RectTransform. A rectangle at x 100 with
        // a width of 80 is tapped at x 140.
        const auto* rect = static_cast<const Engine::RectTransform*>(target->transform());
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(rect);
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Step(3);
    }
    /// Buys `packId` through its button with the store answering `answer`, and steps until the store is done.
    void Buy(const Zandu::UI::JustButton* button, Answer answer) {
        // The answer has to be queued before the tap, since the tap starts the purchase that uses
        // it. With the steps inside Click, thirteen steps pass in all.
        Store::QueueAnswer(answer);
        Click(button);
        Step(10);
    }
    // Also false when a parent is inactive. Tests that must know whether the item itself was
    // turned off read activeSelf instead.
    static bool Shown(const Engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
    // A reference to the live list, so it shows later purchases without being fetched again.
    static std::vector<int32_t>& Bought() { return Player().iapPacksBought; }
    // Expected rewards come from the config, so tests follow changes to the table. The pack must
    // exist there, as the result is dereferenced unchecked.
    static Rewards PackRewards(const std::string& packId) { return Config()->GetShopItem(packId)->GetRewards(); }

    // Null until Build has run.
    ShowingHub* hub = nullptr;
    LiveOps::UI::SnapScrollPage* page = nullptr;
    LiveOps::UI::PanelShop* panel = nullptr;

private:
    // Values taken in SetUp and restored in TearDown.
    bool m_freeItemEnabled = false;
    std::vector<LiveOps::Config::FreeRewardConfig> m_freeRws;
};

// The first half runs with no store, so the texts can only come from the configured prices. The
// second builds a new page after the store has answered.
TEST_F(ShopItemsTest, PricesAreTheStoresOnceItAnswersElseTheConfiguredDollars) {
    Build(); // the store has not started and nothing is cached
    auto* coins = Item<LiveOps::UI::ShopItemCurrency>(page, "coin_pack_2");
    auto* bundle = Item<LiveOps::UI::ShopItemBundle>(page, "mega_pack");
    EXPECT_EQ(coins->price->text(), "$4.99");
    EXPECT_EQ(bundle->m_txtPrice->text(), "$14.99");
    EXPECT_EQ(coins->coinValue->text(), "5500");
    EXPECT_EQ(bundle->m_packName->text(), "Mega Bundle");

    // With the store's catalogue priced in another currency, a shop built later shows the store's text.
    for (auto& product : StoreSettings().products)
        if (product.id == "coin_pack_2") product.priceText = "4,49 €";
    // Started only after the price text was changed, so the catalogue it delivers already holds
    // the new text. Only coin_pack_2 was changed, which is why mega_pack still reads $14.99.
    StartShopStore();
    LiveOps::UI::SnapScrollPage* later = LiveOps::UI::BuildPageShop(hub->transform());
    Step(2);
    EXPECT_EQ(Item<LiveOps::UI::ShopItemCurrency>(later, "coin_pack_2")->price->text(), "4,49 €");
    EXPECT_EQ(Item<LiveOps::UI::ShopItemBundle>(later, "mega_pack")->m_txtPrice->text(), "$14.99");
}

// The first reward has the big display to itself; the small displays take the rest in order.
TEST_F(ShopItemsTest, BundlesListEveryRewardButTheFirstInThreeOrFourColumns) {
    Build();
    struct Case {
        const char* packId;
        int small, columns;
        const char* big;
    };
    const Case cases[] = {
        {"beginner_pack", 5, 3, "x1500"}, // six rewards: five small ones, three a row
        {"mega_pack", 7, 4, "x15000"},    // eight rewards: seven small ones, four a row
    };
    for (const Case& c : cases) {
        auto* bundle = Item<LiveOps::UI::ShopItemBundle>(page, c.packId);
        EXPECT_EQ(bundle->SmallDisplays(), c.small) << c.packId;
        // The small displays share one parent, and the column count is read from the table layout
        // on it.
        const auto* pool = bundle->m_iwtRewards.front()->transform()->parent();
        EXPECT_EQ(pool->GetComponent<Zandu::UI::TableAlignmentUI>()->maxColumn, c.columns) << c.packId;
        EXPECT_EQ(bundle->m_iwtReward->label()->text(), c.big);
        const Rewards rewards = PackRewards(c.packId);
        // Counts the visible displays and also serves as the reward index. It is raised before
        // use, so the first small display is compared with rewards[1]; for beginner_pack it runs
        // from 1 to 5 over six rewards.
        int shown = 0;
        // The list may hold empty or inactive displays, which are skipped.
        for (const auto& display : bundle->m_iwtRewards)
            if (display && display->gameObject()->activeSelf()) {
                ++shown;
                EXPECT_EQ(display->label()->text(), LiveOps::UI::ShopItemBundle::RewardAmountText(rewards[static_cast<std::size_t>(shown)]));
            }
        EXPECT_EQ(shown, c.small);
    }
}

// Durations are given in seconds: 5400 is one hour (3600) plus thirty minutes (1800), while 86400
// is exactly one day and shows no hours.
TEST_F(ShopItemsTest, RewardAmountsAreGeneralNumbersDurationsOrNothingForAdRemoval) {
    struct Case {
        IDs::RwType type;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {IDs::RwType::r_Currency, 500.0f, "x500"},       {IDs::RwType::r_Booster, 1.5f, "x1.5"},
        {IDs::RwType::r_NoAds, 1.0f, ""},                {IDs::RwType::r_InfLiveDuration, 5400.0f, "1h 30m"},
        {IDs::RwType::r_InfLiveDuration, 86400.0f, "1d"},
    };
    for (const Case& c : cases) {
        RewardConfig reward(c.type, 1, 0);
        // Replaces the 0 passed to the constructor, so each case is formatted with its own amount,
        // fractions included.
        reward.rwValue = c.value;
        EXPECT_EQ(LiveOps::UI::ShopItemBundle::RewardAmountText(reward), c.text);
    }
}

TEST_F(ShopItemsTest, ACoinPackBoughtGrantsOnceAndFliesFromItsCoinsAndACancelledOneNothing) {
    StartShopStore();
    Build();
    auto* pack = Item<LiveOps::UI::ShopItemCurrency>(page, "coin_pack_1");
    // Read once for both halves: the cancelled purchase must leave the coins unchanged, so the
    // same number is still the base for the completed one.
    const int before = Player().coin;
    Buy(pack->m_btnBuy.Get(), Answer::Cancel);
    EXPECT_EQ(Player().coin, before);
    EXPECT_TRUE(hub->flights.empty());

    // The same button is used again, which also shows that a cancelled purchase does not block the
    // next try.
    Buy(pack->m_btnBuy.Get(), Answer::Buy);
    EXPECT_EQ(Player().coin, before + 1000);
    ASSERT_EQ(hub->flights.size(), 1u);
    EXPECT_EQ(Text(hub->flights[0].rewards), Text(PackRewards("coin_pack_1")));
    EXPECT_EQ(hub->flights[0].from, std::vector<Engine::Transform*>{pack->m_imgIcon->transform()});
    EXPECT_TRUE(hub->popups.empty()) << "coins only fly";
    EXPECT_TRUE(Shown(pack)) << "a pack that is not limited stays";
}

TEST_F(ShopItemsTest, ALimitedBundleBoughtOpensTheRewardPopupAndLeavesBothShops) {
    StartShopStore();
    Build();
    auto* inPage = Item<LiveOps::UI::ShopItemBundle>(page, "beginner_pack");
    // A second shop shown at the same time, as the tab's and another screen's would be.
    LiveOps::UI::SnapScrollPage* other = LiveOps::UI::BuildPageShop(hub->transform());
    Step(3);
    auto* inOther = Item<LiveOps::UI::ShopItemBundle>(other, "beginner_pack");
    auto* mega = Item<LiveOps::UI::ShopItemBundle>(page, "mega_pack");
    // Checked before Shown dereferences them, so a missing item fails the test instead of crashing
    // it.
    ASSERT_NE(inPage, nullptr);
    ASSERT_NE(inOther, nullptr);
    ASSERT_TRUE(Shown(inPage) && Shown(inOther));
    const int before = Player().coin;
    Buy(inPage->m_btnBuy.Get(), Answer::Buy);
    EXPECT_EQ(Player().coin, before + 1500) << "granted once, by the purchase service";
    // Exactly one entry 6 is expected; a count of 2 would mean that the purchase was recorded
    // twice, for instance once for each open shop.
    EXPECT_EQ(std::count(Bought().begin(), Bought().end(), 6), 1);
    ASSERT_EQ(hub->popups.size(), 1u) << "boosters in the pack: the reward popup shows them";
    EXPECT_EQ(Text(hub->popups[0]), Text(PackRewards("beginner_pack")));
    EXPECT_TRUE(hub->flights.empty());
    // Uses activeSelf to prove that the item itself was turned off and not merely a parent.
    EXPECT_FALSE(inPage->gameObject()->activeSelf());
    EXPECT_FALSE(inOther->gameObject()->activeSelf()) << "the other shop hears the purchase and hides its copy";
    EXPECT_TRUE(mega->gameObject()->activeSelf());

    // Shown again later, a bought limited bundle stays away.
    LiveOps::UI::SnapScrollPage* later = LiveOps::UI::BuildPageShop(hub->transform());
    Step(2);
    EXPECT_FALSE(Item<LiveOps::UI::ShopItemBundle>(later, "beginner_pack")->gameObject()->activeSelf());
}

// ShowGranted is called directly, so neither a store nor a purchase is needed. One reward that is
// neither currency nor lives time is enough for the popup: coins alone fly, coins with a booster
// do not.
TEST_F(ShopItemsTest, TheGrantedRewardsFlyWhenOnlyCurrencyOrLivesTimeElseThePopupShowsThem) {
    Build();
    struct Case {
        Rewards rewards;
        bool popup;
    };
    const Case cases[] = {
        {{RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 500), RewardConfig(IDs::RwType::r_InfLiveDuration, 0, 3600)}, false},
        {{RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 500), RewardConfig(IDs::RwType::r_Booster, 1, 2)}, true},
        {{RewardConfig(IDs::RwType::r_Skin, 3, 1)}, true},
        {{RewardConfig(IDs::RwType::r_NoAds, 0, 1)}, true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the sizes below count this call alone; exactly one of the two
        // lists must get an entry.
        hub->popups.clear();
        hub->flights.clear();
        LiveOps::UI::ShopItemBase::ShowGranted(c.rewards, page->transform());
        EXPECT_EQ(hub->popups.size(), c.popup ? 1u : 0u);
        EXPECT_EQ(hub->flights.size(), c.popup ? 0u : 1u);
    }
}

TEST_F(ShopItemsTest, AdRemovalBoughtSetsTheFlagAndLeavesWithoutAPopup) {
    StartShopStore();
    Build();
    auto* item = Item<LiveOps::UI::ShopItemNoAds>(page);
    ASSERT_TRUE(Shown(item));
    Buy(item->m_btnBuy.Get(), Answer::Buy);
    EXPECT_TRUE(Player().noAds);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(hub->popups.empty());
    EXPECT_TRUE(hub->flights.empty());
    EXPECT_TRUE(Bought().empty()) << "ad removal is no pack of the bought list";

    // With ads removed the item never shows.
    auto* again = Item<LiveOps::UI::ShopItemNoAds>(LiveOps::UI::BuildPageShop(hub->transform()));
    Step(2);
    EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(ShopItemsTest, TheFreeGiftGrantsOneDrawForAnAdWatchedToItsEndAndItsButtonWaitsForTheAd) {
    Build();
    auto* gift = Item<LiveOps::UI::ShopItemFreeItem>(page);
    ASSERT_TRUE(Shown(gift));
    Zandu::Service::AdsProvider::Instance().Init();
    // The network needs its start and load time before a video is available; the limit of 600
    // steps turns a video that never loads into a failure instead of an endless loop.
    for (int i = 0; i < 600 && !Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable(); ++i) Step();
    ASSERT_TRUE(Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable());
    // One row left in the free-reward table, so that the draw is known.
    LiveOps::Config::FreeRewardConfig only;
    only.rwType = IDs::RwType::r_Currency;
    only.rwId = IDs::c_Coin;
    only.rwValue = 75;
    only.weight = 3;
    // Replaced after the gift was built, so the 75 coins expected below depend on the draw reading
    // the table when the reward is granted.
    Config()->freeRws = {only};
    const int coins = Player().coin;

    Click(gift->m_btnBuy.Get());
    ASSERT_TRUE(Sdk::Ads::AdNetwork::showing());
    EXPECT_TRUE(gift->AdPending());
    EXPECT_FALSE(gift->m_btnBuy->Enabled()) << "off while the ad runs";
    // Closing without WatchToEnd counts as skipping: no gift, no coins, and the button comes back.
    Sdk::Ads::AdNetwork::Close(); // skipped
    Step(5);
    EXPECT_TRUE(hub->gifts.empty());
    EXPECT_EQ(Player().coin, coins);
    EXPECT_TRUE(gift->m_btnBuy->Enabled());

    // The first ad has been used up, so wait until a video is available before tapping again.
    for (int i = 0; i < 600 && !Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable(); ++i) Step();
    Click(gift->m_btnBuy.Get());
    // Calls the handler directly because the button is disabled while the ad runs. This tests that
    // the handler itself ignores a second press.
    gift->BtnFree_Pressed(); // a second press while the ad runs
    // The reward must be earned before the ad closes; Close on its own would repeat the skipped
    // case above.
    Sdk::Ads::AdNetwork::WatchToEnd();
    Sdk::Ads::AdNetwork::Close();
    Step(5);
    ASSERT_EQ(hub->gifts.size(), 1u);
    EXPECT_EQ(hub->gifts[0].second, "shop_free_item");
    EXPECT_EQ(Text(hub->gifts[0].first), Text({RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 75)}));
    EXPECT_EQ(Player().coin, coins + 75) << "one draw granted, once";
}

TEST_F(ShopItemsTest, TheFreeGiftHidesWhileTheTablesTurnItOff) {
    // Set before Build so that the item finds it when it starts; TearDown restores the value.
    Config()->shopItemFreeItemEnabled = false;
    Build();
    EXPECT_FALSE(Item<LiveOps::UI::ShopItemFreeItem>(page)->gameObject()->activeSelf());
}

TEST_F(ShopItemsTest, TheShopOverAStageHoldsOnlyAdRemovalAndCoinPacksWhichFlyFromThePack) {
    StartShopStore();
    Build();
    // Nothing there opens a popup that would clear the panels holding the stage's pause.
    EXPECT_EQ(Item<LiveOps::UI::ShopItemFreeItem>(panel), nullptr);
    EXPECT_EQ(Item<LiveOps::UI::ShopItemBundle>(panel), nullptr);
    EXPECT_EQ(panel->GetComponentsInChildren<LiveOps::UI::ShopItemCurrency>(true).size(), 5u);
    Engine::Ref<Zandu::UI::PanelController> shown(panel);
    // Build leaves the panel unshown. It is pushed here and given twenty steps to come up before
    // its button is tapped.
    hub->PushPanelToTop(shown, false);
    Step(20);
    auto* pack = Item<LiveOps::UI::ShopItemCurrency>(panel, "coin_pack_3");
    ASSERT_TRUE(Shown(pack));
    const int before = Player().coin;
    Buy(pack->m_btnBuy.Get(), Answer::Buy);
    EXPECT_EQ(Player().coin, before + 12000);
    ASSERT_EQ(hub->flights.size(), 1u);
    EXPECT_EQ(hub->flights[0].from, std::vector<Engine::Transform*>{pack->m_imgIcon->transform()});
}

} // namespace
} // namespace Gulmora::Test
