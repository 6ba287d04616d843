/*
 * Plays a mediation SDK over the simulated network, with ads kept by unit name and results
 * reported through global events. Interstitial and rewarded units share the `Load` and `Show`
 * templates: a load stores one ready ad, and a show takes it out. Banners have their own path, in
 * which a created banner loads at once and may go on refreshing itself. Timed answers compare
 * generation numbers before they touch the state, so a reset or a recreated banner drops the ones
 * that are out of date. State is changed first and events are delivered afterwards with copies of
 * their data.
 */
#include "sdk/ads/Mediation.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "sdk/ads/AdNetwork.h"

namespace Sdk::Ads {

std::string ErrorInfo::ToString() const {
    return "AdError(code: " + std::to_string(Code) + ", message: " + Message +
           ", mediatedNetworkErrorMessage: " + MediatedNetworkErrorMessage + ")";
}

namespace {

constexpr const char* kSdkName = "Mediation SDK";

// Holds at most one ad. `loading` and `ready` are not set together: a load starts only when both
// are clear, and its answer clears `loading` before it fills `ready`.
struct FullScreenUnit {
    bool loading = false;
    std::optional<AdInfo> ready;
};

// `slot` is registered with the network by address, so a unit has to be removed there before it is
// freed. `creativePaid` tells whether the current creative's revenue has been reported, which
// happens once for each creative.
struct BannerUnit {
    BannerSlot slot;
    bool autoRefresh = false;
    bool loading = false;
    std::optional<AdInfo> creative;
    bool creativePaid = false;
    std::uint64_t generation = 0;
};

struct State {
    bool initialized = false;
    bool initializing = false;
    std::map<std::string, FullScreenUnit> interstitials, rewarded;
    std::map<std::string, std::unique_ptr<BannerUnit>> banners;
    std::map<std::string, int> bannerCreations;
    std::uint64_t generation = 0;       // of the SDK's life: a reset drops the answers still on their way
    std::uint64_t bannerGeneration = 0; // of the banners: a banner made again drops its old one's answers
    int creative = 0;
};

State& S() {
    static State state;
    return state;
}

// The events live outside `State`, so replacing the state does not clear them and `Reset` does
// that separately. Pending callbacks refer to these globals directly.
Engine::Event<SdkConfiguration> g_initialized;
Mediation::InterstitialEvents g_interstitial;
Mediation::RewardedEvents g_rewarded;
Mediation::BannerEvents g_banner;

// Raises the counter before using it, so the first ad after a start or a reset is
// `sim-creative-1`. Interstitials, rewarded ads and banners draw from the same counter.
AdInfo NewAd(const std::string& unit, const char* format, double revenue) {
    const AdNetworkSettings& settings = AdNetwork::settings();
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = format;
    info.NetworkName = settings.networkName;
    info.NetworkPlacement = settings.networkPlacement;
    info.CreativeIdentifier = "sim-creative-" + std::to_string(++S().creative);
    info.Revenue = revenue;
    return info;
}

// Used when a show fails with no ad at hand; the remaining fields keep their defaults.
AdInfo UnitOnly(const std::string& unit) {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    return info;
}

ErrorInfo LoadError() {
    const AdNetworkSettings& settings = AdNetwork::settings();
    return {settings.loadErrorCode, settings.loadErrorText, settings.mediatedErrorText};
}

// `units` must be a map inside the static `State` and `events` one of the globals, because the
// timed callback keeps references to both. They stay valid over a reset, which assigns to these
// objects in place. `revenue` is fixed when the load is asked for, while the fill and the
// network's name are read when the wait ends.
template <class Events>
void Load(std::map<std::string, FullScreenUnit>& units, Events& events, const std::string& unit, const char* format,
          double revenue) {
    // A load before the start is only logged; no failure event follows, so a caller waiting for
    // one would wait on.
    if (!S().initialized) {
        Engine::Log::Warning(std::string(kSdkName) + ": the " + format + " load of " + Engine::Log::Quote(unit) +
                             " is refused: the SDK has not started");
        return;
    }
    FullScreenUnit& u = units[unit];
    // Repeated loads return without an event, so a ready ad is neither replaced nor announced
    // again.
    if (u.loading || u.ready) return;
    u.loading = true;
    const std::uint64_t generation = S().generation;
    AdNetwork::After(AdNetwork::settings().loadLatencySeconds, [&units, &events, unit, format, revenue, generation] {
        // Tested before `units[unit]`, which would otherwise create an entry in the state of the
        // new life.
        if (generation != S().generation) return;
        FullScreenUnit& u = units[unit];
        u.loading = false;
        if (AdNetwork::NextLoadFills()) {
            u.ready = NewAd(unit, format, revenue);
            const AdInfo info = *u.ready;
            AdNetwork::Deliver([&events, unit, info] { events.OnAdLoadedEvent.Invoke(unit, info); });
        } else {
            const ErrorInfo error = LoadError();
            Engine::Log::Info(std::string(kSdkName) + ": the " + format + " load of " + Engine::Log::Quote(unit) +
                              " brought no ad (fill rate " + Engine::NumberFormat::ToString(AdNetwork::settings().fillRate) + "): " +
                              error.ToString());
            AdNetwork::Deliver([&events, unit, error] { events.OnAdLoadFailedEvent.Invoke(unit, error); });
        }
    });
}

// Takes the ready ad and presents it. Each callback holds its own copy of `info`, so the events
// still describe this ad after the unit has loaded another.
template <class Events>
void Show(std::map<std::string, FullScreenUnit>& units, Events& events, const std::string& unit,
          const std::string& placement, AdFormat format) {
    FullScreenUnit& u = units[unit];
    const AdNetworkSettings& settings = AdNetwork::settings();
    // An unknown unit ends here too: the lookup above creates an empty entry, which has no ad.
    if (!u.ready) {
        AdNetwork::Deliver([&events, unit] {
            events.OnAdDisplayFailedEvent.Invoke(unit, ErrorInfo{-24, "Ad not ready", ""}, UnitOnly(unit));
        });
        return;
    }
    AdInfo info = *u.ready;
    info.Placement = placement;
    // Emptied before the ad is presented, so the unit can load its next ad while this one is on
    // screen. A refused show uses up the ad as well.
    u.ready.reset();
    Presentation p;
    p.format = format;
    p.sdkName = kSdkName;
    p.seconds = format == AdFormat::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    p.onDisplayed = [&events, unit, info] {
        events.OnAdDisplayedEvent.Invoke(unit, info);
        events.OnAdRevenuePaidEvent.Invoke(unit, info);
    };
    p.onClicked = [&events, unit, info] { events.OnAdClickedEvent.Invoke(unit, info); };
    // Decided at compile time, so the interstitial version never names the reward event and its
    // event type need not have one.
    if constexpr (std::is_same_v<Events, Mediation::RewardedEvents>) {
        p.onCompleted = [&events, unit, info] { events.OnAdReceivedRewardEvent.Invoke(unit, Reward{"coins", 1}, info); };
    }
    p.onClosed = [&events, unit, info] { events.OnAdHiddenEvent.Invoke(unit, info); };
    if (!AdNetwork::Present(std::move(p))) {
        AdNetwork::Deliver([&events, unit, info, &settings] {
            events.OnAdDisplayFailedEvent.Invoke(unit, ErrorInfo{-23, settings.displayErrorText, ""}, info);
        });
        return;
    }
}

// Starts one load for an existing banner; an unknown unit or a load under way makes it return
// without an event. The callback keeps the name and generation instead of a pointer, since the
// unit may be freed during the wait.
void LoadBanner(const std::string& unit) {
    auto it = S().banners.find(unit);
    if (it == S().banners.end() || it->second->loading) return;
    BannerUnit& banner = *it->second;
    banner.loading = true;
    const std::uint64_t generation = banner.generation;
    AdNetwork::After(AdNetwork::settings().loadLatencySeconds, [unit, generation] {
        auto it = S().banners.find(unit);
        // Finding the name is not enough. If a banner of generation 1 is recreated as 2 during its
        // load, the old answer finds the new unit under the same name, and only the differing
        // number stops it.
        if (it == S().banners.end() || it->second->generation != generation) return;
        BannerUnit& banner = *it->second;
        banner.loading = false;
        if (AdNetwork::NextLoadFills()) {
            banner.creative = NewAd(unit, "BANNER", AdNetwork::settings().bannerRevenue);
            banner.creativePaid = false;
            banner.slot.loaded = true;
            const AdInfo info = *banner.creative;
            // A visible banner is paid for on its fill. A hidden one leaves `creativePaid` false,
            // and `ShowBanner` reports the revenue later. On a failed load the previous creative
            // and `slot.loaded` stay as they were.
            const bool paid = banner.slot.visible;
            banner.creativePaid = paid;
            AdNetwork::Deliver([unit, info, paid] {
                g_banner.OnAdLoadedEvent.Invoke(unit, info);
                if (paid) g_banner.OnAdRevenuePaidEvent.Invoke(unit, info);
            });
        } else {
            const ErrorInfo error = LoadError();
            Engine::Log::Info(std::string(kSdkName) + ": the BANNER load of " + Engine::Log::Quote(unit) +
                              " brought no ad: " + error.ToString());
            AdNetwork::Deliver([unit, error] { g_banner.OnAdLoadFailedEvent.Invoke(unit, error); });
        }
        // The refresh goes on after a failure as after a fill.
        if (banner.autoRefresh)
            AdNetwork::After(AdNetwork::settings().bannerRefreshSeconds, [unit, generation] {
                auto it = S().banners.find(unit);
                if (it != S().banners.end() && it->second->generation == generation) LoadBanner(unit);
            });
    });
}

} // namespace

Engine::Event<SdkConfiguration>& Mediation::OnSdkInitializedEvent() { return g_initialized; }
Mediation::InterstitialEvents& Mediation::Interstitial() { return g_interstitial; }
Mediation::RewardedEvents& Mediation::Rewarded() { return g_rewarded; }
Mediation::BannerEvents& Mediation::Banner() { return g_banner; }

// The flag is set before the event goes out, so a handler of the event can load ads straight away.
void Mediation::InitializeSdk() {
    const std::uint64_t generation = S().generation;
    AdNetwork::After(AdNetwork::settings().initSeconds, [generation] {
        if (generation != S().generation) return;
        S().initialized = true;
        AdNetwork::Deliver([] { g_initialized.Invoke(SdkConfiguration{true}); });
    });
}

bool Mediation::IsInitialized() { return S().initialized; }

// Passes the map and the events that belong together; `ShowInterstitial` must use the same pair,
// or it would not find the ad loaded here.
void Mediation::LoadInterstitial(const std::string& adUnit) {
    Load(S().interstitials, g_interstitial, adUnit, "INTER", AdNetwork::settings().interstitialRevenue);
}

bool Mediation::IsInterstitialReady(const std::string& adUnit) {
    // Uses `find` because `[]` would add an entry for each unit merely asked about.
    auto it = S().interstitials.find(adUnit);
    return it != S().interstitials.end() && it->second.ready.has_value();
}

void Mediation::ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string&) {
    Show(S().interstitials, g_interstitial, adUnit, placement, AdFormat::Interstitial);
}

void Mediation::LoadRewardedAd(const std::string& adUnit) {
    Load(S().rewarded, g_rewarded, adUnit, "REWARDED", AdNetwork::settings().rewardedRevenue);
}

bool Mediation::IsRewardedAdReady(const std::string& adUnit) {
    auto it = S().rewarded.find(adUnit);
    return it != S().rewarded.end() && it->second.ready.has_value();
}

void Mediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string&) {
    Show(S().rewarded, g_rewarded, adUnit, placement, AdFormat::Rewarded);
}

// Replaces a banner of the same name with a fresh one, so visibility, auto-refresh and the
// creative all start over. The position is not read.
void Mediation::CreateBanner(const std::string& adUnit, BannerPosition) {
    auto& slot = S().banners[adUnit];
    // The old slot leaves the network before the next line frees the unit that contains it.
    if (slot) AdNetwork::RemoveBanner(&slot->slot);
    slot = std::make_unique<BannerUnit>();
    // A new number for each creation is what tells this banner from an earlier one of the same
    // name.
    slot->generation = ++S().bannerGeneration;
    slot->slot.sdkName = kSdkName;
    // Hidden until asked to show.
    slot->slot.visible = false;
    // Looks the banner up at click time, so the event carries the creative now on show and not the
    // one present at creation. Before the first fill a click raises nothing.
    slot->slot.onClicked = [adUnit] {
        auto it = S().banners.find(adUnit);
        if (it != S().banners.end() && it->second->creative) g_banner.OnAdClickedEvent.Invoke(adUnit, *it->second->creative);
    };
    ++S().bannerCreations[adUnit];
    AdNetwork::AddBanner(&slot->slot);
    LoadBanner(adUnit);
}

// Sets a flag and starts no load. The flag is read when a load is answered, so setting it during
// the load from `CreateBanner` is in time, while setting it later takes effect with the next load.
// With a latency of 1 second and a refresh of 30, loads then start 31 seconds apart.
void Mediation::StartBannerAutoRefresh(const std::string& adUnit) {
    if (auto it = S().banners.find(adUnit); it != S().banners.end()) it->second->autoRefresh = true;
}

void Mediation::SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) {}

void Mediation::SetBannerBackgroundColor(const std::string&, Engine::Color) {}

// The full qualification reaches the free function above; a plain `LoadBanner` would name this
// method and call itself without end.
void Mediation::LoadBanner(const std::string& adUnit) { ::Sdk::Ads::LoadBanner(adUnit); }

void Mediation::ShowBanner(const std::string& adUnit) {
    auto it = S().banners.find(adUnit);
    if (it == S().banners.end()) return;
    BannerUnit& banner = *it->second;
    banner.slot.visible = true;
    // Pays for a creative that was loaded while hidden. Hiding and showing the same creative again
    // pays nothing more, since the flag stays set until the next fill.
    if (banner.creative && !banner.creativePaid) {
        banner.creativePaid = true;
        const AdInfo info = *banner.creative;
        AdNetwork::Deliver([adUnit, info] { g_banner.OnAdRevenuePaidEvent.Invoke(adUnit, info); });
    }
}

// Only visibility changes: the creative is kept, and loads and refreshes go on while the banner is
// hidden.
void Mediation::HideBanner(const std::string& adUnit) {
    if (auto it = S().banners.find(adUnit); it != S().banners.end()) it->second->slot.visible = false;
}

// Removal from the network comes first, because erasing the entry frees the slot. A load or
// refresh still waiting then finds no banner and stops.
void Mediation::DestroyBanner(const std::string& adUnit) {
    auto it = S().banners.find(adUnit);
    if (it == S().banners.end()) return;
    AdNetwork::RemoveBanner(&it->second->slot);
    S().banners.erase(it);
}

bool Mediation::BannerExists(const std::string& adUnit) { return S().banners.count(adUnit) != 0; }

// The count includes recreations and survives `DestroyBanner`: creating, destroying and creating
// again gives 2. `Reset` clears it.
int Mediation::BannerCreations(const std::string& adUnit) {
    auto it = S().bannerCreations.find(adUnit);
    return it == S().bannerCreations.end() ? 0 : it->second;
}

void Mediation::Reset() {
    State& s = S();
    // Must run before the state is replaced below, which frees the slots the network has been
    // given.
    for (auto& [unit, banner] : s.banners) AdNetwork::RemoveBanner(&banner->slot);
    // Both numbers are carried over the wipe. The SDK's grows by one, so waiting loads and starts
    // are dropped. The banners' keeps its value because creation raises it: if the last banner had
    // 3, the next one gets 4, and an old answer for 3 cannot match it.
    const std::uint64_t generation = s.generation + 1, bannerGeneration = s.bannerGeneration;
    s = State{};
    s.generation = generation;
    s.bannerGeneration = bannerGeneration;
    // Drops the subscribers too, so whoever wants events after a reset has to subscribe again.
    g_initialized.Clear();
    g_interstitial = {};
    g_rewarded = {};
    g_banner = {};
}

} // namespace Sdk::Ads
