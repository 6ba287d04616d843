#pragma once

#include <functional>
#include <string>

namespace Zandu::Service {

/// Runs `action` now when called on the main thread; from any other thread, queues it for the main thread's next
/// update (the SDK stand-ins may call back on a worker thread). The engine and the game are main-thread only.
void RunOnMainThread(std::function<void()> action);
/// Whether the caller runs on the main thread.
bool OnMainThread();
/// The platform's short toast with `text`, through the engine's Java bridge; where there is no Java side, the
/// simulated ad network shows it.
void ShowPlatformToast(const std::string& text);

/// The game's volume under full-screen ads: muted while any is on screen, restored when the last one ends, however
/// it ends. Each `Begin` is matched by one `End`.
class FullScreenAudio {
public:
    static void Begin();
    static void End();
    /// Ads on screen now.
    static int count();
    /// Forgets the count without touching the volume (tests).
    static void Reset();
};

} // namespace Zandu::Service
