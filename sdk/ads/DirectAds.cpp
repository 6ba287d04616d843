/*
 * Answers the calls of the ad SDK through the simulated network. A request waits on
 * `AdNetwork::After`, the state is settled when the wait ends, and the caller's callback or event
 * goes out through `AdNetwork::Deliver`. One static state holds the start and the consent, and its
 * generation number lets a reset drop requests that still wait. Full-screen ads are shared objects
 * that can be presented once, while a banner lends the network a slot for as long as it is
 * registered. Actions for the main thread go through a separate queue under a mutex, emptied by a
 * loop hook that `Initialize` installs.
 */
#include "sdk/ads/DirectAds.h"

#include <mutex>
#include <vector>

#include "engine/core/LoopHook.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/AdNetwork.h"

namespace Sdk::Ads::Direct {

namespace {

constexpr const char* kSdkName = "Direct Ads SDK";

// Has no lock of its own, unlike the action queue, so delivered callbacks carry copies of what
// they report instead of reading it here. A stored `formCallback` is what marks a consent form as
// open.
struct State {
    bool initialized = false;
    bool consentUpdated = false;
    bool consentAnswered = false;
    bool consentGiven = false;
    std::function<void(std::optional<AdError>)> formCallback;
    // Requests copy this number when they start and compare it when their wait ends. It has to
    // keep growing across resets, or an old request could match a new life of the SDK.
    std::uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

// `mutex` guards `queued`, which other threads may fill. It is kept apart from `State` so that a
// reset can replace the state without touching the mutex or the installed hook.
struct Executor {
    std::mutex mutex;
    std::vector<std::function<void()>> queued;
    Engine::LoopHook hook;
};

Executor& E() {
    static Executor executor;
    return executor;
}

void RunQueued() {
    std::vector<std::function<void()>> actions;
    {
        // The lock covers the swap alone. An action that calls `ExecuteInUpdate` would otherwise
        // lock the same non-recursive mutex twice; as it is, the new action lands in the emptied
        // queue and waits for the next run.
        std::lock_guard lock(E().mutex);
        actions.swap(E().queued);
    }
    for (auto& action : actions) {
        // The catch sits inside the loop, so one throwing action is logged and those after it
        // still run.
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Exception(std::string("Main-thread action of the ad SDK failed: ") + e.what());
        }
    }
}

void EnsureExecutor() { E().hook.Ensure(Engine::PlayerLoopSlot::Timers, RunQueued); }

AdError LoadError() {
    const AdNetworkSettings& settings = AdNetwork::settings();
    return {settings.loadErrorCode, settings.loadErrorText};
}

// Shared by the three ad formats. The callback gets either an ad and no error, or a null ad and an
// error. The ad must be made as a `shared_ptr`, because `Present` calls `shared_from_this`.
template <class Ad>
void LoadAd(const std::string& unit, std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
    // With nobody to receive the ad, no wait starts and no fill answer is taken from the network.
    if (!callback) return;
    const std::uint64_t generation = S().generation;
    AdNetwork::After(AdNetwork::settings().loadLatencySeconds, [unit, callback, generation] {
        if (generation != S().generation) return;
        // The fill is decided when the wait ends, not when the load was asked for, so a settings
        // change in between can count.
        std::shared_ptr<Ad> ad = AdNetwork::NextLoadFills() ? std::make_shared<Ad>(unit) : nullptr;
        const std::optional<LoadAdError> error = ad ? std::nullopt : std::optional<LoadAdError>(LoadError());
        AdNetwork::Deliver([callback, ad, error] { callback(ad, error); });
    });
}

} // namespace

std::string PrecisionName(PrecisionType precision) {
    switch (precision) {
    case PrecisionType::Estimated: return "Estimated";
    case PrecisionType::PublisherProvided: return "PublisherProvided";
    case PrecisionType::Precise: return "Precise";
    default: return "Unknown";
    }
}

// --- start ------------------------------------------------------------------------------------------------------

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    EnsureExecutor();
    const std::uint64_t generation = S().generation;
    AdNetwork::After(AdNetwork::settings().initSeconds, [onComplete, generation] {
        if (generation != S().generation) return;
        // Set before the delivery, so `initialized()` is already true when `onComplete` runs.
        S().initialized = true;
        InitializationStatus status;
        status.adapters["SimNetworkAdapter"] = {InitializationStatus::AdapterState::Ready, "Ready"};
        AdNetwork::Deliver([onComplete, status] {
            if (onComplete) onComplete(status);
        });
    });
}

bool MobileAds::initialized() { return S().initialized; }

// Returns the SDK to its unstarted state and drops queued actions. The next generation is worked
// out before the state is overwritten: with 4 in use, the fresh state would hold 0, and writing 5
// makes requests that captured 4 return without effect. Callbacks already handed to `Deliver` are
// past that check.
void MobileAds::Reset() {
    const std::uint64_t generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
    std::lock_guard lock(E().mutex);
    E().queued.clear();
}

// --- full-screen ads ----------------------------------------------------------------------------------------------

void FullScreenAd::Present(std::function<void(const Reward&)> onReward) {
    // The callbacks below hold this pointer, so the ad object lives on for its later events even
    // if the caller lets go of its own pointer during the show.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    if (!CanShowAd()) {
        AdNetwork::Deliver([self] { self->OnAdFullScreenContentFailed.Invoke(AdError{1, "The ad has been shown already"}); });
        return;
    }
    // Marked before the network is asked, so a refused show uses up the ad as well and another one
    // has to be loaded.
    m_used = true;
    const AdNetworkSettings& settings = AdNetwork::settings();
    Presentation p;
    p.sdkName = kSdkName;
    double revenue = settings.interstitialRevenue;
    // The numbers come from the constructors below: 1 is rewarded, 2 is app-open, and 0 falls to
    // the default, which keeps the interstitial revenue set above.
    switch (m_format) {
    case 1:
        p.format = AdFormat::Rewarded;
        p.seconds = settings.rewardedSeconds;
        revenue = settings.rewardedRevenue;
        break;
    case 2:
        p.format = AdFormat::AppOpen;
        p.seconds = settings.appOpenSeconds;
        revenue = settings.appOpenRevenue;
        break;
    default:
        p.format = AdFormat::Interstitial;
        p.seconds = settings.interstitialSeconds;
    }
    // Converts to millionths, with 0.5 added so that the cast rounds to the nearest instead of
    // cutting off: a revenue of 0.0123 becomes 12300.
    const AdValue value{static_cast<int64_t>(revenue * 1e6 + 0.5), "USD", PrecisionType::Estimated};
    p.onDisplayed = [self, value] {
        self->OnAdFullScreenContentOpened.Invoke();
        self->OnAdImpressionRecorded.Invoke();
        self->OnAdPaid.Invoke(value);
    };
    p.onClicked = [self] { self->OnAdClicked.Invoke(); };
    // Without a reward callback `onCompleted` stays empty, as it does for interstitial and
    // app-open ads, whose `Show` passes null.
    if (onReward) p.onCompleted = [onReward] { onReward(Reward{"coins", 1.0}); };
    p.onClosed = [self] { self->OnAdFullScreenContentClosed.Invoke(); };
    if (!AdNetwork::Present(std::move(p))) {
        const std::string text = settings.displayErrorText;
        AdNetwork::Deliver([self, text] { self->OnAdFullScreenContentFailed.Invoke(AdError{2, text}); });
        return;
    }
}

InterstitialAd::InterstitialAd(std::string unit) : FullScreenAd(std::move(unit), 0) {}
RewardedAd::RewardedAd(std::string unit) : FullScreenAd(std::move(unit), 1) {}
AppOpenAd::AppOpenAd(std::string unit) : FullScreenAd(std::move(unit), 2) {}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadAd<InterstitialAd>(adUnitId, std::move(callback));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadAd<RewardedAd>(adUnitId, std::move(callback));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadAd<AppOpenAd>(adUnitId, std::move(callback));
}

// --- banner -----------------------------------------------------------------------------------------------------

struct BannerView::Impl {
    // Cleared by the view's destructor. A delivery may keep this object alive longer than the
    // view, so `owner` is tested before an event is raised.
    BannerView* owner = nullptr;
    std::string unit;
    BannerSlot slot;
    bool loading = false;
    bool destroyed = false;
};

// The size and position are not read. The slot is registered by address, which stays fixed because
// it lives in the shared `Impl`, and the click handler holds a weak pointer since a strong one
// would make `Impl` own itself.
BannerView::BannerView(std::string adUnitId, AdSize, AdPosition) : m_impl(std::make_shared<Impl>()) {
    m_impl->owner = this;
    m_impl->unit = std::move(adUnitId);
    m_impl->slot.sdkName = kSdkName;
    m_impl->slot.visible = true;
    std::weak_ptr<Impl> weak = m_impl;
    m_impl->slot.onClicked = [weak] {
        if (auto impl = weak.lock(); impl && impl->owner) impl->owner->OnAdClicked.Invoke();
    };
    AdNetwork::AddBanner(&m_impl->slot);
}

BannerView::~BannerView() {
    m_impl->owner = nullptr;
    AdNetwork::RemoveBanner(&m_impl->slot);
}

void BannerView::LoadAd(const AdRequest&) {
    // A load during another load is ignored without an event, and so is a load after `Destroy`.
    if (m_impl->destroyed || m_impl->loading) return;
    m_impl->loading = true;
    std::weak_ptr<Impl> weak = m_impl;
    AdNetwork::After(AdNetwork::settings().loadLatencySeconds, [weak] {
        auto impl = weak.lock();
        if (!impl || impl->destroyed) return;
        impl->loading = false;
        if (AdNetwork::NextLoadFills()) {
            impl->slot.loaded = true;
            const AdValue value{static_cast<int64_t>(AdNetwork::settings().bannerRevenue * 1e6 + 0.5), "USD",
                                PrecisionType::Estimated};
            // Payment is settled at the moment of the fill: a banner hidden then reports the load
            // but no paid event. A failed load leaves `slot.loaded` alone, so an earlier fill
            // stays.
            const bool paid = impl->slot.visible;
            AdNetwork::Deliver([impl, value, paid] {
                if (impl->owner) impl->owner->OnBannerAdLoaded.Invoke();
                if (impl->owner && paid) impl->owner->OnAdPaid.Invoke(value);
            });
        } else {
            const LoadAdError error = LoadError();
            AdNetwork::Deliver([impl, error] {
                if (impl->owner) impl->owner->OnBannerAdLoadFailed.Invoke(error);
            });
        }
    });
}

// After `Destroy` this writes false, so a destroyed banner cannot be brought back.
void BannerView::Show() { m_impl->slot.visible = !m_impl->destroyed; }

void BannerView::Hide() { m_impl->slot.visible = false; }

void BannerView::Destroy() {
    m_impl->destroyed = true;
    m_impl->slot.visible = false;
    AdNetwork::RemoveBanner(&m_impl->slot);
}

// 50 units at 160 dpi to the unit: a 320 dpi screen gives 100 pixels, and a destroyed banner gives
// 0.
float BannerView::GetHeightInPixels() const { return m_impl->destroyed ? 0.0f : 50.0f * Engine::Screen::dpi() / 160.0f; }

// The slot's flag starts out true, so the `loaded` test is what keeps this false until the first
// fill.
bool BannerView::visible() const { return m_impl->slot.visible && m_impl->slot.loaded && !m_impl->destroyed; }

// --- consent ------------------------------------------------------------------------------------------------------

void ConsentInformation::Update(const ConsentRequestParameters&, std::function<void(std::optional<AdError>)> onComplete) {
    const std::uint64_t generation = S().generation;
    AdNetwork::After(AdNetwork::settings().initSeconds, [onComplete, generation] {
        if (generation != S().generation) return;
        S().consentUpdated = true;
        AdNetwork::Deliver([onComplete] {
            if (onComplete) onComplete(std::nullopt);
        });
    });
}

// An unanswered form and a refusal both give false while the settings require consent.
bool ConsentInformation::CanRequestAds() {
    if (!AdNetwork::settings().consentRequired) return true;
    return S().consentAnswered && S().consentGiven;
}

// Resets the whole SDK, including its start and the queued actions, not just the consent.
void ConsentInformation::Reset() { MobileAds::Reset(); }

// Needs a finished `ConsentInformation::Update` first. When no answer is needed, or one was given
// already, even a refusal, the callback is delivered without a form; otherwise it is kept until
// `Answer`.
void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> onDismissed) {
    if (!S().consentUpdated) {
        AdNetwork::Deliver([onDismissed] {
            if (onDismissed) onDismissed(AdError{3, "Consent information has not been updated"});
        });
        return;
    }
    if (!AdNetwork::settings().consentRequired || S().consentAnswered) {
        AdNetwork::Deliver([onDismissed] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    S().formCallback = std::move(onDismissed);
}

bool ConsentForm::showing() { return static_cast<bool>(S().formCallback); }

void ConsentForm::Answer(bool consent) {
    if (!S().formCallback) return;
    S().consentAnswered = true;
    S().consentGiven = consent;
    auto callback = std::move(S().formCallback);
    // A moved-from `std::function` has an unspecified value, so it is emptied explicitly;
    // `showing()` is then false by the time the callback runs.
    S().formCallback = nullptr;
    AdNetwork::Deliver([callback] { callback(std::nullopt); });
}

// --- main thread --------------------------------------------------------------------------------------------------

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    // Queuing does not install the hook, so actions queued before `MobileAds::Initialize` wait
    // until it has run.
    std::lock_guard lock(E().mutex);
    E().queued.push_back(std::move(action));
}

// Counts what is still queued; actions that `RunQueued` has already taken out are not included.
int MobileAdsEventExecutor::pending() {
    std::lock_guard lock(E().mutex);
    return static_cast<int>(E().queued.size());
}

} // namespace Sdk::Ads::Direct
