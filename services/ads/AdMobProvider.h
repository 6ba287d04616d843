/*
 * Keeps one interstitial, one rewarded ad and one banner behind the IAdProvider interface, each in
 * its own smart pointer beside its own state flags. A show call brings a callback, which has a
 * member to wait in until the ad is over: the interstitial's takes nothing, the rewarded one's
 * takes a bool. Loading and banner set-up are private, so callers can only ask whether an ad is
 * ready and show it.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/DirectAds.h"
#include "services/ads/ApplovinProvider.h"
#include "services/ads/IAdProvider.h"

namespace Zandu::Service {

/// The provider over the second ad SDK. A rewarded ad grants its reward only when it was watched to its end: the
/// SDK's earned-reward answer decides what the close reports. The SDK's answers are moved to the main thread.
class AdMobProvider : public IAdProvider {
public:
    static AdMobProvider& Instance();

    std::string adUnitInterstitial, adUnitRewarded, adUnitBanner;
    std::string placement;
    // An empty optional means that no value is held, which a plain number could not tell apart
    // from zero.
    std::optional<Sdk::Ads::Direct::AdValue> interstitialValue, rewardedValue, bannerValue;

    void SetEventListener(AdEventListenerHost* listener);
    static void ShowMessage(const std::string& msg);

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
    void Reset();

private:
    void LoadInterstitial();
    void LoadRewarded();
    void SetupBanner();

    // Null until set. These raw pointers keep no listener alive, and the class declares no
    // destructor that would free one.
    IInterstitialAdListener* m_interstitialAdListener = nullptr;
    IBannerAdListener* m_bannerAdListener = nullptr;
    IRewardedAdListener* m_rewardedAdListener = nullptr;
    // Shared ownership: resetting this pointer destroys the ad only when no other holder is left.
    std::shared_ptr<Sdk::Ads::Direct::InterstitialAd> m_interstitialAd;
    int m_interstitialRetryAttempt = 0;
    bool m_interstitialInitialized = false;
    std::function<void()> m_onInterstitialAdCompleted;
    std::shared_ptr<Sdk::Ads::Direct::RewardedAd> m_rewardedAd;
    int m_rewardedRetryAttempt = 0;
    bool m_rewardedInitialized = false;
    std::function<void(bool)> m_onRewardedAdCompleted;
    bool m_rewardEarned = false;
    // Sole ownership: resetting or replacing this pointer destroys the view it held.
    std::unique_ptr<Sdk::Ads::Direct::BannerView> m_bannerView;
    bool m_bannerLoaded = false;
    bool m_bannerDisplayed = false;
    int m_fullScreenOnScreen = 0;
    unsigned m_generation = 0;
};

} // namespace Zandu::Service
