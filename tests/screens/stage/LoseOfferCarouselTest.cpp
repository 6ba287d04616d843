/*
 * Loses a stage through the fixture's flow and checks the pack carousel that opens with the lose
 * screen: which packs show, which page has the focus, what the dots say, and what a purchase does
 * to the stopped stage. A loss is raised as an event, frames are stepped until the carousel has
 * picked its packs, and the packs' active flags and sprites are then read. For purchases,
 * FakeStore swaps each pack's purchase function for one that keeps the answer back until the test
 * calls it, so it has to be installed before the buy button is pressed.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/scroll/HorizontalSnapScrollView.h"
#include "game/play/VisualBehaviours.h"
#include "screens/shop/ShopItemBase.h"
#include "screens/stage/LoseOfferCarousel.h"
#include "screens/stage/RetryPanel.h"
#include "screens/stage/StageLosePanel.h"
#include "tests/screens/stage/StageScreensFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::ShopItemBase;

constexpr int kBeginnerId = 6, kNoAdsId = 10; // shop table rows of "beginner_pack" and "no_ads_pack"

// Reads the carousel through the screen set at each call and keeps no pointers of its own, because
// several tests call TearDown and SetUp again in a loop and so get a new set of screens for each
// case.
class LoseOfferCarouselTest : public StageScreensTest {
protected:
    StageLoseIAPOfferManager& Offers() { return *screens.loseOffers; }
    Zandu::UI::HorizontalSnapScrollView& View() { return *Offers().snapScrollView; }
    /// Opens the lose screen and waits past the carousel's start.
    void Lose(float wait = 0.2f) {
        // The loss carries 0 seconds left, so a timer still at 0 later means that play was not
        // resumed. The default wait of 0.2 s is 12 frames, past the pick at 0.1 s.
        flow->loseStage->Raise(Record(false, 0, 12, LoseReason::TimeOut));
        Run(wait);
    }
    // This is the pack's own flag, not that of its parents, so it still tells whether a pack was
    // taken out after the whole lose screen has closed.
    static bool Shown(ShopItemBase* pack) { return pack->gameObject()->activeSelf(); }
    /// The dot of each pack: -1 hidden, 0 inactive, 1 active.
    std::vector<int> Dots() {
        std::vector<int> out;
        // The list is in the order premium, no-ads, beginner, and a hidden pack keeps its slot:
        // {-1, 0, 1} means premium hidden, no-ads shown and beginner focused.
        for (auto& dot : Offers().indicatorList)
            out.push_back(!dot->gameObject()->activeSelf() ? -1 : dot->sprite() == Offers().indicatorActive ? 1 : 0);
        return out;
    }
    // Gives null when the view has no focused item, so tests assert on it before reading the pack.
    ShopItemBase* Focused() {
        Zandu::UI::SnapScrollItem* item = View().FocusedItem();
        return item ? item->gameObject()->GetComponent<ShopItemBase>() : nullptr;
    }
    /// Every pack buys through this: the grant is recorded as the purchase service would, then the answer
    /// comes when `answer` is called.
    void FakeStore() {
        for (ShopItemBase* pack : {Offers().premiumPack.Get(), Offers().noAdsPack.Get(), Offers().beginnerPack.Get()})
            pack->purchase = [this, pack](const std::string& productId, std::function<void()> succeeded,
                                          const std::string& placement) {
                purchases.push_back(productId + "@" + placement);
                // A later purchase replaces this function, so just the latest one can be answered.
                // Not calling it at all stands for a failed or cancelled purchase.
                answer = [this, pack, succeeded] {
                    // The id is recorded before succeeded() runs, so whatever the success callback
                    // triggers already finds the pack among the bought ones. A pack without a
                    // config, or one that is not limited, leaves no record.
                    if (pack->m_shopItemConfig && pack->m_shopItemConfig->limited)
                        player.data->iapPacksBought.push_back(pack->m_shopItemConfig->id);
                    succeeded();
                };
            };
    }

    std::vector<std::string> purchases;
    std::function<void()> answer;
};

TEST_F(LoseOfferCarouselTest, ShowsNoAdsOrPremiumByAvailabilityAndFocusesTheBeginnerPackWhenForSale) {
    struct Case {
        const char* name;
        std::vector<int32_t> bought;
        bool noAds;
        const char* focused;
        std::vector<int> dots;
    };
    // Buying no-ads swaps it for the premium pack, and buying the beginner pack takes away the
    // page that otherwise gets the focus. With both bought, premium alone is left: it is focused
    // as "mega_pack" and the dots are {1, -1, -1}.
    const Case cases[] = {
        {"nothing bought", {}, true, "beginner_pack", {-1, 0, 1}},
        {"no-ads bought", {kNoAdsId}, false, "beginner_pack", {0, -1, 1}},
        {"beginner bought", {kBeginnerId}, true, "no_ads_pack", {-1, 1, -1}},
        {"both bought", {kNoAdsId, kBeginnerId}, false, "mega_pack", {1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case tears that stage down first and
        // builds its own. The framework's final TearDown then ends the last case.
        TearDown();
        SetUp();
        player.data->iapPacksBought = c.bought;
        Lose();
        EXPECT_EQ(Shown(Offers().noAdsPack.Get()), c.noAds);
        EXPECT_EQ(Shown(Offers().premiumPack.Get()), !c.noAds);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_EQ(Focused()->m_packId, c.focused);
        EXPECT_EQ(Dots(), c.dots);
    }
}

TEST_F(LoseOfferCarouselTest, PicksAgainAtEveryOpeningAfterItsDelayAndFadesInLater) {
    // 0.05 s is 3 frames. The following runs bring the total to 0.15 s, 0.75 s, 1.1 s and 1.4 s,
    // which fall after the pick, just before the fade starts at 0.8 s, inside the fade, and after
    // its end at 1.3 s.
    Lose(0.05f);
    EXPECT_TRUE(Shown(Offers().premiumPack.Get())) << "nothing is picked before 0.1 s";
    Run(0.1f);
    EXPECT_FALSE(Shown(Offers().premiumPack.Get()));
    Engine::CanvasGroup& group = *Offers().canvasGroup;
    // The fade starts 0.7 s after the pick (at 0.1 s) and lasts 0.5 s.
    Run(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    Run(0.35f);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    // The no-ads pack is bought elsewhere: the next loss offers the premium pack, faded out again first.
    screens.lose->Close();
    // The first Close moves on to the cost step and the second one gives up; a single call would
    // leave the screen open.
    screens.lose->Close();
    player.data->iapPacksBought.push_back(kNoAdsId);
    Lose();
    EXPECT_FALSE(Shown(Offers().noAdsPack.Get()));
    EXPECT_TRUE(Shown(Offers().premiumPack.Get()));
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(LoseOfferCarouselTest, TheDotsFollowTheFocusedPage) {
    Lose();
    ASSERT_EQ(Dots(), (std::vector<int>{-1, 0, 1}));
    // Page numbers skip hidden packs while dots do not: with premium hidden, page 0 is the no-ads
    // pack, whose dot is the second. This move is immediate, so the dots are read without stepping
    // a frame.
    View().MoveToItem(0, true);
    EXPECT_EQ(Dots(), (std::vector<int>{-1, 1, 0}));
    View().MoveToItem(1, false);
    // The second move is animated and needs frames to arrive; 1.2 s gives it 72.
    Run(1.2f);
    EXPECT_EQ(View().FocusedItemIndex(), 1);
    EXPECT_EQ(Dots(), (std::vector<int>{-1, 0, 1}));
}

TEST_F(LoseOfferCarouselTest, BuyingThePremiumOrNoAdsPackPlaysOnWith95SecondsAndTheBeginnerPackDoesNot) {
    struct Case {
        const char* name;
        std::vector<int32_t> bought; ///< before the loss
        int pack;                    ///< 0 premium, 1 no-ads, 2 beginner
        bool answered;               ///< false: failed or cancelled (the store never confirms)
        bool resumed;
    };
    const Case cases[] = {
        {"premium", {kNoAdsId}, 0, true, true},
        {"no-ads", {}, 1, true, true},
        {"beginner", {}, 2, true, false},
        {"premium failed", {kNoAdsId}, 0, false, false},
        {"no-ads cancelled", {}, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        player.data->iapPacksBought = c.bought;
        purchases.clear();
        answer = nullptr;
        // The timer starts out paused so that resuming has something visible to undo: it must be
        // false after a premium or no-ads purchase and still true otherwise.
        flow->PauseTimer = true;
        Lose();
        FakeStore();
        // The same order as the dots, so c.pack indexes both this array and indicatorList below.
        ShopItemBase* packs[] = {Offers().premiumPack.Get(), Offers().noAdsPack.Get(), Offers().beginnerPack.Get()};
        ShopItemBase* pack = packs[c.pack];
        ASSERT_TRUE(Shown(pack));
        pack->m_btnBuy->onClick.Invoke();
        ASSERT_EQ(purchases, std::vector<std::string>{pack->m_packId + "@lose_offer"});
        if (c.answered) answer();
        Step();
        EXPECT_EQ(flow->stageTimer->Value(), c.resumed ? 95 : 0);
        EXPECT_EQ(screens.lose->gameObject()->activeSelf(), !c.resumed);
        EXPECT_EQ(flow->PauseTimer, !c.resumed);
        // A bought limited pack leaves the carousel, with its dot while the screen stays.
        const bool gone = c.answered && c.pack != 0;
        EXPECT_EQ(Shown(pack), !gone);
        // The dot is checked just for the beginner purchase and the two unanswered ones, because
        // the other cases close the screen.
        if (!c.resumed) {
            EXPECT_EQ(Offers().indicatorList[static_cast<std::size_t>(c.pack)]->gameObject()->activeSelf(), !gone);
        }
    }
}

TEST_F(LoseOfferCarouselTest, APurchaseConfirmedAfterGivingUpResumesNothing) {
    Lose();
    FakeStore();
    Offers().noAdsPack->m_btnBuy->onClick.Invoke();
    screens.lose->Close();
    screens.lose->Close();
    ASSERT_FALSE(screens.lose->gameObject()->activeSelf());
    // The store confirms after the player has already given up. The timer must stay at 0 and the
    // retry panel must stay open, although the purchase itself is recorded.
    answer();
    Step();
    EXPECT_EQ(flow->stageTimer->Value(), 0);
    EXPECT_TRUE(screens.retry->gameObject()->activeSelf()) << "the loss went on to the retry panel";
}

TEST_F(LoseOfferCarouselTest, PricesComeFromTheStoreOrTheConfiguredDollars) {
    struct Case {
        std::optional<std::string> store;
        float price;
        const char* shown;
    };
    // A price text from the store is shown as it came, with its own comma and currency sign.
    // Without one the configured number is used, and a whole amount drops its decimals: 4.99 gives
    // "$4.99" but 10.0 gives "$10".
    const Case cases[] = {{std::nullopt, 4.99f, "$4.99"}, {std::string(), 10.0f, "$10"}, {std::string("1,99 €"), 1.99f, "1,99 €"}};
    for (const Case& c : cases) EXPECT_EQ(ShopItemBase::PriceText(c.store, c.price), c.shown);
    Lose();
    // No store runs here: the table's prices and names show.
    EXPECT_EQ(Offers().noAdsPack->m_txtPrice->text(), "$3.99");
    EXPECT_EQ(Offers().beginnerPack->m_packName->text(), "Beginner Pack");
}

TEST_F(LoseOfferCarouselTest, APackMissingFromTheShopTableHidesWithItsDotAndIsNeverOffered) {
    // The id is changed before the loss, so the opening itself has to cope with a pack that has no
    // row: the focus falls to the no-ads pack and an error naming the id is logged.
    Offers().beginnerPack->m_packId = "no_such_pack";
    Lose();
    EXPECT_FALSE(Shown(Offers().beginnerPack.Get()));
    EXPECT_FALSE(Offers().beginnerPack->IsAvailable());
    EXPECT_EQ(Focused(), Offers().noAdsPack.Get());
    EXPECT_EQ(Dots(), (std::vector<int>{-1, 1, -1}));
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("no_such_pack") != std::string::npos; }));
}

} // namespace
} // namespace Quenza::Gulmora::Testing
