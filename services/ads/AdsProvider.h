#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/json/JsonUtility.h"
#include "services/ads/IAdProvider.h"

namespace LiveOps {
class AppLovinAdListenerListener;
}

namespace Zandu::Service {

class ApplovinProvider;
class AdMobProvider;

/// Which provider the facade uses.
enum class AdPlatform : int32_t { Applovin = 0, Admob = 1 };

/// Ad unit ids of one provider; an empty id switches that format off.
struct AppLovinConfig {
    std::string adUnitInterstitial, adUnitRewarded, adUnitBanner;
    GULMORA_RECORD(adUnitInterstitial, adUnitRewarded, adUnitBanner)
};
using AdMobConfig = AppLovinConfig;

/// The facade's settings (content/settings/AdsProvider.json): the ids live there, never in the code.
struct AdsProviderSettings : Engine::ScriptableObject {
    bool autoInit = false;        ///< start at the facade's first use
    bool requestConsent = true;   ///< run the consent step before choosing a provider
    AdPlatform adPlatform = AdPlatform::Applovin;
    AppLovinConfig androidAppLovinCfg, iosAppLovinCfg;
    AdMobConfig androidAdMobCfg, iosAdMobCfg;
    bool adEventListener = true;  ///< hand the game's ad listener to the provider
    GULMORA_RECORD(autoInit, requestConsent, adPlatform, androidAppLovinCfg, iosAppLovinCfg, androidAdMobCfg,
                   iosAdMobCfg, adEventListener)
};

/// The one entry through which the game asks for interstitials, rewarded ads and the banner. It chooses one
/// provider once (after the consent step when asked) and forwards every request; it applies no ad rules.
class AdsProvider {
public:
    /// The single facade, made from its settings on first use.
    static AdsProvider& Instance();

    bool autoInit = false;
    bool requestConsent = true;
    AdPlatform adPlatform = AdPlatform::Applovin;
    AppLovinConfig androidAppLovinCfg, iosAppLovinCfg;
    AdMobConfig androidAdMobCfg, iosAdMobCfg;
    /// The listener handed to the provider; null hands none.
    std::shared_ptr<LiveOps::AppLovinAdListenerListener> adEventListener;

    /// Count the game's closed interstitials and granted rewards for the attribution milestones (set at start-up;
    /// the global ad manager counts its own units through its own pair).
    static std::function<void()> countFullAds, countRewardAds;

    /// Raised after a rewarded ad reported success.
    Engine::Event<> onRewardedShowed;
    /// Raised with true after the banner was shown.
    Engine::Event<bool> onBannerDisplayed;

    ApplovinProvider& AppLovin();
    AdMobProvider& AdMob();

    void Init();
    void InitProvider();
    void ShowInterstitial(const std::string& placement, std::function<void()> pCallback = nullptr);
    bool IsInterstitialReady();
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> pCallback = nullptr);
    bool IsRewardedVideoAvailable();
    bool DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerReady();
    bool IsBannerDisplayed();

    /// Whether the provider choice has run.
    bool initialized() const { return m_initialized; }
    /// The chosen provider; null before the choice or without one.
    IAdProvider* provider() const { return m_provider; }

    /// A new facade from `settings` in place of the current one; the providers start afresh (tests).
    static void ResetForTests(const AdsProviderSettings& settings);

private:
    void Configure(const AdsProviderSettings& settings);
    IAdProvider* m_provider = nullptr;
    bool m_initialized = false;
};

} // namespace Zandu::Service
