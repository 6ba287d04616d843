#include "framework/runtime/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/format/DateTimeFormat.h"

namespace Zandu {

namespace {

constexpr std::int64_t kMsPerDay = 86400000LL;

std::int64_t (*g_deviceClock)() = nullptr;

// Days from 1970-01-01 to the given proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Civil{static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Milliseconds rounded the way the platform adds fractional seconds: to the nearest, halves away from zero.
std::int64_t RoundMilliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    return static_cast<std::int64_t>(ms + (ms >= 0.0 ? 0.5 : -0.5));
}

std::int64_t UtcToLocalWall(std::int64_t utcMs) {
    const std::int64_t seconds = FloorDiv(utcMs, 1000);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    const std::int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return days * kMsPerDay + (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1000LL +
           FloorMod(utcMs, 1000);
}

std::int64_t LocalWallToUtc(std::int64_t wallMs) {
    const std::int64_t days = FloorDiv(wallMs, kMsPerDay);
    const std::int64_t msOfDay = wallMs - days * kMsPerDay;
    const Civil civil = CivilFromDays(days);
    std::tm local{};
    local.tm_year = civil.year - 1900;
    local.tm_mon = civil.month - 1;
    local.tm_mday = civil.day;
    local.tm_hour = static_cast<int>(msOfDay / 3600000);
    local.tm_min = static_cast<int>(msOfDay / 60000 % 60);
    local.tm_sec = static_cast<int>(msOfDay / 1000 % 60);
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return static_cast<std::int64_t>(t) * 1000LL + msOfDay % 1000;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan{RoundMilliseconds(seconds)}; }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_kind(kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    const std::int64_t ms = DaysFromCivil(year, month, day) * kMsPerDay +
                            (std::clamp(hour, 0, 23) * 3600LL + std::clamp(minute, 0, 59) * 60LL +
                             std::clamp(second, 0, 59)) * 1000LL +
                            std::clamp(millisecond, 0, 999);
    m_ms = ms;
}

DateTime DateTime::UtcNow() {
    std::int64_t ms;
    if (g_deviceClock != nullptr) {
        ms = g_deviceClock();
    } else {
        using namespace std::chrono;
        ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    return DateTime(ms, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t unixMilliseconds, DateTimeKind kind) {
    return DateTime(std::clamp(unixMilliseconds, kMinMilliseconds, kMaxMilliseconds), kind);
}

void DateTime::SetDeviceClockForTests(std::int64_t (*utcMillisecondsNow)()) { g_deviceClock = utcMillisecondsNow; }

int DateTime::Year() const { return CivilFromDays(FloorDiv(m_ms, kMsPerDay)).year; }
int DateTime::Month() const { return CivilFromDays(FloorDiv(m_ms, kMsPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(m_ms, kMsPerDay)).day; }
int DateTime::Hour() const { return static_cast<int>(FloorMod(m_ms, kMsPerDay) / 3600000); }
int DateTime::Minute() const { return static_cast<int>(FloorMod(m_ms, kMsPerDay) / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>(FloorMod(m_ms, kMsPerDay) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(FloorMod(m_ms, 1000)); }

Zandu::DayOfWeek DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return static_cast<Zandu::DayOfWeek>(FloorMod(FloorDiv(m_ms, kMsPerDay) + 4, 7));
}

int DateTime::DayOfYear() const {
    const std::int64_t days = FloorDiv(m_ms, kMsPerDay);
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(m_ms, kMsPerDay) * kMsPerDay, m_kind); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = std::clamp(month, 1, 12);
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(RoundMilliseconds(seconds)); }

DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const {
    return DateTime(std::clamp(m_ms + milliseconds, kMinMilliseconds, kMaxMilliseconds), m_kind);
}

DateTime DateTime::AddMonths(int months) const {
    const std::int64_t days = FloorDiv(m_ms, kMsPerDay);
    const Civil civil = CivilFromDays(days);
    const int total = civil.year * 12 + (civil.month - 1) + months;
    const int year = std::clamp(total / 12, 1, 9999);
    const int month = total % 12 + 1;
    const int day = std::min(civil.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * kMsPerDay + (m_ms - days * kMsPerDay), m_kind);
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
    if (a.m_kind == DateTimeKind::Local && b.m_kind == DateTimeKind::Local) {
        return TimeSpan{LocalWallToUtc(a.m_ms) - LocalWallToUtc(b.m_ms)};
    }
    return TimeSpan{a.m_ms - b.m_ms};
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) return *this;
    return DateTime(std::clamp(UtcToLocalWall(m_ms), kMinMilliseconds, kMaxMilliseconds), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    return DateTime(std::clamp(LocalWallToUtc(m_ms), kMinMilliseconds, kMaxMilliseconds), DateTimeKind::Utc);
}

DateTime DateTime::WithKind(DateTimeKind kind) const { return DateTime(m_ms, kind); }

namespace {

Engine::DateTimeParts PartsOf(const DateTime& t) {
    Engine::DateTimeParts parts;
    parts.year = t.Year();
    parts.month = t.Month();
    parts.day = t.Day();
    parts.hour = t.Hour();
    parts.minute = t.Minute();
    parts.second = t.Second();
    parts.millisecond = t.Millisecond();
    return parts;
}

}  // namespace

std::string DateTime::ToString() const { return Engine::DateTimeFormat::General(PartsOf(*this)); }

std::string DateTime::ToString(std::string_view format) const {
    return Engine::DateTimeFormat::Format(PartsOf(*this), format);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::optional<Engine::DateTimeParts> parts = Engine::DateTimeFormat::Parse(text);
    if (!parts) return std::nullopt;
    return DateTime(parts->year, parts->month, parts->day, parts->hour, parts->minute, parts->second,
                    parts->millisecond);
}

}  // namespace Zandu
