/*
 * Checks that the generated opponents of the race, weekly contest, win streak race and
 * leaderboards depend on stored seeds and elapsed time. A test puts a round of known seed and age
 * into the model's record, lets the model generate its rows, then moves the clock, the finish
 * time, the seed or the whole collection and generates them again. Rows are compared field by
 * field or as one JSON text. The last two tests leave that pattern: one checks the played-time
 * arithmetic against a slower reference, the other pins literal rows.
 */
#include "tests/liveops/models/ModelsFixture.h"

#include "engine/json/JsonUtility.h"
#include "framework/runtime/TimeHelper.h"

#include <cmath>

namespace LiveOps::Data::Testing {
namespace {

using RaceState = RaceRoundData::State_;

// Gives one JSON line for each row, so a single string comparison covers the order of the rows and
// every serialized field, and a failure prints both standings.
std::string Text(const CompetitionModel::Rows& rows) {
    std::string text;
    for (const auto& row : rows) text += Engine::JsonUtility::ToJson(row) + "\n";
    return text;
}

class OpponentsTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        SetLevel(50);
        Model().LoadRace();
    }
    CompetitionModel& Model() { return Collection().competition; }
    // Looked up through the collection at each call, so no test holds a reference to a round
    // across SaveAndRestart.
    RaceRoundData& Round() { return Collection().competition.data->race.round; }

    // Starts from a default record so that no finish time of an earlier round stays behind. The
    // age moves the start into the past and the end follows 14400 s after the start: an age of 600
    // leaves 13800 s to run. The seed is fixed, so two rounds with equal arguments differ only by
    // the clock.
    void LongRound(int id, int goal, int ageSeconds) {
        Round() = RaceRoundData{};
        Round().id = id;
        Round().goal = goal;
        Round().startAt = ModelSupport::LocalNowTimestamp() - ageSeconds;
        Round().endAt = Round().startAt + 14400;
        Round().randomSeed = 4242;
        Round().avrTimePerLvl = 60;
        Round().SetState(RaceState::Racing);
    }
};

TEST_F(OpponentsTest, RaceOpponentsKeepTheirLooksAndOnlyTheirScoresGrow) {
    LongRound(2, 15, 600);
    const auto early = Model().CreateRaceBotRecords();
    // The round is then 4200 s old, still inside its 14400 s.
    Advance(3600);
    const auto later = Model().CreateRaceBotRecords();
    ASSERT_EQ(early.size(), 4u);
    ASSERT_EQ(later.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(early[k].Id(), "#" + std::to_string(k + 1));
        EXPECT_EQ(early[k].Name(), later[k].Name());
        EXPECT_EQ(early[k].Avatar(), later[k].Avatar());
        EXPECT_EQ(early[k].AvatarFrame(), later[k].AvatarFrame());
        // One opponent may stand still for an hour, so each row is only required not to fall. The
        // text comparison after the loop then demands that at least one row has changed.
        EXPECT_LE(early[k].Score(), later[k].Score());
        EXPECT_LT(early[k].Avatar(), 6);
        EXPECT_LT(early[k].AvatarFrame(), 5);
    }
    EXPECT_NE(Text(early), Text(later));
}

TEST_F(OpponentsTest, OnlyTheFastOpponentCanReachTheGoal) {
    // At 60 s per level, 14000 s make room for about 233 levels against a goal of 10, and the
    // round still has 400 s left.
    LongRound(1, 10, 14000); // long enough for every pace to pass its cap
    const auto rows = Model().CreateRaceBotRecords();
    int atGoal = 0;
    for (const auto& row : rows) {
        // The other rows must stop between half the goal and one below it. A score above 10 lands
        // in the else branch and fails too.
        if (row.Score() == 10) ++atGoal;
        else EXPECT_TRUE(row.Score() >= 5 && row.Score() <= 9) << row.Score();
    }
    EXPECT_EQ(atGoal, 1);
}

TEST_F(OpponentsTest, AFinishedRoundFreezesTheOpponentsAtTheFinishTime) {
    LongRound(1, 15, 3000);
    const auto atFinish = Model().CreateRaceBotRecords();
    // Set before the clock moves, so the finish lies at the same 3000 s of age as the rows in
    // atFinish. Without the freeze the second standing would be generated for 4800 s.
    Round().finishAt = ModelSupport::LocalNowTimestamp();
    Advance(1800);
    EXPECT_EQ(Text(Model().CreateRaceBotRecords()), Text(atFinish));
}

TEST_F(OpponentsTest, GeneratingStandingsLeavesTheSharedSequenceAsItWas) {
    Engine::Random::InitState(99);
    Engine::Random::value();
    const float expected = Engine::Random::value();
    // Seeding again and drawing one value puts the sequence right before the expected one. Each
    // generator below may use random numbers, but has to leave the sequence at this point, or the
    // next draw differs.
    Engine::Random::InitState(99);
    Engine::Random::value();
    LongRound(1, 5, 600);
    Model().CreateRaceBotRecords();
    Model().GetWeeklyContestBotRecords();
    Model().GetWinStreakRaceRecords();
    EXPECT_EQ(Engine::Random::value(), expected);
}

TEST_F(OpponentsTest, TheSameStoredSeedsGiveTheSameStandingsAfterARestart) {
    LongRound(1, 15, 5000);
    Model().CreateWeeklyContest();
    Model().LoadWinStreakRace(0);
    Model().StartNewWinStreakRace();
    // The four texts are taken before the restart, as they are what the reloaded collection has to
    // reproduce.
    const std::string race = Text(Model().GetRaceRecords()->list);
    const std::string weekly = Text(Model().GetWeeklyContestRecords()->list);
    const std::string streak = Text(Model().GetWinStreakRaceRecords()->list);
    const std::string country = Text(Model().GetCountryLeaderboardBots("JP"));

    SaveAndRestart();
    Engine::Random::InitState(12345); // another run, another shared sequence
    EXPECT_EQ(Text(Model().GetRaceRecords()->list), race);
    EXPECT_EQ(Text(Model().GetWeeklyContestRecords()->list), weekly);
    EXPECT_EQ(Text(Model().GetWinStreakRaceRecords()->list), streak);
    EXPECT_EQ(Text(Model().GetCountryLeaderboardBots("JP")), country);

    // The counter-check: one step of the seed changes the rows, so the equal texts above do not
    // come from rows that ignore it.
    Collection().competition.data->weeklyContest.randomSeed += 1;
    EXPECT_NE(Text(Model().GetWeeklyContestRecords()->list), weekly);
}

TEST_F(OpponentsTest, ContestOpponentsWithoutPlayKeepTheirRowAndLeaderboardOnesDoNot) {
    Model().CreateWeeklyContest();
    // With the start at this moment no play time has passed, so all nine opponents score 0 and
    // must still be listed.
    Collection().competition.data->weeklyContest.startAt = ModelSupport::LocalNowTimestamp();
    const auto weekly = Model().GetWeeklyContestBotRecords();
    ASSERT_EQ(weekly.size(), 9u);
    for (const auto& row : weekly) EXPECT_EQ(row.Score(), 0);

    // Bound by reference, because the last check compares addresses: a second call has to return
    // the same object, not an equal copy.
    const auto& world = Model().GetGlobalLeaderboardBots();
    ASSERT_FALSE(world.empty());
    int previous = 0;
    bool gap = false;
    for (const auto& row : world) {
        EXPECT_GT(row.Score(), 0);
        EXPECT_LE(row.Score(), 1999);
        EXPECT_TRUE(row.Country().empty());
        const int number = std::stoi(row.Id().substr(1));
        EXPECT_GT(number, previous);
        // Ids are "#" and a number, and a row left out shows as a jump: "#3" followed by "#5"
        // means that "#4" is missing. As previous starts at 0, a missing "#1" counts as well.
        gap = gap || number > previous + 1;
        previous = number;
    }
    EXPECT_TRUE(gap); // the newest opponents have not played yet
    EXPECT_EQ(&Model().GetGlobalLeaderboardBots(), &world); // kept for the run
}

TEST_F(OpponentsTest, TheCountryBoardFollowsTheCountryAskedFor) {
    const std::string early = Text(Model().GetCountryLeaderboardBots(""));
    const std::string vietnam = Text(Model().GetCountryLeaderboardBots("VN"));
    EXPECT_NE(early, vietnam);
    // Asking twice for one country must repeat the rows, while the change from the empty country
    // to VN must not return the earlier ones.
    EXPECT_EQ(Text(Model().GetCountryLeaderboardBots("VN")), vietnam);
}

TEST_F(OpponentsTest, PlayedSecondsMatchTheCalendarWalk) {
    const Zandu::DayOfWeek days[] = {Zandu::DayOfWeek::Sunday, Zandu::DayOfWeek::Tuesday};
    const int hours[] = {0, 13, 23};
    // The same days and hours as the two arrays, as bits: Sunday is bit 0, Tuesday bit 2, and
    // hours 0, 13 and 23 are the bits of those numbers.
    const uint32_t dayMask = 1u << 0 | 1u << 2;
    const uint32_t hourMask = 1u << 0 | 1u << 13 | 1u << 23;
    const Zandu::DateTime base(2025, 3, 18, 0, 0, 0);
    struct Span {
        double fromSeconds, toSeconds;
    };
    // The base is a Tuesday at midnight. The spans cover an empty one, a reversed one, a start
    // before the base, a single second inside hour 13, and one from the last second of a Saturday
    // to 7 s into a Sunday two weeks later.
    for (const Span span : {Span{0, 0}, Span{100, 50}, Span{1234, 3 * 86400 + 777}, Span{-5000.5, 40 * 86400 + 61},
                            Span{13 * 3600 + 1799, 13 * 3600 + 1800}, Span{86400 * 5 - 1, 86400 * 19 + 7}}) {
        // Rounds towards the past, also below zero: -5000.5 becomes -5001, where a cast would give
        // -5000.
        const Zandu::DateTime from = base.AddSeconds(std::floor(span.fromSeconds));
        const Zandu::DateTime to = base.AddSeconds(std::floor(span.toSeconds));
        EXPECT_EQ(CompetitionModel::PlayedSeconds(ModelSupport::ToLocalTimestamp(from),
                                                  ModelSupport::ToLocalTimestamp(to), dayMask, hourMask),
                  Zandu::TimeHelper::CalcSecondsPassed(from, to, days, hours))
            << span.fromSeconds << " " << span.toSeconds;
    }
}

// Worked standings of a fixed seed: a generator that drifts with the machine's word size, char signedness or
// float arithmetic changes this text.
TEST_F(OpponentsTest, AFixedSeedGivesTheWorkedStandingsOnEveryMachine) {
    LongRound(1, 15, 5000);
    const std::string race = Text(Model().GetRaceRecords()->list);
    // The inner find ends the first line and the outer one the second, so the text is cut before
    // the second line break. Only two rows are pinned, and they hold for the seed, pace and age
    // that LongRound sets here.
    EXPECT_EQ(race.substr(0, race.find('\n', race.find('\n') + 1)),
              R"({"i":"#1","n":"Rex Zing","s":8,"u":0,"a":[4,2],"c":""})" "\n"
              R"({"i":"#2","n":"Yago","s":10,"u":0,"a":[1,3],"c":""})");
}

} // namespace
} // namespace LiveOps::Data::Testing
