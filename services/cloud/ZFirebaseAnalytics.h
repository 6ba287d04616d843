#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace Zandu::Service {

/// The analytics wrapper: events, user properties and the user id, sent only once it is initialised, each
/// event written to the framework logger as "LogEvent_<name>".
class ZFirebaseAnalytics {
public:
    /// An event kept for later sending.
    struct AnalyticEvent {
        std::string name;                      ///< event name
        std::vector<std::string> paramNames;   ///< parameter names
        std::vector<std::string> paramValuesStr; ///< text values
        std::vector<float> paramValuesNum;     ///< number values

        explicit AnalyticEvent(std::string pName) : name(std::move(pName)) {}
        AnalyticEvent(std::string pName, std::string paramName, float value)
            : name(std::move(pName)), paramNames{std::move(paramName)}, paramValuesNum{value} {}
        AnalyticEvent(std::string pName, std::string paramName, int32_t value)
            : AnalyticEvent(std::move(pName), std::move(paramName), static_cast<float>(value)) {}
        AnalyticEvent(std::string pName, std::string paramName, std::string value)
            : name(std::move(pName)), paramNames{std::move(paramName)}, paramValuesStr{std::move(value)} {}
        AnalyticEvent(std::string pName, std::vector<std::string> names, std::vector<float> values)
            : name(std::move(pName)), paramNames(std::move(names)), paramValuesNum(std::move(values)) {}
        AnalyticEvent(std::string pName, std::vector<std::string> names, const std::vector<int32_t>& values);
        AnalyticEvent(std::string pName, std::vector<std::string> names, std::vector<std::string> values)
            : name(std::move(pName)), paramNames(std::move(names)), paramValuesStr(std::move(values)) {}
    };

    /// Whether `Init` has run.
    static bool initialized() { return s_initialized; }
    /// Switches collection on, marks the wrapper initialised and sends "login"; nothing when initialised.
    static void Init();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, const char* parameterValue) {
        LogEvent(name, parameterName, std::string(parameterValue));
    }
    static void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, float parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int32_t parameterValue);
    /// One parameter per name, taking the value at the same index; names without a value are dropped (logged).
    static void LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                         const std::vector<std::string>& paramValues);
    static void LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                         const std::vector<float>& paramValues);
    static void LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                         const std::vector<int32_t>& paramValues);
    static void LogEvent(const std::string& name, const std::vector<std::string>& paramNames,
                         const std::vector<double>& paramValues);
    /// The raw form: the ready-made parameters go to the service unchanged, without the check or a log line.
    static void LogEvent(const std::string& name, const std::vector<Sdk::Analytics::Parameter>& pParams);
    /// Sets a user property (logged as "SetUserProperty_<name>_<property>").
    static void SetUserProperty(const std::string& name, const std::string& property);
    /// Sets the analytics user id.
    static void SetUserId(const std::string& id);

    /// Forgets the initialisation (tests: a new run).
    static void Reset() { s_initialized = false; }

private:
    static void Send(const std::string& name, std::vector<Sdk::Analytics::Parameter> parameters);
    template <class T>
    static void SendArray(const std::string& name, const std::vector<std::string>& names, const std::vector<T>& values);
    static bool s_initialized;
};

} // namespace Zandu::Service
