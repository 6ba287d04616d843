/*
 * Turns the LogEvent overloads into lists of service parameters and passes them on, with one
 * shared flag deciding whether anything is sent. Single values become a one-element list for Send,
 * while parallel arrays go through SendArray, which pairs them by index and then calls Send.
 * Events that reach Send before Init are dropped, not queued, so Init has to come first.
 */
#include "services/cloud/ZFirebaseAnalytics.h"

#include "engine/log/Log.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Service {

using Sdk::Analytics::AnalyticsService;
using Sdk::Analytics::Parameter;

bool ZFirebaseAnalytics::s_initialized = false;

// Integers are stored as float, which holds whole numbers exactly only up to 16777216; 16777217
// would be kept as 16777216.
ZFirebaseAnalytics::AnalyticEvent::AnalyticEvent(std::string pName, std::vector<std::string> names,
                                                 const std::vector<int32_t>& values)
    : name(std::move(pName)), paramNames(std::move(names)) {
    paramValuesNum.reserve(values.size());
    for (int32_t v : values) paramValuesNum.push_back(static_cast<float>(v));
}

void ZFirebaseAnalytics::Init() {
    if (s_initialized) return;
    AnalyticsService::SetAnalyticsCollectionEnabled(true);
    // Set before the login event, because Send drops events while the flag is false.
    s_initialized = true;
    LogEvent(AnalyticsService::EventLogin);
}

void ZFirebaseAnalytics::Send(const std::string& name, std::vector<Parameter> parameters) {
    if (!s_initialized) return;
    Zandu::Debug::Log("LogEvent_" + name);
    AnalyticsService::LogEvent(name, parameters);
}

// Instantiated by the four array overloads below, for text, float, int32_t and double; another
// element type needs its own overload in this file.
template <class T>
void ZFirebaseAnalytics::SendArray(const std::string& name, const std::vector<std::string>& names,
                                   const std::vector<T>& values) {
    // Tested here as well as in Send, so that no mismatch error is logged for an event that would
    // not be sent.
    if (!s_initialized) return;
    // With three names and two values this logs the error and two parameters are still sent;
    // surplus values without a name are left out with no log line.
    if (values.size() < names.size())
        Engine::Log::Error("LogEvent: " + name + " has " + std::to_string(names.size()) + " parameter names but " +
                           std::to_string(values.size()) + " values; the names without a value are dropped");
    std::vector<Parameter> parameters;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        // The branch is chosen at compile time: integers stay whole numbers as int64_t, while
        // float and double share the last branch.
        if constexpr (std::is_same_v<T, std::string>) parameters.push_back({names[i], values[i]});
        else if constexpr (std::is_same_v<T, int32_t>) parameters.push_back({names[i], static_cast<int64_t>(values[i])});
        else parameters.push_back({names[i], static_cast<double>(values[i])});
    }
    Send(name, std::move(parameters));
}

void ZFirebaseAnalytics::LogEvent(const std::string& name) { Send(name, {}); }

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                  const std::string& parameterValue) {
    Send(name, {{parameterName, parameterValue}});
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) {
    Send(name, {{parameterName, parameterValue}});
}

// Widening keeps the float's rounding: 0.1f is sent as about 0.100000001, not as 0.1.
void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, float parameterValue) {
    Send(name, {{parameterName, static_cast<double>(parameterValue)}});
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue) {
    Send(name, {{parameterName, parameterValue}});
}

// Without this overload an int32_t argument would be ambiguous, since it converts equally well to
// double, float and int64_t.
void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, int32_t parameterValue) {
    Send(name, {{parameterName, static_cast<int64_t>(parameterValue)}});
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                                  const std::vector<std::string>& paramValues) {
    SendArray(name, paramNames, paramValues);
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                                  const std::vector<float>& paramValues) {
    SendArray(name, paramNames, paramValues);
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                                  const std::vector<int32_t>& paramValues) {
    SendArray(name, paramNames, paramValues);
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                                  const std::vector<double>& paramValues) {
    SendArray(name, paramNames, paramValues);
}

void ZFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& pParams) {
    AnalyticsService::LogEvent(name, pParams);
}

// A property set before Init is lost and has to be set again afterwards.
void ZFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    if (!s_initialized) return;
    Zandu::Debug::Log("SetUserProperty_" + name + "_" + property);
    AnalyticsService::SetUserProperty(name, property);
}

// Follows the same rule as SetUserProperty before Init, but writes no log line, so the id stays
// out of this log.
void ZFirebaseAnalytics::SetUserId(const std::string& id) {
    if (!s_initialized) return;
    AnalyticsService::SetUserId(id);
}

} // namespace Zandu::Service
