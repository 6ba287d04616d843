#pragma once

#include <optional>
#include <string>

#include "sdk/ads/DirectAds.h"
#include "sdk/ads/Mediation.h"
#include "services/ads/ApplovinProvider.h"
#include "services/ads/IAdProvider.h"

namespace LiveOps::Data {
struct PlayerData;
}

namespace LiveOps {

/// The game's listener of the ad facade: turns each provider report into an analytics record, attribution events
/// with partner parameters, the player's ad counts and the revenue reports of paid impressions. It reads the ad
/// details of the mediation provider's last information; a paid impression of the second ad SDK, when the facade
/// chose it, is reported from that provider's paid value.
class AppLovinAdListenerListener : public Zandu::Service::AdEventListenerHost,
                                   public Zandu::Service::IInterstitialAdListener,
                                   public Zandu::Service::IBannerAdListener,
                                   public Zandu::Service::IRewardedAdListener {
public:
    /// The event token of every ad result event; empty switches them off (content/settings/AttributionTokens.json).
    std::string adjustEvent;

    AppLovinAdListenerListener();

    void OnInterstitialInit() override;
    void OnInterstitialLoaded() override;
    void OnInterstitialLoadFailed() override;
    void OnInterstitialCompleted(const std::string& placement) override;
    void OnInterstitialClick(const std::string& placement) override;
    void OnInterstitialShow(bool success, const std::string& pPlacement) override;
    void OnInterstitialPaid(const std::string& pPlacement) override;
    void OnBannerInit() override;
    void OnBannerLoaded() override;
    void OnBannerLoadFailed() override;
    void OnBannerClicked() override;
    void OnBannerPaid() override;
    void OnBannerDisplayed(bool pSuccess) override;
    void OnRewardedInit() override;
    void OnRewardedLoaded() override;
    void OnRewardedLoadFailed() override;
    void OnRewardedCompleted(const std::string& placement) override;
    void OnRewardedClicked(const std::string& placement) override;
    void OnRewardedShow(bool success, const std::string& pPlacement) override;
    void OnRewardedPaid(const std::string& pPlacement) override;

    /// The framework's online state.
    static bool CheckInternet();
    /// The save data's player record; null before the save data is loaded.
    static LiveOps::Data::PlayerData* PlayerModel();

    /// Reports one paid impression to the analytics and attribution services (shared with the global ad manager).
    static void ReportImpression(const std::optional<Sdk::Ads::AdInfo>& info, const std::string& placement,
                                 const std::string& format);
    /// Reports one paid impression of the second ad SDK (its paid value, in millionths of its currency).
    static void ReportDirectImpression(const std::optional<Sdk::Ads::Direct::AdValue>& value, const std::string& adUnit,
                                       const std::string& placement, const std::string& format);
};

} // namespace LiveOps
