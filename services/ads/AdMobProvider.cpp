/*
 * Runs interstitial, rewarded and banner ads through the AdMob SDK and reports their events to
 * listener interfaces and to the callbacks passed to the show calls. Init starts the SDK and then
 * requests an ad for each format that has a unit id; a full-screen ad is requested again after it
 * closes or fails to show, and after a growing wait when a load fails. SDK events are passed
 * through RunOnMainThread before they touch the provider's state. Each asynchronous step carries
 * the generation number it was created under and does nothing once Reset has moved that number on.
 */
#include "services/ads/AdMobProvider.h"

#include <algorithm>
#include <cmath>

#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/Debug.h"
#include "services/ads/AdsMainThread.h"

namespace Zandu::Service {

namespace Direct = Sdk::Ads::Direct;

namespace {
// Doubles the wait with each failed load and stops growing at the sixth: attempt 1 gives 2
// seconds, attempt 3 gives 8, attempt 6 and any later one give 64.
float RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

// The retry wait runs on frame time, so it stands still while the game's time is stopped.
void AfterFrameTime(float seconds, std::function<void()> action) {
    TimerEventsGlobal::Instance()->WaitForSeconds(seconds, std::move(action));
}
} // namespace

AdMobProvider& AdMobProvider::Instance() {
    // The function-local static is built on the first call and keeps one address until the program
    // exits, which is what lets the SDK and timer lambdas capture a plain this.
    static AdMobProvider provider;
    return provider;
}

// One listener object may implement any mix of the three interfaces. The cast gives null for an
// interface it lacks, and for a null listener, so each use tests its pointer first. Calling this
// again replaces all three, so a format the new listener does not handle goes silent.
void AdMobProvider::SetEventListener(AdEventListenerHost* listener) {
    m_interstitialAdListener = dynamic_cast<IInterstitialAdListener*>(listener);
    m_bannerAdListener = dynamic_cast<IBannerAdListener*>(listener);
    m_rewardedAdListener = dynamic_cast<IRewardedAdListener*>(listener);
}

void AdMobProvider::ShowMessage(const std::string& msg) { ShowPlatformToast(msg); }

void AdMobProvider::Init() {
    TimerEventsGlobal::Instance();
    // Captured by value, so the callback can compare the generation at the time of the call with
    // the one current when it finally runs.
    const unsigned g = m_generation;
    Direct::MobileAds::Initialize([this, g](const Direct::InitializationStatus&) {
        RunOnMainThread([this, g] {
            if (g != m_generation) return;
            // An empty unit id leaves its format switched off: the initialized flag stays unset
            // and nothing is requested. The ids therefore have to be set before this callback
            // runs.
            if (!adUnitInterstitial.empty()) {
                m_interstitialInitialized = true;
                LoadInterstitial();
                if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialInit();
            }
            if (!adUnitRewarded.empty()) {
                m_rewardedInitialized = true;
                LoadRewarded();
                if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedInit();
            }
            SetupBanner();
        });
    });
}

// --- interstitial ---------------------------------------------------------------------------------------------------

void AdMobProvider::LoadInterstitial() {
    // Each load takes the current generation afresh, and the handlers attached to the resulting ad
    // share it. A Reset thus silences the pending load, its retry and the events of an ad already
    // delivered.
    const unsigned g = m_generation;
    Direct::InterstitialAd::Load(adUnitInterstitial, {}, [this, g](std::shared_ptr<Direct::InterstitialAd> ad,
                                                                   std::optional<Direct::LoadAdError> error) {
        RunOnMainThread([this, g, ad, error] {
            if (g != m_generation) return;
            if (!ad || error) {
                Debug::Log("Interstitial ad failed to load: " + (error ? error->ToString() : std::string("no ad")));
                // Counted before the delay is computed, so the first failure waits 2 seconds, not
                // 1. A successful load sets the count back to zero.
                ++m_interstitialRetryAttempt;
                AfterFrameTime(RetryDelay(m_interstitialRetryAttempt), [this, g] {
                    // The generation is checked again because a Reset may come during the wait;
                    // without the check the old retry would start a second chain of loads.
                    if (g == m_generation) LoadInterstitial();
                });
                if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialLoadFailed();
                return;
            }
            m_interstitialAd = ad;
            m_interstitialRetryAttempt = 0;
            Debug::Log("Interstitial ad loaded.");
            std::weak_ptr<Direct::InterstitialAd> weak = ad;
            ad->OnAdFullScreenContentOpened.Add([this, g] {
                RunOnMainThread([this, g] {
                    if (g != m_generation) return;
                    Debug::Log("InterstitialAd_OnAdFullScreenContentOpened");
                    // The counter is shared by interstitial and rewarded ads. It records how many
                    // Begin calls on the audio still need their End.
                    ++m_fullScreenOnScreen;
                    FullScreenAudio::Begin();
                });
            });
            ad->OnAdFullScreenContentClosed.Add([this, g] {
                RunOnMainThread([this, g] {
                    if (g != m_generation) return;
                    // A close that had no counted opening must not call End or take the counter
                    // below zero.
                    if (m_fullScreenOnScreen > 0) {
                        --m_fullScreenOnScreen;
                        FullScreenAudio::End();
                    }
                    // The member is emptied before the callback runs, so a callback that shows
                    // another interstitial can store its own without having it wiped here. An
                    // empty callback is skipped.
                    if (auto completed = std::exchange(m_onInterstitialAdCompleted, nullptr)) completed();
                    LoadInterstitial();
                    if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialCompleted(placement);
                    if (onInterstitialClosed) onInterstitialClosed();
                });
            });
            ad->OnAdFullScreenContentFailed.Add([this, g](Direct::AdError e) {
                RunOnMainThread([this, g, e] {
                    if (g != m_generation) return;
                    Debug::Log("Interstitial ad failed to show: " + e.ToString());
                    // The ad is over without being seen: its caller goes on, and no later ad runs its callback.
                    if (auto completed = std::exchange(m_onInterstitialAdCompleted, nullptr)) completed();
                    LoadInterstitial();
                });
            });
            ad->OnAdClicked.Add([this, g] {
                RunOnMainThread([this, g] {
                    if (g == m_generation && m_interstitialAdListener) m_interstitialAdListener->OnInterstitialClick(placement);
                });
            });
            ad->OnAdPaid.Add([this, g](Direct::AdValue value) {
                RunOnMainThread([this, g, value] {
                    if (g != m_generation) return;
                    // Stored before the listener is told, so the listener can read the value of
                    // this impression from within OnInterstitialPaid.
                    interstitialValue = value;
                    if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialPaid(placement);
                });
            });
            if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialLoaded();
        });
    });
}

// The callback is kept only if an ad is ready, and then runs when that ad closes or fails to show.
// With no ad ready it is dropped without being called, and the listener's success flag of false is
// the only sign.
void AdMobProvider::ShowInterstitial(const std::string& pPlacement, std::function<void()> pCallback) {
    interstitialValue.reset();
    // Both full-screen formats write this one field, and their events read it when they run, so an
    // event reports the placement of the latest show call of either format.
    placement = pPlacement;
    bool success = false;
    if (IsInterstitialReady()) {
        // Stored before Show so that it is already in place when a closed or failed event arrives.
        m_onInterstitialAdCompleted = std::move(pCallback);
        m_interstitialAd->Show();
        success = true;
    }
    if (m_interstitialAdListener) m_interstitialAdListener->OnInterstitialShow(success, placement);
}

bool AdMobProvider::IsInterstitialReady() { return m_interstitialInitialized && m_interstitialAd != nullptr; }

// --- rewarded -------------------------------------------------------------------------------------------------------

void AdMobProvider::LoadRewarded() {
    const unsigned g = m_generation;
    Direct::RewardedAd::Load(adUnitRewarded, {}, [this, g](std::shared_ptr<Direct::RewardedAd> ad,
                                                           std::optional<Direct::LoadAdError> error) {
        RunOnMainThread([this, g, ad, error] {
            if (g != m_generation) return;
            if (!ad || error) {
                Debug::Log("Rewarded ad failed to load: " + (error ? error->ToString() : std::string("no ad")));
                ++m_rewardedRetryAttempt;
                AfterFrameTime(RetryDelay(m_rewardedRetryAttempt), [this, g] {
                    if (g == m_generation) LoadRewarded();
                });
                if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedLoadFailed();
                return;
            }
            m_rewardedAd = ad;
            m_rewardedRetryAttempt = 0;
            Debug::Log("Rewarded ad loaded.");
            ad->OnAdFullScreenContentOpened.Add([this, g] {
                RunOnMainThread([this, g] {
                    if (g != m_generation) return;
                    Debug::Log("RewardedAd_OnAdFullScreenContentOpened");
                    ++m_fullScreenOnScreen;
                    FullScreenAudio::Begin();
                });
            });
            ad->OnAdFullScreenContentClosed.Add([this, g] {
                RunOnMainThread([this, g] {
                    if (g != m_generation) return;
                    if (m_fullScreenOnScreen > 0) {
                        --m_fullScreenOnScreen;
                        FullScreenAudio::End();
                    }
                    // Only an ad watched to its end grants: one closed early tells its caller false.
                    const bool earned = std::exchange(m_rewardEarned, false);
                    if (auto completed = std::exchange(m_onRewardedAdCompleted, nullptr)) completed(earned);
                    LoadRewarded();
                    if (earned && m_rewardedAdListener) m_rewardedAdListener->OnRewardedCompleted(placement);
                });
            });
            ad->OnAdFullScreenContentFailed.Add([this, g](Direct::AdError e) {
                RunOnMainThread([this, g, e] {
                    if (g != m_generation) return;
                    Debug::Log("Rewarded ad failed to show: " + e.ToString());
                    // An ad that could not be shown grants nothing: the flag is cleared and the
                    // caller gets false.
                    m_rewardEarned = false;
                    LoadRewarded();
                    if (auto completed = std::exchange(m_onRewardedAdCompleted, nullptr)) completed(false);
                });
            });
            ad->OnAdClicked.Add([this, g] {
                RunOnMainThread([this, g] {
                    if (g == m_generation && m_rewardedAdListener) m_rewardedAdListener->OnRewardedClicked(placement);
                });
            });
            ad->OnAdPaid.Add([this, g](Direct::AdValue value) {
                RunOnMainThread([this, g, value] {
                    if (g != m_generation) return;
                    rewardedValue = value;
                    if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedPaid(placement);
                });
            });
            if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedLoaded();
        });
    });
}

void AdMobProvider::ShowRewardedAd(const std::string& pPlacement, std::function<void(bool)> pCallback) {
    rewardedValue.reset();
    placement = pPlacement;
    bool success = false;
    if (IsRewardedVideoAvailable()) {
        m_onRewardedAdCompleted = std::move(pCallback);
        // Cleared before each showing so that a reward left from an earlier ad cannot count for
        // this one.
        m_rewardEarned = false;
        const unsigned g = m_generation;
        // The SDK's reward callback only records that the reward was earned; its amount and type
        // are ignored. The caller hears of it when the ad closes, through the closed handler.
        m_rewardedAd->Show([this, g](const Direct::Reward&) {
            RunOnMainThread([this, g] {
                if (g == m_generation) m_rewardEarned = true;
            });
        });
        success = true;
    } else {
        ShowMessage("Rewarded ads unavailable!");
    }
    if (m_rewardedAdListener) m_rewardedAdListener->OnRewardedShow(success, placement);
}

bool AdMobProvider::IsRewardedVideoAvailable() { return m_rewardedInitialized && m_rewardedAd != nullptr; }

// --- banner ---------------------------------------------------------------------------------------------------------

void AdMobProvider::SetupBanner() {
    if (adUnitBanner.empty()) return;
    m_bannerView = std::make_unique<Direct::BannerView>(adUnitBanner, Direct::AdSize::Banner, Direct::AdPosition::Bottom);
    const unsigned g = m_generation;
    // The handlers are attached before LoadAd so that the outcome of the first request cannot be
    // missed.
    m_bannerView->OnBannerAdLoaded.Add([this, g] {
        RunOnMainThread([this, g] {
            if (g != m_generation) return;
            m_bannerLoaded = true;
            if (m_bannerAdListener) m_bannerAdListener->OnBannerLoaded();
        });
    });
    m_bannerView->OnBannerAdLoadFailed.Add([this, g](Direct::LoadAdError) {
        RunOnMainThread([this, g] {
            if (g != m_generation) return;
            // A failed load makes DisplayBanner answer false until a later load succeeds.
            m_bannerLoaded = false;
            if (m_bannerAdListener) m_bannerAdListener->OnBannerLoadFailed();
        });
    });
    m_bannerView->OnAdClicked.Add([this, g] {
        RunOnMainThread([this, g] {
            if (g == m_generation && m_bannerAdListener) m_bannerAdListener->OnBannerClicked();
        });
    });
    m_bannerView->OnAdPaid.Add([this, g](Direct::AdValue value) {
        RunOnMainThread([this, g, value] {
            if (g != m_generation) return;
            bannerValue = value;
            if (m_bannerAdListener) m_bannerAdListener->OnBannerPaid();
        });
    });
    m_bannerView->LoadAd({});
    // Tells the listener that the banner is set up and requested; whether it has loaded comes
    // separately through OnBannerLoaded or OnBannerLoadFailed.
    if (m_bannerAdListener) m_bannerAdListener->OnBannerInit();
}

// Answers false, without telling the listener, while no banner has loaded or its view is gone.
// Nothing is queued, so the caller has to ask again after OnBannerLoaded.
bool AdMobProvider::DisplayBanner() {
    if (!m_bannerLoaded || !m_bannerView) return false;
    m_bannerView->Show();
    m_bannerDisplayed = true;
    if (m_bannerAdListener) m_bannerAdListener->OnBannerDisplayed(true);
    return true;
}

void AdMobProvider::HideBanner() {
    if (!m_bannerLoaded || !m_bannerView) return;
    // The view is kept, so DisplayBanner can bring the same banner back without a new request.
    m_bannerView->Hide();
    m_bannerDisplayed = false;
    if (m_bannerAdListener) m_bannerAdListener->OnBannerDisplayed(false);
}

void AdMobProvider::DestroyBanner() {
    if (!m_bannerLoaded || !m_bannerView) return;
    m_bannerView->Destroy();
    // With the pointer empty, later display, hide and destroy calls return early. SetupBanner,
    // reached through Init, is what creates a new view.
    m_bannerView.reset();
    bannerValue.reset();
    m_bannerDisplayed = false;
    if (m_bannerAdListener) m_bannerAdListener->OnBannerDisplayed(false);
}

bool AdMobProvider::IsBannerReady() { return m_bannerLoaded; }

bool AdMobProvider::IsBannerDisplayed() { return m_bannerDisplayed; }

void AdMobProvider::Reset() {
    // Worked out first because the assignment below overwrites m_generation with a fresh
    // provider's value. If it were not carried over, callbacks from before the reset could match
    // the new state: those made under generation 3 must find 4.
    const unsigned generation = m_generation + 1;
    // The view is told to destroy its banner while the pointer still exists, since the assignment
    // below drops it.
    if (m_bannerView) m_bannerView->Destroy();
    *this = AdMobProvider{};
    m_generation = generation;
}

} // namespace Zandu::Service
