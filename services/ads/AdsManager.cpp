/*
 * Runs the manager's own interstitial, rewarded and banner units on the mediation SDK, from
 * loading to reporting. InitMaxSDK creates the single manager, subscribes and starts the SDK,
 * whose answer sets up the three formats. From then on events drive the work: failed loads are
 * retried after growing delays, and a show call leaves its callback in a static slot for a later
 * event to take. Closed or failed interstitials and earned rewards restart one shared cooldown,
 * which holds back the next interstitial unless the caller ignores it. Record feeds analytics, and
 * Attribution feeds the attribution service.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsProvider.h"
#include "services/ads/AdsManagerAdmob.h"
#include "services/ads/AppLovinAdListenerListener.h"
#include "services/analytics/Tracker.h"

using Analytics::Feature_AD_TRACK;
using Sdk::Ads::AdInfo;
using Sdk::Ads::ErrorInfo;
using Sdk::Ads::Mediation;
using Action = Feature_AD_TRACK::ACTION_NAME;

AdsManager::Rules AdsManager::rules;
std::function<void()> AdsManager::countFullAds;
std::function<void()> AdsManager::countRewardAds;
Engine::Ref<AdsManager> AdsManager::instance;
// One slot per ad kind for the callback of the ad being shown. It is filled just before the SDK's
// show call and emptied when the ad's outcome is known.
std::function<void()> AdsManager::actionFullAds;
std::function<void()> AdsManager::actionRewarded;
// The position of the latest show request. It is kept because the event handlers report it after
// the show call has returned.
std::string AdsManager::forceAdsPosition;
std::string AdsManager::rewardAdsPosition;
int AdsManager::s_interstitialCount = 0;

namespace {

// Doubles with each failed attempt up to a ceiling: attempt 1 waits 2 seconds, attempt 3 waits 8,
// and attempt 6 and later wait 64.
float RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

template <class... Args, class Handler>
std::function<void()> Subscribe(Engine::Event<Args...>& event, Handler handler) {
    // The arguments are captured by copy, since a handler queued from another thread runs after
    // the event's own arguments may be gone.
    const int token = event.Add([handler](Args... args) {
        Zandu::Service::RunOnMainThread([handler, args...] { handler(args...); });
    });
    // The event is held by reference, so it must outlive the returned function. OnDestroy calls
    // that function to remove the handler.
    return [&event, token] { event.Remove(token); };
}

LiveOps::Data::PlayerData* Player() { return LiveOps::AppLovinAdListenerListener::PlayerModel(); }

// Without a player model the answer is false, so ads count as allowed until one exists.
bool NoAds() {
    const LiveOps::Data::PlayerData* player = Player();
    return player && player->noAds;
}

int Stage() {
    const LiveOps::Data::PlayerData* player = Player();
    return player ? player->stage : 0;
}

// May be null; ShowAdUnit and DelayInitBanner then behave as if the ads were switched on.
const LiveOps::Config::RemoteConfigCollection* Remote() { return LiveOps::Config::RemoteConfigCollection::Instance(); }

/// Whether the game's ad facade has a banner unit of its own: one strip is the game's, so the manager then
/// makes none (two would be drawn as one and paid twice).
bool FacadeHasBanner() {
    const Zandu::Service::AdsProvider& facade = Zandu::Service::AdsProvider::Instance();
    const auto& units = facade.adPlatform == Zandu::Service::AdPlatform::Admob ? facade.androidAdMobCfg : facade.androidAppLovinCfg;
    return !units.adUnitBanner.empty();
}

} // namespace

// --- creation and start-up ------------------------------------------------------------------------------------------

void AdsManager::Awake() {
    // A second manager removes itself before it reads its unit ids. Its OnDestroy leaves
    // `instance` alone, because that still points to the first.
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    const AdsManagerSettings* settings = Engine::SettingsAssets::Get<AdsManagerSettings>("AdsManager");
    if (settings) {
        InterstitialAdUnitId = settings->InterstitialAdUnitId;
        RewardedAdUnitId = settings->RewardedAdUnitId;
        BannerAdUnitId = settings->BannerAdUnitId;
    }
}

void AdsManager::OnDestroy() {
    // The handlers capture `this`, so they must leave the SDK's events before the object goes.
    for (auto& unsubscribe : m_unsubscribe) unsubscribe();
    m_unsubscribe.clear();
    // An ad still counted as on screen would never get its End once the handlers are gone, and the
    // game would stay muted. Each flag stands for one Begin, so both may need an End.
    if (m_interstitialOnScreen) Zandu::Service::FullScreenAudio::End();
    if (m_rewardedOnScreen) Zandu::Service::FullScreenAudio::End();
    if (instance.Get() == this) instance.Reset();
}

AdsManager& AdsManager::Ensure() {
    if (AdsManager* manager = instance.Get()) return *manager;
    Engine::GameObject* go = Engine::GameObject::Create("AdsManager");
    AdsManager* manager = go->AddComponent<AdsManager>();
    // The app-open component lives on the same object; nothing starts it.
    go->AddComponent<AdsManagerAdmob>();
    return *manager;
}

void AdsManager::InitMaxSDK(const Fendrel::Data::Configs::IDsConfig::PlatformIds&) {
    AdsManager& manager = Ensure();
    // Answers from other threads are queued through TimerEventsGlobal, so it is fetched before the
    // SDK starts.
    Zandu::TimerEventsGlobal::Instance();
    // Subscribed before InitializeSdk, so that even an immediate answer is heard.
    manager.m_unsubscribe.push_back(Subscribe(Mediation::OnSdkInitializedEvent(), [&manager](Sdk::Ads::SdkConfiguration) {
        manager.OnSdkInitialized();
    }));
    Mediation::InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    // A repeated answer must not set up again: every handler would be subscribed twice, and one
    // load would then be recorded twice.
    if (m_setUp) return;
    m_setUp = true;
    SetupInterstitial();
    SetupRewarded();
    SetupBanner();
}

void AdsManager::ResetStatics() {
    actionFullAds = nullptr;
    actionRewarded = nullptr;
    forceAdsPosition.clear();
    rewardAdsPosition.clear();
    s_interstitialCount = 0;
}

// --- records and attribution ----------------------------------------------------------------------------------------

void AdsManager::Record(const char* format, Action action, const std::string* placement, const AdInfo* info,
                        const ErrorInfo* error, const char* networkError) {
    // The pointer arguments are optional, and a null one leaves its fields at their defaults.
    // `networkError` is written last, so it wins over the message from `error`.
    Feature_AD_TRACK record;
    record.status_internet = CheckInternet() ? Feature_AD_TRACK::STATUS_INTERNET::_1 : Feature_AD_TRACK::STATUS_INTERNET::_0;
    record.ad_platform = Zandu::Service::AdNetworkNames::Get().mediationPlatformLabel;
    record.ad_format = format;
    record.action_name = action;
    if (placement) record.placement = *placement;
    if (info) {
        record.ad_unit_name = info->AdUnitIdentifier;
        record.ad_source = info->NetworkName;
    }
    if (error) {
        record.mediation_error_info = error->MediatedNetworkErrorMessage;
        record.network_error_info = error->Message;
    }
    if (networkError) record.network_error_info = networkError;
    Analytics::Tracker::LogEvent(record);
}

void AdsManager::Attribution(const char* action, const char* result, const char* internet, const std::string& position) {
    const std::string& token = Zandu::Service::AttributionTokens::Get().adResultEvent;
    if (token.empty()) return;
    Sdk::Attribution::Event event(token);
    event.AddPartnerParameter("action_name", action);
    event.AddPartnerParameter("status_result", result);
    // Left out on success, where the callers pass null; failures pass "_yes" or "_no".
    if (internet) event.AddPartnerParameter("status_internet", internet);
    event.AddPartnerParameter("status_Ad_position", position);
    Sdk::Attribution::Attribution::TrackEvent(event);
}

bool AdsManager::CheckInternet() { return Zandu::WebRequestHelper::IsOnline(); }

void AdsManager::ShowNoInternetConnection() { Zandu::Service::ShowPlatformToast("No internet connection!"); }

void AdsManager::EndFullScreen(bool& onScreen) {
    // The flag ties each End to this ad's own Begin. An ad that fails before it was displayed has
    // no Begin, and an End for it would take away the mute of another ad.
    if (onScreen) Zandu::Service::FullScreenAudio::End();
    onScreen = false;
}

// --- routines -------------------------------------------------------------------------------------------------------

Engine::IEnumerator AdsManager::Delayed(float seconds, std::function<void()> action) {
    // `action` is a by-value parameter, so the coroutine owns it across the wait; a reference
    // would dangle once After has returned.
    co_yield Engine::WaitForSeconds(seconds);
    action();
}

// Waits in game time, while StartLoadRewarded waits in real time. Interstitial and banner loads
// use this one, rewarded loads the other.
void AdsManager::After(float gameSeconds, std::function<void()> action) { StartCoroutine(Delayed(gameSeconds, std::move(action))); }

Engine::IEnumerator AdsManager::LoadRewardedAfter(float seconds) {
    co_yield Engine::WaitForSecondsRealtime(seconds);
    LoadRewardedAd();
}

void AdsManager::StartLoadRewarded(float realSeconds) { StartCoroutine(LoadRewardedAfter(realSeconds)); }

Engine::IEnumerator AdsManager::WaitEndAdsInterval() {
    // Without a rule the cooldown is 90 seconds. A negative value from the rule is raised to 0
    // below.
    const int cooldown = rules.interCooldown ? rules.interCooldown() : 90;
    co_yield Engine::WaitForSecondsRealtime(static_cast<float>(std::max(0, cooldown)));
    // Cleared as the wait ends, so that SetAdsInterval does not try to stop a finished coroutine.
    m_interval = {};
    doneAdsInterval = true;
}

void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    // One deadline: a new start replaces the running wait, so no earlier start can end the interval early.
    if (m_interval) StopCoroutine(m_interval);
    m_interval = {};
    m_interval = StartCoroutine(WaitEndAdsInterval());
}

void AdsManager::CheckResetAdsInterval() {
    // The flag is used up here, so repeated calls after one show start the interval once.
    if (!isAdsShowing) return;
    isAdsShowing = false;
    SetAdsInterval();
}

Engine::IEnumerator AdsManager::ResetAudioSettings() {
    // The count is read only after both waits. The hidden handlers start this routine before their
    // EndFullScreen, yet the lowered count is what it sees, and an ad that opened meanwhile keeps
    // the game muted.
    co_yield Engine::WaitForEndOfFrame();
    co_yield Engine::WaitForSeconds(0.2f);
    // The output keeps its configuration here; what is restored is the volume the ads on screen allow.
    Engine::AudioListener::SetVolume(Zandu::Service::FullScreenAudio::count() > 0 ? 0.0f : 1.0f);
}

// --- interstitial ---------------------------------------------------------------------------------------------------

void AdsManager::SetupInterstitial() {
    auto& stream = Mediation::Interstitial();
    // The stream carries events for other units too, and each handler drops those. An empty
    // configured id matches nothing, not even an event with an empty unit.
    auto own = [this](const std::string& unit) { return !InterstitialAdUnitId.empty() && unit == InterstitialAdUnitId; };
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        interstitialRetryAttempt = 0;
        Record("inter", Action::_load, nullptr, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadFailedEvent, [this, own](const std::string& unit, ErrorInfo error) {
        if (!own(unit)) return;
        // Raised before the delay is worked out, so the first failure waits 2 seconds and the
        // second 4. A successful load sets it back to 0.
        ++interstitialRetryAttempt;
        After(RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
        Record("inter", Action::_load_fail, nullptr, nullptr, &error);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        // A repeated displayed event must not count twice, because only one End will follow.
        if (!m_interstitialOnScreen) Zandu::Service::FullScreenAudio::Begin();
        m_interstitialOnScreen = true;
        Record("inter", Action::_show, &forceAdsPosition, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayFailedEvent, [this, own](const std::string& unit, ErrorInfo error,
                                                                                  AdInfo info) {
        if (!own(unit)) return;
        Engine::Log::Info("Interstitial failed to display with error code: " + error.ToString());
        // Every ad of this unit is the manager's own: its end starts the interval, with or without a callback.
        if (auto done = std::exchange(actionFullAds, nullptr)) done();
        // ShowAdUnit cleared doneAdsInterval without starting a wait. Without this call, a failed
        // show would leave the interval open and block later interstitials that respect it.
        SetAdsInterval();
        After(1.0f, [this] { LoadInterstitial(); });
        Record("inter", Action::_show_fail, &forceAdsPosition, &info, &error);
        Attribution("_force_ads", "_fail", "_yes", forceAdsPosition);
        EndFullScreen(m_interstitialOnScreen);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdClickedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        Record("inter", Action::_click, &forceAdsPosition, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdHiddenEvent, [this, own](const std::string& unit, AdInfo) {
        if (!own(unit)) return;
        ++s_interstitialCount;
        onIntertitialShowed.Invoke();
        // The slot is emptied before the callback runs, so the callback runs once and may itself
        // call ShowAdUnit without its new callback being wiped here.
        if (auto done = std::exchange(actionFullAds, nullptr)) done();
        SetAdsInterval();
        After(1.0f, [this] { LoadInterstitial(); });
        if (countFullAds) countFullAds();
        Attribution("_force_ads", "_succeed", nullptr, forceAdsPosition);
        StartCoroutine(ResetAudioSettings());
        EndFullScreen(m_interstitialOnScreen);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdRevenuePaidEvent, [own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        LiveOps::AppLovinAdListenerListener::ReportImpression(info, forceAdsPosition, "Interstitial");
    }));
    After(1.0f, [this] { LoadInterstitial(); });
}

void AdsManager::LoadInterstitial() {
    // Too early is treated like a failed load: it shares the retry counter, so these waits grow as
    // well.
    if (!Mediation::IsInitialized()) {
        ++interstitialRetryAttempt;
        After(RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
        return;
    }
    // Several delayed loads can be pending at once; the later ones stop here when an earlier one
    // has already brought an ad.
    if (Mediation::IsInterstitialReady(InterstitialAdUnitId)) return;
    Mediation::LoadInterstitial(InterstitialAdUnitId);
    Record("inter", Action::_request, nullptr, nullptr, nullptr);
}

bool AdsManager::IsIntertitialAdsReady() { return Mediation::IsInterstitialReady(InterstitialAdUnitId) && doneAdsInterval; }

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position, bool ignore_ads_interval) {
    // Set before any check, so a request that shows nothing still changes the position that later
    // reports use.
    forceAdsPosition = position;
    const LiveOps::Config::RemoteConfigCollection* remote = Remote();
    const bool enabled = remote == nullptr || remote->fullads_enable != 0;
    // A blocked request runs its callback at once and records nothing, so the game flow goes on.
    // `ignore_ads_interval` lifts the cooldown only; the remote switch and the player's noAds
    // still block.
    if (!enabled || NoAds() || !(ignore_ads_interval || doneAdsInterval)) {
        if (actionDone) actionDone();
        return;
    }
    if (Mediation::IsInterstitialReady(InterstitialAdUnitId)) {
        // Closed when the show starts, not when the ad ends, so a second request that respects the
        // interval takes the branch above and leaves actionFullAds alone.
        doneAdsInterval = false;
        actionFullAds = std::move(actionDone);
        isAdsShowing = true;
        // Comes after the callback and flags are set: an event raised on the main thread is
        // handled at once, possibly before this call returns.
        Mediation::ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    // With no ad ready the caller still goes on at once, and the miss is reported.
    if (actionDone) actionDone();
    Record("inter", Action::_show_fail, &forceAdsPosition, nullptr, nullptr, "ad_not_ready");
    Attribution("_force_ads", "_fail", CheckInternet() ? "_yes" : "_no", forceAdsPosition);
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        Engine::Log::Info("Pause");
        return;
    }
    // A full-screen ad can itself pause the game. The first resume after a show uses up the flag,
    // so coming back from an ad does not open another.
    if (isAdsShowing) {
        isAdsShowing = false;
        return;
    }
    // Without a rule no ad is shown on resume. The last argument is false, so the cooldown applies
    // as well.
    if (rules.canShowInterstitial && rules.canShowInterstitial(Position::Lose, Stage()))
        ShowAdUnit(nullptr, "FA_Pause_Game", false);
}

// --- rewarded -------------------------------------------------------------------------------------------------------

void AdsManager::SetupRewarded() {
    // The reward event is expected before the hidden one. It sets m_rewardEarned and starts
    // WaitRewarded; the hidden event then sees the flag and leaves the callback for that routine.
    // A hidden event without the flag drops the callback, and a reward that came afterwards would
    // find nothing to run.
    auto& stream = Mediation::Rewarded();
    auto own = [this](const std::string& unit) { return !RewardedAdUnitId.empty() && unit == RewardedAdUnitId; };
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        rewardedRetryAttempt = 0;
        Record("reward_ads", Action::_load, nullptr, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadFailedEvent, [this, own](const std::string& unit, ErrorInfo error) {
        if (!own(unit)) return;
        ++rewardedRetryAttempt;
        Engine::Log::Info("Rewarded ad failed to load with error code: " + error.ToString());
        StartLoadRewarded(RetryDelay(rewardedRetryAttempt));
        Attribution("_ads_reward", "_fail", "_yes", rewardAdsPosition);
        Record("reward_ads", Action::_load_fail, nullptr, nullptr, &error);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        // The next ad is requested one second into this one, while it may still be on screen.
        StartLoadRewarded(1.0f);
        if (!m_rewardedOnScreen) Zandu::Service::FullScreenAudio::Begin();
        m_rewardedOnScreen = true;
        Record("reward_ads", Action::_show, &rewardAdsPosition, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdDisplayFailedEvent, [this, own](const std::string& unit, ErrorInfo error,
                                                                                  AdInfo info) {
        if (!own(unit)) return;
        StartLoadRewarded(1.0f);
        // A show that failed grants nothing, now or with a later ad.
        actionRewarded = nullptr;
        m_rewardEarned = false;
        Record("reward_ads", Action::_show_fail, &rewardAdsPosition, &info, &error);
        EndFullScreen(m_rewardedOnScreen);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdClickedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        Record("reward_ads", Action::_click, &rewardAdsPosition, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdReceivedRewardEvent, [this, own](const std::string& unit,
                                                                                   Sdk::Ads::Reward, AdInfo) {
        if (!own(unit)) return;
        m_rewardEarned = true;
        if (actionRewarded) StartCoroutine(WaitRewarded());
        // An earned reward also holds back interstitials for the cooldown, even when no callback
        // was waiting.
        SetAdsInterval();
        if (countRewardAds) countRewardAds();
        Attribution("_ads_reward", "_succeed", nullptr, rewardAdsPosition);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdHiddenEvent, [this, own](const std::string& unit, AdInfo) {
        if (!own(unit)) return;
        StartLoadRewarded(1.0f);
        // Closed before its reward: the kept callback goes, so that no later ad runs it.
        if (!std::exchange(m_rewardEarned, false)) actionRewarded = nullptr;
        StartCoroutine(ResetAudioSettings());
        EndFullScreen(m_rewardedOnScreen);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdRevenuePaidEvent, [own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        LiveOps::AppLovinAdListenerListener::ReportImpression(info, rewardAdsPosition, "Rewarded_Video");
    }));
    StartLoadRewarded(1.0f);
}

Engine::IEnumerator AdsManager::WaitRewarded() {
    co_yield Engine::WaitForSecondsRealtime(0.3f);
    // Taken after the wait, not before: a failed show within those 0.3 seconds clears the slot,
    // and then nothing is granted.
    if (auto done = std::exchange(actionRewarded, nullptr)) {
        onRewardedShowed.Invoke();
        done();
        // Restarts the wait that the reward event began, so the cooldown counts from the moment
        // the reward was handed out.
        SetAdsInterval();
    }
}

void AdsManager::LoadRewardedAd() {
    // Unlike LoadInterstitial, this gives up without a retry. SetupRewarded queues its first load
    // only after the SDK has answered.
    if (!Mediation::IsInitialized()) return;
    Mediation::LoadRewardedAd(RewardedAdUnitId);
    Record("reward_ads", Action::_request, nullptr, nullptr, nullptr);
}

bool AdsManager::IsRewardedAdsReady() { return Mediation::IsRewardedAdReady(RewardedAdUnitId); }

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    rewardAdsPosition = position;
    if (Mediation::IsRewardedAdReady(RewardedAdUnitId)) {
        actionRewarded = std::move(actionDone);
        // A flag left over from an earlier ad would make an early close look earned and keep the
        // callback for a later ad.
        m_rewardEarned = false;
        isAdsShowing = true;
        Mediation::ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    // Unlike ShowAdUnit, `actionDone` is dropped here without being run, since it stands for the
    // reward. Callers must not wait for it.
    Record("reward_ads", Action::_show_fail, &rewardAdsPosition, nullptr, nullptr, "ad_not_ready");
    Attribution("_ads_reward", "_fail", CheckInternet() ? "_yes" : "_no", rewardAdsPosition);
}

// --- banner ---------------------------------------------------------------------------------------------------------

void AdsManager::SetupBanner() {
    auto& stream = Mediation::Banner();
    auto own = [this](const std::string& unit) { return !BannerAdUnitId.empty() && unit == BannerAdUnitId; };
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        bannerRetryAttempt = 0;
        Record("banner", Action::_load, nullptr, &info, nullptr);
        // A loaded banner is recorded as shown in the same step; this set-up subscribes to no
        // display event.
        Record("banner", Action::_show, &forceAdsPosition, &info, nullptr);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdLoadFailedEvent, [this, own](const std::string& unit, ErrorInfo error) {
        if (!own(unit)) return;
        ++bannerRetryAttempt;
        // The retry goes through DelayInitBanner, so the player's noAds and the remote switch are
        // checked again before each new load.
        After(RetryDelay(bannerRetryAttempt), [this] { DelayInitBanner(); });
        Record("banner", Action::_load_fail, nullptr, nullptr, &error);
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdRevenuePaidEvent, [own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        LiveOps::AppLovinAdListenerListener::ReportImpression(info, "ingame", "Banner");
    }));
    m_unsubscribe.push_back(Subscribe(stream.OnAdClickedEvent, [this, own](const std::string& unit, AdInfo info) {
        if (!own(unit)) return;
        isAdsShowing = false;
        Record("banner", Action::_click, &forceAdsPosition, &info, nullptr);
    }));
    After(2.0f, [this] { DelayInitBanner(); });
}

void AdsManager::DelayInitBanner() {
    const LiveOps::Config::RemoteConfigCollection* remote = Remote();
    // A missing remote config counts as 1, which means enabled.
    const int bannerEnable = remote ? remote->banner_enable : 1;
    if (NoAds() || bannerEnable <= 0) {
        Engine::Log::Info(std::string("hide banner") + (NoAds() ? "True" : "False") + " - " + std::to_string(bannerEnable));
    } else if (FacadeHasBanner()) {
        Engine::Log::Info("Ads: the banner is the ad facade's; the global ad manager makes none");
        return;
    } else if (m_bannerCreated && Mediation::BannerExists(BannerAdUnitId)) {
        // A banner that failed to load is loaded again; a second one is never made.
        Mediation::LoadBanner(BannerAdUnitId);
    } else {
        Mediation::CreateBanner(BannerAdUnitId, Sdk::Ads::BannerPosition::BottomCenter);
        Mediation::StartBannerAutoRefresh(BannerAdUnitId);
        Mediation::SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
        m_bannerCreated = true;
        // Creation alone does not decide visibility; ShowBanner applies the banner rule and may
        // hide the new strip straight away.
        ShowBanner();
    }
    Record("banner", Action::_request, nullptr, nullptr, nullptr);
}

void AdsManager::ShowBanner() {
    // Without a rule the value is 0, so the call hides the banner. A rule must return 1 or more
    // for it to appear.
    const int banner = rules.bannerValue ? rules.bannerValue() : 0;
    if (!NoAds() && banner > 0) Mediation::ShowBanner(BannerAdUnitId);
    else Mediation::HideBanner(BannerAdUnitId);
}

void AdsManager::HideBanner() { Mediation::HideBanner(BannerAdUnitId); }

void AdsManager::ToggleBannerVisibility() {
    if (isBannerShowing) HideBanner();
    else ShowBanner();
    isBannerShowing = !isBannerShowing;
}
