/*
 * Pins date and countdown arithmetic with hand-computed results: time to midnight, to an hour or
 * to a weekday, week numbers, Unix conversions, countdown texts and parsing. The fixture clears
 * any known server time and installs a fake device clock, so the current time is whatever
 * g_deviceNowMs says. Tests that depend on daylight saving or offsets switch the process time zone
 * for one case at a time. Most checks run through tables of inputs and expected values, with the
 * input printed when a case fails.
 */
#include "framework/runtime/TimeHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "framework/runtime/WebRequestHelper.h"

namespace {

using Zandu::DateTime;
using Zandu::DateTimeKind;
using Zandu::DayOfWeek;
using Zandu::TimeHelper;

// Sets the process time zone for the test's lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // The C library caches zone data, so it has to be told to read TZ again after the change,
        // and once more after the restore.
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old.empty()) unsetenv("TZ");
        else setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

// The clock hook is given a plain function, which cannot capture anything, so the fake time in
// Unix milliseconds lives at namespace scope.
std::int64_t g_deviceNowMs = 0;
std::int64_t FakeDeviceClock() { return g_deviceNowMs; }

class TimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A known server time takes precedence over the device clock in GetNow and
        // GetNowTimestamp; one left by another test would hide the fake clock.
        Zandu::WebRequestHelper::Reset();
        DateTime::SetDeviceClockForTests(&FakeDeviceClock);
    }
    void TearDown() override { DateTime::SetDeviceClockForTests(nullptr); }
};

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

TEST_F(TimeHelperTest, SecondsTillLocalMidnightCountRealTimeAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        DateTime from;
        double seconds;
    };
    // These dates are built before a zone is set, so each holds bare wall-clock numbers and gets
    // its meaning inside the loop. Berlin from 01:30 has 22.5 wall-clock hours to midnight, less
    // the skipped one: 21.5. On the New York autumn night the repeated hour makes 25, but from
    // noon the change is already past and 12 remain.
    const Case cases[] = {
        {"America/New_York", Local(2024, 3, 10), 23 * 3600.0},   // clocks jump forward at 02:00
        {"America/New_York", Local(2024, 11, 3), 25 * 3600.0},   // clocks fall back at 02:00
        {"America/New_York", Local(2024, 11, 3, 12), 12 * 3600.0},
        {"Europe/Berlin", Local(2024, 3, 31, 1, 30), 21.5 * 3600.0},
        {"Asia/Kolkata", Local(2024, 3, 10, 23, 59, 59), 1.0},
        {"UTC", DateTime(2024, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc), 86400.0},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillMidNight(c.from), c.seconds) << c.zone << " " << c.from.ToString();
    }
}

TEST_F(TimeHelperTest, SecondsTillTargetHourFromInsideADaylightSavingGapAreNeverNegative) {
    // 02:30 does not exist on these nights: the clocks jump from 02:00 to 03:00, so it reads as 03:30.
    struct Case {
        const char* zone;
        DateTime from;
        int hour;
        double seconds;
    };
    // Read as 03:30, the Berlin time is already past hours 3 and 2, so both targets move to the
    // next day, 23.5 and 22.5 hours away, while 4 is half an hour ahead. From 01:30 in New York to
    // 03:00 the wall clock shows 1.5 hours, but one of them is skipped.
    const Case cases[] = {
        {"Europe/Berlin", Local(2024, 3, 31, 2, 30), 3, 23.5 * 3600.0},
        {"Europe/Berlin", Local(2024, 3, 31, 2, 30), 2, 22.5 * 3600.0},
        {"Europe/Berlin", Local(2024, 3, 31, 2, 30), 4, 0.5 * 3600.0},
        {"America/New_York", Local(2024, 3, 10, 2, 30), 3, 23.5 * 3600.0},
        {"America/New_York", Local(2024, 3, 10, 1, 30), 3, 0.5 * 3600.0},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillTargetHour(c.from, c.hour), c.seconds)
            << c.zone << " " << c.from.ToString() << " to " << c.hour;
    }
}

TEST_F(TimeHelperTest, NowFollowsTheDeviceClockAndTheLocalTimestampCarriesTheOffset) {
    g_deviceNowMs = 1719835200000LL;  // 2024-07-01 12:00:00 UTC
    struct Case {
        const char* zone;
        int offsetSeconds;
        int localHour;
    };
    // Noon UTC is 17:30 in Kolkata (19800 s = 5.5 h), hence hour 17. In July New York is on
    // daylight time, four hours behind, hence 8.
    for (const Case& c : {Case{"Asia/Kolkata", 19800, 17}, Case{"America/New_York", -14400, 8}, Case{"UTC", 0, 12}}) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(TimeHelper::GetNowTimestamp(true), 1719835200) << c.zone;
        // The local form is the true Unix time with the zone offset added, so it must not be
        // compared with UTC timestamps.
        EXPECT_EQ(TimeHelper::GetNowTimestamp(false) - TimeHelper::GetNowTimestamp(true), c.offsetSeconds) << c.zone;
        const DateTime local = TimeHelper::GetNow(false);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.Hour(), c.localHour) << c.zone;
        // A local-form timestamp read back gives the same wall-clock numbers.
        EXPECT_EQ(TimeHelper::UnixTimestampToDateTime(TimeHelper::GetNowTimestamp(false)).Hour(), c.localHour);
    }
}

TEST_F(TimeHelperTest, HoursWeekdaysAndMonths) {
    const DateTime wednesday(2024, 7, 3, 9, 30);  // a Wednesday
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillTargetHour(wednesday, 9), 84600.0);
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillTargetHour(wednesday, 10), 1800.0);
    // Standing exactly on the target hour counts as having reached it: the result is a full day,
    // not 0.
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillTargetHour(DateTime(2024, 7, 3, 9), 9), 86400.0);
    for (int bad : {-1, 24}) {
        // A try block instead of EXPECT_THROW lets the message text be checked as well;
        // ADD_FAILURE reports the case where nothing is thrown.
        try {
            TimeHelper::GetSecondsTillTargetHour(wednesday, bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Hour must be between 0 and 23.");
        }
    }

    // Asking for the weekday it already is gives the one a week later, 10 July and not 3 July.
    EXPECT_EQ(TimeHelper::GetStartTimeOfNextWeekDay(wednesday, DayOfWeek::Wednesday), DateTime(2024, 7, 10));
    EXPECT_EQ(TimeHelper::GetStartTimeOfNextWeekDay(wednesday, DayOfWeek::Monday), DateTime(2024, 7, 8));
    // The end of a day is the midnight that follows it, so Monday 8 July ends at 9 July 00:00.
    EXPECT_EQ(TimeHelper::GetEndTimeOfNextWeekDay(wednesday, DayOfWeek::Monday), DateTime(2024, 7, 9));
    // Unlike the start of a weekday, its end may still lie in today: Wednesday 09:30 has 14.5
    // hours left. Tuesday is over, so its end is that of 9 July, six days further on.
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillEndDayOfWeek(DayOfWeek::Wednesday, wednesday), 14.5 * 3600);
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillEndDayOfWeek(DayOfWeek::Tuesday, wednesday), (6 * 24 + 14.5) * 3600);
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillDayOfWeek(DayOfWeek::Tuesday, DateTime(2024, 7, 1, 12)), 43200.0);
    EXPECT_DOUBLE_EQ(TimeHelper::GetSecondsTillDayOfWeek(DayOfWeek::Monday, DateTime(2024, 7, 1, 12)), 6.5 * 86400);

    EXPECT_EQ(TimeHelper::GetStartTimeOfMonth(DateTime(2024, 2, 17, 5)), DateTime(2024, 2, 1));
    // A month ends on its last millisecond, not on the next midnight as a weekday does. February
    // shows that leap years are respected.
    EXPECT_EQ(TimeHelper::GetEndTimeOfMonth(DateTime(2024, 2, 17, 5)), DateTime(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(TimeHelper::GetEndTimeOfMonth(DateTime(2023, 2, 1)), DateTime(2023, 2, 28, 23, 59, 59, 999));
}

TEST_F(TimeHelperTest, WeekNumbers) {
    struct Case {
        DateTime date;
        int week;
    };
    // Weeks start on Monday. Early January days in a week with fewer than four days of the new
    // year keep the old year's number: Friday 1 January 2021 is in 53. Late December does not move
    // into week 1 of the next year as it would under ISO 8601, so Monday 30 December 2024 gives
    // 53.
    const Case cases[] = {
        {DateTime(2024, 12, 30), 53}, {DateTime(2024, 12, 31), 53}, {DateTime(2025, 1, 1), 1},
        {DateTime(2021, 1, 1), 53},   {DateTime(2024, 1, 1), 1},    {DateTime(2023, 1, 1), 52},
        {DateTime(2024, 7, 3), 27},   {DateTime(2026, 1, 4), 1},    {DateTime(2026, 1, 5), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeHelper::GetCurrentWeekNumber(c.date), c.week) << c.date.ToString();
}

TEST_F(TimeHelperTest, StepsAndIncludedSeconds) {
    int mod = -1;
    EXPECT_EQ(TimeHelper::CalcStepsPassed(3700, 3600, mod), 1);
    EXPECT_EQ(mod, 100);
    // With no time passed, mod receives the whole step length, 60, and not the remainder 0.
    EXPECT_EQ(TimeHelper::CalcStepsPassed(0, 60, mod), 0);
    EXPECT_EQ(mod, 60);

    const DateTime from(2024, 7, 1, 10, 30);  // Monday
    const DateTime to(2024, 7, 1, 12, 15);
    const DayOfWeek monday[] = {DayOfWeek::Monday};
    const DayOfWeek tuesday[] = {DayOfWeek::Tuesday};
    const int only11[] = {11};
    const int tenAndTwelve[] = {10, 12};
    // Only the parts of the span inside the listed hours count. Hour 11 is covered fully, 3600 s;
    // hours 10 and 12 are covered from 10:30 and up to 12:15, so 1800 + 900 = 2700.
    EXPECT_EQ(TimeHelper::CalcSecondsPassed(from, to, monday, only11), 3600);
    EXPECT_EQ(TimeHelper::CalcSecondsPassed(from, to, monday, tenAndTwelve), 2700);
    EXPECT_EQ(TimeHelper::CalcSecondsPassed(from, to, tuesday, tenAndTwelve), 0);
}

TEST_F(TimeHelperTest, UnixConversions) {
    // Fractions are cut towards zero, also before 1970: -0.5 s becomes 0 and -1.5 s becomes -1,
    // where rounding down would give -1 and -2.
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 58, 500)), -1);
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestampInt(DateTime(2024, 7, 1, 12)), 1719835200);
    const DateTime t = TimeHelper::UnixTimestampToDateTime(1719835200);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t, DateTime(2024, 7, 1, 12));
    // The double form is rounded to whole milliseconds, so 1.2346 s becomes 1.235 s.
    EXPECT_EQ(TimeHelper::UnixTimestampToDateTime(1.2346), DateTime(1970, 1, 1, 0, 0, 1, 235));
    // Single precision: present-day timestamps land on steps of 128 s.
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestamp(TimeHelper::UnixTimestampToDateTime(1719835201.0f)) % 128, 0);
}

TEST_F(TimeHelperTest, CountdownTexts) {
    struct Case {
        double seconds;
        int splits;
        const char* text;
    };
    // The number of splits limits how many units are written, starting at the largest non-zero
    // one; 0 still gives one unit. Writing stops when nothing is left over, so 86400 is "1d", but
    // a zero in between stays: 3605 with two splits is "1h 0m" because 5 s remain. Less than a
    // whole second gives an empty text.
    const Case dhms[] = {
        {90061, 2, "1d 1h"}, {90061, 4, "1d 1h 1m 1s"}, {86700, 3, "1d 0h 5m"}, {86400, 2, "1d"},
        {3605, 2, "1h 0m"},  {3605, 3, "1h 0m 5s"},     {65, 2, "1m 5s"},       {5, 2, "5s"},
        {0.5, 2, ""},        {90061, 0, "1d"},          {0, 2, ""},             {-5, 2, ""},
    };
    for (const Case& c : dhms) EXPECT_EQ(TimeHelper::FormatDHMs(c.seconds, c.splits), c.text) << c.seconds;

    // Without a day field the days go into the hours, 24 + 1 = 25. Two splits mean hours and
    // minutes from an hour up, and minutes and seconds below it. With one split or none the plain
    // number of seconds is printed.
    const Case hms[] = {
        {90061, 4, "01d01:01:01"}, {90061, 3, "25:01:01"}, {90061, 2, "25:01"},
        {65, 2, "01:05"},          {90061, 1, "90061"},    {2.5, 0, "2.5"},
    };
    for (const Case& c : hms) EXPECT_EQ(TimeHelper::FormatHhMmSs(c.seconds, c.splits), c.text) << c.seconds;
}

TEST_F(TimeHelperTest, TryParseReadsTheCultureThenTheInvariantFormAndFallsBack) {
    const DateTime fallback(2000, 1, 1);
    DateTime out;
    Engine::LogCapture capture;
    // Since 25 cannot be a month, each text fits just one of the two forms, which shows that both
    // are tried.
    EXPECT_TRUE(TimeHelper::TryParse("25-12-2026 15:36:26", out, fallback));
    EXPECT_EQ(out, DateTime(2026, 12, 25, 15, 36, 26));
    EXPECT_TRUE(TimeHelper::TryParse("12/25/2026 15:36:26", out, fallback));
    EXPECT_EQ(out, DateTime(2026, 12, 25, 15, 36, 26));
    // Empty text falls back silently; the error log is reserved for text that is present but
    // unreadable.
    EXPECT_FALSE(TimeHelper::TryParse("", out, fallback));
    EXPECT_EQ(out, fallback);
    EXPECT_TRUE(capture.Messages(Engine::LogLevel::Error).empty());
    // out already equals the fallback here, so it is changed first to prove that the failed parse
    // writes it.
    out = DateTime(2010, 1, 1);
    EXPECT_FALSE(TimeHelper::TryParse("not a date", out, fallback));
    EXPECT_EQ(out, fallback);
    ASSERT_EQ(capture.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Error)[0], "String was not recognized as a valid DateTime not a date");
}

TEST_F(TimeHelperTest, RandomPicksAreDistinct) {
    EXPECT_TRUE(TimeHelper::GetRandomHours(0).empty());
    // The picks are random, so one round could pass by luck. Asking for 24 hours leaves the least
    // room for a repeat to go unseen.
    for (int round = 0; round < 50; ++round) {
        const auto days = TimeHelper::GetRandomDayOfWeeks();
        ASSERT_GE(days.size(), 1u);
        ASSERT_LE(days.size(), 7u);
        EXPECT_EQ(std::set<DayOfWeek>(days.begin(), days.end()).size(), days.size());
        const auto hours = TimeHelper::GetRandomHours(24);
        EXPECT_EQ(std::set<int>(hours.begin(), hours.end()).size(), 24u);
    }
}

}  // namespace
