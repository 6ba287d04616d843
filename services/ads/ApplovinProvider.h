#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/Mediation.h"
#include "services/ads/IAdProvider.h"

namespace Zandu::Service {

/// Anything that carries ad listeners: a provider takes each of the three listener interfaces that it implements.
class AdEventListenerHost {
public:
    virtual ~AdEventListenerHost() = default;
};

/// The provider over the ad-mediation SDK. The SDK's event streams are shared by every ad unit of a format, so
/// each handler acts only on this provider's own unit: another ad path's ads on the same SDK reach it but change
/// nothing here. SDK results that arrive on another thread are moved to the main thread before they are handled.
class ApplovinProvider : public IAdProvider {
public:
    /// The single provider, made on first use.
    static ApplovinProvider& Instance();

    std::string adUnitInterstitial, adUnitRewarded, adUnitBanner; ///< written by the facade before `Init`
    std::string placement;                                        ///< of the last show request

    std::optional<Sdk::Ads::AdInfo> lastInterstitialInfo;
    std::optional<Sdk::Ads::ErrorInfo> lastInterstitialErrInfo;
    std::optional<Sdk::Ads::Reward> lastRewarded;
    std::optional<Sdk::Ads::AdInfo> lastRewardedInfo;
    std::optional<Sdk::Ads::ErrorInfo> lastRewardedErrInfo;
    std::optional<Sdk::Ads::AdInfo> lastBannerInfo;
    std::optional<Sdk::Ads::ErrorInfo> lastBannerErrInfo;

    /// Takes the listener interfaces that `listener` implements; null clears all three.
    void SetEventListener(AdEventListenerHost* listener);
    /// The platform toast.
    static void ShowMessage(const std::string& msg);
    /// Calls `pAction` on the main thread after `pSecond` seconds of real time.
    static void WaitForSeconds(float pSecond, std::function<void()> pAction);

    void Init() override;
    void ShowInterstitial(const std::string& pPlacement, std::function<void()> pCallback) override;
    bool IsInterstitialReady() override;
    void ShowRewardedAd(const std::string& pPlacement, std::function<void(bool)> pCallback) override;
    bool IsRewardedVideoAvailable() override;
    bool DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsBannerReady() override;
    bool IsBannerDisplayed() override;

    int interstitialRetryAttempt() const { return m_interstitialRetryAttempt; }
    int rewardedRetryAttempt() const { return m_rewardedRetryAttempt; }
    /// Back to a provider never started: unsubscribed, no state (tests).
    void Reset();

private:
    void OnSdkInitialized();
    void SetupInterstitial();
    void SetupRewarded();
    void SetupBanner();
    void LoadInterstitial();
    void LoadRewarded();

    IInterstitialAdListener* m_interstitialAdListener = nullptr;
    IBannerAdListener* m_bannerAdListener = nullptr;
    IRewardedAdListener* m_rewardedAdListener = nullptr;
    int m_interstitialRetryAttempt = 0;
    std::function<void()> m_onInterstitialAdCompleted;
    int m_rewardedRetryAttempt = 0;
    std::function<void(bool)> m_onRewardedAdCompleted;
    bool m_bannerLoaded = false;
    bool m_firstLoad = true;
    bool m_bannerDisplayed = false;
    bool m_setUp = false;
    bool m_interstitialOnScreen = false, m_rewardedOnScreen = false;
    std::vector<std::function<void()>> m_unsubscribe;
    unsigned m_generation = 0;
};

} // namespace Zandu::Service
