// The win screen: stars, the wheel's zones and payouts, the ad claim and the win streak.

#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/stage/WinPanel.h"
#include "tests/screens/stage/StageScreensFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// The two borders differ: with 90 s, more than 60 left gives three stars, while exactly 30, one
// third, still gives two. A coin level skips the share altogether, so even 0 s left gives three.
TEST(WinStarsTest, StarsFollowTheShareOfTimeLeftAndACoinLevelAlwaysHasThree) {
    struct Case {
        int left;
        bool coinLevel;
        int stars;
    };
    // Exactly two thirds left is not more than two thirds: the screen shows what the save records.
    const Case cases[] = {{90, false, 3}, {61, false, 3}, {60, false, 2}, {59, false, 2}, {30, false, 2},
                          {29, false, 1}, {0, false, 1},  {0, true, 3}};
    for (const Case& c : cases) {
        CompleteStageParameter record;
        record.levelDefinition = std::make_shared<LevelDefinition>();
        record.levelDefinition->_durationInSecondsIAP = 90;
        record.levelDefinition->_durationInSecondsIAA = 45;
        record.levelDefinition->isCoinLevel = c.coinLevel;
        record.timeLeft = std::make_shared<IntVariable>("t", c.left);
        EXPECT_EQ(WinStars(record, false), c.stars) << c.left << " of 90";
        // WinStars has to agree with CalcStar on the same record, otherwise the screen would show
        // a different count from the one the record yields.
        EXPECT_EQ(WinStars(record, false), record.CalcStar(false)) << c.left << " of 90";
    }
    CompleteStageParameter record;
    record.levelDefinition = std::make_shared<LevelDefinition>();
    record.levelDefinition->_durationInSecondsIAP = 90;
    record.levelDefinition->_durationInSecondsIAA = 45;
    record.timeLeft = std::make_shared<IntVariable>("t", 31);
    // The flag picks which duration the share is taken from. 31 s is more than two thirds of 45
    // (30), so three stars; of 90 it is just over one third, so two.
    EXPECT_EQ(WinStars(record, true), 3) << "the IAA limit for group 1";
    EXPECT_EQ(WinStars(record, false), 2);
}

TEST(WheelPayoutTest, ClaimsRoundHalfToEven) {
    // Three products end in a half: 37.5 goes to 38, 31.5 to 32 and 22.5 to 22. Only the 22.5 row
    // tells half-to-even from plain rounding up, so keep it when changing the list.
    const std::tuple<int, float, int> cases[] = {{25, 1.5f, 38}, {21, 1.5f, 32}, {15, 1.5f, 22}, {10, 3.0f, 30},
                                                 {7, 2.0f, 14},  {0, 3.0f, 0}};
    for (const auto& [coins, multiplier, paid] : cases) EXPECT_EQ(MultipliedCoins(coins, multiplier), paid) << coins;
}

TEST_F(StageScreensTest, WheelZonesFollowThePointerAngle) {
    RandomRewardBox& wheel = *screens.wheel;
    // The zones mirror around 0 and a border belongs to the zone outside it: 22.9 still pays x3,
    // 23.0 pays x2, and 53.0 already pays x1.5.
    const std::pair<float, float> cases[] = {{0.0f, 3.0f},  {22.9f, 3.0f},  {-22.9f, 3.0f}, {23.0f, 2.0f}, {-52.9f, 2.0f},
                                             {53.0f, 1.5f}, {-90.0f, 1.5f}};
    for (const auto& [angle, multiplier] : cases) EXPECT_EQ(wheel.MultiplierAt(angle), multiplier) << angle;
    scenario.multiple_end_game_coin = 4;
    EXPECT_EQ(wheel.MultiplierAt(60.0f), 4.0f) << "a remote multiplier from 2 up replaces the outer zones'";
    // 1 is below the smallest accepted remote value, so the outer zone falls back to its own x1.5.
    scenario.multiple_end_game_coin = 1;
    EXPECT_EQ(wheel.MultiplierAt(60.0f), 1.5f);
}

// Shared opening for the win screen tests. Win goes through the flow's completeStage event, so the
// panel opens the way the flow opens it; the two Shown helpers read activeInHierarchy, which also
// turns false when a parent is hidden.
class WinScreenTest : public StageScreensTest {
protected:
    /// Opens the win screen for a win and runs its stars and the wheel offer out.
    void Win(int left, int coins, bool coinLevel = false) {
        flow->completeStage->Raise(Record(true, left, coins, LoseReason::None, coinLevel));
        Run(1.1f); // the logo
        // Stops the helper if the panel did not open after the logo, before time is spent on its
        // animations.
        ASSERT_TRUE(screens.win->gameObject()->activeInHierarchy());
        Run(3.5f);
    }
    bool WheelShown() const { return screens.wheel->gameObject()->activeInHierarchy(); }
    bool HomeShown() const { return screens.win->m_btnGoHome->gameObject()->activeInHierarchy(); }
};

TEST_F(WinScreenTest, ThePopupFitsWhatItShowsWithAndWithoutTheWheel) {
    // No coins, no wheel: Continue comes up under the coins, and the popup ends under Continue.
    Win(61, 0);
    ASSERT_FALSE(WheelShown());
    const Engine::Rect compact = WorldRect(screens.win->popupBody->transform());
    const Engine::Rect button = WorldRect(screens.win->m_btnGoHome->transform());
    // y is the lower edge of a rect here, so a larger y means higher up, and y plus height is the
    // top.
    EXPECT_GT(button.y, compact.y) << "Continue inside the popup";
    EXPECT_LT(button.y - compact.y, 60.0f) << "no empty foot under Continue";
    screens.win->Close();
    // The same panel is opened again below, so it gets half a second to close first.
    Run(0.5f);

    Win(61, 25);
    ASSERT_TRUE(WheelShown());
    const Engine::Rect full = WorldRect(screens.win->popupBody->transform());
    EXPECT_GT(full.height, compact.height + 200.0f) << "room for the wheel";
    // The popup grows downwards only: the extra height for the wheel lowers the bottom edge and
    // leaves the top where it was.
    EXPECT_FLOAT_EQ(full.y + full.height, compact.y + compact.height) << "the top stays under the title";
    const Engine::Rect wheel = WorldRect(screens.wheel->transform());
    EXPECT_GE(wheel.y, full.y);
    EXPECT_GT(WorldRect(screens.win->m_btnGoHome->transform()).y, full.y);
}

TEST_F(WinScreenTest, TheWheelPaysExactlyWhatItShows) {
    Win(61, 25);
    EXPECT_EQ(screens.win->shownStars, 3);
    ASSERT_TRUE(WheelShown());
    EXPECT_TRUE(HomeShown());
    RandomRewardBox& wheel = *screens.wheel;
    // Beyond 53 the zone is x1.5, so the 25 coins become 37.5, shown and paid as 38.
    wheel.eulerZ = 70.0f; // an outer zone
    // With no speed the pointer stays on the angle just set, and the label and the payout are
    // worked out from the same zone.
    wheel.speed = 0.0f;
    Run(1.0f);
    EXPECT_EQ(wheel.rewardText->text(), "<sprite name=\"ic_coin\"> 38");
    EXPECT_EQ(wheel.left15->text(), "x1.5");
    // Read after the screen has opened, when the stage's own 25 are already in the balance.
    const int before = player.data->coin;
    wheel.OnClaim();
    EXPECT_FALSE(wheel.isRotating);
    EXPECT_EQ(adPlacements, std::vector<std::string>{"RW_ClaimMult"});
    // The claim only goes on once the ad has been answered; a watched ad also counts towards the
    // daily limit.
    AnswerAd(true);
    EXPECT_EQ(player.data->rwAdEndgameCount, 1);
    // 0.9 s and then 0.2 s put the two checks on either side of the one-second delay.
    Run(0.9f);
    EXPECT_TRUE(screens.win->gameObject()->activeInHierarchy()) << "one second before it pays";
    Run(0.2f);
    EXPECT_FALSE(screens.win->gameObject()->activeInHierarchy());
    // The stage's 25 were paid with the result; the claim adds the rest of the 38 shown.
    EXPECT_EQ(player.data->coin - before, 38 - 25);
}

TEST_F(WinScreenTest, ClosingWithoutAClaimPaysNothingMoreAndEndsTheStageOnce) {
    int ended = 0;
    // Counts endStage, which has to be raised once per stage even though the panel is told to
    // close twice below.
    screens.win->endStage->AddListener([&](const Sdk::Channels::NoParam&) { ++ended; });
    interstitialAllowed = true;
    Win(10, 25);
    EXPECT_EQ(screens.win->shownStars, 1);
    const int before = player.data->coin;
    screens.win->m_btnGoHome->onClick.Invoke();
    // A second close after the button has already closed the panel. It must add no coins, no
    // second endStage and no second interstitial.
    screens.win->Close();
    EXPECT_EQ(player.data->coin, before);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(interstitials, std::vector<std::string>{"FA_EndStage"});
}

TEST_F(WinScreenTest, AFailedAdLeavesThePointerStoppedAndTheClaimButtonOffWhileItRuns) {
    Win(60, 25);
    RandomRewardBox& wheel = *screens.wheel;
    Zandu::UI::JustButton& claim = *wheel.claimButton;
    claim.onClick.Invoke();
    EXPECT_FALSE(claim.Enabled()) << "disabled while the ad is pending";
    claim.onClick.Invoke();
    // Calls the handler directly, past the disabled button, so the pending check has to hold in
    // OnClaim as well as on the button.
    wheel.OnClaim();
    EXPECT_EQ(adPlacements.size(), 1u) << "one press, one ad";
    // Taken while the ad is pending, to show that the failure neither moves the pointer nor starts
    // it turning again.
    const float angle = wheel.eulerZ;
    AnswerAd(false);
    Run(1.5f);
    EXPECT_FALSE(wheel.isRotating);
    EXPECT_EQ(wheel.eulerZ, angle);
    // A failed ad uses up none of the daily offers, and the player can press claim again.
    EXPECT_EQ(player.data->rwAdEndgameCount, 0);
    EXPECT_TRUE(claim.Enabled());
    EXPECT_TRUE(screens.win->gameObject()->activeInHierarchy());

    // No ad ready: nothing waits, the button stays usable.
    adReady = false;
    // With no ad ready OnClaim has to return without a pending state, since no answer would come
    // to clear it.
    wheel.OnClaim();
    EXPECT_FALSE(wheel.AdPending());
    EXPECT_TRUE(claim.Enabled());
}

TEST_F(WinScreenTest, TheWheelIsOfferedOnlyForCoinsOutsideCoinLevelsWithinTheDailyLimit) {
    struct Case {
        int coins;
        bool coinLevel;
        int used, limit;
        bool offered;
    };
    // The first row is the offered case and each later row changes one thing: no coins, a coin
    // level, the limit reached (5 of 5), and a limit of 0, which turns the offer off.
    const Case cases[] = {{25, false, 0, 5, true}, {0, false, 0, 5, false}, {25, true, 0, 5, false},
                          {25, false, 5, 5, false}, {25, false, 0, 0, false}};
    for (const Case& c : cases) {
        player.data->rwAdEndgameCount = c.used;
        scenario.rwad_endgame_limit = c.limit;
        // Asks the panel directly with a record, so the rule is checked without playing the
        // animations for each row.
        EXPECT_EQ(screens.win->OffersWheel(*Record(true, 60, c.coins, LoseReason::None, c.coinLevel)), c.offered)
            << c.coins << " " << c.coinLevel << " " << c.used << "/" << c.limit;
    }
    Win(50, 0, true);
    EXPECT_EQ(screens.win->shownStars, 3);
    EXPECT_FALSE(WheelShown());
    // Continue has to come up even when no wheel is offered, or the player could not leave by it.
    EXPECT_TRUE(HomeShown());
}

TEST_F(WinScreenTest, TheWinStreakGrowsFromStoredStageNineteen) {
    // The stored stage counts from 0, so 19 is the twentieth level. A win on 18 leaves the streak
    // at 0, and a win on 19 makes it 1.
    const std::pair<int, int> cases[] = {{18, 0}, {19, 1}};
    for (const auto& [stage, streak] : cases) {
        player.data->stage = stage;
        // Reset for every row, so a streak gained in one row does not carry into the next.
        player.data->winStreak = 0;
        screens.win->OpenPanel(Record(true, 60, 0));
        EXPECT_EQ(player.data->winStreak, streak) << stage;
    }
}

} // namespace
} // namespace Quenza::Gulmora::Testing
