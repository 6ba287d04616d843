#pragma once

#include <functional>
#include <string>

namespace Zandu::Service {

/// What a provider reports of its interstitials.
class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialInit() = 0;
    virtual void OnInterstitialLoaded() = 0;
    virtual void OnInterstitialLoadFailed() = 0;
    virtual void OnInterstitialCompleted(const std::string& placement) = 0;
    virtual void OnInterstitialClick(const std::string& placement) = 0;
    virtual void OnInterstitialShow(bool success, const std::string& pPlacement) = 0;
    virtual void OnInterstitialPaid(const std::string& pPlacement) = 0;
};

/// What a provider reports of its rewarded ads.
class IRewardedAdListener {
public:
    virtual ~IRewardedAdListener() = default;
    virtual void OnRewardedInit() = 0;
    virtual void OnRewardedLoaded() = 0;
    virtual void OnRewardedLoadFailed() = 0;
    virtual void OnRewardedCompleted(const std::string& placement) = 0;
    virtual void OnRewardedClicked(const std::string& placement) = 0;
    virtual void OnRewardedShow(bool success, const std::string& pPlacement) = 0;
    virtual void OnRewardedPaid(const std::string& pPlacement) = 0;
};

/// What a provider reports of its banner.
class IBannerAdListener {
public:
    virtual ~IBannerAdListener() = default;
    virtual void OnBannerInit() = 0;
    virtual void OnBannerLoaded() = 0;
    virtual void OnBannerLoadFailed() = 0;
    virtual void OnBannerClicked() = 0;
    virtual void OnBannerPaid() = 0;
    virtual void OnBannerDisplayed(bool pSuccess) = 0;
};

/// The contract between the ad facade and a provider over one ad SDK.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    /// Starts the SDK and, once it is ready, sets up the three ad formats.
    virtual void Init() = 0;
    /// Shows an interstitial if one is ready; `pCallback` is the provider's completion signal.
    virtual void ShowInterstitial(const std::string& pPlacement, std::function<void()> pCallback) = 0;
    virtual bool IsInterstitialReady() = 0;
    /// Shows a rewarded ad if one is ready; the callback tells whether the reward is to be granted.
    virtual void ShowRewardedAd(const std::string& pPlacement, std::function<void(bool)> pCallback) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    /// Shows the banner if it has loaded; true when shown.
    virtual bool DisplayBanner() { return false; }
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    /// The banner has loaded.
    virtual bool IsBannerReady() = 0;
    virtual bool IsBannerDisplayed() = 0;

    /// Called when one of this provider's interstitials has closed; set by the facade.
    std::function<void()> onInterstitialClosed;
};

} // namespace Zandu::Service
