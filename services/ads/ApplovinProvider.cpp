/*
 * Runs interstitial, rewarded and banner ads over the mediation SDK and passes the SDK's events on
 * to the game's listeners. `Init` subscribes to the SDK's ready event and starts it; the answer
 * sets up each format that has an ad unit. A handler checks that the event is its own, stores the
 * ad details, updates the state and then calls the listener, which can read those details.
 * Full-screen ads are loaded again after they close or fail, while the banner refreshes itself. A
 * generation number, raised by `Reset`, silences timers and handed-over events left from before
 * it.
 */
#include "services/ads/ApplovinProvider.h"

#include <algorithm>
#include <cmath>

#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/Debug.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/AdsMainThread.h"

namespace Zandu::Service {

using Sdk::Ads::AdInfo;
using Sdk::Ads::ErrorInfo;
using Sdk::Ads::Mediation;

namespace {
// 2, 4, 8, 16, 32, then 64 s for every further failure.
float RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

// Adds `handler` to an SDK event and returns the function that takes it off again. The returned
// function holds a reference to the event, so the event must still exist when it is called.
template <class... Args, class Handler>
std::function<void()> Subscribe(Engine::Event<Args...>& event, Handler handler) {
    // The arguments are captured by value because the handler may run after the SDK's call has
    // returned, when a string passed by reference could be gone.
    const int token = event.Add([handler](Args... args) {
        // The SDK may call back on its own thread: game code runs on the main one.
        RunOnMainThread([handler, args...] { handler(args...); });
    });
    // Removal stops new calls only. One already handed to the main thread can still arrive, which
    // is why the handlers compare generations as well.
    return [&event, token] { event.Remove(token); };
}
} // namespace

ApplovinProvider& ApplovinProvider::Instance() {
    static ApplovinProvider provider;
    return provider;
}

// The casts go sideways from the host to each interface and give null where the listener does not
// implement it, so every report tests its pointer first. The provider does not own the listener:
// it must outlive its use here or be replaced. It has to be set before the formats are set up to
// receive their init reports.
void ApplovinProvider::SetEventListener(AdEventListenerHost* listener) {
    m_interstitialAdListener = dynamic_cast<IInterstitialAdListener*>(listener);
    m_bannerAdListener = dynamic_cast<IBannerAdListener*>(listener);
    m_rewardedAdListener = dynamic_cast<IRewardedAdListener*>(listener);
}

void ApplovinProvider::ShowMessage(const std::string& msg) { ShowPlatformToast(msg); }

void ApplovinProvider::WaitForSeconds(float pSecond, std::function<void()> pAction) {
    // Rounded to whole milliseconds: 1.23456 s becomes 1235 / 1000 = 1.235 s.
    const float seconds = std::round(pSecond * 1000.0f) / 1000.0f;
    TimerEventsGlobal::Instance()->WaitForSeconds(seconds, true, [pAction](float) {
        if (pAction) pAction();
    });
}

// The ad unit ids must be in place before the SDK answers, since setup skips a format whose id is
// empty.
void ApplovinProvider::Init() {
    TimerEventsGlobal::Instance(); // made here, on the main thread, before any hand-over needs it
    const unsigned generation = m_generation;
    m_unsubscribe.push_back(Subscribe(Mediation::OnSdkInitializedEvent(), [this, generation](Sdk::Ads::SdkConfiguration) {
        if (generation == m_generation) OnSdkInitialized();
    }));
    // Comes after the subscription, so that the SDK's answer finds a handler.
    Mediation::InitializeSdk();
}

void ApplovinProvider::OnSdkInitialized() {
    // The SDK answers every start request; the formats are set up once.
    if (m_setUp) return;
    // Only `Reset` clears this flag; a second setup would subscribe every handler twice and double
    // each report.
    m_setUp = true;
    Debug::Log("Mediation SDK is initialized");
    SetupRewarded();
    SetupInterstitial();
    SetupBanner();
}

// --- interstitial ---------------------------------------------------------------------------------------------------

void ApplovinProvider::SetupInterstitial() {
    // An empty id switches the format off: no subscriptions, no load and no init report.
    if (adUnitInterstitial.empty()) return;
    auto& stream = Mediation::Interstitial();
    const unsigned g = m_generation;
    // Both tests are needed: the unit sorts out other ads of the same format, the generation drops
    // an event that was handed over before a `Reset`. The unit id is read at the time of the
    // event, not copied here.
    auto own = [this, g](const std::string& unit) { return g == m_generation && unit == adUnitInterstitial; };
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastInterstitialInfo = info;
        Debug::Log("Interstitial ad is ready for you to show.");
        // Ends the row of failures, so the next one waits 2 s again.
        m_interstitialRetryAttempt = 0;
        if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialLoaded();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadFailedEvent, [this, own](const std::string& unit, ErrorInfo error) {
        if (!own(unit)) return;
        lastInterstitialErrInfo = error;
        Debug::Log("Interstitial ad failed to load.");
        // Counted before the delay is worked out: the first failure gives 2^1 = 2 s, the third 2^3
        // = 8 s.
        ++m_interstitialRetryAttempt;
        // The timer cannot be cancelled from here, so it carries the generation and does nothing
        // if a `Reset` came in the meantime.
        const unsigned g = m_generation;
        WaitForSeconds(RetryDelay(m_interstitialRetryAttempt), [this, g] {
            if (g == m_generation) LoadInterstitial();
        });
        if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialLoadFailed();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastInterstitialInfo = info;
        // The flag pairs each `Begin` with one `End`, even if the SDK repeats a display event or
        // reports a failure for an ad that never appeared.
        if (!m_interstitialOnScreen) FullScreenAudio::Begin();
        m_interstitialOnScreen = true;
        // An interstitial counts as completed once it is on screen, not when it closes; closing is
        // told through `onInterstitialClosed`. The exchange empties the member before the call, so
        // a callback that starts another show does not have its new callback wiped.
        if (auto completed = std::exchange(m_onInterstitialAdCompleted, nullptr)) completed();
        if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialCompleted(placement);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdHiddenEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastInterstitialInfo = info;
        if (m_interstitialOnScreen) FullScreenAudio::End();
        m_interstitialOnScreen = false;
        // The next ad is requested at once, to have one on hand for a later show.
        LoadInterstitial();
        if (onInterstitialClosed) onInterstitialClosed();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayFailedEvent, [this, own](const std::string& unit, ErrorInfo error,
                                                                                  AdInfo info) {
        if (!own(unit)) return;
        Debug::Log("Interstitial ad failed to display.");
        lastInterstitialInfo = info;
        lastInterstitialErrInfo = error;
        if (m_interstitialOnScreen) FullScreenAudio::End();
        m_interstitialOnScreen = false;
        LoadInterstitial();
        // The ad is over without being seen: its caller goes on, and no later ad runs its callback.
        if (auto completed = std::exchange(m_onInterstitialAdCompleted, nullptr)) completed();
        // `ShowInterstitial` reports success as soon as it has asked for the ad, so the same
        // request can be reported true there and false here.
        if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialShow(false, placement);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdClickedEvent, [this, own](const std::string& unit, AdInfo) {
        if (!own(unit)) return;
        if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialClick(placement);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdRevenuePaidEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastInterstitialInfo = info;
        if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialPaid(placement);
    }));
    // The first load waits one second after setup; later loads follow a close, a display failure
    // or a failed load.
    WaitForSeconds(1.0f, [this, g] {
        if (g == m_generation) LoadInterstitial();
    });
    if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialInit();
}

void ApplovinProvider::LoadInterstitial() { Mediation::LoadInterstitial(adUnitInterstitial); }

// `pCallback` is kept and run only if an ad was ready. Otherwise it is dropped, and the listener's
// false report is the only signal.
void ApplovinProvider::ShowInterstitial(const std::string& pPlacement, std::function<void()> pCallback) {
    // Cleared so that reports about this show cannot carry the details of an earlier event; they
    // stay empty until the SDK sends new ones.
    lastInterstitialInfo.reset();
    lastInterstitialErrInfo.reset();
    // One field serves both full-screen formats, and later events such as clicks and payments are
    // reported with whatever it holds then.
    placement = pPlacement;
    // Success is whether an ad was there to show: the unit is no longer ready once its ad is on screen.
    const bool ready = IsInterstitialReady();
    if (ready) {
        // Stored before the SDK is asked to show, so that the display event finds it.
        m_onInterstitialAdCompleted = std::move(pCallback);
        Mediation::ShowInterstitial(adUnitInterstitial);
    }
    if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialShow(ready, placement);
}

bool ApplovinProvider::IsInterstitialReady() {
    // The empty test comes first, so the SDK is never asked about a unit without an id.
    return !adUnitInterstitial.empty() && Mediation::IsInterstitialReady(adUnitInterstitial);
}

// --- rewarded -------------------------------------------------------------------------------------------------------

void ApplovinProvider::SetupRewarded() {
    if (adUnitRewarded.empty()) return;
    auto& stream = Mediation::Rewarded();
    const unsigned g = m_generation;
    auto own = [this, g](const std::string& unit) { return g == m_generation && unit == adUnitRewarded; };
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastRewardedInfo = info;
        Debug::Log("Rewarded ad is ready for you to show.");
        m_rewardedRetryAttempt = 0;
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedLoaded();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadFailedEvent, [this, own](const std::string& unit, ErrorInfo error) {
        if (!own(unit)) return;
        lastRewardedErrInfo = error;
        Debug::Log("Rewarded ad failed to load.");
        ++m_rewardedRetryAttempt;
        const unsigned g = m_generation;
        WaitForSeconds(RetryDelay(m_rewardedRetryAttempt), [this, g] {
            if (g == m_generation) LoadRewarded();
        });
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedLoadFailed();
    }));
    // Not a report of its own: the game's volume follows the ad on screen.
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayedEvent, [this, own](const std::string& unit, AdInfo) {
        if (!own(unit)) return;
        if (!m_rewardedOnScreen) FullScreenAudio::Begin();
        m_rewardedOnScreen = true;
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdHiddenEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastRewardedInfo = info;
        // As with interstitials, the flag keeps `Begin` and `End` in pairs.
        if (m_rewardedOnScreen) FullScreenAudio::End();
        m_rewardedOnScreen = false;
        LoadRewarded();
        // Closed before its reward: the caller learns it now, and no later ad can grant in its name.
        if (auto completed = std::exchange(m_onRewardedAdCompleted, nullptr)) completed(false);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayFailedEvent, [this, own](const std::string& unit, ErrorInfo error,
                                                                                  AdInfo info) {
        if (!own(unit)) return;
        Debug::Log("Rewarded ad failed to display.");
        lastRewardedErrInfo = error;
        lastRewardedInfo = info;
        if (m_rewardedOnScreen) FullScreenAudio::End();
        m_rewardedOnScreen = false;
        LoadRewarded();
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedShow(false, placement);
        // The caller gets its refusal here, after the listener has been told. The exchange leaves
        // nothing for a following close event to call.
        if (auto completed = std::exchange(m_onRewardedAdCompleted, nullptr)) completed(false);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdReceivedRewardEvent, [this, own](const std::string& unit,
                                                                                   Sdk::Ads::Reward reward, AdInfo info) {
        if (!own(unit)) return;
        lastRewarded = reward;
        lastRewardedInfo = info;
        // Taking the callback out here makes the answer final: reward then close gives one
        // `completed(true)`, and the close finds nothing to call. A close without a reward gives
        // `completed(false)`.
        if (auto completed = std::exchange(m_onRewardedAdCompleted, nullptr)) completed(true);
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedCompleted(placement);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdClickedEvent, [this, own](const std::string& unit, AdInfo) {
        if (!own(unit)) return;
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedClicked(placement);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdRevenuePaidEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastRewardedInfo = info;
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedPaid(placement);
    }));
    WaitForSeconds(1.0f, [this, g] {
        if (g == m_generation) LoadRewarded();
    });
    if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedInit();
}

void ApplovinProvider::LoadRewarded() { Mediation::LoadRewardedAd(adUnitRewarded); }

void ApplovinProvider::ShowRewardedAd(const std::string& pPlacement, std::function<void(bool)> pCallback) {
    lastRewardedInfo.reset();
    lastRewardedErrInfo.reset();
    placement = pPlacement;
    // Returns before the callback is stored, so it is not called; the player sees a toast instead.
    if (!IsRewardedVideoAvailable()) {
        if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedShow(false, placement);
        ShowMessage("Rewarded ads unavailable!");
        return;
    }
    m_onRewardedAdCompleted = std::move(pCallback);
    Mediation::ShowRewardedAd(adUnitRewarded);
    if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedShow(true, placement);
}

bool ApplovinProvider::IsRewardedVideoAvailable() {
    return !adUnitRewarded.empty() && Mediation::IsRewardedAdReady(adUnitRewarded);
}

// --- banner ---------------------------------------------------------------------------------------------------------

void ApplovinProvider::SetupBanner() {
    if (adUnitBanner.empty()) return;
    Mediation::CreateBanner(adUnitBanner, Sdk::Ads::BannerPosition::BottomCenter);
    Mediation::StartBannerAutoRefresh(adUnitBanner);
    Mediation::SetBannerExtraParameter(adUnitBanner, "adaptive_banner", "true");
    // All four components are zero, which makes the background fully transparent.
    Mediation::SetBannerBackgroundColor(adUnitBanner, Engine::Color(0, 0, 0, 0));
    auto& stream = Mediation::Banner();
    const unsigned g = m_generation;
    auto own = [this, g](const std::string& unit) { return g == m_generation && unit == adUnitBanner; };
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        // Keeps a freshly created banner out of sight until `DisplayBanner` asks for it. Later
        // loads are refreshes and must not hide a banner in view, so this happens once.
        if (m_firstLoad) Mediation::HideBanner(adUnitBanner);
        lastBannerInfo = info;
        m_firstLoad = false;
        m_bannerLoaded = true;
        if (m_bannerAdListener) m_bannerAdListener->OnBannerLoaded();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadFailedEvent, [this, own](const std::string& unit, ErrorInfo error) {
        if (!own(unit)) return;
        lastBannerErrInfo = error;
        // No retry is timed here, unlike the full-screen formats. `DisplayBanner` returns false
        // until a later load succeeds.
        m_bannerLoaded = false;
        if (m_bannerAdListener) m_bannerAdListener->OnBannerLoadFailed();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdClickedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastBannerInfo = info;
        if (m_bannerAdListener) m_bannerAdListener->OnBannerClicked();
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdRevenuePaidEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        lastBannerInfo = info;
        if (m_bannerAdListener) m_bannerAdListener->OnBannerPaid();
    }));
    if (m_bannerAdListener) m_bannerAdListener->OnBannerInit();
}

bool ApplovinProvider::DisplayBanner() {
    if (!m_bannerLoaded) return false;
    Mediation::ShowBanner(adUnitBanner);
    // The listener is called before the flag changes, so `IsBannerDisplayed` still gives the old
    // value during the report.
    if (m_bannerAdListener) m_bannerAdListener->OnBannerDisplayed(true);
    m_bannerDisplayed = true;
    return true;
}

void ApplovinProvider::HideBanner() {
    if (!m_bannerLoaded) return;
    Mediation::HideBanner(adUnitBanner);
    if (m_bannerAdListener) m_bannerAdListener->OnBannerDisplayed(false);
    m_bannerDisplayed = false;
}

void ApplovinProvider::DestroyBanner() {
    if (!m_bannerLoaded) return;
    Mediation::DestroyBanner(adUnitBanner);
    // Reported only if the banner was on display, so one already hidden is not reported as hidden
    // again.
    if (m_bannerDisplayed && m_bannerAdListener) m_bannerAdListener->OnBannerDisplayed(false);
    lastBannerInfo.reset();
    m_bannerDisplayed = false;
}

bool ApplovinProvider::IsBannerReady() { return m_bannerLoaded; }

bool ApplovinProvider::IsBannerDisplayed() { return m_bannerDisplayed; }

void ApplovinProvider::Reset() {
    // Must run before the assignment below, which empties the list and would leave the handlers
    // subscribed.
    for (auto& unsubscribe : m_unsubscribe) unsubscribe();
    // Saved because the assignment sets the member back to 0. Going from 3 to 4, for example,
    // makes every timer and event that carries 3 do nothing; starting again at 0 could let old
    // ones match.
    const unsigned generation = m_generation + 1;
    *this = ApplovinProvider{};
    m_generation = generation;
}

} // namespace Zandu::Service
