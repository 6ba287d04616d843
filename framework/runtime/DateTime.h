#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zandu {

/// Weekdays, numbered as the platform numbers them.
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

/// Whether a date-time is a UTC time, a local wall-clock time, or neither.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A span of time with millisecond resolution.
struct TimeSpan {
    /// Length in milliseconds (negative for a span that goes backwards).
    std::int64_t milliseconds = 0;

    /// A span of `seconds`, taken to the nearest millisecond.
    static TimeSpan FromSeconds(double seconds);
    /// A span of whole days.
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }
    /// A span of whole hours.
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    /// Length in seconds.
    double TotalSeconds() const { return static_cast<double>(milliseconds) / 1000.0; }
    /// Length in minutes.
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    /// Length in hours.
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    /// Length in days.
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

/// A calendar date and time of day (proleptic Gregorian, years 1 to 9999) with millisecond resolution and a
/// kind. The value is the wall-clock reading of its kind: a local date-time holds local clock numbers.
///
/// Calendar steps (`AddDays`, `AddHours`, `Date`) move the wall clock. The difference of two local times is
/// the real time between them (daylight-saving changes included); any other difference is the difference
/// of the clock readings, kinds ignored.
class DateTime {
public:
    /// 0001-01-01 00:00:00.000, unspecified.
    DateTime() = default;
    /// The given calendar time; an impossible date or time is clamped into range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// The device clock now, as UTC.
    static DateTime UtcNow();
    /// The device clock now, as local time.
    static DateTime Now();
    /// The UTC time `unixMilliseconds` after 1970-01-01 00:00 UTC.
    static DateTime FromUnixMilliseconds(std::int64_t unixMilliseconds, DateTimeKind kind = DateTimeKind::Utc);
    /// Replaces the device clock (UTC milliseconds since 1970) for tests; null restores the system clock.
    static void SetDeviceClockForTests(std::int64_t (*utcMillisecondsNow)());

    // --- fields ---
    /// Year, 1 to 9999.
    int Year() const;
    /// Month, 1 to 12.
    int Month() const;
    /// Day of the month, 1 to 31.
    int Day() const;
    /// Hour, 0 to 23.
    int Hour() const;
    /// Minute, 0 to 59.
    int Minute() const;
    /// Second, 0 to 59.
    int Second() const;
    /// Millisecond, 0 to 999.
    int Millisecond() const;
    /// Weekday.
    Zandu::DayOfWeek DayOfWeek() const;
    /// Day of the year, 1 to 366.
    int DayOfYear() const;
    /// Kind.
    DateTimeKind Kind() const { return m_kind; }
    /// The same day at 00:00:00.000, same kind.
    DateTime Date() const;
    /// Number of days of `month` in `year`.
    static int DaysInMonth(int year, int month);

    // --- arithmetic ---
    /// The wall clock moved by `seconds`, taken to the nearest millisecond.
    DateTime AddSeconds(double seconds) const;
    /// The wall clock moved by `milliseconds`.
    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    /// The wall clock moved by `minutes`.
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    /// The wall clock moved by `hours`.
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    /// The wall clock moved by `days`.
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    /// The same day and time `months` calendar months on, the day clamped to the month's length.
    DateTime AddMonths(int months) const;
    /// The wall clock moved by `span`.
    DateTime operator+(TimeSpan span) const { return AddMilliseconds(span.milliseconds); }
    /// The wall clock moved back by `span`.
    DateTime operator-(TimeSpan span) const { return AddMilliseconds(-span.milliseconds); }
    /// Time from `b` to `a` (see the class comment for local times).
    friend TimeSpan operator-(const DateTime& a, const DateTime& b);

    // --- conversion ---
    /// The same instant as local time; an unspecified value is taken as UTC.
    DateTime ToLocalTime() const;
    /// The same instant as UTC; an unspecified value is taken as local.
    DateTime ToUniversalTime() const;
    /// The same clock reading with another kind.
    DateTime WithKind(DateTimeKind kind) const;
    /// Milliseconds from 1970-01-01 00:00 to this clock reading, kind ignored.
    std::int64_t WallMilliseconds() const { return m_ms; }

    // --- text ---
    /// The general form of the game's culture, "dd-MM-yyyy HH:mm:ss".
    std::string ToString() const;
    /// Written with a date-time `format` of the formatting module.
    std::string ToString(std::string_view format) const;
    /// Reads a date-time in the culture's usual forms (the general form and its short variants, the
    /// sortable forms); absent when it is none of them. The result is unspecified.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Clock readings compare, kinds ignored.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ms == b.m_ms; }
    /// Clock readings compare, kinds ignored.
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_ms <=> b.m_ms; }

private:
    DateTime(std::int64_t wallMilliseconds, DateTimeKind kind) : m_ms(wallMilliseconds), m_kind(kind) {}

    std::int64_t m_ms = kMinMilliseconds;
    DateTimeKind m_kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t kMinMilliseconds = -62135596800000LL;  // 0001-01-01
    static constexpr std::int64_t kMaxMilliseconds = 253402300799999LL;  // 9999-12-31 23:59:59.999
};

}  // namespace Zandu
