#pragma once

#include <exception>
#include <string>

namespace Zandu::Service {

/// A pass-through to the crash-reporting service.
class ZFirebaseCrashlytics {
public:
    /// A breadcrumb line.
    static void Log(const std::string& message);
    /// A non-fatal report of `exception`.
    static void LogException(const std::exception& exception);
    /// A custom key-value pair.
    static void SetCustomKey(const std::string& key, const std::string& value);
    /// The user id of reports.
    static void SetUserId(const std::string& identifier);
};

} // namespace Zandu::Service
