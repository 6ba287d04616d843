#include "tests/liveops/models/ModelsFixture.h"

#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data::Testing {
namespace {

using RaceState = RaceRoundData::State_;

// Competitions and the weekly collection keep local wall-clock periods: their days and weeks start at
// local midnight, and the time left is real time, also across a daylight-saving change.
class LocalTimeTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        SetLevel(50);
    }
    CompetitionModel& Model() { return Collection().competition; }
    CompetitionData& Record() { return *Collection().competition.data; }
};

TEST_F(LocalTimeTest, TheWeekStartsAtLocalMondayMidnight) {
    SetTimeZone("Asia/Tokyo");
    SetUtc(2026, 3, 15, 16); // Sunday 16:00 UTC is Monday 01:00 in Tokyo
    Model().CreateWeeklyContest();
    EXPECT_EQ(Record().weeklyContest.startAt, LocalTs(2026, 3, 16));
    EXPECT_EQ(Record().weeklyContest.Duration, 7 * 86400 - 3600);

    SetTimeZone("America/Los_Angeles");
    Model().CreateWeeklyContest(); // the same instant is Sunday 09:00 there
    EXPECT_EQ(Record().weeklyContest.startAt, LocalTs(2026, 3, 9));
}

TEST_F(LocalTimeTest, ATimeZoneChangeEndsTheRaceWeekByTheNewLocalClock) {
    SetTimeZone("Europe/Berlin");
    SetLocal(2026, 1, 18, 20); // Sunday 20:00 in Berlin
    Model().LoadRace();
    EXPECT_EQ(Record().race.endAt, LocalTs(2026, 1, 19));
    Model().StartNewRound();
    EXPECT_EQ(Record().race.round.Duration, 4 * 3600);

    SetTimeZone("Asia/Tokyo"); // the same instant is Monday 04:00 in Tokyo
    EventLog<Config::RaceRoundChangedEvent> changed;
    Model().LoadRace();
    EXPECT_EQ(Record().race.endAt, LocalTs(2026, 1, 26)); // a new race week
    EXPECT_EQ(Record().race.round.State(), RaceState::None);

    SetTimeZone("Europe/Berlin");
    Model().LoadWinStreakRace(0); // the day of the new zone
    EXPECT_EQ(Record().winStreakRace.startAt, LocalTs(2026, 1, 18));
}

TEST_F(LocalTimeTest, ContestTimeLeftIsRealTimeAcrossTheSpringChange) {
    SetTimeZone("Europe/Berlin"); // clocks go from 02:00 to 03:00 on Sunday 2026-03-29
    SetLocal(2026, 3, 25, 12);
    Model().CreateWeeklyContest();
    const int32_t wall = LocalTs(2026, 3, 30) - LocalTs(2026, 3, 25, 12);
    EXPECT_EQ(Record().weeklyContest.Duration, wall - 3600);

    EventLog<Config::WeeklyContestChangedEvent> changed;
    SetLocal(2026, 3, 29, 23, 59, 59);
    Model().OnPause(false, 0, Record().weeklyContest.Duration - 1); // the real time that passed
    EXPECT_EQ(Record().weeklyContest.Duration, 1);
    Model().AddWeeklyContestScore(1);
    EXPECT_EQ(Record().weeklyContest.score, 1);
    EXPECT_EQ(changed.count, 1);
    Advance(1);
    Model().OnPause(false, 0, 1); // local Monday 00:00: over
    EXPECT_EQ(Record().weeklyContest.Duration, 0);
    EXPECT_EQ(changed.count, 2);

    Model().LoadWeeklyContest(); // a restart just after gives the same answer
    EXPECT_LE(Record().weeklyContest.Duration, 0);
}

TEST_F(LocalTimeTest, AStreakDayIsTheLocalCalendarDayAcrossTheAutumnChange) {
    SetTimeZone("Europe/Berlin"); // clocks go from 03:00 back to 02:00 on Sunday 2026-10-25
    SetLocal(2026, 10, 25, 1);
    Model().LoadWinStreakRace(0);
    EXPECT_EQ(Record().winStreakRace.startAt, LocalTs(2026, 10, 25));
    EXPECT_EQ(Record().winStreakRace.endAt, LocalTs(2026, 10, 26));
    EXPECT_EQ(Record().winStreakRace.Duration, 24 * 3600); // 23 wall hours left, 24 real ones

    SetLocal(2026, 10, 26, 0, 0, 1);
    Model().LoadWinStreakRace(0);
    EXPECT_EQ(Record().winStreakRace.startAt, LocalTs(2026, 10, 26));
}

TEST_F(LocalTimeTest, TheCollectionWeekEndsAtLocalMondayMidnight) {
    SetTimeZone("Asia/Tokyo");
    SetUtc(2026, 3, 15, 14, 59, 59); // Sunday 23:59:59 in Tokyo
    Collection().quest.ValidateCollection();
    EXPECT_EQ(Collection().quest.data->collection.endTime, LocalTs(2026, 3, 16));
    Advance(1);
    Collection().quest.ValidateCollection();
    EXPECT_EQ(Collection().quest.data->collection.endTime, LocalTs(2026, 3, 16)); // not yet later than the end
    Advance(1);
    Collection().quest.ValidateCollection();
    EXPECT_EQ(Collection().quest.data->collection.endTime, LocalTs(2026, 3, 23));
}

} // namespace
} // namespace LiveOps::Data::Testing
