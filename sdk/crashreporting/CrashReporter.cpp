/*
 * Turns breadcrumbs, exceptions, custom keys and user ids into records of one shared JSON-lines
 * file, told apart by their member names.
 */
#include "sdk/crashreporting/CrashReporter.h"

#include "sdk/common/JsonLines.h"

namespace Sdk::CrashReporting {

namespace {
JsonLines& File() {
    // Built on first use and shared by every call below, so its lock covers them all.
    static JsonLines file("crashreports.jsonl");
    return file;
}
} // namespace

void CrashReporter::Log(const std::string& message) { File().Append({{"log", message}}); }

void CrashReporter::LogException(const std::string& type, const std::string& message) {
    File().Append({{"exception", type}, {"message", message}});
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    File().Append({{"customKey", key}, {"value", value}});
}

void CrashReporter::SetUserId(const std::string& identifier) { File().Append({{"userId", identifier}}); }

std::string CrashReporter::LogPath() { return File().Path(); }

} // namespace Sdk::CrashReporting
