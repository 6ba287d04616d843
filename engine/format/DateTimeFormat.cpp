/*
 * Turns calendar fields into text and text back into fields, and converts both ways between fields
 * and Unix time. Formatting and parsing share one pattern language: a one-letter format is first
 * expanded to a full pattern, which is then walked run by run, either appending text or consuming
 * it through a cursor. Day arithmetic rests on a pair of inverse functions that map a date to a
 * day count from 1970-01-01 and back. Formatting does not check its fields, while parsing checks
 * ranges once at the end, so half-read values never reach the caller. Names and separators are
 * fixed tables, independent of the process locale.
 */
#include "engine/format/DateTimeFormat.h"

#include <cctype>
#include <chrono>
#include <ctime>

namespace Engine {

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kAm = "AM";
constexpr std::string_view kPm = "PM";
constexpr std::string_view kDateSeparator = "/";
constexpr std::string_view kTimeSeparator = ":";

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February are counted as months of the previous year, so a year starts in March
    // and the leap day falls at its end. For 1970-01-01 this gives y = 1969, era 4, year of era
    // 369, day of year 306 and day of era 135080; then 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 first to round
    // down; the year of era then stays in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years, and 719468 the number from 0000-03-01
    // to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: it splits the day count into 400-year eras, then finds the year,
// the March-based month and the day inside the era. The two functions must keep the same epoch
// shift and the same March start, or round trips break.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Dividing the day of era by 365 alone would drift by the leap days already passed; the
    // correction terms take those out first, so the result stays in 0..399 even on the last day of
    // an era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get one year
    // back here.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1..12, because it indexes the table. IsValid tests the month before it calls
// this, and its && chain stops there when the month is out of range.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

bool IsValid(const DateTimeParts& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
           t.second >= 0 && t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

// The width counts digits only, with the sign in front of the zeros, so -5 at width 3 gives
// "-005". A number longer than the width is written whole.
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// Counts how often the character at pos repeats from there on. pos must lie inside the pattern;
// the result is then at least 1, which keeps the pattern loops moving.
int RepeatCount(std::string_view pattern, size_t pos) {
    const char c = pattern[pos];
    size_t end = pos;
    while (end < pattern.size() && pattern[end] == c) ++end;
    return static_cast<int>(end - pos);
}

// Only a single character can be a standard format. An unknown one comes back unchanged and is
// then treated as a custom pattern. The returned view points either at static text or at the
// caller's format, so it lives no longer than that argument.
std::string_view ExpandStandard(std::string_view format) {
    if (format.size() != 1) return format;
    switch (format[0]) {
    case 'd': return DateTimeFormat::ShortDatePattern;
    case 'D': return DateTimeFormat::LongDatePattern;
    case 't': return DateTimeFormat::ShortTimePattern;
    case 'T': return DateTimeFormat::LongTimePattern;
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "dd-MM-yyyy HH:mm";
    case 'G': return DateTimeFormat::GeneralPattern;
    case 'M':
    case 'm': return "MMMM dd";
    case 'Y':
    case 'y': return "yyyy MMMM";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    // Times here hold milliseconds only, so of the seven fraction digits the last four are zeros.
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffff";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    default: return format;
    }
}

// Each case sets n to the number of pattern characters it used, and the loop advances by it. The
// month and the weekday index name tables, so the fields must hold a real date.
void FormatCustom(std::string& out, const DateTimeParts& t, std::string_view pattern) {
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        int n = 1;
        switch (c) {
        case 'd':
            n = RepeatCount(pattern, i);
            if (n <= 2) AppendPadded(out, t.day, n);
            else out += (n == 3 ? kDayAbbreviations : kDayNames)[t.DayOfWeek()];
            break;
        case 'M':
            n = RepeatCount(pattern, i);
            if (n <= 2) AppendPadded(out, t.month, n);
            else out += (n == 3 ? kMonthAbbreviations : kMonthNames)[t.month - 1];
            break;
        case 'y':
            n = RepeatCount(pattern, i);
            // One or two letters write the year within its century: 2005 gives "5" for "y" and
            // "05" for "yy". Longer runs write the full year, padded to the length of the run.
            if (n <= 2) AppendPadded(out, t.year % 100, n);
            else AppendPadded(out, t.year, n);
            break;
        case 'h':
            n = RepeatCount(pattern, i);
            // On the 12-hour clock hour 0 and hour 12 both read as 12, and 13 reads as 1.
            AppendPadded(out, t.hour % 12 == 0 ? 12 : t.hour % 12, n >= 2 ? 2 : 1);
            break;
        case 'H':
            n = RepeatCount(pattern, i);
            AppendPadded(out, t.hour, n >= 2 ? 2 : 1);
            break;
        case 'm':
            n = RepeatCount(pattern, i);
            AppendPadded(out, t.minute, n >= 2 ? 2 : 1);
            break;
        case 's':
            n = RepeatCount(pattern, i);
            AppendPadded(out, t.second, n >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F': {
            n = RepeatCount(pattern, i);
            const int digits = n > 7 ? 7 : n;
            std::string fraction;
            // The fraction is built at full length and then cut, not rounded: 5 ms becomes
            // "0050000", so "ff" gives "00" and "fff" gives "005".
            AppendPadded(fraction, static_cast<int64_t>(t.millisecond) * 10000, 7); // 100 ns units
            fraction.resize(static_cast<size_t>(digits));
            if (c == 'F') {
                while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
                // When "F" leaves no digits, the point already written before it is taken back, so
                // "ss.FFF" at 0 ms ends with the seconds.
                if (fraction.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += fraction;
            break;
        }
        case 't':
            n = RepeatCount(pattern, i);
            if (n == 1) out += (t.hour < 12 ? kAm : kPm)[0];
            else out += t.hour < 12 ? kAm : kPm;
            break;
        case 'g':
            n = RepeatCount(pattern, i);
            out += "A.D.";
            break;
        // The fields carry no time zone, so the zone mark writes nothing.
        case 'K':
            break;
        case ':':
            out += kTimeSeparator;
            break;
        case '/':
            out += kDateSeparator;
            break;
        case '\'':
        case '"': {
            size_t end = i + 1;
            // A backslash inside quotes lets the next character through literally, even the quote
            // itself. A quote that is never closed runs to the end of the pattern.
            while (end < pattern.size() && pattern[end] != c) {
                if (pattern[end] == '\\' && end + 1 < pattern.size()) ++end;
                out += pattern[end];
                ++end;
            }
            // The closing quote is counted only when there is one, so the index lands exactly on
            // the next pattern character or on the end.
            n = static_cast<int>(end - i) + (end < pattern.size() ? 1 : 0);
            break;
        }
        case '\\':
            // A backslash at the very end has nothing to escape and writes nothing.
            if (i + 1 < pattern.size()) {
                out += pattern[i + 1];
                n = 2;
            }
            break;
        case '%':
            break; // "%d" is the custom "d" on its own
        default:
            out += c;
            break;
        }
        i += static_cast<size_t>(n);
    }
}

// --- parsing --------------------------------------------------------------------------------------

struct Reader {
    // A cursor over text it does not own. pos never passes the end of the text, which keeps the
    // unsigned subtraction in Name from wrapping.
    std::string_view text;
    size_t pos = 0;

    // Takes digits greedily up to maxDigits and fails when fewer than minDigits were found. The
    // digits stay consumed even on failure, so the caller has to give up rather than try another
    // reading from the same cursor.
    bool Digits(int minDigits, int maxDigits, int& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        return count >= minDigits;
    }

    bool Literal(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    // Matches without regard to case and prefers the longest name that fits. Returns its index and
    // moves past it, or returns -1 and leaves the cursor where it was.
    int Name(const char* const* names, int count) {
        int best = -1;
        size_t bestLength = 0;
        for (int i = 0; i < count; ++i) {
            const std::string_view name = names[i];
            if (text.size() - pos < name.size() || name.size() <= bestLength) continue;
            bool same = true;
            for (size_t k = 0; k < name.size() && same; ++k)
                same = std::tolower(static_cast<unsigned char>(text[pos + k])) == std::tolower(static_cast<unsigned char>(name[k]));
            if (same) {
                best = i;
                bestLength = name.size();
            }
        }
        pos += bestLength;
        return best;
    }
};

} // namespace

int DateTimeParts::DayOfWeek() const {
    const int64_t days = DaysFromCivil(year, month, day);
    // The remainder can be negative before 1970, and adding 11 makes it positive while also
    // shifting to Sunday = 0. Day 0 gives 11 % 7 = 4, Thursday; day -1 gives 10 % 7 = 3,
    // Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
}

int DateTimeParts::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

std::string DateTimeFormat::Format(const DateTimeParts& time, std::string_view format) {
    std::string out;
    FormatCustom(out, time, format.empty() ? GeneralPattern : ExpandStandard(format));
    return out;
}

std::string DateTimeFormat::General(const DateTimeParts& time) { return Format(time, GeneralPattern); }

std::string DateTimeFormat::FormatUnix(int64_t unixSeconds, std::string_view format, bool local) {
    return Format(FromUnixSeconds(unixSeconds, local), format);
}

DateTimeParts DateTimeFormat::FromUnixSeconds(int64_t unixSeconds, bool local) {
    // The product must fit in 64 bits, which limits the seconds to a magnitude of about 9.2e15.
    return FromUnixMilliseconds(unixSeconds * 1000, local);
}

DateTimeParts DateTimeFormat::FromUnixMilliseconds(int64_t unixMilliseconds, bool local) {
    int64_t seconds = unixMilliseconds / 1000;
    int64_t millis = unixMilliseconds % 1000;
    // Division truncates toward zero, so instants before 1970 need a borrow: -1 ms starts as 0 s
    // and -1 ms and becomes -1 s and 999 ms.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    DateTimeParts parts;
    parts.millisecond = static_cast<int>(millis);
    if (local) {
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm tm{};
        // If the system cannot convert the time, control falls through to the UTC arithmetic
        // below.
        if (localtime_r(&t, &tm)) {
            parts.year = tm.tm_year + 1900;
            parts.month = tm.tm_mon + 1;
            parts.day = tm.tm_mday;
            parts.hour = tm.tm_hour;
            parts.minute = tm.tm_min;
            // A leap second can be reported as 60, which is outside the range of the field, so it
            // is held at 59.
            parts.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
            return parts;
        }
    }
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // The same borrow for days: second -1 becomes day -1 with 86399 seconds left, which is
    // 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    CivilFromDays(days, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(rest / 3600);
    parts.minute = static_cast<int>(rest % 3600 / 60);
    parts.second = static_cast<int>(rest % 60);
    return parts;
}

int64_t DateTimeFormat::ToUnixSecondsUtc(const DateTimeParts& time) {
    // The day count is 64-bit, so multiplying it by 86400 is done in 64 bits as well.
    return DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
}

int64_t DateTimeFormat::ToUnixSecondsLocal(const DateTimeParts& time) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    // -1 asks mktime to work out for itself whether daylight saving applies on that date. A time
    // that cannot be represented comes back as -1.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

DateTimeParts DateTimeFormat::Now(bool local) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), local);
}

std::optional<DateTimeParts> DateTimeFormat::ParseExact(std::string_view text, std::string_view pattern) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Standard letters are accepted here too, and expand to the same patterns that formatting
    // uses.
    pattern = ExpandStandard(pattern);

    // Fields the pattern does not mention keep their defaults, so "HH:mm" read from "15:36" gives
    // 15:36 on 0001-01-01.
    DateTimeParts parts;
    Reader reader{text};
    // The 12-hour value and the AM/PM mark are kept apart until the loop ends, because either may
    // come first in the pattern.
    int hour12 = -1;
    int meridiem = -1; // 0 AM, 1 PM
    int value = 0;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const int n = RepeatCount(pattern, i);
        bool ok = true;
        size_t step = static_cast<size_t>(n);
        switch (c) {
        case 'd':
            if (n <= 2) {
                ok = reader.Digits(n, 2, parts.day);
            } else {
                ok = reader.Name(n == 3 ? kDayAbbreviations : kDayNames, 7) >= 0; // checked below with the date
            }
            break;
        case 'M':
            if (n <= 2) {
                ok = reader.Digits(n, 2, parts.month);
            } else {
                const int month = reader.Name(n == 3 ? kMonthAbbreviations : kMonthNames, 12);
                ok = month >= 0;
                parts.month = month + 1;
            }
            break;
        case 'y':
            if (n <= 2) {
                ok = reader.Digits(n, 2, value);
                // Two-digit years pivot at 50: 49 means 2049 and 50 means 1950.
                parts.year = value < 50 ? 2000 + value : 1900 + value;
            } else {
                // "yyy" takes one to four digits; from "yyyy" on, exactly as many digits as
                // letters are required.
                ok = reader.Digits(n < 4 ? 1 : n, n < 4 ? 4 : n, parts.year);
            }
            break;
        case 'H': ok = reader.Digits(n >= 2 ? 2 : 1, 2, parts.hour); break;
        case 'h': ok = reader.Digits(n >= 2 ? 2 : 1, 2, hour12); break;
        case 'm': ok = reader.Digits(n >= 2 ? 2 : 1, 2, parts.minute); break;
        case 's': ok = reader.Digits(n >= 2 ? 2 : 1, 2, parts.second); break;
        case 'f':
        case 'F': {
            const size_t start = reader.pos;
            // "f" demands exactly n digits, while "F" takes up to n and accepts none at all.
            ok = reader.Digits(c == 'f' ? n : 0, n, value);
            const int digits = static_cast<int>(reader.pos - start);
            int millis = value;
            // Scales what was read to milliseconds by its digit count: "5" becomes 500, and
            // "1234567" is cut to 123.
            for (int k = digits; k < 3; ++k) millis *= 10;
            for (int k = digits; k > 3; --k) millis /= 10;
            parts.millisecond = millis;
            break;
        }
        case 't': {
            const char* const marks[] = {"AM", "PM"};
            if (n >= 2) {
                meridiem = reader.Name(marks, 2);
            } else {
                const char* const letters[] = {"A", "P"};
                meridiem = reader.Name(letters, 2);
            }
            ok = meridiem >= 0;
            break;
        }
        case ':': ok = reader.Literal(':'); step = 1; break;
        case '/': ok = reader.Literal('/'); step = 1; break;
        case '\'':
        case '"': {
            size_t end = i + 1;
            while (ok && end < pattern.size() && pattern[end] != c) {
                if (pattern[end] == '\\' && end + 1 < pattern.size()) ++end;
                ok = reader.Literal(pattern[end]);
                ++end;
            }
            step = end - i + (end < pattern.size() ? 1 : 0);
            break;
        }
        case '\\':
            step = 1;
            if (i + 1 < pattern.size()) {
                ok = reader.Literal(pattern[i + 1]);
                step = 2;
            }
            break;
        case '%': step = 1; break;
        case ' ':
            step = 1;
            ok = reader.Literal(' ');
            // One blank in the pattern needs at least one in the text and absorbs the rest of the
            // run.
            while (reader.Literal(' ')) {}
            break;
        default:
            step = 1;
            ok = reader.Literal(c);
            break;
        }
        if (!ok) return std::nullopt;
        i += step;
    }
    // Text left over after the pattern is a mismatch. Parse depends on this to tell a date alone
    // from a date with a time.
    if (reader.pos != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        // The hour modulo 12 plus the mark gives 12 AM = 0 and 12 PM = 12; without a mark the hour
        // counts as morning. A 12-hour value replaces one read with "H".
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        parts.hour = hour12 % 12 + (meridiem == 1 ? 12 : 0);
    } else if (meridiem >= 0) {
        // A mark may also follow a 24-hour field, but only up to 12: 3 PM becomes 15, 12 AM
        // becomes 0, and 13 PM is refused.
        if (parts.hour > 12) return std::nullopt;
        if (meridiem == 1 && parts.hour < 12) parts.hour += 12;
        if (meridiem == 0 && parts.hour == 12) parts.hour = 0;
    }
    if (!IsValid(parts)) return std::nullopt;
    return parts;
}

std::optional<DateTimeParts> DateTimeFormat::Parse(std::string_view text) {
    // Tried in order, and the first full match wins. Single letters accept one or two digits, so
    // "05-01-2024" and "5-1-2024" both fit the first group. A year-first text fails there, since
    // the day takes at most two digits and a dash must follow. A closing Z is matched but does not
    // shift the time.
    static constexpr std::string_view patterns[] = {
        "d-M-yyyy H:m:s", "d-M-yyyy H:m", "d-M-yyyy",
        "yyyy-M-d'T'H:m:s", "yyyy-M-d H:m:s", "yyyy-M-d'T'H:m:s'Z'", "yyyy-M-d'T'H:m:s.FFFFFFF",
        "yyyy-M-d'T'H:m:s.FFFFFFF'Z'", "yyyy-M-d",
    };
    for (std::string_view pattern : patterns)
        if (auto parts = ParseExact(text, pattern)) return parts;
    return std::nullopt;
}

} // namespace Engine
