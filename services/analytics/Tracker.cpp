/*
 * Turns one visited record into one service call through two static lists that stay index-aligned.
 * LogEvent in the header runs Begin, a Keep per property, then SendEvent; KeepText pushes to both
 * lists or to neither, so slot 0 is the event's name and the rest are its parameters. Without
 * Begin the previous event's entries would be sent again.
 */
#include "services/analytics/Tracker.h"

#include <string_view>

#include "engine/log/Log.h"
#include "sdk/analytics/Analytics.h"

namespace Analytics {

namespace Detail {

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> names;
    std::string current;
    for (char c : list) {
        if (c == ',') {
            names.push_back(std::move(current));
            // A moved-from string holds an unspecified value, so it is cleared before the next
            // name.
            current.clear();
        } else if (c != ' ' && c != '\n' && c != '\t') {
            current.push_back(c);
        }
    }
    // No comma follows the last name, so it is added here; "NONE,_in, _out" gives NONE, _in and
    // _out.
    names.push_back(std::move(current));
    return names;
}

std::string NameAt(const std::vector<std::string>& names, int64_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < names.size()) return names[static_cast<std::size_t>(index)];
    return std::to_string(index);
}

} // namespace Detail

std::vector<std::string> Tracker::m_ParameterName;
std::vector<std::string> Tracker::m_ParameterValue;

namespace {
// Built once and refilled per event, like the name and value lists.
std::vector<Sdk::Analytics::Parameter>& ScratchParameters() {
    static std::vector<Sdk::Analytics::Parameter> parameters;
    return parameters;
}
} // namespace

void Tracker::Begin() {
    m_ParameterName.clear();
    m_ParameterValue.clear();
}

void Tracker::Keep(const char* name, const Text& value) {
    if (value) KeepText(name, *value);
}

void Tracker::KeepText(const char* name, std::string text) {
    // An unset enumeration arrives here as this word; a text equal to it is dropped too.
    if (text == "NONE") return;
    m_ParameterName.emplace_back(name);
    m_ParameterValue.push_back(std::move(text));
}

void Tracker::SendEvent() {
    // Every record keeps its event name; an empty list means a record type without one.
    if (m_ParameterName.empty()) return;
    std::vector<Sdk::Analytics::Parameter>& parameters = ScratchParameters();
    parameters.clear();
    for (std::size_t i = 1; i < m_ParameterName.size(); ++i)
        parameters.push_back({m_ParameterName[i], m_ParameterValue[i]});
    Sdk::Analytics::AnalyticsService::LogEvent(m_ParameterValue.front(), parameters);
}

void Tracker::SetUserProperty(const USER_PROPERTIES& record) {
    if (!record.value) {
        Engine::Log::Error("Tracker: the user property " + MemberName(record.user_properties) + " has no value; not set");
        return;
    }
    Sdk::Analytics::AnalyticsService::SetUserProperty(MemberName(record.user_properties), *record.value);
}

} // namespace Analytics
