/*
 * Checks the popup that sells a pack of boosters for coins or for a rewarded ad. Open pushes it on
 * a small panel root and hands it a request; the cases then press its buttons and look at the
 * coins, the item's stock, the purchase callback and the game's pause flag. The shop callback can
 * be told to fail, which separates a popup hidden under the shop from one that stays on top. Ad
 * state is shared between cases, so it is reset on both sides of each one.
 */
#include <any>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelRoot.h"
#include "game/progress/ABTestManager.h"
#include "screens/home/PopupBuyItem.h"
#include "liveops/config/DataConfigCollection.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/Mediation.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsProvider.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using Home::PopupBuyItem;
using LiveOps::IDs;
using Sdk::Ads::AdNetwork;

// Panels are pushed here directly by the fixture, so a request for a panel by name finds nothing.
class Root : public Engine::Cloneable<Root, Zandu::UI::PanelRoot> {
protected:
    Zandu::UI::PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

/// The built popup on a panel root, a shop panel beside it, a rewarded ad ready on the stand-in network.
class PopupBuyItemTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        ResetAds();
        Sdk::Ads::AdNetworkSettings network;
        // The start and load times are short so that AdReady is done quickly, while the ad itself
        // lasts long enough for a case to act while it is showing.
        network.initSeconds = 0.05f;
        network.loadLatencySeconds = 0.1f;
        network.rewardedSeconds = 2.0f;
        AdNetwork::SetSettings(network);
        Zandu::Service::AdsProviderSettings settings;
        settings.requestConsent = false;
        settings.androidAppLovinCfg = {"", "item-reward", ""};
        Zandu::Service::AdsProvider::ResetForTests(settings);

        Engine::RectTransform* rootRect = Engine::CreateUIObject("Root", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        root = rootRect->gameObject()->AddComponent<Root>();
        Home::PopupBuyItemContext context;
        context.playerModel = &model;
        context.openShop = [this](Zandu::UI::PanelController* pusher) {
            // The caller is recorded before the early return, so a case can tell that the shop was
            // asked for even when it did not open.
            shopOpener = pusher;
            if (!shopBuilt) return false;
            // In a stage the shop takes the popup's place and keeps it below.
            root->PushPanel(shop, true);
            return true;
        };
        popup = Home::BuildPopupBuyItem(rootRect, context);
        Engine::RectTransform* shopRect = Engine::CreateUIObject("Shop", rootRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        shop = shopRect->gameObject()->AddComponent<Zandu::UI::PanelController>();
        shopRect->gameObject()->SetActive(false);
        // The stock starts at zero, so its later value is exactly what a purchase or an ad has
        // added.
        stock = Stock(0);
        item = std::make_shared<FixedItem>(true, IDs::b_Size, stock);
    }
    void TearDown() override {
        ResetAds();
        ItemScreenTest::TearDown();
    }
    static void ResetAds() {
        Zandu::Service::AdsProvider::ResetForTests({});
        Sdk::Ads::Mediation::Reset();
        Sdk::Ads::AdNetwork::Reset();
        Zandu::Service::FullScreenAudio::Reset();
    }
    /// Shows the popup for `count` of the size booster.
    void Open(bool pause, bool ads = true, int count = 3) {
        BuyItemParameter request;
        request.item = item;
        request.count = count;
        request.pauseGameplay = pause;
        request.enableRwadBuy = ads;
        // Each purchase adds one entry, true for an ad and false for coins, so the list shows both
        // how often and in which way the item was bought.
        request.onPurchase = [this](bool byAd) { purchases.push_back(byAd); };
        root->PushPanel(popup, true);
        popup->Init(request);
        Frames(3);
    }
    /// Starts the ad facade and waits for a rewarded ad to be ready.
    static bool AdReady() {
        Zandu::Service::AdsProvider::Instance().Init();
        // The wait is limited to 600 frames, so an ad that does not load makes this return false
        // instead of hanging the run.
        for (int i = 0; i < 600 && !Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable(); ++i) Frames(1);
        return Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable();
    }
    // The cases use this row as the size booster's price, which holds as long as that booster
    // stays first in the table.
    int Price() const { return LiveOps::Config::DataConfigCollection::Instance()->boosterItems[0].price; }
    bool Shown() const { return popup->gameObject()->activeSelf(); }

    Root* root = nullptr;
    PopupBuyItem* popup = nullptr;
    Zandu::UI::PanelController* shop = nullptr;
    Zandu::UI::PanelController* shopOpener = nullptr;
    bool shopBuilt = true;
    std::shared_ptr<Sdk::Channels::IntVariable> stock;
    std::shared_ptr<FixedItem> item;
    std::vector<bool> purchases;
};

TEST_F(PopupBuyItemTest, ThePackShowsItsCountAndPriceAndTheExactCostLeavesNoCoins) {
    ASSERT_GT(Price(), 0);
    // This is the lowest balance that still buys the pack: at a price of 100 it would be 300
    // coins, leaving 0. One coin less takes the shop path instead.
    player().coin = 3 * Price();
    Open(false);
    EXPECT_EQ(popup->countText->text(), "x3");
    EXPECT_EQ(popup->priceText->text(), std::to_string(3 * Price()));
    EXPECT_EQ(popup->GetCost(), 3 * Price());
    EXPECT_EQ(popup->itemName->text(), LiveOps::Config::DataConfigCollection::Instance()->boosterItems[0].name);
    EXPECT_TRUE(popup->itemDescription->gameObject()->activeSelf());
    EXPECT_NE(popup->itemIcon->sprite(), nullptr);
    Click(popup->purchaseButton->transform());
    EXPECT_EQ(player().coin, 0);
    EXPECT_EQ(stock->Value(), 3);
    EXPECT_EQ(purchases, std::vector<bool>{false});
    Frames(5);
    EXPECT_FALSE(Shown()) << "closed after the purchase";
}

TEST_F(PopupBuyItemTest, AnItemWithoutATableRowIsNotSold) {
    player().coin = 1000;
    // Id 9 has no row in the booster table. The popup still opens and logs this, but a press on
    // its button then takes no coins, adds no stock and reports no purchase.
    item = std::make_shared<FixedItem>(true, 9, stock);
    Open(false);
    EXPECT_TRUE(Logged("no booster configuration for item 9"));
    Click(popup->purchaseButton->transform());
    EXPECT_EQ(player().coin, 1000);
    EXPECT_EQ(stock->Value(), 0);
    EXPECT_TRUE(purchases.empty());
}

TEST_F(PopupBuyItemTest, ThePopupPutsBackThePauseStateItFound) {
    struct Case {
        bool found, request;
        const char* close;
    };
    // While open, the game is paused if it was before or if the request asks for it; closing goes
    // back to the found value. With found true and request false it therefore stays paused
    // throughout, and with false and true it is paused and then released, whether by a purchase or
    // by the back button.
    const Case cases[] = {
        {false, true, "buy"}, {false, true, "back"}, {true, true, "back"}, {true, false, "back"}, {false, false, "buy"},
    };
    for (const Case& c : cases) {
        // The coins are refilled for each case, since an earlier purchase has spent some and a
        // failed one would open the shop instead of closing the popup.
        player().coin = 10000;
        time->pause = c.found;
        Open(c.request);
        EXPECT_EQ(time->pause, c.found || c.request) << c.close;
        if (std::string(c.close) == "buy") Click(popup->purchaseButton->transform());
        else Click(popup->btnBack->transform());
        Frames(5);
        ASSERT_FALSE(Shown()) << c.close;
        EXPECT_EQ(time->pause, c.found) << c.found << c.request << c.close;
    }
}

TEST_F(PopupBuyItemTest, TooFewCoinsOpenTheShopAndTheStageStaysPausedUntilThePopupCloses) {
    // One coin short of the cost, the highest balance that must still be refused.
    player().coin = 3 * Price() - 1;
    Open(true);
    Click(popup->purchaseButton->transform());
    EXPECT_EQ(shopOpener, popup);
    Frames(5);
    EXPECT_FALSE(Shown()) << "hidden under the shop";
    // Being covered by the shop hides the popup but does not close it, so the pause it asked for
    // has to survive until its own back button is pressed.
    EXPECT_TRUE(time->pause);
    EXPECT_EQ(player().coin, 3 * Price() - 1);
    EXPECT_EQ(stock->Value(), 0);
    shop->Back();
    Frames(5);
    EXPECT_TRUE(Shown()) << "back when the shop closes";
    EXPECT_TRUE(time->pause);
    Click(popup->btnBack->transform());
    Frames(5);
    EXPECT_FALSE(time->pause);
    EXPECT_TRUE(purchases.empty());
}

TEST_F(PopupBuyItemTest, TooFewCoinsWithNoShopToOpenKeepThePopupAndItsCloseResumesTheStage) {
    shopBuilt = false;
    player().coin = 0;
    Open(true);
    Click(popup->purchaseButton->transform());
    EXPECT_EQ(shopOpener, popup);
    Frames(5);
    EXPECT_TRUE(Shown()) << "nothing came over it";
    EXPECT_TRUE(time->pause);
    Click(popup->btnBack->transform());
    Frames(5);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(time->pause) << "the stage is not left paused";
}

TEST_F(PopupBuyItemTest, TheAdButtonShowsOnlyWhenOfferedAndOnePressGrantsTheAdAmountOnce) {
    Open(true, false);
    EXPECT_FALSE(popup->purchaseRWButton->gameObject()->activeSelf());
    // The same popup object is shown again below, so it has to leave the stack first.
    popup->Back();
    Frames(5);

    ASSERT_TRUE(AdReady());
    // A pack of 5 is asked for so that the amount granted by the ad can be told from the pack's
    // own count.
    Open(true, true, 5);
    ASSERT_TRUE(popup->purchaseRWButton->gameObject()->activeSelf());
    Click(popup->purchaseRWButton->transform());
    ASSERT_TRUE(AdNetwork::showing());
    EXPECT_TRUE(time->pause) << "the ad covers a paused stage";
    EXPECT_TRUE(popup->AdPending());
    EXPECT_FALSE(popup->purchaseRWButton->interactable());
    // The handler is called directly because the button no longer takes clicks at this point; the
    // guard against a double reward must hold in the handler too.
    popup->BtnPurchaseRW_Pressed(); // a second press while the ad runs
    // The reward is earned by watching to the end, and closing then hands control back. The
    // skipped-ad case leaves out this step.
    AdNetwork::WatchToEnd();
    AdNetwork::Close();
    Frames(5);
    EXPECT_EQ(stock->Value(), ABTestManager::CurrentRewardedADBoosterValue()) << "the ad amount, not the pack's 5";
    EXPECT_EQ(purchases, std::vector<bool>{true});
    EXPECT_FALSE(popup->AdPending());
    Frames(5);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(time->pause);
}

TEST_F(PopupBuyItemTest, ASkippedAdGrantsNothingAndKeepsThePopupOpen) {
    ASSERT_TRUE(AdReady());
    Open(false);
    Click(popup->purchaseRWButton->transform());
    ASSERT_TRUE(AdNetwork::showing());
    AdNetwork::Close();
    Frames(5);
    EXPECT_EQ(stock->Value(), 0);
    EXPECT_TRUE(purchases.empty());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(popup->purchaseRWButton->interactable()) << "ready for another try";
}

} // namespace
} // namespace Quenza::Gulmora::Testing
