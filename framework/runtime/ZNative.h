#pragma once

#include <cstdint>
#include <string>

namespace Zandu {

/// Calls of the framework's Java helper class "com/velburn/game/util/ZNative" through the Android Java
/// bridge. The bridge is set up on the first call that needs it and, once set up, kept for the run. Off
/// Android, or while the helper class cannot be found, every call answers a neutral value: false, an empty
/// text, 0, or no effect.
class ZNative {
public:
    /// Class path of the Java helper.
    static constexpr const char* ClassPath = "com/velburn/game/util/ZNative";

    /// Whether the app with package name `pAppPackage` is installed.
    static bool isAppInstalled(const std::string& pAppPackage);
    /// The store link of the app `pAppPackage`; empty when unknown.
    static std::string getMarketLink(const std::string& pAppPackage);
    /// Whether the device is online.
    static bool isOnline();
    /// Milliseconds since the device booted; 0 when unknown.
    static std::int64_t getMillisSinceBoot();
    /// Whole seconds since the device booted (`getMillisSinceBoot` / 1000, toward zero).
    static std::int64_t getSecondsSinceBoot();
    /// Shows a short system message.
    static void showToast(const std::string& pMessage);
    /// The app's version code from the package manager; 0 when unknown.
    static std::int32_t getVersionCode();

    /// Whether the set-up has completed.
    static bool initialized();
    /// Milliseconds to whole seconds, toward zero.
    static std::int64_t MillisToSeconds(std::int64_t millis) { return millis / 1000; }

private:
    static void config();
};

}  // namespace Zandu
