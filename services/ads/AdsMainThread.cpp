/*
 * Carries work to the main thread, shows toasts and mutes the game under full-screen ads. The mute
 * is a count shared by all callers, not a switch: two overlapping ads raise it to 2, and the
 * volume returns only when the second one ends.
 */
#include "services/ads/AdsMainThread.h"

#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/platform/AndroidJava.h"
#include "framework/runtime/TimerEvents.h"
#include "sdk/ads/AdNetwork.h"

namespace Zandu::Service {

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id g_mainThread = std::this_thread::get_id();
// A plain int without a lock, so Begin and End belong on the main thread.
int g_fullScreenAds = 0;
} // namespace

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

void RunOnMainThread(std::function<void()> action) {
    // Calling an empty std::function would throw.
    if (!action) return;
    if (OnMainThread()) action();
    else Zandu::TimerEventsGlobal::Enqueue(std::move(action));
}

void ShowPlatformToast(const std::string& text) {
    if (!Engine::AndroidJavaObject::IsAvailable()) {
        Sdk::Ads::AdNetwork::Toast(text);
        return;
    }
    Engine::AndroidJavaClass player("com.gulmora.engine.GamePlayer");
    std::optional<Engine::AndroidJavaObject> activity = player.GetStatic<Engine::AndroidJavaObject>("currentActivity");
    if (!activity) {
        Sdk::Ads::AdNetwork::Toast(text);
        return;
    }
    Engine::AndroidJavaClass toastClass("android.widget.Toast");
    // Android defines LENGTH_SHORT as 0, so the fallback asks for the same duration.
    const int32_t shortDuration = toastClass.GetStatic<int32_t>("LENGTH_SHORT").value_or(0);
    if (auto toast = toastClass.CallStatic<Engine::AndroidJavaObject>("makeText", *activity, text, shortDuration))
        toast->Call("show");
}

void FullScreenAudio::Begin() {
    ++g_fullScreenAds;
    Engine::AudioListener::SetVolume(0.0f);
}

void FullScreenAudio::End() {
    // An End too many leaves the count at 0. At -1, the next Begin would bring it only to 0 and
    // its End back to -1, and the volume would stay muted.
    if (g_fullScreenAds > 0) --g_fullScreenAds;
    if (g_fullScreenAds == 0) Engine::AudioListener::SetVolume(1.0f);
}

int FullScreenAudio::count() { return g_fullScreenAds; }

void FullScreenAudio::Reset() { g_fullScreenAds = 0; }

} // namespace Zandu::Service
