#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonUtility.h"
#include "sdk/ads/DirectAds.h"

class AdsManager;

/// The app-open ad unit id (content/settings/AdsManagerAdmob.json); the code holds none.
struct AdsManagerAdmobSettings : Engine::ScriptableObject {
    std::string ad_id_openapp;
    GULMORA_RECORD(ad_id_openapp)
};

/// App-open ads over the second ad SDK, beside the global ad manager on its object. Nothing in the game starts
/// it: it does nothing until `InitAdmob` is called. Once started it keeps one ad loaded, shows it on request when
/// it is fresh and not blocked, reloads after each use and reports its revenue. Every SDK result is handed to the
/// SDK's main-thread dispatcher.
class AdsManagerAdmob : public Engine::MonoBehaviour {
public:
    using Clock = std::chrono::system_clock;

    static Engine::Ref<AdsManagerAdmob> instance;
    static std::string openAdPosition;

    std::string ad_id_openapp;
    std::shared_ptr<Sdk::Ads::Direct::AppOpenAd> appOpenAd;
    Clock::time_point appOpenAdLoadTime = Clock::time_point::min();
    bool blockAppOpenAd = false;
    bool isShowingAppOpenAds = false;
    bool initCalled = true;
    std::function<void()> OnAppOpenAdClosed;
    Engine::Ref<AdsManager> adsManager;
    std::shared_ptr<Sdk::Ads::Direct::InterstitialAd> interstitialAd;
    std::unique_ptr<Sdk::Ads::Direct::BannerView> bannerView;

    /// The clock of the freshness rule (tests replace it).
    static std::function<Clock::time_point()> now;

    void InitAdmob();
    void ShowAppOpenAd(std::function<void()> actionDone, const std::string& position);
    void LoadAppOpenAd();
    void DestroyAppOpenAd();
    void DestroyInterstitialAd();
    void OnAdPaid(const std::optional<Sdk::Ads::Direct::AdValue>& value);
    static void ImpressionSuccessEvent(const std::optional<Sdk::Ads::Direct::AdValue>& adInfo, const std::string& ad_format,
                                       const std::string& ad_unit_id, const std::string& placement);
    static float GetBannerHeight();
    float CalculateBannerHeight() const;
    void ShowMessage(const std::string& msg);
    static void LogEventFirebase(const std::string& eventName);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator RetryLoad();
    Engine::IEnumerator Unblock();
    void EndFullScreen();
    bool m_onScreen = false;
};
