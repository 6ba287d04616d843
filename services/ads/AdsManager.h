#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonUtility.h"
#include "framework/ui/settings/IDsConfig.h"
#include "sdk/ads/Mediation.h"
#include "services/analytics/AnalyticsRecords.h"

/// The global ad manager's own ad unit ids (content/settings/AdsManager.json); the code holds none.
struct AdsManagerSettings : Engine::ScriptableObject {
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId;
    GULMORA_RECORD(InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId)
};

/// The second ad path beside the facade: starts the mediation SDK itself, keeps its own interstitial, rewarded and
/// banner units loaded, applies the interstitial interval, shows a forced interstitial when the app comes back, and
/// reports each ad step to analytics and attribution. The SDK's streams are shared by every unit, so each handler
/// acts only on this manager's own units: the facade's ads are reported once, by the facade. The banner is one
/// strip: the manager makes its own only when the facade has no banner unit.
class AdsManager : public Engine::MonoBehaviour {
public:
    /// Where an interstitial would be shown (the stage flow's positions).
    enum class Position { Win = 0, Lose = 1, Quit = 2, Return = 3 };
    /// What the manager reads of the game above it; the game fills these when it boots the SDK.
    struct Rules {
        std::function<int()> interCooldown;                      ///< seconds of the interval, read at each start
        std::function<bool(Position, int)> canShowInterstitial;  ///< the attribution scenario's rule by stage
        std::function<int()> bannerValue;                        ///< the banner A/B value; shown above 0
    };
    static Rules rules;
    /// The tracking milestones' counters of closed interstitials and granted rewards.
    static std::function<void()> countFullAds, countRewardAds;

    static Engine::Ref<AdsManager> instance;
    static std::function<void()> actionFullAds;
    static std::function<void()> actionRewarded;
    static std::string forceAdsPosition;
    static std::string rewardAdsPosition;
    static int InterstitialCount() { return s_interstitialCount; }

    Engine::Event<> onIntertitialShowed;
    Engine::Event<> onRewardedShowed;
    bool doneAdsInterval = true;
    bool isAdsShowing = false;
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0, bannerRetryAttempt = 0;

    /// Starts the mediation SDK for the manager, made on a new object kept across scene loads when there is none.
    /// The ids are not used (the manager's units are its settings).
    static void InitMaxSDK(const Fendrel::Data::Configs::IDsConfig::PlatformIds& a);
    /// The manager, made when there is none.
    static AdsManager& Ensure();

    void ShowAdUnit(std::function<void()> actionDone, const std::string& position, bool ignore_ads_interval);
    void CheckShowAdsIOS(std::function<void()> actionDone, const std::string& position) {
        ShowAdUnit(std::move(actionDone), position, false);
    }
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    bool IsIntertitialAdsReady();
    bool IsRewardedAdsReady();
    void LoadInterstitial();
    void LoadRewardedAd();
    /// Starts an interval: one deadline, which every start replaces.
    void SetAdsInterval();
    void CheckResetAdsInterval();
    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    void ShowNoInternetConnection();
    static bool CheckInternet();

    /// Back to a fresh run: statics cleared (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSdkInitialized();
    void SetupInterstitial();
    void SetupRewarded();
    void SetupBanner();
    void DelayInitBanner();
    void After(float gameSeconds, std::function<void()> action);
    void StartLoadRewarded(float realSeconds);
    Engine::IEnumerator Delayed(float seconds, std::function<void()> action);
    Engine::IEnumerator LoadRewardedAfter(float seconds);
    Engine::IEnumerator WaitEndAdsInterval();
    Engine::IEnumerator WaitRewarded();
    Engine::IEnumerator ResetAudioSettings();
    void Record(const char* format, Analytics::Feature_AD_TRACK::ACTION_NAME action, const std::string* placement, const Sdk::Ads::AdInfo* info,
                const Sdk::Ads::ErrorInfo* error, const char* networkError = nullptr);
    void Attribution(const char* action, const char* result, const char* internet, const std::string& position);
    void EndFullScreen(bool& onScreen);

    static int s_interstitialCount;
    std::vector<std::function<void()>> m_unsubscribe;
    Engine::Coroutine m_interval;
    bool m_setUp = false;
    bool m_bannerCreated = false;
    bool m_interstitialOnScreen = false, m_rewardedOnScreen = false;
    bool m_rewardEarned = false;
};
