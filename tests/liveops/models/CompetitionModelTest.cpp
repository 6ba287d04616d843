/*
 * Drives the competition model through its race, weekly contest, win-streak race, daily tournament
 * and leaderboards. The tests write the state they need straight into the saved record, call the
 * model, and then read back the record, the player's coins and the raises counted by an EventLog.
 * Time has two separate handles: SetUtc moves the clock that period starts and ends are measured
 * against, while OnPause is told how many seconds to take off the running timers. The expected
 * periods follow from the fixture's starting day, Wednesday 11 March 2026, and the coin payouts
 * for ranks from its reward tables.
 */
#include "tests/liveops/models/ModelsFixture.h"

#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data::Testing {
namespace {

using RaceState = RaceRoundData::State_;
using StreakState = WinStreakRaceData::State_;

class CompetitionModelTest : public ModelsTest {
protected:
    void SetUp() override {
        // The base builds the collection that SetLevel writes into, so it has to run first.
        ModelsTest::SetUp();
        SetLevel(50);
    }
    CompetitionModel& Model() { return Collection().competition; }
    CompetitionData& Record() { return *Collection().competition.data; }
    RaceRoundData& Round() { return Record().race.round; }

    /// A running round of `id` that started just now (the opponents have scored nothing yet).
    void RunningRound(int id, int score = 0) {
        // The race is loaded before the round is replaced, so that the round sits inside a current
        // race week; the fresh RaceRoundData then drops whatever an earlier round left.
        Model().LoadRace();
        Round() = RaceRoundData{};
        Round().id = id;
        // Round ids count from 1 and the goals from 0, so round 2 reads entry 1. An id of 0 must
        // not be passed here.
        Round().goal = CompetitionModel::RACE_ROUND_GOALS[static_cast<std::size_t>(id - 1)];
        Round().score = score;
        Round().startAt = ModelSupport::LocalNowTimestamp();
        // Four hours, in seconds. The end is written directly, so it is not cut at the end of the
        // race week.
        Round().endAt = Round().startAt + 14400;
        // A fixed seed and pace keep the opponents the same from run to run.
        Round().randomSeed = 11;
        Round().avrTimePerLvl = 60;
        Round().SetState(RaceState::Racing);
    }
};

// --- race ----------------------------------------------------------------------------------------------

TEST_F(CompetitionModelTest, TheNextRoundFollowsAFirstPlaceAndTheShownTargetAgrees) {
    struct Case {
        int id, rank, nextId;
    };
    // A first place moves on one round (2 to 3) and wraps after the last (3 to 1). Any other place
    // starts over at 1, and so does id 0, which stands for no round played yet.
    for (const Case c : {Case{2, 1, 3}, Case{3, 1, 1}, Case{2, 2, 1}, Case{1, 4, 1}, Case{0, 1, 1}}) {
        Model().LoadRace();
        Round() = RaceRoundData{};
        Round().id = c.id;
        // Id 0 has no entry in the goals, so its goal is 0 rather than a read before the array.
        Round().goal = c.id > 0 ? CompetitionModel::RACE_ROUND_GOALS[static_cast<std::size_t>(c.id - 1)] : 0;
        Round().rank = c.rank;
        Round().SetState(RaceState::Rewarded);
        // Read before StartNewRound, which overwrites the id and rank that the shown target is
        // worked out from.
        const int shown = Model().GetNextRoundTarget();
        Model().StartNewRound();
        EXPECT_EQ(Round().id, c.nextId) << c.id << "/" << c.rank;
        EXPECT_EQ(Round().goal, CompetitionModel::RACE_ROUND_GOALS[static_cast<std::size_t>(c.nextId - 1)]);
        EXPECT_EQ(shown, Round().goal) << c.id << "/" << c.rank;
        EXPECT_EQ(Round().State(), RaceState::Racing);
        EXPECT_EQ(Round().score, 0);
    }
}

TEST_F(CompetitionModelTest, ARoundNeverOutlastsTheRaceWeek) {
    SetUtc(2026, 3, 15, 22); // Sunday 22:00
    Model().LoadRace();
    EXPECT_EQ(Record().race.endAt, LocalTs(2026, 3, 16));
    Model().StartNewRound();
    EXPECT_EQ(Round().endAt, LocalTs(2026, 3, 16));
    // From Sunday 22:00 to Monday 00:00 are two hours, 2 * 3600 seconds, so the end of the week
    // sets the length.
    EXPECT_EQ(Round().Duration, 7200);
}

TEST_F(CompetitionModelTest, ARewardedRoundLetsANewOneStartOnlyWithFourHoursLeft) {
    SetUtc(2026, 3, 15, 19); // Sunday 19:00: five hours left
    Model().LoadRace();
    Round().SetState(RaceState::Rewarded);
    EXPECT_TRUE(Model().CanJoinRacing());
    // Three hours are left now, less than a further round needs after a rewarded one.
    SetUtc(2026, 3, 15, 21);
    EXPECT_FALSE(Model().CanJoinRacing());
    SetLevel(34);
    // With no round behind it the three hours left no longer refuse, so the level alone decides:
    // 34 is too low for the default requirement and high enough for 30.
    Round().SetState(RaceState::None);
    EXPECT_FALSE(Model().CanJoinRacing());
    EXPECT_TRUE(Model().CanJoinRacing(30));
}

TEST_F(CompetitionModelTest, ReachingTheGoalFinishesTheRound) {
    // Round 1 starts one point short of its goal, so a single point ends it.
    RunningRound(1, 4);
    // Subscribed after the round is set up, so that only raises from the scoring below are
    // counted.
    EventLog<Config::RaceRoundChangedEvent> changed;
    Model().AddRaceScore(1);
    EXPECT_EQ(Round().State(), RaceState::Finished);
    EXPECT_EQ(Round().finishAt, ModelSupport::LocalNowTimestamp());
    EXPECT_EQ(Round().score, 5);
    EXPECT_EQ(changed.count, 2); // from the standings and from the score
    // A finished round takes no more points, so the score stays at 5.
    Model().AddRaceScore(1);
    EXPECT_EQ(Round().score, 5);
}

TEST_F(CompetitionModelTest, WithEveryoneAtZeroThePlayerStandsThird) {
    RunningRound(1);
    // Building the standings also writes the player's place back into the round, which the check
    // on rank below relies on.
    const auto standings = Model().GetRaceRecords();
    ASSERT_TRUE(standings);
    // Four opponents and the player.
    ASSERT_EQ(standings->list.size(), 5u);
    std::vector<std::string> ids;
    std::vector<int> ranks;
    for (const auto& row : standings->list) {
        ids.push_back(row.Id());
        ranks.push_back(row.Rank);
    }
    // The round has only just started, so all scores are equal and the order shows where a tie
    // puts the player: behind two opponents and ahead of the other two.
    EXPECT_EQ(ids, (std::vector<std::string>{"#1", "#2", "player", "#3", "#4"}));
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(standings->own.Rank, 3);
    EXPECT_EQ(Round().rank, 3);
    EXPECT_EQ(standings->own.Name(), Player().userName);
}

TEST_F(CompetitionModelTest, RaceTimersFinishTheRoundAndRewardsArePaidOnce) {
    RunningRound(2);
    Round().Duration = 2;
    EventLog<Config::RaceRoundChangedEvent> changed;
    // The clock is not moved, so the five seconds come from the last argument alone. They are more
    // than the two left, and the timer stops at 0 instead of going to -3.
    Model().OnPause(false, 0, 5);
    EXPECT_EQ(Round().Duration, 0);
    EXPECT_EQ(Round().State(), RaceState::Finished);
    EXPECT_EQ(changed.count, 1);

    const int coins = Player().coin;
    ASSERT_TRUE(Model().ClaimRaceReward(2, 1));
    // The table row for round 2 and rank 1 holds 2 * 100 + (4 - 1) * 10 = 230 coins.
    EXPECT_EQ(Player().coin, coins + 230);
    EXPECT_EQ(Round().State(), RaceState::Rewarded);
    // The round is already in the Rewarded state, so a second claim is refused and the coins stay
    // as they are.
    EXPECT_FALSE(Model().ClaimRaceReward(2, 1));
    EXPECT_EQ(Player().coin, coins + 230);
}

TEST_F(CompetitionModelTest, TheRaceOpensWhenLevel35IsReachedAndThenRefreshesOnEveryLevel) {
    SetLevel(34);
    // The level is the stage plus one: SetLevel(34) left stage 33, and stage 34 is level 35, which
    // opens the race.
    Player().SetStage(34);
    EXPECT_GT(Record().race.endAt, ModelSupport::LocalNowTimestamp());
    const int endAt = Record().race.endAt;
    Player().SetStage(34);
    EXPECT_EQ(Record().race.endAt, endAt);

    RunningRound(1);
    // Cleared so that the 3 below can only come from standings worked out by the stage change.
    Round().rank = 0;
    Player().SetStage(40);
    EXPECT_EQ(Round().rank, 3); // the standings ran
}

// --- weekly contest -------------------------------------------------------------------------------------

TEST_F(CompetitionModelTest, AWeeklyContestRunsFromMondayToMonday) {
    SetUtc(2026, 3, 15, 18); // a Sunday
    Model().CreateWeeklyContest();
    // The week of Sunday 15 March began on Monday the 9th.
    EXPECT_EQ(Record().weeklyContest.startAt, LocalTs(2026, 3, 9));
    EXPECT_EQ(Record().weeklyContest.endAt, LocalTs(2026, 3, 16));
    // Midnight itself already belongs to the new week.
    SetUtc(2026, 3, 16, 0, 0, 0); // the Monday after
    Model().CreateWeeklyContest();
    EXPECT_EQ(Record().weeklyContest.startAt, LocalTs(2026, 3, 16));
}

TEST_F(CompetitionModelTest, AnEndedContestWaitsForItsRewardAndANewOneCountsAtOnce) {
    Model().CreateWeeklyContest();
    // Rank 2 has a row in the reward table, so this contest still has something to claim when it
    // ends and loading it does not replace it.
    Record().weeklyContest.rank = 2;
    SetUtc(2026, 3, 17, 9); // the contest ended on Monday
    Model().LoadWeeklyContest();
    EXPECT_EQ(Record().weeklyContest.rank, 2);
    // Loading measures the time left against the clock and lets it go below zero, unlike the
    // timers, which stop at 0.
    EXPECT_LT(Record().weeklyContest.Duration, 0);
    Model().AddWeeklyContestScore(1);
    EXPECT_EQ(Record().weeklyContest.score, 0);

    const int coins = Player().coin;
    ASSERT_TRUE(Model().ClaimWeeklyContestRewards());
    // The row for rank 2 holds 1000 / 2 = 500 coins. The claim also opens the contest of the week
    // that is running, which is why the next score counts.
    EXPECT_EQ(Player().coin, coins + 500);
    EXPECT_EQ(Record().weeklyContest.startAt, LocalTs(2026, 3, 16));
    EventLog<Config::WeeklyContestChangedEvent> changed;
    Model().AddWeeklyContestScore(1);
    EXPECT_EQ(Record().weeklyContest.score, 1);
    EXPECT_EQ(changed.count, 1);
    EXPECT_GE(Record().weeklyContest.rank, 1);

    Record().weeklyContest.endAt = 0; // ended with a rank the table does not pay: replaced on load
    // The table has rows for ranks 1 to 3 only, so rank 9 has nothing to wait for.
    Record().weeklyContest.rank = 9;
    Model().LoadWeeklyContest();
    EXPECT_EQ(Record().weeklyContest.endAt, LocalTs(2026, 3, 23));
}

// --- win-streak race -------------------------------------------------------------------------------------

TEST_F(CompetitionModelTest, SevenWinsFinishTheStreakAndALossEndsItWithAWait) {
    Model().LoadWinStreakRace(0);
    // A streak period is one calendar day, here Wednesday from midnight to midnight.
    EXPECT_EQ(Record().winStreakRace.startAt, LocalTs(2026, 3, 11));
    EXPECT_EQ(Record().winStreakRace.endAt, LocalTs(2026, 3, 12));
    Model().StartNewWinStreakRace();
    EventLog<Config::WinStreakRaceEvent> changed;
    // One win more than the seven needed: the eighth adds neither score nor step and raises no
    // event.
    for (int i = 0; i < 8; ++i) Model().AddWinStreakRaceScore(true);
    EXPECT_EQ(Record().winStreakRace.score, 7);
    EXPECT_EQ(Record().winStreakRace.step, 7);
    EXPECT_EQ(Record().winStreakRace.State(), StreakState::Finished);
    EXPECT_EQ(changed.count, 7);

    Model().StartNewWinStreakRace();
    for (int i = 0; i < 3; ++i) Model().AddWinStreakRaceScore(true);
    Model().AddWinStreakRaceScore(false);
    EXPECT_EQ(Record().winStreakRace.State(), StreakState::Finished);
    // Half an hour, in seconds, which the loss puts before the next round.
    EXPECT_EQ(Record().winStreakRace.newRoundCountdown, 1800);
    // The second start since the period was loaded.
    EXPECT_EQ(Record().winStreakRace.round, 2);
    EXPECT_FALSE(Model().GetWinStreakRaceRewards());
    EXPECT_EQ(Model().ClaimWinStreakRaceReward().coins, 0); // a loser is not paid
    // The lost round is closed through this call, as the claim above pays nothing for it.
    Model().LoseWinStreakRaceReward();
    EXPECT_EQ(Record().winStreakRace.State(), StreakState::Rewarded);
}

TEST_F(CompetitionModelTest, TheStreakClaimPaysWhatTheRewardShowsOnce) {
    Model().LoadWinStreakRace(0);
    Model().StartNewWinStreakRace();
    for (int i = 0; i < 7; ++i) Model().AddWinStreakRaceScore(true);
    // Taken before the claim, so that the amount paid can be compared with the amount the player
    // was shown.
    const auto shown = Model().GetWinStreakRaceRewards();
    ASSERT_TRUE(shown);
    // The finishers are counted from the standings before the claim; the list that the claim
    // returns must have the same size.
    const auto standings = Model().GetWinStreakRaceRecords();
    const auto finishers = std::count_if(standings->list.begin(), standings->list.end(),
                                         [](const LeaderboardRecordData& r) { return r.Score() == 7; });
    EXPECT_GE(finishers, 9); // 8 to 12 opponents and the player
    EXPECT_LE(finishers, 13);

    const int coins = Player().coin;
    const auto claim = Model().ClaimWinStreakRaceReward();
    EXPECT_EQ(claim.coins, static_cast<int>(shown->rwValue));
    EXPECT_EQ(Player().coin, coins + claim.coins);
    ASSERT_TRUE(claim.finishers);
    EXPECT_EQ(static_cast<long>(claim.finishers->size()), finishers);
    // A second claim returns 0 coins and leaves the player's coins alone.
    EXPECT_EQ(Model().ClaimWinStreakRaceReward().coins, 0);
    EXPECT_EQ(Player().coin, coins + claim.coins);
}

TEST_F(CompetitionModelTest, TheStreakShareRoundsHalvesToEven) {
    // The pot is 10000 coins: 12 finishers get 833.33, rounded to 833, and 6 get 1666.67, rounded
    // to 1667. No finishers gives 0 instead of a division by zero.
    for (auto [finishers, coins] : {std::pair{12, 833}, {6, 1667}, {7, 1429}, {8, 1250}, {16, 625}, {0, 0}})
        EXPECT_EQ(CompetitionModel::WinStreakShare(finishers), coins) << finishers;
    // Exact halves go to the even neighbour; rounding them up would give 313 here and 63 on the
    // next line.
    EXPECT_EQ(CompetitionModel::WinStreakShare(32), 312); // 312.5
    EXPECT_EQ(CompetitionModel::WinStreakShare(160), 62); // 62.5
}

TEST_F(CompetitionModelTest, StreakTimersCountThePeriodAndTheWait) {
    Model().LoadWinStreakRace(0);
    Record().winStreakRace.newRoundCountdown = 10;
    EventLog<Config::WinStreakRaceEvent> changed;
    // The wait is exactly used up by the ten seconds passed in, and reaching 0 raises one event.
    Model().OnPause(false, 0, 10);
    EXPECT_EQ(Record().winStreakRace.newRoundCountdown, 0);
    EXPECT_EQ(changed.count, 1);
    SetUtc(2026, 3, 12, 8);
    Model().LoadWinStreakRace(0); // a new day: a new period
    EXPECT_EQ(Record().winStreakRace.startAt, LocalTs(2026, 3, 12));
    EXPECT_EQ(Record().winStreakRace.round, 0);
}

// --- daily tournament and leaderboards -------------------------------------------------------------------

TEST_F(CompetitionModelTest, TheDailyTournamentStaysClosedBelowItsLevel) {
    // One level below the gate: creating, scoring and asking for standings all leave the record
    // untouched.
    SetLevel(9998);
    Model().OnPostLoad(0, 0);
    Model().CreateDailyTournament();
    Model().AddDailyTournamentScore(5);
    EXPECT_EQ(Record().dailyTournament.endAt, 0);
    EXPECT_EQ(Record().dailyTournament.score, 0);
    EXPECT_FALSE(Model().GetDailyTournamentRecords());

    SetLevel(9999);
    Model().CreateDailyTournament();
    // The tournament day runs from 10:00 to 09:59 on the next day. It is 12:00 on the 11th, so the
    // period that began that morning is the current one.
    EXPECT_EQ(Record().dailyTournament.startAt, LocalTs(2026, 3, 11, 10));
    EXPECT_EQ(Record().dailyTournament.endAt, LocalTs(2026, 3, 12, 9, 59));
    Model().AddDailyTournamentScore(5);
    const auto standings = Model().GetDailyTournamentRecords();
    ASSERT_TRUE(standings);
    EXPECT_EQ(standings->list.size(), 50u);
}

TEST_F(CompetitionModelTest, EachRewardedBoardKeepsItsOwnTablePlacementEventAndPeriod) {
    SetLevel(9999); // both boards open
    // Rows count from 0, so entry 1 is rank 2. Both tables hold 500 coins for that rank by
    // default; 77 makes a payout from the wrong table visible.
    SetRewards(m_Config->dailyTournamentRws[1], {IDs::RwType::r_Currency}, {IDs::c_Coin}, {77}); // rank 2
    EventLog<Config::WeeklyContestChangedEvent> weeklyEvents;
    EventLog<Config::TournamentStateChangedEvent> dailyEvents;
    EventLog<Config::CurrencyChangedEvent> coins;
    // One row per board: member pointers to its calls and the values expected of it, so that the
    // same steps run for both boards.
    struct Case {
        const char* name;
        RewardedPeriodData& (*period)(CompetitionData&);
        void (CompetitionModel::*create)();
        std::optional<RewardModel::Rewards> (CompetitionModel::*claim)();
        void (CompetitionModel::*timers)(int32_t);
        // References to the live counters: a copy would keep the count from the moment the table
        // was built.
        const int& ownEvents;
        const int& otherEvents;
        const char* placement;
        int32_t paid;
        int32_t startAt, endAt;
    };
    const Case cases[] = {
        {"weekly contest", [](CompetitionData& d) -> RewardedPeriodData& { return d.weeklyContest; },
         &CompetitionModel::CreateWeeklyContest, &CompetitionModel::ClaimWeeklyContestRewards,
         &CompetitionModel::UpdateWeeklyContestTimers, weeklyEvents.count, dailyEvents.count, "weekly_leaderboard", 500,
         LocalTs(2026, 3, 9), LocalTs(2026, 3, 16)},
        {"daily tournament", [](CompetitionData& d) -> RewardedPeriodData& { return d.dailyTournament; },
         &CompetitionModel::CreateDailyTournament, &CompetitionModel::ClaimDailyTournamentRewards,
         &CompetitionModel::UpdateDailyTournamentTimers, dailyEvents.count, weeklyEvents.count, "star_tournament", 77,
         LocalTs(2026, 3, 11, 10), LocalTs(2026, 3, 12, 9, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardedPeriodData& period = c.period(Record());
        // The logs run across both cases, so each case compares with the counts it starts from.
        const int own = c.ownEvents, other = c.otherEvents;
        (Model().*c.create)();
        EXPECT_EQ(period.startAt, c.startAt);
        EXPECT_EQ(period.endAt, c.endAt);
        EXPECT_EQ(c.ownEvents, own + 1);

        // A claim needs a paid rank, and rank 2 is the row in which the two tables differ.
        period.rank = 2;
        const int coinsBefore = Player().coin;
        ASSERT_TRUE((Model().*c.claim)());
        EXPECT_EQ(Player().coin, coinsBefore + c.paid);
        EXPECT_EQ(coins.Last().placement, c.placement);
        EXPECT_FALSE(period.Rewarded()); // the claim starts the next period at once
        EXPECT_EQ(period.rank, 0);

        period.Duration = 2;
        (Model().*c.timers)(5);
        EXPECT_EQ(period.Duration, 0);
        // One raise from creating the period and two more across the claim and the timer call.
        EXPECT_EQ(c.ownEvents, own + 3);
        // Nothing done to this board may raise the other board's event.
        EXPECT_EQ(c.otherEvents, other);
    }
}

TEST_F(CompetitionModelTest, LeaderboardsOpenAtLevel23WithTheLevelAsScore) {
    SetLevel(22);
    EXPECT_FALSE(Model().GetAllLeaderboardRecords("VN"));
    SetLevel(23);
    const auto boards = Model().GetAllLeaderboardRecords("VN");
    ASSERT_TRUE(boards);
    EXPECT_EQ(boards->own.Score(), 23);
    // The global board is the bots together with the rows of the country board, so the two sizes
    // add up.
    EXPECT_EQ(boards->global.size(), Model().GetGlobalLeaderboardBots().size() + boards->country.size());
    EXPECT_TRUE(std::is_sorted(boards->global.begin(), boards->global.end(), CompetitionModel::StandsBefore));
    const auto mine = std::find_if(boards->global.begin(), boards->global.end(),
                                   [](const LeaderboardRecordData& r) { return r.IsMyRecord(); });
    ASSERT_NE(mine, boards->global.end());
    // The player's own record is held apart from the list, and both must name the same place.
    EXPECT_EQ(mine->Rank, boards->own.Rank);
}

} // namespace
} // namespace LiveOps::Data::Testing
