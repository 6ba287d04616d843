#pragma once

#include <string>

namespace Engine {

/// Connects the audio sources to the frame loop and the mixer to the sound device. Sources call `Ensure`
/// as they are enabled; it registers the per-frame advance (again after `PlayerLoop::Reset`) and opens the
/// device once. Without a working device the game goes on silently, with one warning in the log.
class AudioSystem {
public:
    /// Registers the per-frame advance and opens the device when that has not been done.
    static void Ensure();
    /// Whether the SDL audio device is open.
    static bool deviceOpen();
    /// The SDL audio driver in use ("dummy" headless), or "" when no device is open.
    static std::string driverName();
    /// Allows the device (the default) or closes it and keeps it closed; sources keep advancing by frame
    /// time either way. Tests that read the mixer themselves turn it off.
    static void SetDeviceEnabled(bool enabled);
};

} // namespace Engine
