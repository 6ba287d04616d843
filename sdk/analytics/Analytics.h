#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Sdk::Analytics {

/// One event parameter: a text, a floating or a 64-bit integer value.
struct Parameter {
    std::string name;                                   ///< the parameter's name
    std::variant<std::string, double, int64_t> value;   ///< its value
};

/// Local stand-in for the cloud analytics service: every event, user property and user id goes as one JSON
/// line to "analytics.jsonl" in the data folder, where a user can read it. Nothing leaves the machine.
/// Collection is on at start; while it is off nothing is written.
class AnalyticsService {
public:
    /// The name of the predefined login event.
    static constexpr const char* EventLogin = "login";

    /// Switches data collection on or off.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    /// Whether data collection is on.
    static bool AnalyticsCollectionEnabled();
    /// Logs an event with its parameters in order.
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
    /// Sets a user property.
    static void SetUserProperty(const std::string& name, const std::string& property);
    /// Sets the user id.
    static void SetUserId(const std::string& id);
    /// The path of the log file.
    static std::string LogPath();
};

} // namespace Sdk::Analytics
