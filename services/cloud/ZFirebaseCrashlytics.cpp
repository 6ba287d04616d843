#include "services/cloud/ZFirebaseCrashlytics.h"

#include <typeinfo>

#include "sdk/crashreporting/CrashReporter.h"

namespace Zandu::Service {

using Sdk::CrashReporting::CrashReporter;

void ZFirebaseCrashlytics::Log(const std::string& message) { CrashReporter::Log(message); }

void ZFirebaseCrashlytics::LogException(const std::exception& exception) {
    CrashReporter::LogException(typeid(exception).name(), exception.what());
}

void ZFirebaseCrashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    CrashReporter::SetCustomKey(key, value);
}

void ZFirebaseCrashlytics::SetUserId(const std::string& identifier) { CrashReporter::SetUserId(identifier); }

} // namespace Zandu::Service
