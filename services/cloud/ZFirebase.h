#pragma once

#include <functional>

namespace Zandu::Service {

/// The common start-up of the cloud services: checks that they can run on the device, then starts the
/// analytics wrapper.
class ZFirebase {
public:
    /// True once a check has reported the services available; never switched back during a run.
    static bool Initialized;

    /// Starts the check; when it completes (a later frame, main thread) logs "Firebase Status <status>",
    /// starts analytics when the services are available and calls `pOnFinished(available)` once. A call
    /// after a successful start does nothing and does not call back; a failed check may be run again.
    static void Init(std::function<void(bool)> pOnFinished);
    /// Forgets the start-up (tests: a new run).
    static void Reset();
};

} // namespace Zandu::Service
