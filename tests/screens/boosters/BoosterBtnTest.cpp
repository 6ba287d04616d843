/*
 * Runs the HUD's row of booster buttons through their states: locked by level, in stock, running,
 * and out of stock with a purchase on offer. The context hands the buttons their stocks and two
 * channels; listeners on those channels collect the purchase requests and the fired indices. No
 * popup is involved: a test plays its part by changing the stock and calling the request's
 * onPurchase. A separate table at the end checks when a rewarded ad may be offered at all.
 */
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/StageManager.h"
#include "game/progress/UserAttributionConfig.h"
#include "screens/boosters/BoosterButtons.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// The HUD's four booster buttons under the canvas, without a stage flow hole.
class BoosterBtnTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        flowObject = Engine::GameObject::Create("Flow");
        flowObject->SetActive(false);
        flow = flowObject->AddComponent<StageManager>();
        row = Engine::CreateUIObject("Row", canvasRect, {0.5f, 0.0f}, {0.0f, 120.0f}, {540.0f, 120.0f});
        context.playerModel = &model;
        context.buyItem = buyItem;
        context.activateBooster = fired;
        // Each slot gets a stock of its own with 2 in it. A test that needs another amount
        // replaces the slot before Build, which hands the context to the buttons.
        for (auto& stock : context.stocks) stock = Stock(2);
        buyItem->AddListener([this](const BuyItemParameter& p) { requests.push_back(p); });
        fired->AddListener([this](const int& index) { firedIndices.push_back(index); });
    }
    // Sets the stage first, because the buttons work out their locks from it, then lets one frame
    // pass. Returns the first button; the others are reached through the row.
    BoosterBtn& Build(int stage) {
        player().stage = stage;
        buttons = BuildBoosterButtons(row, *flow, context);
        Frames(1);
        return *buttons->buttons[0];
    }
    // A reference that is not set counts as not shown, so callers need no check of their own.
    static bool Active(const Engine::Ref<Engine::GameObject>& o) { return o && o->activeSelf(); }
    // The badge is the parent of the count label, and hiding it leaves the label's own active flag
    // alone, so the parent is the one to ask.
    static bool BadgeShown(const BoosterBtn& b) { return b.count->transform()->parent()->gameObject()->activeSelf(); }

    Engine::GameObject* flowObject = nullptr;
    StageManager* flow = nullptr;
    Engine::RectTransform* row = nullptr;
    BoosterButtonsContext context;
    BoosterButtonRow* buttons = nullptr;
    std::shared_ptr<ScriptableEventBuyItemParameter> buyItem = std::make_shared<ScriptableEventBuyItemParameter>("buyItem");
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> fired = std::make_shared<Sdk::Channels::ScriptableEventInt>("fired");
    std::vector<BuyItemParameter> requests;
    std::vector<int> firedIndices;
};

TEST_F(BoosterBtnTest, TheLevelLockNamesThePlayerLevelAndBlocksTheButtonUntilItsStage) {
    Build(0);
    BoosterBtn& magnet = *buttons->buttons[1];
    magnet.boosterStageLock = 9;
    struct Case {
        int stage;
        bool locked;
    };
    // Locked and open alternate on the same button, so both directions of the change are covered.
    // Stage 9 equals the lock and is already open.
    for (const Case c : {Case{8, true}, Case{9, false}, Case{0, true}, Case{20, false}}) {
        player().stage = c.stage;
        // Switching the button off and on makes it work out its lock again for the new stage.
        magnet.gameObject()->SetActive(false);
        magnet.gameObject()->SetActive(true);
        EXPECT_EQ(magnet.Locked(), c.locked) << c.stage;
        EXPECT_EQ(magnet.btn->interactable(), !c.locked) << c.stage;
        EXPECT_EQ(magnet.boosterIcon->gameObject()->activeSelf(), !c.locked) << c.stage;
        EXPECT_EQ(BadgeShown(magnet), !c.locked) << c.stage;
        EXPECT_FALSE(Active(magnet.btnAdd)) << c.stage;
        if (c.locked) {
            // Stages count from 0 and shown levels from 1, so a lock at stage 9 reads as level 10,
            // and the lock of 3 below as level 4.
            EXPECT_EQ(magnet.lockLayer->GetComponentInChildren<Engine::TextLabel>(true)->text(), "Lv.10");
        }
    }
    // The shipped tables lock each button below its booster's required level.
    player().stage = 0;
    buttons->buttons[0]->gameObject()->SetActive(false);
    buttons->buttons[0]->gameObject()->SetActive(true);
    EXPECT_EQ(buttons->buttons[0]->boosterStageLock, 3);
    EXPECT_EQ(buttons->buttons[0]->lockLayer->GetComponentInChildren<Engine::TextLabel>(true)->text(), "Lv.4");
}

TEST_F(BoosterBtnTest, ARunningBoosterShowsItsFillInsteadOfTheStockAndComesBackAtNormalSize) {
    BoosterBtn& b = Build(30);
    // The duration is set before the timer, since the fill is the timer's share of it: 10 of 10 at
    // the start, and 2.5 of 10 gives 0.25 later.
    b.boosterDuration->SetValue(10.0f);
    b.boosterTimer->SetValue(10.0f);
    EXPECT_TRUE(b.isActivated);
    EXPECT_FALSE(b.btn->interactable());
    EXPECT_TRUE(b.boosterFill->gameObject()->activeSelf());
    EXPECT_FALSE(BadgeShown(b));
    EXPECT_FALSE(Active(b.btnAdd));
    Seconds(0.1f);
    EXPECT_NEAR(b.transform()->localScale().x, 1.5f, 0.05f) << "grows to 1.5 first";
    Seconds(0.2f);
    // After the overshoot the button settles at 1.2 and keeps that size for as long as the booster
    // runs.
    EXPECT_FLOAT_EQ(b.transform()->localScale().x, 1.2f);
    b.boosterTimer->SetValue(2.5f);
    EXPECT_FLOAT_EQ(b.boosterFill->fillAmount(), 0.25f) << "empties as the booster runs out";

    b.Count()->SetValue(1); // a stock change while it runs keeps the badge hidden
    EXPECT_FALSE(BadgeShown(b));
    // A timer below zero ends the run. The badge returns with the 1 that was set meanwhile, so a
    // stock change made while it was hidden is not lost.
    b.boosterTimer->SetValue(-1.0f);
    EXPECT_FALSE(b.isActivated);
    EXPECT_TRUE(b.btn->interactable());
    EXPECT_FALSE(b.boosterFill->gameObject()->activeSelf());
    EXPECT_TRUE(BadgeShown(b));
    EXPECT_EQ(b.count->text(), "1");
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(b.transform()->localScale().x, 1.0f);

    b.Count()->SetValue(0);
    b.UpdateBoosterCountVisual(true);
    EXPECT_FALSE(BadgeShown(b));
    EXPECT_TRUE(Active(b.btnAdd)) << "an empty stock offers the purchase";
}

TEST_F(BoosterBtnTest, APressFiresItsBoosterWhileInStock) {
    Build(30);
    Click(buttons->buttons[2]->transform());
    // The channel carries the button's place in the row, counted from 0.
    EXPECT_EQ(firedIndices, std::vector<int>{2});
    EXPECT_TRUE(requests.empty());
}

TEST_F(BoosterBtnTest, AnEmptyStockAsksForAPausingPurchaseAndABoughtBoosterFiresAtOnce) {
    // Has to happen before Build, while the context can still change what the button receives.
    context.stocks[1] = Stock(0);
    Build(30);
    BoosterBtn& magnet = *buttons->buttons[1];
    time->pause = true;
    Engine::Time::SetTimeScale(0.0f); // paused play: the nudge still runs
    magnet.ActivateBooster();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(firedIndices.empty());
    const BuyItemParameter request = requests[0];
    EXPECT_EQ(request.item, magnet.itemData);
    EXPECT_EQ(request.count, 3);
    EXPECT_TRUE(request.pauseGameplay);
    EXPECT_TRUE(request.enableRwadBuy) << "the default scenario offers ads up to 9999 a day";
    Seconds(0.1f);
    EXPECT_NEAR(magnet.transform()->localScale().x, 1.1f, 0.05f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(magnet.transform()->localScale().x, 1.0f);
    Engine::Time::SetTimeScale(1.0f);

    // Dismissed: nothing fires, the stock stays empty.
    EXPECT_EQ(magnet.Count()->Value(), 0);
    // Bought for coins: the popup adds 3, then calls back.
    magnet.Count()->SetValue(3);
    request.onPurchase(false);
    EXPECT_EQ(firedIndices, std::vector<int>{1});
    // The argument tells whether an ad paid for the purchase; one made with coins leaves the daily
    // ad count alone.
    EXPECT_EQ(player().rwAdBoosterCount, 0);
    EXPECT_EQ(requests.size(), 1u);
    // Paid by an ad: counted.
    request.onPurchase(true);
    EXPECT_EQ(player().rwAdBoosterCount, 1);
}

TEST_F(BoosterBtnTest, APurchaseThatLeftTheStockEmptyDoesNotReopenThePopup) {
    context.stocks[0] = Stock(0);
    BoosterBtn& b = Build(30);
    b.ActivateBooster();
    ASSERT_EQ(requests.size(), 1u);
    // The stock is still 0 here. Treating the callback like an ordinary press would send a second
    // request, and the popup would open again and again.
    requests[0].onPurchase(false);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(firedIndices.empty());
}

TEST(RewardedItemOfferTest, TheScenarioSwitchAndTheDailyLimitDecide) {
    struct Case {
        int enable, limit, watched;
        bool offered;
    };
    // An ad is offered while the number watched is below the limit: with a limit of 3, a count of
    // 2 passes and 3 does not, and a limit of 0 refuses from the start. The switch must be exactly
    // 1, since 2 is refused just like 0.
    for (const Case c : {Case{1, 3, 0, true}, Case{1, 3, 2, true}, Case{1, 3, 3, false}, Case{1, 0, 0, false},
                         Case{0, 9999, 0, false}, Case{2, 9999, 0, false}}) {
        UserAttributionConfigScenario scenario;
        scenario.booster_rwad_enable = c.enable;
        scenario.booster_rwad_limit_daily = c.limit;
        LiveOps::Data::PlayerData player;
        player.rwAdBoosterCount = c.watched;
        EXPECT_EQ(RewardedItemOffered(player, scenario), c.offered) << c.enable << " " << c.limit << " " << c.watched;
    }
}

} // namespace
} // namespace Quenza::Gulmora::Testing
