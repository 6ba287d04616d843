#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Sdk::Ads {

/// What the mediation SDK tells about one ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;          ///< "INTER", "REWARDED", "BANNER"
    std::string NetworkName;       ///< the network that filled it
    std::string NetworkPlacement;  ///< that network's placement id
    std::string Placement;         ///< the placement given to the show call
    std::string CreativeIdentifier;
    double Revenue = 0.0;          ///< US dollars of the impression
};

/// What the mediation SDK tells about a failure.
struct ErrorInfo {
    int Code = 0;
    std::string Message;
    std::string MediatedNetworkErrorMessage;
    /// The whole error as one text.
    std::string ToString() const;
};

/// A reward that a rewarded ad grants.
struct Reward {
    std::string Label;
    int Amount = 0;
};

/// The SDK's answer to its start.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = true;
};

enum class BannerPosition { BottomCenter, TopCenter };

/// Local stand-in for the ad-mediation SDK over the simulated ad network. Its events are global, one stream per
/// ad format, raised for every ad unit of that format with the unit's id first. They come on the main thread,
/// or on a worker thread when the network's settings ask (a listener then moves them to the main thread).
class Mediation {
public:
    /// The interstitial stream.
    struct InterstitialEvents {
        Engine::Event<std::string, AdInfo> OnAdLoadedEvent;
        Engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
        Engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
        Engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
        Engine::Event<std::string, AdInfo> OnAdClickedEvent;
        Engine::Event<std::string, AdInfo> OnAdHiddenEvent;
        Engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
    };
    /// The rewarded stream.
    struct RewardedEvents : InterstitialEvents {
        Engine::Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
    };
    /// The banner stream.
    struct BannerEvents {
        Engine::Event<std::string, AdInfo> OnAdLoadedEvent;
        Engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
        Engine::Event<std::string, AdInfo> OnAdClickedEvent;
        Engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
    };

    static Engine::Event<SdkConfiguration>& OnSdkInitializedEvent();
    static InterstitialEvents& Interstitial();
    static RewardedEvents& Rewarded();
    static BannerEvents& Banner();

    /// Starts the SDK; each request is answered by one initialized event.
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& adUnit);
    static bool IsInterstitialReady(const std::string& adUnit);
    static void ShowInterstitial(const std::string& adUnit, const std::string& placement = {},
                                 const std::string& customData = {});

    static void LoadRewardedAd(const std::string& adUnit);
    static bool IsRewardedAdReady(const std::string& adUnit);
    static void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {},
                               const std::string& customData = {});

    static void CreateBanner(const std::string& adUnit, BannerPosition position);
    static void StartBannerAutoRefresh(const std::string& adUnit);
    static void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    static void SetBannerBackgroundColor(const std::string& adUnit, Engine::Color color);
    /// Loads the banner of `adUnit` again now (its refresh goes on as before).
    static void LoadBanner(const std::string& adUnit);
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static void DestroyBanner(const std::string& adUnit);
    /// Whether the banner of `adUnit` exists (tests).
    static bool BannerExists(const std::string& adUnit);
    /// How many banners were created for `adUnit` since the last reset (tests).
    static int BannerCreations(const std::string& adUnit);

    /// Back to a fresh SDK: no subscribers, units or banners (tests).
    static void Reset();
};

} // namespace Sdk::Ads
