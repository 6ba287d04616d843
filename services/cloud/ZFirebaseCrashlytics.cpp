/*
 * Forwards each call to the crash reporter, reducing an exception to a readable type name and its
 * message.
 */
#include "services/cloud/ZFirebaseCrashlytics.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "sdk/crashreporting/CrashReporter.h"

namespace Zandu::Service {

using Sdk::CrashReporting::CrashReporter;

void ZFirebaseCrashlytics::Log(const std::string& message) { CrashReporter::Log(message); }

namespace {
/// The exception's type as written in code ("std::runtime_error"), for a report a person reads.
std::string TypeName(const std::exception& exception) {
    // The reference is to a polymorphic type, so typeid gives the thrown type: a
    // std::runtime_error passed as std::exception is still reported under its own name.
    const char* mangled = typeid(exception).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as deleter; on failure the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}
} // namespace

void ZFirebaseCrashlytics::LogException(const std::exception& exception) {
    CrashReporter::LogException(TypeName(exception), exception.what());
}

void ZFirebaseCrashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    CrashReporter::SetCustomKey(key, value);
}

void ZFirebaseCrashlytics::SetUserId(const std::string& identifier) { CrashReporter::SetUserId(identifier); }

} // namespace Zandu::Service
