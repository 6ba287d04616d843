/*
 * Simulates an ad network inside the frame loop, with all its state in one static object. Delayed
 * results queue through `After` and come due in `Pump`, which also counts down the full-screen ad
 * and then feeds the drawer. An ad goes through `Present`, the displayed notice, an optional
 * completion and `Close`, and its callbacks leave through `Deliver`. Callbacks may call back into
 * the network, so state is changed before they run.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/LoopHook.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "sdk/ads/AdPanels.h"

namespace Sdk::Ads {

namespace {

// `order` is a running number that separates results with the same due time.
struct Pending {
    double due = 0.0;
    std::uint64_t order = 0;
    std::function<void()> callback;
};

// `displayed` and `completed` each turn true once, which keeps their callbacks from being sent
// twice for one ad.
struct OnScreen {
    Presentation presentation;
    bool displayed = false;
    float secondsLeft = 0.0f;
    bool completed = false;
};

struct State {
    std::optional<AdNetworkSettings> settings;
    std::vector<Pending> pending;
    std::uint64_t nextOrder = 0;
    std::deque<bool> scriptedLoads;
    bool failNextShow = false;
    std::optional<OnScreen> onScreen;
    std::vector<BannerSlot*> banners;
    std::string lastToast;
    int toastCount = 0;
    double toastUntil = 0.0;
    std::mt19937 random{7};
    // Tells whether `random` already follows the settings' seed; while false, the next real draw
    // seeds it first.
    bool seeded = false;
    std::function<void(const AdNetwork::ScreenState&)> drawer;
    Engine::LoopHook hook;
};

State& S() {
    static State state;
    return state;
}

double Now() { return Engine::Time::realtimeAsDouble(); }

void Pump();

// The display is told before anything else the viewer does with the ad.
void Announce() {
    State& s = S();
    if (!s.onScreen || s.onScreen->displayed) return;
    // The flag is set before delivery so that a callback re-entering here finds the notice already
    // sent. The callback is copied because it may close the ad that holds it.
    s.onScreen->displayed = true;
    std::function<void()> displayed = s.onScreen->presentation.onDisplayed;
    AdNetwork::Deliver(displayed);
}

} // namespace

// Loads on first use and keeps its own copy, so later edits through the returned reference do not
// touch the asset. Without an asset the struct's defaults apply.
AdNetworkSettings& AdNetwork::settings() {
    State& s = S();
    if (!s.settings) {
        const AdNetworkSettings* loaded = Engine::SettingsAssets::Get<AdNetworkSettings>("AdNetworkSimulation");
        if (loaded) s.settings.emplace(*loaded);
        else s.settings.emplace();
    }
    return *s.settings;
}

void AdNetwork::SetSettings(const AdNetworkSettings& settings) {
    S().settings.emplace(settings);
    S().random.seed(settings.seed);
    S().seeded = true;
}

void AdNetwork::Ensure() {
    AdPanels::InstallIfWindowed();
    if (S().hook.Ensure(Engine::PlayerLoopSlot::Timers, Pump)) {
        // A loop reset forgets every pending result: they belonged to objects that are gone.
        S().pending.clear();
        S().onScreen.reset();
    }
}

// A negative delay counts as zero. Even then the callback waits for a `Pump`; it is not run inside
// this call.
void AdNetwork::After(float realSeconds, std::function<void()> callback) {
    Ensure();
    State& s = S();
    s.pending.push_back({Now() + std::max(0.0f, realSeconds), s.nextOrder++, std::move(callback)});
}

void AdNetwork::Deliver(const std::function<void()>& callback) {
    if (!callback) return;
    if (!settings().deliverOnWorkerThread) {
        callback();
        return;
    }
    // Like an SDK whose bridge calls back on its own thread. Waiting keeps results in the order of their causes.
    std::thread worker(callback);
    // The caller is blocked until the callback returns, so a callback that waits for the calling
    // thread would hang both.
    worker.join();
}

// Scripted answers are used up first, one per load. A rate of 1 or more, or 0 or less, decides
// without a draw and so leaves the random sequence where it was; at 0.7 a draw of 0.65 fills and
// one of 0.8 does not.
bool AdNetwork::NextLoadFills() {
    State& s = S();
    if (!s.scriptedLoads.empty()) {
        const bool fill = s.scriptedLoads.front();
        s.scriptedLoads.pop_front();
        return fill;
    }
    const float rate = settings().fillRate;
    if (rate >= 1.0f) return true;
    if (rate <= 0.0f) return false;
    if (!s.seeded) {
        s.random.seed(settings().seed);
        s.seeded = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(s.random) < rate;
}

// A refusal calls none of the presentation's callbacks; the caller learns of it from the return
// value alone. It also uses up a scripted failure, even when the cause was another ad on screen.
bool AdNetwork::Present(Presentation presentation) {
    Ensure();
    State& s = S();
    if (s.onScreen || s.failNextShow) {
        s.failNextShow = false;
        return false;
    }
    OnScreen screen;
    screen.secondsLeft = std::max(0.0f, presentation.seconds);
    screen.presentation = std::move(presentation);
    s.onScreen = std::move(screen);
    return true;
}

// Null and already registered slots are ignored. Only the pointer is kept, so the slot must stay
// alive until it is removed.
void AdNetwork::AddBanner(BannerSlot* slot) {
    Ensure();
    if (slot && std::find(S().banners.begin(), S().banners.end(), slot) == S().banners.end()) S().banners.push_back(slot);
}

void AdNetwork::RemoveBanner(BannerSlot* slot) { std::erase(S().banners, slot); }

// A new toast replaces the current one and starts the two seconds again.
void AdNetwork::Toast(const std::string& text) {
    Ensure();
    State& s = S();
    s.lastToast = text;
    ++s.toastCount;
    s.toastUntil = Now() + 2.0;
    Engine::Log::Info("Toast: " + Engine::Log::Quote(text));
}

void AdNetwork::ScriptLoads(std::vector<bool> fills) {
    for (bool fill : fills) S().scriptedLoads.push_back(fill);
}

void AdNetwork::FailNextShow() { S().failNextShow = true; }

bool AdNetwork::showing() { return S().onScreen.has_value(); }

AdFormat AdNetwork::showingFormat() { return S().onScreen ? S().onScreen->presentation.format : AdFormat::Interstitial; }

float AdNetwork::secondsLeft() { return S().onScreen ? S().onScreen->secondsLeft : 0.0f; }

// The ad is looked up after the displayed notice, whose callback may have closed it. Completion
// does not remove the ad; it stays on until `Close`.
void AdNetwork::WatchToEnd() {
    Announce();
    State& s = S();
    if (!s.onScreen || s.onScreen->completed) return;
    s.onScreen->secondsLeft = 0.0f;
    s.onScreen->completed = true;
    std::function<void()> completed = s.onScreen->presentation.onCompleted;
    Deliver(completed);
}

void AdNetwork::Close() {
    Announce();
    State& s = S();
    if (!s.onScreen) return;
    std::function<void()> closed = std::move(s.onScreen->presentation.onClosed);
    // The slot is emptied before the callback runs, so `onClosed` can present the next ad at once.
    // `onCompleted` is not sent from here, so a rewarded ad closed early earns nothing.
    s.onScreen.reset();
    Deliver(closed);
}

// A full-screen ad takes the click before any banner, and only the first visible and loaded banner
// gets one.
void AdNetwork::Click() {
    State& s = S();
    if (s.onScreen) {
        Announce();
        std::function<void()> clicked = s.onScreen->presentation.onClicked;
        Deliver(clicked);
        return;
    }
    for (BannerSlot* banner : s.banners)
        if (banner->visible && banner->loaded) {
            std::function<void()> clicked = banner->onClicked;
            Deliver(clicked);
            return;
        }
}

bool AdNetwork::bannerVisible() {
    for (BannerSlot* banner : S().banners)
        if (banner->visible && banner->loaded) return true;
    return false;
}

const std::string& AdNetwork::lastToast() { return S().lastToast; }

int AdNetwork::toastCount() { return S().toastCount; }

// The settings are dropped, not reloaded: the next `settings()` call fetches them, and the next
// draw seeds again. The drawer and the loop hook stay in place.
void AdNetwork::Reset() {
    State& s = S();
    s.settings.reset();
    s.pending.clear();
    s.scriptedLoads.clear();
    s.failNextShow = false;
    s.onScreen.reset();
    s.banners.clear();
    s.lastToast.clear();
    s.toastCount = 0;
    s.toastUntil = 0.0;
    s.seeded = false;
}

// Copies what the panels need, so the snapshot stays valid if a callback later closes the ad.
AdNetwork::ScreenState AdNetwork::screen() {
    State& s = S();
    ScreenState state;
    if (s.onScreen) {
        state.fullScreen = true;
        state.format = s.onScreen->presentation.format;
        state.sdkName = s.onScreen->presentation.sdkName;
        state.secondsLeft = s.onScreen->secondsLeft;
        state.completed = s.onScreen->completed;
    }
    for (BannerSlot* banner : s.banners)
        if (banner->visible && banner->loaded) {
            state.banner = true;
            state.bannerSdk = banner->sdkName;
            break;
        }
    if (Now() < s.toastUntil) state.toast = s.lastToast;
    return state;
}

void AdNetwork::SetDrawer(std::function<void(const ScreenState&)> drawer) {
    Ensure();
    S().drawer = std::move(drawer);
}

namespace {

// Runs once per frame: displayed notice, countdown, due results, drawing. The drawer comes last so
// that it sees what this frame's results changed.
void Pump() {
    State& s = S();
    Announce();
    // The ad on screen runs on real time; a viewer who waits sees it to its end.
    if (s.onScreen && !s.onScreen->completed) {
        s.onScreen->secondsLeft -= Engine::Time::unscaledDeltaTime();
        if (s.onScreen->secondsLeft <= 0.0f) AdNetwork::WatchToEnd();
    }
    // Results due now, in the order they were asked for; those they schedule wait for a later frame.
    const double now = Now();
    // Due entries move to a local list before any runs, because a callback may call `After` and
    // grow `pending`, which would invalidate the loop's iterator.
    std::vector<Pending> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    // Results due at 1.2 and 1.5 run in that order even if the later one was asked for first;
    // equal times fall back to the order of asking.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The stand-ins' own bookkeeping runs here; they raise their events through Deliver.
    for (Pending& p : due)
        if (p.callback) p.callback();
    if (s.drawer) s.drawer(AdNetwork::screen());
}

} // namespace

} // namespace Sdk::Ads
