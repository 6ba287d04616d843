#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace Sdk::Ads {

/// The kinds of ad the simulated network serves.
enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

/// How the simulated ad network behaves (content/settings/AdNetworkSimulation.json).
struct AdNetworkSettings : Engine::ScriptableObject {
    float initSeconds = 0.2f;          ///< real seconds an SDK takes to start
    float loadLatencySeconds = 0.5f;   ///< real seconds from a load request to its answer
    float fillRate = 1.0f;             ///< share of loads that bring an ad, 0..1
    int32_t loadErrorCode = 204;       ///< code of a load that brings none
    std::string loadErrorText = "No fill";             ///< message of such a load
    std::string mediatedErrorText = "No ad to show";   ///< the mediated network's message of it
    std::string displayErrorText = "Ad failed to display";
    float interstitialSeconds = 5.0f;  ///< countdown of an interstitial
    float rewardedSeconds = 10.0f;     ///< what a rewarded ad must run to grant its reward
    float appOpenSeconds = 3.0f;       ///< countdown of an app-open ad
    float bannerRefreshSeconds = 30.0f;///< real seconds between banner reloads
    double interstitialRevenue = 0.012; ///< US dollars per impression
    double rewardedRevenue = 0.025;
    double bannerRevenue = 0.0008;
    double appOpenRevenue = 0.006;
    std::string networkName = "Sim Exchange";         ///< the network that fills the mediation SDK's ads
    std::string networkPlacement = "sim_placement_1"; ///< that network's placement id
    bool deliverOnWorkerThread = false; ///< SDK results arrive on a worker thread instead of the main one
    bool consentRequired = false;       ///< the consent form must be shown
    bool consentGiven = true;           ///< the form's answer (headless runs and tests script it)
    uint32_t seed = 7;                  ///< of the fill draws
    GULMORA_RECORD(initSeconds, loadLatencySeconds, fillRate, loadErrorCode, loadErrorText, mediatedErrorText,
                   displayErrorText, interstitialSeconds, rewardedSeconds, appOpenSeconds, bannerRefreshSeconds,
                   interstitialRevenue, rewardedRevenue, bannerRevenue, appOpenRevenue, networkName, networkPlacement,
                   deliverOnWorkerThread, consentRequired, consentGiven, seed)
};

/// What the network puts on screen for one full-screen ad, and whom it tells.
struct Presentation {
    AdFormat format = AdFormat::Interstitial;
    std::string sdkName;    ///< shown in the panel's title
    float seconds = 5.0f;   ///< countdown to the end of the ad
    std::function<void()> onDisplayed; ///< the ad came on screen (with the frame after the show call)
    std::function<void()> onClicked;   ///< the viewer clicked the ad
    std::function<void()> onCompleted; ///< the countdown ran out (a rewarded ad earns its reward here)
    std::function<void()> onClosed;    ///< the ad is gone
};

/// A banner slot that the network draws at the bottom of the screen while it is visible and loaded.
struct BannerSlot {
    std::string sdkName;
    bool visible = false;
    bool loaded = false;
    std::function<void()> onClicked;
};

/// The simulated ad network behind both ad SDK stand-ins: answers loads after a latency with a fill or an error,
/// runs one full-screen ad at a time with its countdown, draws banners and full-screen ads as panels in a window,
/// and hands the SDKs' results over on the main thread, or on a worker thread when the settings ask. It runs in
/// the frame loop (timers slot) on real time. Nothing touches the network. Headless runs and tests drive it by
/// script: `WatchToEnd`, `Close`, `Click`, and the scripted answers of the next loads and shows.
class AdNetwork {
public:
    /// The settings in use (content/settings/AdNetworkSimulation.json unless replaced).
    static AdNetworkSettings& settings();
    /// Replaces the settings (tests).
    static void SetSettings(const AdNetworkSettings& settings);

    // --- used by the SDK stand-ins ---------------------------------------------------------------
    /// Calls `callback` on the main thread after `realSeconds`; it raises its SDK events through `Deliver`.
    static void After(float realSeconds, std::function<void()> callback);
    /// Runs an SDK result now: on this thread, or on a worker thread when the settings ask (this call then waits
    /// for it, so the order of results stays the order of their causes).
    static void Deliver(const std::function<void()>& callback);
    /// Whether the next load brings an ad: the next scripted answer, else a draw against the fill rate.
    static bool NextLoadFills();
    /// Puts a full-screen ad on; false (nothing shown) while another is on or when a failure is scripted.
    static bool Present(Presentation presentation);
    /// Registers a banner slot (kept by its SDK until `RemoveBanner`).
    static void AddBanner(BannerSlot* slot);
    static void RemoveBanner(BannerSlot* slot);
    /// Shows a platform toast: logged, and drawn for a few seconds in a window.
    static void Toast(const std::string& text);
    /// Makes sure the network runs in the frame loop.
    static void Ensure();

    // --- script -------------------------------------------------------------------------------------
    /// The next loads fill (true) or fail (false) in this order, before the fill rate decides again.
    static void ScriptLoads(std::vector<bool> fills);
    /// The next show fails to display.
    static void FailNextShow();
    /// Whether a full-screen ad is on.
    static bool showing();
    /// The format of the ad on screen.
    static AdFormat showingFormat();
    /// Seconds left on the ad's countdown.
    static float secondsLeft();
    /// Runs the ad on screen to its end (its countdown reaches 0), as a viewer who waits.
    static void WatchToEnd();
    /// Closes the ad on screen, watched to its end or not.
    static void Close();
    /// Clicks the ad on screen, or the first visible banner when no full-screen ad is on.
    static void Click();
    /// Whether any banner is drawn now.
    static bool bannerVisible();
    /// The last toast text and how many were shown.
    static const std::string& lastToast();
    static int toastCount();
    /// Forgets every pending result, ad and banner; settings back to the file's (tests).
    static void Reset();

    // --- drawing ------------------------------------------------------------------------------------
    /// What the panels draw: a snapshot of the network's screen state.
    struct ScreenState {
        bool fullScreen = false;
        AdFormat format = AdFormat::Interstitial;
        std::string sdkName;
        float secondsLeft = 0.0f;
        bool completed = false;
        bool banner = false;
        std::string bannerSdk;
        std::string toast;
    };
    static ScreenState screen();
    /// Sets the drawer that the frame loop calls once per frame (the window's panels); none headless.
    static void SetDrawer(std::function<void(const ScreenState&)> drawer);
};

} // namespace Sdk::Ads
