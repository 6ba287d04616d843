/*
 * Checks turning date parts into text, text back into parts, and Unix times into parts and back,
 * in UTC and in local time. Most tests run tables of input and expected text through one call,
 * with the input as the failure label. Local results depend on the process time zone, so the tests
 * that need one set it through a scoped helper and restore it afterwards.
 */
#include "engine/format/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Engine {
namespace {

// 25 December 2026, 15:36:26.045, a Friday.
const DateTimeParts kChristmas{2026, 12, 25, 15, 36, 26, 45};
// Whole seconds, so the 45 milliseconds above are not in it; comparisons with parts built from
// this value have to clear them first.
const int64_t kChristmasUnix = 1798212986; // the same instant in UTC

// Sets the process time zone for one test (a POSIX rule, no zone database needed).
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. tzset then makes the C library take up the new rule. The change holds for the whole
    // process until the object is destroyed.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_Old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_Old) setenv("TZ", m_Old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of writing a value back.
    std::optional<std::string> m_Old;
};

TEST(DateTimeFormatTest, ConfiguredPatternsAndStandardFormats) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // A single letter picks a standard format, and the empty format acts like "G". "u" appends its
    // Z to the parts as they are, with no conversion.
    const Case cases[] = {
        {"dd-MM-yyyy HH:mm:ss", "25-12-2026 15:36:26"},
        {"HH:mm", "15:36"},
        {"G", "25-12-2026 15:36:26"},
        {"", "25-12-2026 15:36:26"},
        {"d", "25-12-2026"},
        {"T", "15:36:26"},
        {"t", "15:36"},
        {"g", "25-12-2026 15:36"},
        {"D", "Friday, 25 December 2026"},
        {"F", "Friday, 25 December 2026 15:36:26"},
        {"M", "December 25"},
        {"Y", "2026 December"},
        {"s", "2026-12-25T15:36:26"},
        {"u", "2026-12-25 15:36:26Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeFormat::Format(kChristmas, c.format), c.expected) << c.format;
    EXPECT_EQ(DateTimeFormat::General(kChristmas), "25-12-2026 15:36:26");
}

TEST(DateTimeFormatTest, CustomPatternTokens) {
    struct Case {
        DateTimeParts time;
        const char* pattern;
        const char* expected;
    };
    const DateTimeParts midnight{2005, 3, 7, 0, 5, 9, 0};
    // Less obvious cases: "ss.ff" cuts 045 ms to 04 rather than rounding to 05, and "%d" forces
    // the day token, where a lone "d" would mean the whole short date. A backslash makes the next
    // letter literal, and hour 0 shows as 12 on the 12-hour clock.
    const Case cases[] = {
        {kChristmas, "h:mm tt", "3:36 PM"},
        {kChristmas, "ddd, MMM d", "Fri, Dec 25"},
        {kChristmas, "dd/MM/yy", "25/12/26"},
        {kChristmas, "ss.fff", "26.045"},
        {kChristmas, "ss.ff", "26.04"},
        {kChristmas, "'Day' d \"of\" M", "Day 25 of 12"},
        {kChristmas, "HH\\hmm", "15h36"},
        {kChristmas, "%d", "25"},
        {kChristmas, "yyyyy", "02026"},
        {midnight, "h:m:s t", "12:5:9 A"},
        {midnight, "hh:mm:ss tt", "12:05:09 AM"},
        {midnight, "H:mm", "0:05"},
        {midnight, "d-M-y", "7-3-5"},
        {midnight, "ss.FFF", "09"}, // a zero fraction drops its point too
        {midnight, "dddd MMMM", "Monday March"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeFormat::Format(c.time, c.pattern), c.expected) << c.pattern;
}

TEST(DateTimeFormatTest, UnixSecondsInUtcAndLocalTime) {
    EXPECT_EQ(DateTimeFormat::FormatUnix(kChristmasUnix, "G", false), "25-12-2026 15:36:26");
    EXPECT_EQ(DateTimeFormat::FormatUnix(0, "G", false), "01-01-1970 00:00:00");
    // Times before 1970 must round down, not toward zero: -1 ms belongs to the second before the
    // epoch, with 999 as its millisecond part.
    EXPECT_EQ(DateTimeFormat::FormatUnix(-1, "G", false), "31-12-1969 23:59:59");
    EXPECT_EQ(DateTimeFormat::FormatUnix(1709164800, "dddd dd-MM-yyyy", false), "Thursday 29-02-2024");
    EXPECT_EQ(DateTimeFormat::FromUnixMilliseconds(-1, false).millisecond, 999);

    DateTimeParts noMillis = kChristmas;
    noMillis.millisecond = 0;
    EXPECT_EQ(DateTimeFormat::ToUnixSecondsUtc(noMillis), kChristmasUnix);
    EXPECT_EQ(DateTimeFormat::FromUnixSeconds(kChristmasUnix, false), noMillis);

    {
        // POSIX rules count hours west of UTC as positive, so "ICT-7" is seven hours ahead: 15:36
        // becomes 22:36. Nine hours later it is 00:36 UTC on the 26th, 07:36 local.
        ScopedTimeZone zone("ICT-7");
        EXPECT_EQ(DateTimeFormat::FormatUnix(kChristmasUnix, "G", true), "25-12-2026 22:36:26");
        EXPECT_EQ(DateTimeFormat::FormatUnix(kChristmasUnix + 9 * 3600, "G", true), "26-12-2026 07:36:26");
        EXPECT_EQ(DateTimeFormat::ToUnixSecondsLocal(DateTimeFormat::FromUnixSeconds(kChristmasUnix, true)), kChristmasUnix);
    }
    {
        ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0"); // daylight saving time in July
        // In July the offset is 4 hours, so the local text must equal the UTC text of a time 4
        // hours earlier. In December it is 5 hours: 15:36 becomes 10:36.
        EXPECT_EQ(DateTimeFormat::FormatUnix(1783000000, "G", true), DateTimeFormat::FormatUnix(1783000000 - 4 * 3600, "G", false));
        EXPECT_EQ(DateTimeFormat::FormatUnix(kChristmasUnix, "HH:mm", true), "10:36");
    }
}

// Local times past January 2038 do not fit a 32-bit time value: a phone build must still get them right.
TEST(DateTimeFormatTest, LocalTimesPast2038) {
    const int64_t in2100 = 4102444800; // 1 January 2100, 00:00:00 UTC
    ScopedTimeZone zone("ICT-7");
    // 4102444800 is above 2147483647, the largest signed 32-bit value. The way back is checked
    // too, since both directions need the wide type.
    EXPECT_EQ(DateTimeFormat::FormatUnix(in2100, "G", true), "01-01-2100 07:00:00");
    EXPECT_EQ(DateTimeFormat::ToUnixSecondsLocal(DateTimeFormat::FromUnixSeconds(in2100, true)), in2100);
    EXPECT_EQ(DateTimeFormat::FormatUnix(in2100 + 3600, "G", true), "01-01-2100 08:00:00");
}

TEST(DateTimeFormatTest, ParsesTheCultureForms) {
    struct Case {
        const char* text;
        std::optional<DateTimeParts> expected;
    };
    // Outer spaces, one-digit days and months, and missing seconds or time are accepted; missing
    // fields become 0. ".5" is a fraction of a second, so 500 ms. The calendar is checked: 29
    // February exists in 2024 but not in 2025. Text left over after the time fails the whole
    // parse.
    const Case cases[] = {
        {"25-12-2026 15:36:26", DateTimeParts{2026, 12, 25, 15, 36, 26, 0}},
        {"  5-1-2026 7:04:05 ", DateTimeParts{2026, 1, 5, 7, 4, 5, 0}},
        {"25-12-2026 15:36", DateTimeParts{2026, 12, 25, 15, 36, 0, 0}},
        {"25-12-2026", DateTimeParts{2026, 12, 25, 0, 0, 0, 0}},
        {"2026-12-25T15:36:26", DateTimeParts{2026, 12, 25, 15, 36, 26, 0}},
        {"2026-12-25T15:36:26.5Z", DateTimeParts{2026, 12, 25, 15, 36, 26, 500}},
        {"29-02-2024 00:00:00", DateTimeParts{2024, 2, 29, 0, 0, 0, 0}},
        {"29-02-2025 00:00:00", std::nullopt},
        {"25-13-2026 00:00:00", std::nullopt},
        {"25-12-2026 24:00:00", std::nullopt},
        {"25-12-2026 15:36:26 extra", std::nullopt},
        {"", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeFormat::Parse(c.text), c.expected) << c.text;

    // Whatever the general form writes reads back.
    EXPECT_EQ(DateTimeFormat::Parse(DateTimeFormat::General(kChristmas)), (DateTimeParts{2026, 12, 25, 15, 36, 26, 0}));
    // The hour depends on the AM or PM mark: 3 PM gives 15, and 12 AM gives 0, not 12.
    EXPECT_EQ(DateTimeFormat::ParseExact("3:36 PM", "h:mm tt")->hour, 15);
    EXPECT_EQ(DateTimeFormat::ParseExact("12:00 AM", "hh:mm tt")->hour, 0);
    EXPECT_EQ(DateTimeFormat::ParseExact("Fri, 25 Dec 2026", "ddd, dd MMM yyyy"), (DateTimeParts{2026, 12, 25, 0, 0, 0, 0}));
    EXPECT_FALSE(DateTimeFormat::ParseExact("5-12-2026", "dd-MM-yyyy")); // "dd" needs two digits
}

} // namespace
} // namespace Engine
