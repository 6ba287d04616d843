/*
 * Drives the reward model through the fixture's collection: direct claims, the daily calendar,
 * milestone chests, the piggy bank, shop purchases and timed online gifts. A test puts the player,
 * session and reward records into a starting state, calls the model, and reads the same records
 * back to see what was granted and what was remembered. No test waits for real time: session days
 * are set by hand, and elapsed seconds are passed in through OnPause, OnPostLoad and OnUpdate. An
 * event log counts from where it is created, so its place in a test decides which changes it sees.
 */
#include "tests/liveops/models/ModelsFixture.h"

#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data::Testing {
namespace {

using Config::RewardConfig;
using T = IDs::RwType;

// The accessors go through Collection() on each call and return references into the live records.
// Writing through them therefore changes what the model reads next, with no save or reload in
// between.
class RewardModelTest : public ModelsTest {
protected:
    RewardModel& Model() { return Collection().reward; }
    RewardData& Record() { return *Collection().reward.data; }
    Zandu::Data::JObject::SessionData& Session() { return *Collection().session->data; }
};

TEST_F(RewardModelTest, ClaimRewardsTruncatesAmountsRoundsDurationsAndSkipsUnknownKinds) {
    EventLog<Config::RewardsClaimedEvent> claimed;
    Player().coin = 0;
    Player().liveInfDuration = 0;
    // With the unknown kind 42 in the middle, the grants behind it also show that skipping one
    // entry does not end the loop.
    std::vector<RewardConfig> rewards = {{T::r_Currency, IDs::c_Coin, 0}, {T::r_InfLiveDuration, 0, 0},
                                         {static_cast<T>(42), 1, 5}, {T::r_InfLiveDuration, 0, 0},
                                         {T::r_Booster, IDs::b_Freeze, 2}, {T::r_NoAds, 0, 1}};
    rewards[0].rwValue = 9.9f;
    rewards[1].rwValue = 2.5f;
    rewards[3].rwValue = 3.5f;
    const auto granted = Model().ClaimRewards("iap", rewards);
    EXPECT_EQ(Player().coin, 9);
    // Dropping the fractions would give 2 + 3 = 5 and rounding halves up 3 + 4 = 7, so 6 rules out
    // both. Coins follow another rule: 9.9 is cut to 9.
    EXPECT_EQ(Player().liveInfDuration, 6); // 2 + 4: halves to even
    EXPECT_EQ(Player().GetBooster(IDs::Booster::b_Freeze), 2);
    EXPECT_TRUE(Player().noAds);
    ASSERT_EQ(claimed.count, 1);
    // The event and the returned list keep all six entries, the skipped one included, so their
    // length does not tell how many rewards were really granted.
    EXPECT_EQ(claimed.Last().rewards.size(), rewards.size());
    EXPECT_EQ(granted.size(), rewards.size());
}

TEST_F(RewardModelTest, DailyRewardIsClaimedOncePerSessionDay) {
    EventLog<Config::DailyRewardChangedEvent> changed;
    SetLevel(11);
    Session().days = 3;
    Session().daysStreak = 3;
    const auto calendar = Model().GetDailyRewards();
    ASSERT_TRUE(calendar && calendar->today);
    // The day offered follows the claims made, not the days played: a record without claims starts
    // at day 1 although the session is on its third day.
    EXPECT_EQ(calendar->today->day, 1);
    const int coins = Player().coin;
    ASSERT_TRUE(Model().ClaimDailyReward(*calendar->today));
    EXPECT_EQ(Player().coin, coins + 101);
    // The same calendar entry is handed in again, so the refusal has to come from the model's own
    // record. The unchanged coins and the single event show that a refused claim neither pays nor
    // announces anything.
    EXPECT_FALSE(Model().ClaimDailyReward(*calendar->today));
    EXPECT_EQ(Player().coin, coins + 101);
    EXPECT_EQ(changed.count, 1);
    EXPECT_FALSE(Model().HasDailyReward());
}

TEST_F(RewardModelTest, DailyCalendarBelowItsLevelIsNone) {
    // Level 11 has a calendar in the test above, so level 10 is the last one without it.
    SetLevel(10);
    EXPECT_FALSE(Model().GetDailyRewards());
}

TEST_F(RewardModelTest, BrokenStreakGoesBackToTheStartOfTheCycle) {
    SetLevel(20);
    // The values are dayClaimed, days and group: five claims made, in group 2. A streak of 1 on
    // session day 8 tells the model that the run of days was interrupted.
    Record().dailyRw = {5, 10, 2};
    Session().days = 8;
    Session().daysStreak = 1;
    const auto calendar = Model().GetDailyRewards();
    ASSERT_TRUE(calendar && calendar->today);
    // GetDailyRewards is not a pure read: it has rewritten the record. Claims are back at 0, the
    // group is kept, and days becomes 7, one before session day 8, which leaves today's gift open.
    EXPECT_EQ(Record().dailyRw.days, 7);
    EXPECT_EQ(Record().dailyRw.dayClaimed, 0);
    EXPECT_EQ(calendar->today->group, 2);
    EXPECT_EQ(calendar->today->day, 1);
    EXPECT_EQ(std::count(calendar->claimed.begin(), calendar->claimed.end(), true), 0);
}

TEST_F(RewardModelTest, TheSeventhClaimShowsAFullCycleThenGroupTwo) {
    SetLevel(20);
    // Six claims in group 1, the last on day 6, so an unbroken streak on day 7 reaches the final
    // gift of the cycle.
    Record().dailyRw = {6, 6, 1};
    Session().days = 7;
    Session().daysStreak = 7;
    const auto before = Model().GetDailyRewards();
    ASSERT_TRUE(before && before->today);
    EXPECT_EQ(before->today->day, 7);
    ASSERT_TRUE(Model().ClaimDailyReward(*before->today));

    // For the rest of the day the finished cycle stays visible, with all seven gifts marked and
    // nothing left to claim. Group 2 appears only once the session has moved to the next day.
    const auto sameDay = Model().GetDailyRewards();
    ASSERT_TRUE(sameDay);
    EXPECT_FALSE(sameDay->today);
    EXPECT_EQ(sameDay->rewards.front().group, 1);
    EXPECT_EQ(std::count(sameDay->claimed.begin(), sameDay->claimed.end(), true), 7);

    Session().days = 8;
    Session().daysStreak = 8;
    const auto nextDay = Model().GetDailyRewards();
    ASSERT_TRUE(nextDay && nextDay->today);
    EXPECT_EQ(nextDay->today->group, 2);
    EXPECT_EQ(nextDay->today->day, 1);
}

TEST_F(RewardModelTest, ChestsOpenAtTheirPointOnce) {
    // Starts at -1 so that the 0 written by a refused claim can be told apart from an untouched
    // variable.
    int32_t milestone = -1;
    Player().stage = 4;
    EXPECT_FALSE(Model().ClaimLevelChest(milestone));
    EXPECT_EQ(milestone, 0);
    Player().stage = 6;
    const int coins = Player().coin;
    ASSERT_TRUE(Model().ClaimLevelChest(milestone));
    EXPECT_EQ(milestone, 5);
    EXPECT_EQ(Player().coin, coins + 50);
    EXPECT_FALSE(Model().ClaimLevelChest(milestone)); // the next one opens at 10
    EXPECT_EQ(Model().GetCurrentLevelChests().second->point, 10);

    // The stars add up to 3 + 3 + 3 + 1 = 10, exactly the chest's point, so reaching the point is
    // enough to open it.
    Player().stageStars = {{1, 3}, {2, 3}, {3, 3}, {4, 1}};
    ASSERT_TRUE(Model().ClaimStarChest(milestone));
    EXPECT_EQ(milestone, 10);
    EXPECT_EQ(Player().GetBooster(IDs::Booster::b_Magnet), 1);
}

TEST_F(RewardModelTest, PiggyBankFillsFromItsLevelUpToItsCapAndRestsAfterPurchase) {
    RewardData::PiggyBank& piggy = Record().piggy;
    SetLevel(7);
    Model().AddPiggyBankValue(200);
    EXPECT_EQ(piggy.value, 0);
    SetLevel(8);
    piggy.value = 7900;
    // 7900 + 200 would be 8100; the bank stops at 8000 and the rest is lost.
    Model().AddPiggyBankValue(200);
    EXPECT_EQ(piggy.value, 8000);

    piggy.value = 4000;
    // A full bank is not required: half of the cap can already be bought, and the claim pays out
    // exactly the saved value.
    EXPECT_TRUE(Model().CanBuyPiggy());
    const int coins = Player().coin;
    const auto rewards = Model().ClaimPiggyBank();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(Player().coin, coins + 4000);
    EXPECT_EQ(piggy.value, 0);
    EXPECT_EQ(piggy.cooldown, 86400);
    EXPECT_FALSE(Model().ClaimPiggyBank());
    Model().AddPiggyBankValue(200); // resting
    EXPECT_EQ(piggy.value, 0);

    // Created after the purchase, so the one event counted below belongs to the cooldown running
    // out and not to the claim.
    EventLog<Config::PiggyBankChangedEvent> changed;
    Model().OnPause(false, 0, 86399);
    EXPECT_EQ(piggy.cooldown, 1);
    // The frames add up to 1.8 seconds though none of them lasts a whole one, so short frames must
    // bring the countdown down too.
    for (int i = 0; i < 3; ++i) Model().OnUpdate(0.6f); // the second crossing of a second ends it
    EXPECT_EQ(piggy.cooldown, 0);
    EXPECT_EQ(changed.count, 1);
}

TEST_F(RewardModelTest, PurchasesGrantTheShopItemAndUnknownIdsGrantAndRecordNothing) {
    EventLog<Config::RewardsClaimedEvent> claimed;
    const int coins = Player().coin;
    ASSERT_TRUE(Model().ClaimIAPRewards(7));
    EXPECT_EQ(Player().coin, coins + 1000);
    EXPECT_EQ(Player().GetBooster(IDs::Booster::b_Size), 2);
    EXPECT_EQ(Player().iapPacksBought, std::vector<int32_t>{7});

    EXPECT_FALSE(Model().ClaimIAPRewards(99));
    EXPECT_EQ(Player().iapPacksBought, std::vector<int32_t>{7});
    EXPECT_EQ(claimed.count, 1);
}

TEST_F(RewardModelTest, OnlineRewardsRunInDailyCyclesWithTheirOwnCountdowns) {
    Model().OnPostLoad(0, 0); // a new record starts its first cycle
    EXPECT_EQ(Record().onlineRw.Countdown(), 86400);
    // Ready are the free gift at index 0 and the first ad-paid one at index 1. Index 2 has to wait
    // until 1 is claimed.
    EXPECT_EQ(Model().CountOnlineRws(), 2);

    ASSERT_TRUE(Model().ClaimOnlineReward(0));
    EXPECT_EQ(Model().CountOnlineRws(), 1);
    // The free gift returns after 1800 seconds: 1799 are not enough, and the single second that
    // follows completes them.
    Model().OnPause(false, 0, 1799);
    EXPECT_EQ(Model().CountOnlineRws(), 1);
    Model().OnPause(false, 0, 1);
    EXPECT_EQ(Model().CountOnlineRws(), 2);

    ASSERT_TRUE(Model().ClaimOnlineReward(1));
    Model().OnPause(false, 0, 3600);
    ASSERT_TRUE(Model().ClaimOnlineReward(2)); // the last ad-paid entry
    Model().OnPause(false, 0, 3600);
    EXPECT_EQ(Model().CountOnlineRws(), 1); // only the free one until the cycle ends
    EXPECT_FALSE(Model().ClaimOnlineReward(3));

    EventLog<Config::OnlineRewardChangedEvent> changed;
    // 90000 seconds outlast even a whole cycle of 86400. The new cycle starts at its full length,
    // without taking off the surplus, and the ad gifts begin again from the first.
    Model().OnPostLoad(0, 90000);
    EXPECT_EQ(Record().onlineRw.Countdown(), 86400);
    EXPECT_EQ(Record().onlineRw.lastRwIdx, 0);
    EXPECT_EQ(Model().CountOnlineRws(), 2);
    EXPECT_EQ(changed.count, 1);
}

// A gift is granted only when it is ready: a second press, a gift out of order or one still cooling down
// grants nothing and leaves the countdowns as they were.
TEST_F(RewardModelTest, OnlineRewardsGrantOnlyTheGiftThatIsReady) {
    Model().OnPostLoad(0, 0);
    const int coins = Player().coin;
    EXPECT_FALSE(Model().ClaimOnlineReward(2)) << "the second ad gift before the first";
    ASSERT_TRUE(Model().ClaimOnlineReward(0));
    EXPECT_FALSE(Model().ClaimOnlineReward(0)) << "the free gift twice";
    ASSERT_TRUE(Model().ClaimOnlineReward(1));
    EXPECT_FALSE(Model().ClaimOnlineReward(1)) << "the same ad gift twice";
    EXPECT_FALSE(Model().ClaimOnlineReward(2)) << "the next ad gift during the hour between two";
    // The 150 coins come from the two successful claims together; the four refused ones added
    // nothing.
    EXPECT_EQ(Player().coin, coins + 150);
    // Still 1, because the refused claim of gift 2 did not move it on. The countdowns are likewise
    // at their full lengths, so a refused press does not restart or shorten a wait.
    EXPECT_EQ(Record().onlineRw.lastRwIdx, 1);
    EXPECT_EQ(Record().onlineRw.CountdownFree(), 1800);
    EXPECT_EQ(Record().onlineRw.CountdownAd(), 3600);
    Model().OnPause(false, 0, 3599);
    EXPECT_FALSE(Model().ClaimOnlineReward(2));
    Model().OnPause(false, 0, 1);
    EXPECT_TRUE(Model().ClaimOnlineReward(2));
}

} // namespace
} // namespace LiveOps::Data::Testing
