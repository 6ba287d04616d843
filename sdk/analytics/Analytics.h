#pragma once

#include <cstdint>
#include <mutex>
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

/// One call that reached the service while collection was on.
struct RecordedCall {
    enum class Kind { Event, UserProperty, UserId };
    Kind kind = Kind::Event;
    std::string name;                  ///< event or user-property name; the id for `UserId`
    std::vector<Parameter> parameters; ///< an event's parameters in order
    std::string value;                 ///< a user property's value
};

/// While it lives, keeps every call that the service writes, in order, besides the file (tests read it).
/// Any thread may log; read it on the thread that made it once the calls are done.
class RecordingSink {
public:
    RecordingSink();
    ~RecordingSink();
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    /// Every call so far.
    std::vector<RecordedCall> Calls() const;
    /// The events so far, optionally only those named `name`.
    std::vector<RecordedCall> Events(const std::string& name = {}) const;
    /// Forgets the calls so far.
    void Clear();
    /// Keeps `call` (the service calls it).
    void Add(const RecordedCall& call);

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedCall> m_calls;
};

} // namespace Sdk::Analytics
