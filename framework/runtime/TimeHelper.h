#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/runtime/DateTime.h"

namespace Zandu {

/// The framework's clock and calendar toolbox: "now" (server time when a time service has answered, else the
/// device clock), unix timestamps, midnights, weekdays, months, week numbers and countdown texts.
/// Calendar operations work on the date-time they are given, in its own kind. Main thread only.
class TimeHelper {
public:
    /// 1970-01-01 00:00:00 UTC.
    static const DateTime Epoch;

    // --- now ---
    /// The current time: server time when known, else the device clock; as UTC or as local time.
    static DateTime GetNow(bool utcTime);
    /// Unix seconds of `GetNow(utcTime)`; the local form counts the local clock reading as if it were UTC.
    static std::int32_t GetNowTimestamp(bool utcTime);
    /// The server time now, when a time service has answered.
    static std::optional<DateTime> GetServerTimeUtc();

    // --- midnights, hours, weekdays, months ---
    /// Seconds from now (UTC) to the next UTC midnight.
    static double GetSecondsTillMidNightUtc();
    /// Seconds from `pFrom` to the following midnight (86400 at exactly 00:00).
    static double GetSecondsTillMidNight(const DateTime& pFrom);
    /// Seconds from `pFrom` to the next full hour `targetHour` (86400 when it is that hour exactly).
    /// Throws std::invalid_argument("Hour must be between 0 and 23.") for other hours.
    static double GetSecondsTillTargetHour(const DateTime& pFrom, int targetHour);
    /// 00:00 of the next `pDay` after `pDate`'s day (7 days on when `pDate` is that weekday).
    static DateTime GetStartTimeOfNextWeekDay(const DateTime& pDate, DayOfWeek pDay);
    /// 00:00 of the day after `GetStartTimeOfNextWeekDay`.
    static DateTime GetEndTimeOfNextWeekDay(const DateTime& pDate, DayOfWeek pDay);
    /// The 1st of `pDate`'s month at 00:00.
    static DateTime GetStartTimeOfMonth(const DateTime& pDate);
    /// The last day of `pDate`'s month at 23:59:59.999.
    static DateTime GetEndTimeOfMonth(const DateTime& pDate);
    /// Seconds from `pNow` to the midnight that starts the next `pDayOfWeek` (never today's).
    static double GetSecondsTillDayOfWeek(DayOfWeek pDayOfWeek, const DateTime& pNow);
    /// Seconds from `pNow` to the midnight that ends `pDayOfWeek` (tonight's when today is that weekday).
    static double GetSecondsTillEndDayOfWeek(DayOfWeek pDayOfWeek, const DateTime& pNow);

    // --- steps and sums ---
    /// Whole `pIntervalSeconds` in `pTotalSeconds`; the remainder goes to `pModSeconds` (the interval itself
    /// when the total is 0 or less).
    static int CalcStepsPassed(int pTotalSeconds, int pIntervalSeconds, int& pModSeconds);
    /// Seconds between `fromDate` and `toDate` that fall on an included weekday and an included hour.
    static int CalcSecondsPassed(const DateTime& fromDate, const DateTime& toDate,
                                 std::span<const DayOfWeek> includeDays, std::span<const int> includeHours);
    /// Week of the year: weeks run Monday to Sunday, week 1 is the first with four days in the year; late
    /// December days keep counting in their own year (31 December 2024 is week 53).
    static int GetCurrentWeekNumber(const DateTime& date);

    // --- random picks (the engine's shared generator) ---
    /// One to seven distinct weekdays in random order.
    static std::vector<DayOfWeek> GetRandomDayOfWeeks();
    /// `pCount` (0 to 24) distinct hours of the day in random order.
    static std::vector<int> GetRandomHours(int pCount);

    // --- conversions ---
    /// UTC date-time `unixTimestamp` seconds after `Epoch` (single precision: steps of 128 s today).
    static DateTime UnixTimestampToDateTime(float unixTimestamp);
    /// UTC date-time `unixTimestamp` seconds after `Epoch`, to the millisecond.
    static DateTime UnixTimestampToDateTime(double unixTimestamp);
    /// UTC date-time `unixTimestamp` seconds after `Epoch`.
    static DateTime UnixTimestampToDateTime(std::int32_t unixTimestamp);
    /// Whole seconds from `Epoch` to `value`'s clock reading, truncated toward zero; the kind is ignored.
    static std::int64_t DateTimeToUnixTimestamp(const DateTime& value);
    /// The same as a 32-bit count (good until January 2038).
    static std::int32_t DateTimeToUnixTimestampInt(const DateTime& value);

    // --- text ---
    /// Reads `pTimeString` in the game's culture, then in the invariant culture. False (with `pOutput` =
    /// `pFallback`) for an empty text or, with a logged error, for an unreadable one.
    static bool TryParse(const std::string& pTimeString, DateTime& pOutput, const DateTime& pFallback);
    /// "1d 2h 3m 4s", at most `pMaxSplits` parts after the days; empty for 0 or less.
    static std::string FormatDHMs(double seconds, int pMaxSplits);
    /// Two-digit fields joined by colons: "01d01:01:01" (4+), "25:01:01" (3), "25:01" or "01:05" (2), the
    /// plain number (1 or less).
    static std::string FormatHhMmSs(double seconds, int pMaxSplits);
    /// Writes the culture's name, the local time and its date patterns to the engine log.
    static void LogCulture();
};

/// The unix-timestamp conversions as operations on a date-time.
namespace TimeExtension {
/// Whole seconds from `Epoch` to `value`'s clock reading.
inline std::int64_t ToUnixTimestamp(const DateTime& value) { return TimeHelper::DateTimeToUnixTimestamp(value); }
/// The same as a 32-bit count.
inline std::int32_t ToUnixTimestampInt(const DateTime& value) {
    return TimeHelper::DateTimeToUnixTimestampInt(value);
}
}  // namespace TimeExtension

}  // namespace Zandu
