/*
 * Turns provider ad events into analytics records, attribution events, player counters and revenue
 * reports. Most handlers receive no ad data; they read the last info or error kept by the
 * mediation provider, so that must be stored before the listener is called. Record builds the
 * common fields, AdDetails and ErrorDetails add what is available, and Tracker logs the result.
 * Paid events first ask which provider the facade chose, then take either the direct or the
 * mediated revenue path.
 */
#include "services/ads/AppLovinAdListenerListener.h"

#include <algorithm>
#include <cctype>

#include "framework/runtime/WebRequestHelper.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdMobProvider.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsProvider.h"
#include "services/analytics/Tracker.h"

namespace LiveOps {

using Analytics::Feature_AD_TRACK;
using Zandu::Service::AdNetworkNames;
using Action = Feature_AD_TRACK::ACTION_NAME;

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Returns the mediation provider whether or not the facade chose it, so its stored info may be
// absent; the detail helpers then leave their fields alone.
Zandu::Service::ApplovinProvider& Mediation() { return Zandu::Service::AdsProvider::Instance().AppLovin(); }

/// The second ad SDK's provider when the facade chose it, else null: its paid values are reported instead of
/// the mediation provider's ad information.
Zandu::Service::AdMobProvider* DirectProvider() {
    Zandu::Service::AdsProvider& facade = Zandu::Service::AdsProvider::Instance();
    Zandu::Service::AdMobProvider& direct = facade.AdMob();
    // Compares addresses, which works because the provider is a single shared object. Before the
    // facade has chosen, provider() is null and the result is null, so paid events take the
    // mediation path.
    return facade.provider() == &direct ? &direct : nullptr;
}

// Fills the fields every ad step shares, sampling connectivity at this moment. Unit, source,
// placement and errors are left to the handler.
Feature_AD_TRACK Record(const char* format, Action action) {
    Feature_AD_TRACK record;
    record.ad_platform = AdNetworkNames::Get().mediationPlatformLabel;
    record.status_internet = AppLovinAdListenerListener::CheckInternet() ? Feature_AD_TRACK::STATUS_INTERNET::_1
                                                                           : Feature_AD_TRACK::STATUS_INTERNET::_0;
    record.ad_format = format;
    record.action_name = action;
    return record;
}

void AdDetails(Feature_AD_TRACK& record, const std::optional<Sdk::Ads::AdInfo>& info) {
    if (!info) return;
    record.ad_unit_name = info->AdUnitIdentifier;
    record.ad_source = info->NetworkName;
}

void ErrorDetails(Feature_AD_TRACK& record, const std::optional<Sdk::Ads::ErrorInfo>& error) {
    if (!error) return;
    record.mediation_error_info = error->MediatedNetworkErrorMessage;
    record.network_error_info = error->Message;
}

void Send(const std::string& token, std::initializer_list<Sdk::Attribution::Parameter> partner) {
    // An empty token switches these attribution events off; analytics records are still logged.
    if (token.empty()) return;
    Sdk::Attribution::Event event(token);
    for (const auto& [name, value] : partner) event.AddPartnerParameter(name, value);
    Sdk::Attribution::Attribution::TrackEvent(event);
}

const char* Online() { return AppLovinAdListenerListener::CheckInternet() ? "_yes" : "_no"; }

} // namespace

AppLovinAdListenerListener::AppLovinAdListenerListener()
    : adjustEvent(Zandu::Service::AttributionTokens::Get().adResultEvent) {}

bool AppLovinAdListenerListener::CheckInternet() { return Zandu::WebRequestHelper::IsOnline(); }

// Null while there is no save collection or no player data, so callers must test it. The save data
// keeps ownership of the object.
LiveOps::Data::PlayerData* AppLovinAdListenerListener::PlayerModel() {
    LiveOps::Data::SaveDataCollection* save = LiveOps::Data::SaveDataCollection::Instance();
    return save ? save->player.data.get() : nullptr;
}

// --- interstitial ---------------------------------------------------------------------------------------------------

void AppLovinAdListenerListener::OnInterstitialInit() { Analytics::Tracker::LogEvent(Record("inter", Action::_request)); }

void AppLovinAdListenerListener::OnInterstitialLoaded() {
    Feature_AD_TRACK record = Record("inter", Action::_load);
    AdDetails(record, Mediation().lastInterstitialInfo);
    Analytics::Tracker::LogEvent(record);
}

void AppLovinAdListenerListener::OnInterstitialLoadFailed() {
    Feature_AD_TRACK record = Record("inter", Action::_load_fail);
    ErrorDetails(record, Mediation().lastInterstitialErrInfo);
    Analytics::Tracker::LogEvent(record);
}

// Only raises the player's counter. The attribution success for an interstitial has already been
// handled by OnInterstitialShow, so sending it here would count it twice.
void AppLovinAdListenerListener::OnInterstitialCompleted(const std::string&) {
    if (LiveOps::Data::PlayerData* player = PlayerModel()) ++player->interstitialAdCount;
}

void AppLovinAdListenerListener::OnInterstitialClick(const std::string& placement) {
    Feature_AD_TRACK record = Record("inter", Action::_click);
    AdDetails(record, Mediation().lastInterstitialInfo);
    record.placement = placement;
    Analytics::Tracker::LogEvent(record);
}

// Logs one analytics record and one attribution event for each attempt. A failure at placement "x"
// while offline sends "_fail" with "_no" and "x"; a success sends "_succeed" and the placement
// without connectivity.
void AppLovinAdListenerListener::OnInterstitialShow(bool success, const std::string& pPlacement) {
    Feature_AD_TRACK record = Record("inter", success ? Action::_show : Action::_show_fail);
    AdDetails(record, Mediation().lastInterstitialInfo);
    record.placement = pPlacement;
    // Error details are added only on failure, since the stored error may belong to an earlier
    // attempt.
    if (!success) ErrorDetails(record, Mediation().lastInterstitialErrInfo);
    Analytics::Tracker::LogEvent(record);
    if (success)
        Send(adjustEvent, {{"action_name", "_force_ads"}, {"status_result", "_succeed"}, {"status_Ad_position", pPlacement}});
    else
        Send(adjustEvent, {{"action_name", "_force_ads"}, {"status_result", "_fail"}, {"status_internet", Online()},
                           {"status_Ad_position", pPlacement}});
}

void AppLovinAdListenerListener::OnInterstitialPaid(const std::string& pPlacement) {
    // With the direct SDK the amount comes from the value its provider stored, so that must be set
    // before this handler is called.
    if (const Zandu::Service::AdMobProvider* direct = DirectProvider())
        return ReportDirectImpression(direct->interstitialValue, direct->adUnitInterstitial, pPlacement, "interstitial");
    ReportImpression(Mediation().lastInterstitialInfo, pPlacement, "interstitial");
}

// --- banner ---------------------------------------------------------------------------------------------------------

void AppLovinAdListenerListener::OnBannerInit() { Analytics::Tracker::LogEvent(Record("banner", Action::_request)); }

// One load produces two records, load and then show, with the same ad details. The show step is
// logged here because OnBannerDisplayed reports nothing.
void AppLovinAdListenerListener::OnBannerLoaded() {
    Feature_AD_TRACK record = Record("banner", Action::_load);
    AdDetails(record, Mediation().lastBannerInfo);
    Analytics::Tracker::LogEvent(record);
    // The same record is reused, so only the action differs between the two entries.
    record.action_name = Action::_show;
    Analytics::Tracker::LogEvent(record);
}

void AppLovinAdListenerListener::OnBannerLoadFailed() {
    Feature_AD_TRACK record = Record("banner", Action::_load_fail);
    ErrorDetails(record, Mediation().lastBannerErrInfo);
    Analytics::Tracker::LogEvent(record);
}

void AppLovinAdListenerListener::OnBannerClicked() {
    Feature_AD_TRACK record = Record("banner", Action::_click);
    AdDetails(record, Mediation().lastBannerInfo);
    Analytics::Tracker::LogEvent(record);
}

void AppLovinAdListenerListener::OnBannerPaid() {
    // The paid event carries no placement for a banner, so both paths report the fixed "ingame".
    if (const Zandu::Service::AdMobProvider* direct = DirectProvider())
        return ReportDirectImpression(direct->bannerValue, direct->adUnitBanner, "ingame", "banner");
    ReportImpression(Mediation().lastBannerInfo, "ingame", "banner");
}

// Left empty because OnBannerLoaded already logs the show; logging it here as well would double
// the count.
void AppLovinAdListenerListener::OnBannerDisplayed(bool) {}

// --- rewarded -------------------------------------------------------------------------------------------------------

void AppLovinAdListenerListener::OnRewardedInit() { Analytics::Tracker::LogEvent(Record("reward_ads", Action::_request)); }

void AppLovinAdListenerListener::OnRewardedLoaded() {
    Feature_AD_TRACK record = Record("reward_ads", Action::_load);
    AdDetails(record, Mediation().lastRewardedInfo);
    Analytics::Tracker::LogEvent(record);
}

// Unlike a failed interstitial load, this one is reported to attribution as well as to analytics,
// without a placement because none is known at load time.
void AppLovinAdListenerListener::OnRewardedLoadFailed() {
    Feature_AD_TRACK record = Record("reward_ads", Action::_load_fail);
    ErrorDetails(record, Mediation().lastRewardedErrInfo);
    Analytics::Tracker::LogEvent(record);
    Send(adjustEvent, {{"action_name", "_ads_reward"}, {"status_result", "_fail"}, {"status_internet", "_yes"}});
}

// Success goes to attribution here, when the ad is completed, rather than when it appears. An ad
// that is shown but not completed therefore sends no success event.
void AppLovinAdListenerListener::OnRewardedCompleted(const std::string& placement) {
    if (LiveOps::Data::PlayerData* player = PlayerModel()) ++player->rewardedAdCount;
    Send(adjustEvent, {{"action_name", "_ads_reward"}, {"status_result", "_succeed"}, {"status_Ad_position", placement}});
}

void AppLovinAdListenerListener::OnRewardedClicked(const std::string& placement) {
    Feature_AD_TRACK record = Record("reward_ads", Action::_click);
    AdDetails(record, Mediation().lastRewardedInfo);
    record.placement = placement;
    Analytics::Tracker::LogEvent(record);
}

void AppLovinAdListenerListener::OnRewardedShow(bool success, const std::string& pPlacement) {
    Feature_AD_TRACK record = Record("reward_ads", success ? Action::_show : Action::_show_fail);
    AdDetails(record, Mediation().lastRewardedInfo);
    record.placement = pPlacement;
    if (!success) ErrorDetails(record, Mediation().lastRewardedErrInfo);
    Analytics::Tracker::LogEvent(record);
    // Only failure is sent to attribution at this step; a successful show waits for
    // OnRewardedCompleted.
    if (!success)
        Send(adjustEvent, {{"action_name", "_ads_reward"}, {"status_result", "_fail"}, {"status_internet", Online()},
                           {"status_Ad_position", pPlacement}});
}

void AppLovinAdListenerListener::OnRewardedPaid(const std::string& pPlacement) {
    if (const Zandu::Service::AdMobProvider* direct = DirectProvider())
        return ReportDirectImpression(direct->rewardedValue, direct->adUnitRewarded, pPlacement, "rewarded");
    ReportImpression(Mediation().lastRewardedInfo, pPlacement, "rewarded");
}

// --- revenue --------------------------------------------------------------------------------------------------------

void AppLovinAdListenerListener::ReportImpression(const std::optional<Sdk::Ads::AdInfo>& info,
                                                  const std::string& placement, const std::string& format) {
    // Without stored ad info there is no amount to report, so nothing is sent.
    if (!info) return;
    // Returns before both analytics and attribution, so no revenue is reported for this country.
    // Lowercasing makes "CN" and "cn" match alike.
    if (Lower(Zandu::WebRequestHelper::ipInfo().country) == "cn") return;
    const AdNetworkNames& names = AdNetworkNames::Get();
    using Sdk::Analytics::Parameter;
    const std::vector<Parameter> parameters = {
        {"ad_platform", Upper(names.mediationPlatformLabel)}, {"ad_unit", info->AdUnitIdentifier},
        {"ad_format", format},        {"ad_network", info->NetworkName},
        {"currency", std::string("usd")}, {"value", info->Revenue},
        {"placement", placement}};
    // Sent for every impression that gets this far, whatever the network test below decides.
    Sdk::Analytics::AnalyticsService::LogEvent("paid_ad_impression", parameters);
    // The network name is compared exactly, including case, with the configured list of direct
    // networks.
    const bool directNetwork = std::find(names.directNetworkNames.begin(), names.directNetworkNames.end(),
                                         info->NetworkName) != names.directNetworkNames.end();
    // Decides whether ad_impression is sent too. Other networks always qualify; a direct network
    // qualifies only if its placement id is in the remote IdsAdmobBidding list. With "p1" listed,
    // an ad from a direct network with "p1" sends both events, while one with "p2" sends only
    // paid_ad_impression.
    bool impression = !directNetwork;
    if (directNetwork) {
        const LiveOps::Config::RemoteConfigCollection* remote = LiveOps::Config::RemoteConfigCollection::Instance();
        // Without the remote configuration a direct network's ad cannot be matched, so its
        // ad_impression is left out.
        impression = remote && std::find(remote->IdsAdmobBidding.begin(), remote->IdsAdmobBidding.end(),
                                         info->NetworkPlacement) != remote->IdsAdmobBidding.end();
    }
    if (impression) Sdk::Analytics::AnalyticsService::LogEvent("ad_impression", parameters);
    // Attribution gets the revenue whether or not ad_impression was sent.
    Sdk::Attribution::AdRevenue revenue(names.mediationRevenueSource);
    revenue.SetRevenue(info->Revenue, "USD");
    revenue.SetAdRevenueNetwork(info->NetworkName);
    revenue.SetAdRevenueUnit(info->AdUnitIdentifier);
    // Uses the placement stored in the ad info, while the analytics events use the one passed to
    // this method.
    revenue.SetAdRevenuePlacement(info->Placement);
    Sdk::Attribution::Attribution::TrackAdRevenue(revenue);
}

// The counterpart of ReportImpression for ads paid by the direct SDK, where unit, placement and
// format come from the caller because the value holds only money data.
void AppLovinAdListenerListener::ReportDirectImpression(const std::optional<Sdk::Ads::Direct::AdValue>& value,
                                                        const std::string& adUnit, const std::string& placement,
                                                        const std::string& format) {
    if (!value) return;
    if (Lower(Zandu::WebRequestHelper::ipInfo().country) == "cn") return;
    const AdNetworkNames& names = AdNetworkNames::Get();
    // The SDK pays in millionths of its currency; the ad is its own network's, never a mediated bid.
    const double revenue = static_cast<double>(value->Value) / 1000000.0;
    // The first configured direct network name stands for the source; with an empty list the
    // platform label is used, which also avoids reading the front of an empty list.
    const std::string network = names.directNetworkNames.empty() ? names.directPlatformLabel : names.directNetworkNames.front();
    using Sdk::Analytics::Parameter;
    // A value of 1500000 in "USD" is logged as 1.5 with currency "usd".
    const std::vector<Parameter> parameters = {
        {"ad_platform", Upper(names.directPlatformLabel)}, {"ad_unit", adUnit},
        {"ad_format", format},        {"ad_network", network},
        {"currency", Lower(value->CurrencyCode)}, {"value", revenue},
        {"placement", placement}};
    Sdk::Analytics::AnalyticsService::LogEvent("paid_ad_impression", parameters);
    // Both events are sent without the bidding check that ReportImpression makes.
    Sdk::Analytics::AnalyticsService::LogEvent("ad_impression", parameters);
    Sdk::Attribution::AdRevenue report(names.directRevenueSource);
    // Attribution receives the currency code as the SDK gave it, not the lowercased form used for
    // analytics.
    report.SetRevenue(revenue, value->CurrencyCode);
    report.SetAdRevenueNetwork(network);
    report.SetAdRevenueUnit(adUnit);
    report.SetAdRevenuePlacement(placement);
    Sdk::Attribution::Attribution::TrackAdRevenue(report);
}

} // namespace LiveOps
