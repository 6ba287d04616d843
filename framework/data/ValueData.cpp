/*
 * Turns scalar fields into text and back, and holds the parts of the text and date fields that
 * need more than the header template. ValueData calls ValueText::Write when staging and
 * ValueText::Read when loading; a false answer there leads to LogParseError and the default value.
 * StringData has no parse step, so it repeats the load, change mark and stage cycle on the raw
 * text. Dates are plain int32 seconds that become a DateTime just for reading and calendar sums.
 */
#include "framework/data/ValueData.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

namespace {
std::string Trim(const std::string& text) {
    std::size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}
template <class T>
bool ReadNumber(const std::string& raw, T& value) {
    // from_chars skips no leading blanks and the end check refuses trailing ones, so both are cut
    // first.
    const std::string text = Trim(raw);
    const char* begin = text.data();
    // The runtime's parse takes one leading sign, "+" too (from_chars alone refuses it); "+-1" stays refused.
    if (!text.empty() && text[0] == '+') {
        ++begin;
        if (begin != text.data() + text.size() && *begin == '-') return false;
    }
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // The number must fill the whole text: "12x", "" and a value beyond T's range are refused. For
    // "12x" value already holds 12, so callers must ignore it on false.
    return ec == std::errc() && end == text.data() + text.size() && begin != end;
}
void LogParse(const std::string& key, const std::string& text, const char* suffix) {
    // The stored text may hold anything, so it is escaped before it goes into the log line.
    Debug::LogError("can not parse key " + key + " with value " + Engine::Log::Escape(text) + suffix);
}
} // namespace

std::string ValueText::Write(float value) { return Engine::NumberFormat::ToString(value); }

bool ValueText::Read(const std::string& text, bool& value) {
    std::string t;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : Trim(text)) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") value = true;
    else if (t == "false") value = false;
    else return false;
    return true;
}

bool ValueText::Read(const std::string& text, std::int32_t& value) { return ReadNumber(text, value); }
bool ValueText::Read(const std::string& text, std::int64_t& value) { return ReadNumber(text, value); }
bool ValueText::Read(const std::string& text, float& value) { return Engine::NumberFormat::TryParse(text, value); }

void BoolData::LogParseError(const std::string& text) const { LogParse(m_Key, text, " to bool"); }
void IntegerData::LogParseError(const std::string& text) const { LogParse(m_Key, text, " to int"); }
void FloatData::LogParseError(const std::string& text) const { LogParse(m_Key, text, " to float"); }
void LongData::LogParseError(const std::string& text) const { LogParse(m_Key, text, " to long"); }
void DateTimeData::LogParseError(const std::string& text) const { LogParse(m_Key, text, ""); }

// --- StringData ---------------------------------------------------------------------------------------------

void StringData::Load(const std::string& pBaseKey, const std::string& pSaverIdString) {
    FunData::Load(pBaseKey, pSaverIdString);
    auto text = GetStringValue();
    // Missing text gives the default, but a stored empty text stays empty, unlike in ValueData,
    // where empty also means the default.
    m_value = text ? *text : m_defaultValue;
}

void StringData::Reload() {
    m_Index = -1;
    m_value = GetStringValue().value_or(std::string());
    // Edits not yet staged are dropped, so the next Stage writes nothing.
    m_changed = false;
}

bool StringData::Stage() {
    if (!m_changed) return false;
    SetStringValue(m_value);
    m_changed = false;
    return true;
}

// --- DateTimeData -------------------------------------------------------------------------------------------

DateTimeData::DateTimeData(int pId, const DateTime& pDefault)
    : ValueData(pId, TimeExtension::ToUnixTimestampInt(pDefault)) {}

DateTime DateTimeData::Get() const {
    // Without this check an unset field would read as 1970-01-01 instead of the zero date.
    if (m_value <= 0) return DateTime();
    return TimeHelper::UnixTimestampToDateTime(m_value);
}

void DateTimeData::Set(const DateTime& date) { SetValue(TimeExtension::ToUnixTimestampInt(date)); }

void DateTimeData::StoreAdded(const DateTime& date) {
    // Writes past SetValue, which would leave the mark unset for an equal result such as
    // AddDays(0).
    m_value = TimeExtension::ToUnixTimestampInt(date);
    m_changed = true;
}

// Years go through months to share their day clamping: 2024-02-29 plus one year is 12 months on,
// 2025-02-28.
void DateTimeData::AddYears(int n) { StoreAdded(TimeHelper::UnixTimestampToDateTime(m_value).AddMonths(12 * n)); }
void DateTimeData::AddMonths(int n) { StoreAdded(TimeHelper::UnixTimestampToDateTime(m_value).AddMonths(n)); }
// The sum starts from the raw seconds and not from Get, so one day added to an unset field stores
// 86400.
void DateTimeData::AddDays(double n) { StoreAdded(TimeHelper::UnixTimestampToDateTime(m_value).AddDays(n)); }
void DateTimeData::AddHours(double n) { StoreAdded(TimeHelper::UnixTimestampToDateTime(m_value).AddHours(n)); }
void DateTimeData::AddMinutes(double n) { StoreAdded(TimeHelper::UnixTimestampToDateTime(m_value).AddMinutes(n)); }
void DateTimeData::AddSeconds(double n) { StoreAdded(TimeHelper::UnixTimestampToDateTime(m_value).AddSeconds(n)); }

} // namespace Zandu::Data::KeyValue
