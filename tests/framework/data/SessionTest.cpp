/*
 * Checks how a session model counts days, streaks and sessions, and how it tracks active time and
 * the time to the next midnight. Each calendar test picks a time zone, builds a record with a
 * known last activity, and passes local times converted to UTC seconds to the load or pause step.
 * The zone must be set before any time is converted, because LocalUnix uses the current TZ.
 * OnPostLoad is handed its time, while the tests that play on or resume also set g_nowMs. The
 * remaining tests cover version stamps and the repair of stored counters.
 */
#include <cstdlib>
#include <ctime>

#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using JObject::SessionData;
using JObject::SessionModel;

std::int64_t g_nowMs = 0;
std::int64_t SessionClock() { return g_nowMs; }

/// UTC unix seconds of a local wall-clock time in the current TZ.
int LocalUnix(int y, int mo, int d, int h, int mi) {
    std::tm tm{};
    // The C struct counts years from 1900 and months from 0, so March 2025 becomes 125 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    // With -1, mktime works out itself whether daylight saving applies on that date. A fixed 0
    // would shift summer times by an hour.
    tm.tm_isdst = -1;
    return static_cast<int>(std::mktime(&tm));
}

class SessionTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        const char* tz = std::getenv("TZ");
        // The text is copied because a later setenv may invalidate the pointer from getenv.
        // m_hadTz records whether TZ existed at all, so that TearDown can remove it again instead
        // of leaving a value behind.
        m_oldTz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        DateTime::SetDeviceClockForTests(&SessionClock);
    }
    void TearDown() override {
        DateTime::SetDeviceClockForTests(nullptr);
        if (m_hadTz) setenv("TZ", m_oldTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        DataTest::TearDown();
    }
    static void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        // Changing the variable is not enough: tzset makes the C library read it again, which
        // localtime_r is not required to do by itself.
        tzset();
    }
    /// A session model whose record was last active at `lastActive` (UTC unix seconds; 0: never).
    void MakeModel(int lastActive) {
        model.data = std::make_shared<SessionData>();
        model.data->key = "SessionData";
        model.data->lastActive = lastActive;
    }

    SessionModel model;
    std::string m_oldTz;
    bool m_hadTz = false;
};

TEST_F(SessionTest, FirstLaunchCountsOneDayAndOneSession) {
    SetZone("Asia/Ho_Chi_Minh");
    MakeModel(0);
    const int now = LocalUnix(2025, 3, 7, 10, 0);
    model.OnPostLoad(now, 0);
    EXPECT_EQ(model.data->firstActive, now);
    EXPECT_EQ(model.data->days, 1);
    EXPECT_EQ(model.data->daysStreak, 1);
    EXPECT_EQ(model.data->sessions, (std::vector<int32_t>{1, 1, 1, 1}));
    // From 10:00 to midnight are 14 hours, or 50,400 s.
    EXPECT_FLOAT_EQ(model.secondsTillNextDay, 50400.0f);
}

// The four counters run from the total through day and week to month. A load adds one to each,
// except that a counter whose period has changed starts again at 1: a new day turns {20, 3, 5, 9}
// into {21, 1, 6, 10}. The streak grows from 4 to 5 on a new local day if less than 24 hours of
// real time have passed; after 25 hours it falls back to 1. On the same day, days and streak stay
// as they are.
TEST_F(SessionTest, LoadStepDayWeekAndStreakRules) {
    struct Case {
        const char* name;
        const char* tz;
        int last[5];
        int now[5];
        int days;   // from 10
        int streak; // from 4
        std::vector<int32_t> sessions; // from {20, 3, 5, 9}
    };
    const Case cases[] = {
        {"same day", "Europe/Berlin", {2025, 3, 5, 8, 0}, {2025, 3, 5, 20, 0}, 10, 4, {21, 4, 6, 10}},
        {"next day within a day", "Europe/Berlin", {2025, 3, 4, 23, 0}, {2025, 3, 5, 8, 0}, 11, 5, {21, 1, 6, 10}},
        {"next day after 25 hours", "Europe/Berlin", {2025, 3, 4, 8, 0}, {2025, 3, 5, 9, 0}, 11, 1, {21, 1, 6, 10}},
        {"new week on Monday", "America/New_York", {2025, 3, 9, 22, 0}, {2025, 3, 10, 7, 0}, 11, 5, {21, 1, 1, 10}},
        // A new year is a new week too, even inside one calendar week.
        {"new month and year", "Asia/Tokyo", {2024, 12, 31, 23, 0}, {2025, 1, 1, 1, 0}, 11, 5, {21, 1, 1, 1}},
        // Spring forward: 24 h 15 min on the wall clock are 23 h 15 min of real time, so the streak goes on.
        {"spring forward", "Europe/Berlin", {2025, 3, 29, 23, 30}, {2025, 3, 30, 23, 45}, 11, 5, {21, 1, 6, 10}},
        // Fall back: 23 h 45 min on the wall clock are 24 h 45 min of real time, so the streak restarts.
        {"fall back", "Europe/Berlin", {2025, 10, 25, 23, 30}, {2025, 10, 26, 23, 15}, 11, 1, {21, 1, 6, 10}},
        // Flying east: the same UTC instant is already the next local day in Tokyo.
        {"other zone", "Asia/Tokyo", {2025, 3, 5, 23, 30}, {2025, 3, 6, 0, 30}, 11, 5, {21, 1, 6, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetZone(c.tz);
        MakeModel(LocalUnix(c.last[0], c.last[1], c.last[2], c.last[3], c.last[4]));
        model.data->days = 10;
        model.data->daysStreak = 4;
        // A first activity that is already set must survive the load, so any value but 0 will do.
        model.data->firstActive = 1;
        model.data->sessions = {20, 3, 5, 9};
        model.OnPostLoad(LocalUnix(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]), 0);
        EXPECT_EQ(model.data->days, c.days);
        EXPECT_EQ(model.data->daysStreak, c.streak);
        EXPECT_EQ(model.data->sessions, c.sessions);
        EXPECT_EQ(model.data->firstActive, 1);
    }
}

TEST_F(SessionTest, MidnightCountdownFollowsDaylightSavingChanges) {
    SetZone("Europe/Berlin");
    MakeModel(0);
    model.OnPostLoad(LocalUnix(2025, 3, 30, 0, 30), 0); // the night loses an hour at 02:00
    // From 00:30 to midnight the clock shows 23.5 hours. The skipped hour makes that 22.5 in
    // March, and the repeated one makes it 24.5 in October.
    EXPECT_FLOAT_EQ(model.secondsTillNextDay, 22.5f * 3600.0f);
    model.OnPostLoad(LocalUnix(2025, 10, 26, 0, 30), 0); // and gains one here
    EXPECT_FLOAT_EQ(model.secondsTillNextDay, 24.5f * 3600.0f);
}

TEST_F(SessionTest, PlayingAcrossMidnightRaisesOneNewDay) {
    SetZone("America/New_York");
    const int start = LocalUnix(2025, 3, 5, 23, 59);
    MakeModel(start);
    // The cast comes before the multiplication because present-day seconds times 1000 do not fit
    // in an int.
    g_nowMs = static_cast<std::int64_t>(start) * 1000;
    model.OnPostLoad(start, 0);
    EXPECT_FLOAT_EQ(model.secondsTillNextDay, 60.0f);
    int newDays = 0;
    auto subscription = EventDispatcher::Subscribe<JObject::NewDayStartedEvent>([&](const auto&) { ++newDays; });
    // Read after the load step, so that only the day counted during play makes the difference.
    const int days = model.data->days;
    for (int i = 0; i < 61; ++i) {
        // Clock and frame time advance together. After 61 s it is one second past midnight, so the
        // event has come once and about 86,399 s remain.
        g_nowMs += 1000;
        model.OnUpdate(1.0f);
    }
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(model.data->days, days + 1);
    EXPECT_EQ(model.data->SessionsDaily(), 1);
    EXPECT_NEAR(model.secondsTillNextDay, 86400.0f - 1.0f, 1.5f);
    EXPECT_GT(model.secondsTillNextWeek, 0.0f);
}

TEST_F(SessionTest, ResumeOnANewDayCountsItAndStampsLastActive) {
    SetZone("Asia/Ho_Chi_Minh");
    const int last = LocalUnix(2025, 3, 5, 22, 0);
    MakeModel(last);
    model.data->sessions = {5, 2, 2, 2};
    const int now = LocalUnix(2025, 3, 6, 9, 0);
    g_nowMs = static_cast<std::int64_t>(now) * 1000;
    model.OnPause(true, now, 0);
    // Going into the pause leaves lastActive alone; the resume compares it with the current time,
    // finds the new day and only then moves it forward.
    EXPECT_EQ(model.data->lastActive, last);
    model.OnPause(false, now, now - last);
    EXPECT_EQ(model.data->days, 1);
    EXPECT_EQ(model.data->SessionsDaily(), 1);
    EXPECT_EQ(model.data->lastActive, now);
}

TEST_F(SessionTest, ActiveTimeKeepsItsPrecisionOverHundredsOfHours) {
    MakeModel(0);
    // That is 7.2 million additions. Near 720,000 neighbouring floats are 0.0625 apart, so adding
    // 0.1 to a float would really add 0.125 each time. The sum must be kept in double and rounded
    // only when stored, as the expected value is here.
    const int frames = 200 * 3600 * 10; // 200 hours at 10 frames a second
    double exact = 0.0;
    for (int i = 0; i < frames; ++i) {
        model.OnUpdate(0.1f);
        exact += static_cast<double>(0.1f);
    }
    EXPECT_EQ(model.data->activeTime, static_cast<float>(exact));
    EXPECT_NEAR(model.data->activeTime, 720000.0f, 1.0f);
    // Still a plain float number in the record's JSON, read back to the same value.
    SessionData copy;
    ASSERT_TRUE(copy.Load(model.data->ToJson()));
    EXPECT_EQ(copy.activeTime, model.data->activeTime);
    // A value set from outside (an import) is taken up.
    model.data->activeTime = 10.0f;
    // If the model kept its own running sum regardless, this update would bring back a value near
    // 720,000.
    model.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(model.data->activeTime, 10.5f);
}

TEST_F(SessionTest, PreSaveStampsTimeAndKeepsTheInstallVersion) {
    MakeModel(0);
    model.OnPreSave(123);
    const std::string version = JObject::SessionVersionText();
    EXPECT_EQ(model.data->lastActive, 123);
    EXPECT_EQ(model.data->installVersion, version);
    // An install version that is already there must not be overwritten, while the update version
    // is set on the save.
    model.data->installVersion = "0.9.1";
    model.OnPreSave(456);
    EXPECT_EQ(model.data->installVersion, "0.9.1");
    EXPECT_EQ(model.data->updateVersion, version);
}

TEST_F(SessionTest, ShortOrEmptyStoredCountersLoadAsFour) {
    // The cases are an empty list, a list that is too short and no list at all. Each must end with
    // four entries, since the counters are read by position.
    for (const char* stored : {R"({"sessions":[]})", R"({"sessions":[7]})", R"({"days":2})"}) {
        SCOPED_TRACE(stored);
        Engine::PlayerPrefs::SetString("SessionData", stored);
        SessionData record;
        record.key = "SessionData";
        record.Load();
        EXPECT_EQ(record.sessions.size(), 4u);
    }
}

} // namespace
} // namespace Zandu::Data::Testing
