#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A calendar date and time of day (proleptic Gregorian), without a time zone of its own.
struct DateTimeParts {
    int year = 1;        ///< 1..9999
    int month = 1;       ///< 1..12
    int day = 1;         ///< 1..31
    int hour = 0;        ///< 0..23
    int minute = 0;      ///< 0..59
    int second = 0;      ///< 0..59
    int millisecond = 0; ///< 0..999

    /// Day of the week: 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
    /// Day of the year, 1..366.
    int DayOfYear() const;
    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

/// Date and time formatting of the game's culture: en-US with the invariant date names and the patterns
/// the configuration installs (short date "dd-MM-yyyy", long time "HH:mm:ss", short time "HH:mm").
///
/// Formats are .NET-style: a one-letter standard format ("d", "D", "t", "T", "g", "G", "f", "F", "s",
/// "u", "o", "M", "Y") or a custom pattern of d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyy, yyyy, h, hh,
/// H, HH, m, mm, s, ss, f.., F.., t, tt, K, the separators ":" and "/", 'quoted' or "quoted" literals,
/// backslash escapes and "%" before a single-letter custom pattern.
class DateTimeFormat {
public:
    /// Short date pattern, "dd-MM-yyyy".
    static constexpr std::string_view ShortDatePattern = "dd-MM-yyyy";
    /// Long date pattern (invariant), "dddd, dd MMMM yyyy".
    static constexpr std::string_view LongDatePattern = "dddd, dd MMMM yyyy";
    /// Short time pattern, "HH:mm".
    static constexpr std::string_view ShortTimePattern = "HH:mm";
    /// Long time pattern, "HH:mm:ss".
    static constexpr std::string_view LongTimePattern = "HH:mm:ss";
    /// The general form ("G"): short date, a space, long time: "dd-MM-yyyy HH:mm:ss".
    static constexpr std::string_view GeneralPattern = "dd-MM-yyyy HH:mm:ss";

    // --- formatting ----------------------------------------------------------------------------------
    /// `time` written with a standard or custom `format`; an empty format means "G".
    static std::string Format(const DateTimeParts& time, std::string_view format);
    /// The general form, e.g. "25-12-2026 15:36:26".
    static std::string General(const DateTimeParts& time);
    /// The instant `unixSeconds` (UTC seconds since 1970) as local time (or UTC), written with `format`.
    static std::string FormatUnix(int64_t unixSeconds, std::string_view format, bool local = true);

    // --- conversion ----------------------------------------------------------------------------------
    /// The calendar time of `unixSeconds` (UTC seconds since 1970): in the local time zone, or in UTC.
    static DateTimeParts FromUnixSeconds(int64_t unixSeconds, bool local);
    /// The calendar time of `unixMilliseconds` (UTC milliseconds since 1970), local or UTC.
    static DateTimeParts FromUnixMilliseconds(int64_t unixMilliseconds, bool local);
    /// UTC seconds since 1970 of `time` read as a UTC time (milliseconds dropped).
    static int64_t ToUnixSecondsUtc(const DateTimeParts& time);
    /// UTC seconds since 1970 of `time` read as a local time.
    static int64_t ToUnixSecondsLocal(const DateTimeParts& time);
    /// The current time, local or UTC.
    static DateTimeParts Now(bool local = true);

    // --- parsing -------------------------------------------------------------------------------------
    /// Reads `text` written with the custom `pattern` (numbers, names, literals; surrounding blanks
    /// allowed); absent when it does not match or names an impossible date.
    static std::optional<DateTimeParts> ParseExact(std::string_view text, std::string_view pattern);
    /// Reads a date-time in the culture's usual forms: the general form, the general form without
    /// seconds, the short date alone, or the sortable "yyyy-MM-ddTHH:mm:ss" / "yyyy-MM-dd HH:mm:ss".
    static std::optional<DateTimeParts> Parse(std::string_view text);
};

} // namespace Engine
