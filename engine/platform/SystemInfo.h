#pragma once

#include <string>

namespace Engine {

/// Facts about the device.
class SystemInfo {
public:
    /// A random identifier made on the first run and kept in the data folder ("device_id"): 32 lower-case
    /// hex digits, the same on every later run.
    static std::string deviceUniqueIdentifier();
    /// The device model, e.g. the machine's product name; "PC" when unknown.
    static std::string deviceModel();
    /// The device's name (host name).
    static std::string deviceName();
    /// Physical memory, in megabytes.
    static int systemMemorySize();
    /// The operating system with its version, e.g. "Linux 6.1.0 Debian".
    static std::string operatingSystem();
    /// Number of logical processors.
    static int processorCount();
    /// Forgets the cached identifier so that the next call reads the data folder again (tests).
    static void ResetCache();
};

} // namespace Engine
