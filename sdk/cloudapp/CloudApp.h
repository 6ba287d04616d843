#pragma once

#include <functional>
#include <string>

namespace Sdk::CloudApp {

/// Whether the cloud services can run on the device.
enum class DependencyStatus {
    Available,            ///< the services can be used
    UnavailableDisabled,  ///< a needed component is switched off
    UnavailableMissing,   ///< a needed component is missing
    UnavailableOther,     ///< any other reason
};

/// The status's name, e.g. "Available".
std::string ToString(DependencyStatus status);

/// Local stand-in for the cloud platform's start-up check. The check completes on the next frame, on the main
/// thread, with the status set by `SetStatus` (Available unless set).
class CloudApp {
public:
    /// Starts the check; `done` receives the status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    /// The status the next checks report (tests, a run that simulates a device without the services).
    static void SetStatus(DependencyStatus status);
};

} // namespace Sdk::CloudApp
