#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "services/analytics/AnalyticsRecords.h"

namespace Analytics {

/// Turns analytics records into events of the analytics service: the first property names the event, every other
/// property with a value becomes a text parameter named after it, in declaration order. Main thread only: the
/// scratch lists are shared by every call.
class Tracker {
public:
    /// Sends `record` as one event.
    template <class Record>
    static void LogEvent(const Record& record) {
        Begin();
        record.VisitProperties([](const char* name, const auto& value) { Keep(name, value); });
        SendEvent();
    }
    /// Sets the user property that `record` names to its value.
    static void SetUserProperty(const USER_PROPERTIES& record);

private:
    static void Begin();
    static void Keep(const char* name, const Text& value);
    template <class Enum>
        requires std::is_enum_v<Enum>
    static void Keep(const char* name, Enum value) {
        KeepText(name, MemberName(value));
    }
    static void KeepText(const char* name, std::string text);
    static void SendEvent();

    static std::vector<std::string> m_ParameterName;
    static std::vector<std::string> m_ParameterValue;
};

} // namespace Analytics
