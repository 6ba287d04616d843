/*
 * Computes calendar boundaries, countdown lengths, unix timestamps and display texts from
 * date-time values. Current time comes from one source order, server time first and device clock
 * second, and the timestamp of "now" is built on that. The boundary functions share one pattern:
 * cut the given time to its midnight, step whole days or hours from there, and subtract the
 * original time if a length in seconds is wanted. Apart from the clock readings, the random picks
 * and the log, results depend on the arguments alone.
 */
#include "framework/runtime/TimeHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "framework/runtime/WebRequestHelper.h"

namespace Zandu {

// The Utc kind matters as much as the date: the timestamp conversions add to this value, and their
// results are UTC because it is.
const DateTime TimeHelper::Epoch = DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// --- now ---------------------------------------------------------------------------------------------

std::optional<DateTime> TimeHelper::GetServerTimeUtc() { return WebRequestHelper::GetServerTimeUtc(); }

DateTime TimeHelper::GetNow(bool utcTime) {
    const DateTime utc = GetServerTimeUtc().value_or(DateTime::UtcNow());
    return utcTime ? utc : utc.ToLocalTime();
}

// The conversion reads the clock face and ignores the kind, so on a device two hours ahead of UTC
// the local form is 7200 greater than the UTC form.
std::int32_t TimeHelper::GetNowTimestamp(bool utcTime) { return DateTimeToUnixTimestampInt(GetNow(utcTime)); }

// --- midnights, hours, weekdays, months --------------------------------------------------------------

double TimeHelper::GetSecondsTillMidNightUtc() {
    return GetSecondsTillMidNight(GetServerTimeUtc().value_or(DateTime::UtcNow()));
}

double TimeHelper::GetSecondsTillMidNight(const DateTime& pFrom) {
    return (pFrom.Date().AddDays(1) - pFrom).TotalSeconds();
}

double TimeHelper::GetSecondsTillTargetHour(const DateTime& pFrom, int targetHour) {
    if (targetHour < 0 || targetHour > 23) throw std::invalid_argument("Hour must be between 0 and 23.");
    // Compared in real time, not on the wall clock: a local time inside a daylight-saving gap (02:30 on a
    // night the clocks jump from 02:00 to 03:00) is already past 03:00, so 03:00 is tomorrow's.
    const DateTime today = pFrom.Date().AddHours(targetHour);
    // A target that is now or already past gives 0 or less and moves to tomorrow. From 10:00, hour
    // 15 gives 18000; hour 9 gives -3600 first and then 82800 on a day without a clock change.
    const double seconds = (today - pFrom).TotalSeconds();
    return seconds > 0.0 ? seconds : (today.AddDays(1) - pFrom).TotalSeconds();
}

DateTime TimeHelper::GetStartTimeOfNextWeekDay(const DateTime& pDate, DayOfWeek pDay) {
    // Adding 7 before the remainder keeps the dividend positive. From Wednesday (3) to Monday (1)
    // it is (1 + 7 - 3) % 7 = 5 days; the same weekday gives 0, which becomes a full week.
    int daysAhead = (static_cast<int>(pDay) + 7 - static_cast<int>(pDate.DayOfWeek())) % 7;
    if (daysAhead == 0) daysAhead = 7;
    return pDate.Date().AddDays(daysAhead);
}

DateTime TimeHelper::GetEndTimeOfNextWeekDay(const DateTime& pDate, DayOfWeek pDay) {
    // This end is exclusive, the first instant after the day, whereas GetEndTimeOfMonth returns
    // the last millisecond inside the month. Comparisons need < here and <= there.
    return GetStartTimeOfNextWeekDay(pDate, pDay).AddDays(1);
}

DateTime TimeHelper::GetStartTimeOfMonth(const DateTime& pDate) {
    return DateTime(pDate.Year(), pDate.Month(), 1, 0, 0, 0, 0, pDate.Kind());
}

DateTime TimeHelper::GetEndTimeOfMonth(const DateTime& pDate) {
    return DateTime(pDate.Year(), pDate.Month(), DateTime::DaysInMonth(pDate.Year(), pDate.Month()), 23, 59, 59,
                    999, pDate.Kind());
}

double TimeHelper::GetSecondsTillDayOfWeek(DayOfWeek pDayOfWeek, const DateTime& pNow) {
    int d = static_cast<int>(pDayOfWeek) - static_cast<int>(pNow.DayOfWeek());
    // The difference lies between -6 and 6; lifting 0 and below by 7 gives 1 to 7, so the result
    // is always a midnight still to come.
    if (d <= 0) d += 7;
    return (pNow.Date().AddDays(d) - pNow).TotalSeconds();
}

double TimeHelper::GetSecondsTillEndDayOfWeek(DayOfWeek pDayOfWeek, const DateTime& pNow) {
    const int d = static_cast<int>(pDayOfWeek) - static_cast<int>(pNow.DayOfWeek());
    // One day more than the distance to the weekday, because the midnight that ends it is wanted.
    // On Friday (5) with Monday (1), d = -4 gives 4 days, which is Tuesday 00:00; with d = 0 it is
    // tonight's midnight.
    const int days = d >= 0 ? d + 1 : d + 8;
    return (pNow.Date().AddDays(days) - pNow).TotalSeconds();
}

// --- steps and sums ----------------------------------------------------------------------------------

int TimeHelper::CalcStepsPassed(int pTotalSeconds, int pIntervalSeconds, int& pModSeconds) {
    // Set before the early return, so a total of 0 or less reports a whole interval as remainder.
    // For 250 s in steps of 60 the remainder is 10 and the result 4. The interval must not be 0
    // when the total is positive, since it is the divisor.
    pModSeconds = pIntervalSeconds;
    if (pTotalSeconds <= 0) return 0;
    pModSeconds = pTotalSeconds % pIntervalSeconds;
    return static_cast<int>(std::floor(static_cast<float>(pTotalSeconds) / static_cast<float>(pIntervalSeconds)));
}

int TimeHelper::CalcSecondsPassed(const DateTime& fromDate, const DateTime& toDate,
                                  std::span<const DayOfWeek> includeDays, std::span<const int> includeHours) {
    // Walks from hour to hour, adding the pieces whose weekday and hour are both listed. From
    // 10:40 to 12:15 with hours 10 and 12 on a listed day, it adds 1200, skips 11:00 to 12:00 and
    // adds 900, giving 2100. An empty list of days or hours matches nothing and gives 0, as does a
    // range that ends before it starts.
    double sum = 0.0;
    DateTime cursor = fromDate;
    while (cursor < toDate) {
        const DateTime next = cursor.AddHours(1).AddMinutes(-cursor.Minute()).AddSeconds(-cursor.Second());
        const bool dayIncluded =
            std::find(includeDays.begin(), includeDays.end(), cursor.DayOfWeek()) != includeDays.end();
        const bool hourIncluded =
            std::find(includeHours.begin(), includeHours.end(), cursor.Hour()) != includeHours.end();
        if (dayIncluded && hourIncluded) {
            // The last piece is cut at toDate; without this the whole final hour would count.
            const DateTime end = std::min(next, toDate);
            sum += (end - cursor).TotalSeconds();
            cursor = end;
        } else {
            cursor = next;
        }
    }
    return static_cast<int>(sum);
}

int TimeHelper::GetCurrentWeekNumber(const DateTime& date) {
    const auto weekOf = [](int dayOfYear0, int year) -> int {
        const int w = static_cast<int>(DateTime(year, 1, 1).DayOfWeek());
        // Offset in days from 1 January to the Monday that starts week 1, between -3 and 3. A
        // Thursday (4) gives 4, lowered to -3, so week 1 began in December; a Friday (5) gives 3,
        // so it starts on 4 January.
        int o = (1 - w + 14) % 7;
        if (o != 0 && o >= 4) o -= 7;
        const int n = dayOfYear0 - o;
        return n >= 0 ? n / 7 + 1 : -1;
    };
    const int week = weekOf(date.DayOfYear() - 1, date.Year());
    if (week > 0) return week;
    // Days before week 1 belong to the last week of the previous year. 1 January 2023, a Sunday,
    // has offset 1 and n = -1, so 31 December 2022 is asked instead: (364 - 2) / 7 + 1 = 52.
    const DateTime lastOfPrevious(date.Year() - 1, 12, 31);
    return weekOf(lastOfPrevious.DayOfYear() - 1, lastOfPrevious.Year());
}

// --- random picks ------------------------------------------------------------------------------------

std::vector<DayOfWeek> TimeHelper::GetRandomDayOfWeeks() {
    const int count = Engine::Random::Range(1, 8);
    std::vector<DayOfWeek> days = {DayOfWeek::Monday,   DayOfWeek::Tuesday,  DayOfWeek::Wednesday,
                                   DayOfWeek::Thursday, DayOfWeek::Friday,   DayOfWeek::Saturday,
                                   DayOfWeek::Sunday};
    // A Fisher-Yates shuffle: each position swaps with one at or below it, itself included.
    // Keeping the first `count` entries afterwards gives distinct days without checking for
    // repeats.
    for (int i = 6; i >= 1; --i) std::swap(days[i], days[Engine::Random::Range(0, i + 1)]);
    days.resize(static_cast<std::size_t>(count));
    return days;
}

std::vector<int> TimeHelper::GetRandomHours(int pCount) {
    std::vector<int> hours(24);
    for (int i = 0; i < 24; ++i) hours[i] = i;
    for (int i = 23; i >= 1; --i) std::swap(hours[i], hours[Engine::Random::Range(0, i + 1)]);
    // Out-of-range counts are clamped rather than rejected: -3 gives an empty list and 30 gives
    // all 24 hours.
    hours.resize(static_cast<std::size_t>(std::clamp(pCount, 0, 24)));
    return hours;
}

// --- conversions -------------------------------------------------------------------------------------

DateTime TimeHelper::UnixTimestampToDateTime(float unixTimestamp) {
    return Epoch.AddSeconds(static_cast<double>(unixTimestamp));
}

DateTime TimeHelper::UnixTimestampToDateTime(double unixTimestamp) { return Epoch.AddSeconds(unixTimestamp); }

DateTime TimeHelper::UnixTimestampToDateTime(std::int32_t unixTimestamp) {
    // Widened to 64 bits before multiplying, as a present-day timestamp times 1000 does not fit in
    // 32 bits.
    return Epoch.AddMilliseconds(static_cast<std::int64_t>(unixTimestamp) * 1000);
}

std::int64_t TimeHelper::DateTimeToUnixTimestamp(const DateTime& value) {
    // Two date-times with the same clock reading give the same number whatever their kind, so pass
    // UTC for a true unix timestamp. Half a second before the epoch gives 0, not -1.
    return (value.WallMilliseconds() - Epoch.WallMilliseconds()) / 1000;  // truncates toward zero
}

std::int32_t TimeHelper::DateTimeToUnixTimestampInt(const DateTime& value) {
    return static_cast<std::int32_t>(DateTimeToUnixTimestamp(value));
}

// --- text --------------------------------------------------------------------------------------------

bool TimeHelper::TryParse(const std::string& pTimeString, DateTime& pOutput, const DateTime& pFallback) {
    if (pTimeString.empty()) {
        pOutput = pFallback;
        return false;
    }
    if (auto parsed = DateTime::Parse(pTimeString)) {
        pOutput = *parsed;
        return true;
    }
    // The invariant culture's forms: month first, with slashes.
    for (const char* pattern : {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm", "MM/dd/yyyy"}) {
        // Reached only when DateTime::Parse has not accepted the text, so its reading takes
        // precedence over month-first order. Here 03/04/2024 means 4 March.
        if (auto parts = Engine::DateTimeFormat::ParseExact(pTimeString, pattern)) {
            pOutput = DateTime(parts->year, parts->month, parts->day, parts->hour, parts->minute, parts->second,
                               parts->millisecond);
            return true;
        }
    }
    Engine::Log::Error("String was not recognized as a valid DateTime " + pTimeString);
    pOutput = pFallback;
    return false;
}

std::string TimeHelper::FormatDHMs(double seconds, int pMaxSplits) {
    // Written as a negated comparison so that NaN is also caught and gives an empty text.
    if (!(seconds > 0.0)) return {};
    const std::int64_t totalMs = TimeSpan::FromSeconds(seconds).milliseconds;
    const std::int64_t totalSeconds = totalMs / 1000;
    const std::int64_t days = totalSeconds / 86400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t secs = totalSeconds % 60;

    std::string text;
    int count = 0;
    const auto write = [&](std::int64_t value, char unit) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value);
        text += unit;
        ++count;
    };
    if (days > 0) write(days, 'd');
    // A zero part is written only between larger and smaller non-zero parts: 86405 s gives "1d 0h
    // 0m 5s", but 86400 s gives just "1d". Parts beyond the limit are cut, not rounded, so 93784 s
    // with a limit of 2 is "1d 2h".
    if (count < pMaxSplits && (hours > 0 || minutes > 0 || secs > 0) && (hours > 0 || count > 0)) write(hours, 'h');
    if (count < pMaxSplits && (minutes > 0 || secs > 0) && (minutes > 0 || count > 0)) write(minutes, 'm');
    if (count < pMaxSplits && secs > 0) write(secs, 's');
    return text;
}

namespace {

std::string TwoDigits(std::int64_t value) {
    // The sign is written apart because a width of 2 would count it: -5 becomes "-05" instead of
    // "-5".
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

}  // namespace

std::string TimeHelper::FormatHhMmSs(double seconds, int pMaxSplits) {
    const std::int64_t s = static_cast<std::int64_t>(seconds);
    const std::int64_t hours = s / 3600;
    const std::int64_t minutes = s % 3600 / 60;
    const std::int64_t secs = s % 60;
    if (pMaxSplits >= 4) {
        const std::int64_t days = s / 86400;
        // `hours` counts the whole span, so the days are taken out again here. 90061 s has 25
        // hours, shown as "01d01:01:01"; the three-field form below keeps them as "25:01:01".
        return TwoDigits(days) + "d" + TwoDigits(hours - 24 * days) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    }
    if (pMaxSplits == 3) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    if (pMaxSplits == 2) {
        // The two fields change meaning at one hour: 3599 s is "59:59" in minutes and seconds,
        // 3600 s is "01:00" in hours and minutes. A 60 s span also reads "01:00".
        return s >= 3600 ? TwoDigits(hours) + ":" + TwoDigits(minutes) : TwoDigits(minutes) + ":" + TwoDigits(secs);
    }
    return Engine::NumberFormat::ToString(seconds);
}

void TimeHelper::LogCulture() {
    // The clock is read once, so every pattern in the log entry shows the same instant and the
    // forms can be compared.
    const DateTime now = DateTime::Now();
    std::string line = "[en-US]";
    line += "\n Now: \t " + now.ToString();
    const std::pair<const char*, const char*> patterns[] = {
        {"\n ShortDatePattern: \t ", "dd-MM-yyyy"},
        {"\n LongTimePattern: \t ", "HH:mm:ss"},
        {"\n ShortTimePattern: \t ", "HH:mm"},
        {"\n SortableDateTimePattern: \t ", "yyyy'-'MM'-'dd'T'HH':'mm':'ss"},
        {"\n UniversalSortableDateTimePattern: \t ", "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"},
    };
    for (const auto& [label, pattern] : patterns) {
        line += label;
        line += pattern;
        line += " \t ";
        line += now.ToString(pattern);
    }
    Engine::Log::Info(line);
}

}  // namespace Zandu
