#pragma once

#include <string>

namespace Sdk::CrashReporting {

/// Local stand-in for the crash-reporting service: breadcrumbs, non-fatal reports, custom keys and the user id
/// go as JSON lines to "crashreports.jsonl" in the data folder. Nothing leaves the machine.
class CrashReporter {
public:
    /// A breadcrumb line.
    static void Log(const std::string& message);
    /// A non-fatal report of an exception: its type and message.
    static void LogException(const std::string& type, const std::string& message);
    /// A custom key-value pair attached to later reports.
    static void SetCustomKey(const std::string& key, const std::string& value);
    /// The user id of later reports.
    static void SetUserId(const std::string& identifier);
    /// The path of the report file.
    static std::string LogPath();
};

} // namespace Sdk::CrashReporting
