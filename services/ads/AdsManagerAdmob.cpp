/*
 * Loads, shows and reports app-open ads through the direct ad SDK. The completion of InitAdmob
 * lowers initCalled, the next Update then starts a load, and a closed ad or a failed show starts
 * the next one. SDK callbacks hold a Ref to the component and look it up again once the dispatcher
 * runs them, so a result that arrives after destruction is dropped. ShowAppOpenAd keeps the
 * caller's continuation until the ad closes or fails, while m_onScreen pairs the start and end of
 * full-screen audio. Paid values run through OnAdPaid into running totals in PlayerPrefs,
 * analytics and attribution.
 */
#include "services/ads/AdsManagerAdmob.h"

#include <cctype>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppLovinAdListenerListener.h"

namespace Direct = Sdk::Ads::Direct;
using Sdk::Analytics::AnalyticsService;
using Sdk::Analytics::Parameter;

Engine::Ref<AdsManagerAdmob> AdsManagerAdmob::instance;
std::string AdsManagerAdmob::openAdPosition;
std::function<AdsManagerAdmob::Clock::time_point()> AdsManagerAdmob::now = [] { return Clock::now(); };

namespace {
std::string Case(std::string text, bool upper) {
    // The cast to unsigned char is needed because toupper and tolower are undefined for negative
    // char values other than EOF.
    for (char& c : text) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                                     : std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void AdsManagerAdmob::Awake() {
    instance = this;
    // Without the settings asset the unit id keeps the value it already has.
    if (const auto* settings = Engine::SettingsAssets::Get<AdsManagerAdmobSettings>("AdsManagerAdmob"))
        ad_id_openapp = settings->ad_id_openapp;
}

// The manager is looked up on the same object and may be absent, so ShowAppOpenAd tests the
// reference before using it.
void AdsManagerAdmob::Start() { adsManager = gameObject()->GetComponent<AdsManager>(); }

void AdsManagerAdmob::OnDestroy() {
    DestroyInterstitialAd();
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    // Ends the audio state if the component goes while an ad is up; the close handler would find
    // an empty Ref and could not do it.
    EndFullScreen();
    // Another component may have taken the static in its own Awake, so it is cleared only when it
    // still points here.
    if (instance.Get() == this) instance.Reset();
}

void AdsManagerAdmob::InitAdmob() {
    Engine::Ref<AdsManagerAdmob> self = this;
    Direct::MobileAds::Initialize([self](const Direct::InitializationStatus& status) {
        Direct::MobileAdsEventExecutor::ExecuteInUpdate([self, status] {
            AdsManagerAdmob* me = self.Get();
            if (!me) return;
            for (const auto& [name, adapter] : status.adapters) {
                const bool ready = adapter.InitializationState == Direct::InitializationStatus::AdapterState::Ready;
                Engine::Log::Info("Adapter: " + name + ", state: " + (ready ? "Ready" : "NotReady"));
                if (!ready) Engine::Log::Info("Adapter " + name + " is not ready: " + adapter.Description);
            }
            // The flag reads in reverse: it starts true, which keeps Update idle, and false means
            // one load is due.
            me->initCalled = false;
        });
    });
}

void AdsManagerAdmob::Update() {
    if (initCalled) return;
    // Raised before loading so that one finished initialization leads to one load from here; later
    // loads come from the retry and the show handlers.
    initCalled = true;
    LoadAppOpenAd();
}

void AdsManagerAdmob::LoadAppOpenAd() {
    Engine::Ref<AdsManagerAdmob> self = this;
    Direct::AppOpenAd::Load(ad_id_openapp, {}, [self](std::shared_ptr<Direct::AppOpenAd> ad, std::optional<Direct::LoadAdError> error) {
        Direct::MobileAdsEventExecutor::ExecuteInUpdate([self, ad, error] {
            AdsManagerAdmob* me = self.Get();
            if (!me) return;
            // A missing ad or a reported error both count as failure. Each failure schedules
            // another attempt a second later, with no limit on the number of tries.
            if (!ad || error) {
                me->StartCoroutine(me->RetryLoad());
                return;
            }
            me->appOpenAd = ad;
            me->appOpenAdLoadTime = now();
        });
    });
}

Engine::IEnumerator AdsManagerAdmob::RetryLoad() {
    // Real time is used so that a game paused through its time scale still retries.
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    LoadAppOpenAd();
}

Engine::IEnumerator AdsManagerAdmob::Unblock() {
    // Keeps app-open ads refused for five real seconds after one closes, counted from the
    // dispatched close handler.
    co_yield Engine::WaitForSecondsRealtime(5.0f);
    blockAppOpenAd = false;
}

// Can be called at any point and more than once: only the first call after Begin ends the audio
// state.
void AdsManagerAdmob::EndFullScreen() {
    if (m_onScreen) Zandu::Service::FullScreenAudio::End();
    m_onScreen = false;
}

// Passes the request through its gates in order: ads removed, blocked or already showing, too old,
// not loaded. Each refusal runs actionDone at once, so the caller's flow continues whether or not
// an ad appears.
void AdsManagerAdmob::ShowAppOpenAd(std::function<void()> actionDone, const std::string& position) {
    const LiveOps::Data::PlayerData* player = LiveOps::AppLovinAdListenerListener::PlayerModel();
    if (player && player->noAds) {
        if (actionDone) actionDone();
        return;
    }
    openAdPosition = position + Zandu::Service::AdNetworkNames::Get().appOpenPlacementSuffix;
    if (blockAppOpenAd || isShowingAppOpenAds) {
        if (actionDone) actionDone();
        return;
    }
    // The minimum time means nothing was ever loaded and must be tested first, since subtracting
    // it from the current time would overflow. An ad loaded at 10:00 passes at 11:59 and is
    // refused from 12:00 on.
    if (appOpenAdLoadTime == Clock::time_point::min() || now() - appOpenAdLoadTime >= std::chrono::hours(2)) {
        if (actionDone) actionDone();
        return;
    }
    // Reached when an ad was loaded within two hours but has been used and its replacement has not
    // arrived, because destroying an ad leaves its load time in place.
    if (!appOpenAd) {
        if (actionDone) actionDone();
        LogEventFirebase(Zandu::WebRequestHelper::IsOnline() ? "OpenAdNotReady_InternetReady" : "OpenAdNotReady_InternetNotReady");
        LogEventFirebase("InterstitialNotReady");
        return;
    }
    OnAppOpenAdClosed = std::move(actionDone);
    Engine::Ref<AdsManagerAdmob> self = this;
    // The local copy keeps the ad object alive until this method ends, even if a handler resets
    // the member.
    std::shared_ptr<Direct::AppOpenAd> ad = appOpenAd;
    ad->OnAdFullScreenContentClosed.Add([self] {
        // The block starts here, ahead of the queued part, which later starts the wait that lifts
        // it.
        if (AdsManagerAdmob* me = self.Get()) me->blockAppOpenAd = true;
        Direct::MobileAdsEventExecutor::ExecuteInUpdate([self] {
            AdsManagerAdmob* me = self.Get();
            if (!me) return;
            me->DestroyAppOpenAd();
            me->isShowingAppOpenAds = false;
            me->EndFullScreen();
            me->LoadAppOpenAd();
            me->StartCoroutine(me->Unblock());
            // The continuation is taken out of the member before it runs, so it is called once and
            // may itself request another ad without its new continuation being wiped.
            if (auto closed = std::exchange(me->OnAppOpenAdClosed, nullptr)) closed();
        });
    });
    // A failed show also reloads and continues the caller, but sets no block and starts no
    // five-second wait.
    ad->OnAdFullScreenContentFailed.Add([self](Direct::AdError) {
        Direct::MobileAdsEventExecutor::ExecuteInUpdate([self] {
            AdsManagerAdmob* me = self.Get();
            if (!me) return;
            me->DestroyAppOpenAd();
            me->EndFullScreen();
            me->LoadAppOpenAd();
            if (auto closed = std::exchange(me->OnAppOpenAdClosed, nullptr)) closed();
        });
    });
    ad->OnAdFullScreenContentOpened.Add([self] {
        Direct::MobileAdsEventExecutor::ExecuteInUpdate([self] {
            AdsManagerAdmob* me = self.Get();
            if (!me) return;
            me->isShowingAppOpenAds = true;
            // The test keeps Begin matched with a single End even if the opened event is repeated.
            if (!me->m_onScreen) Zandu::Service::FullScreenAudio::Begin();
            me->m_onScreen = true;
        });
    });
    ad->OnAdPaid.Add([self](Direct::AdValue value) {
        Direct::MobileAdsEventExecutor::ExecuteInUpdate([self, value] {
            if (AdsManagerAdmob* me = self.Get()) me->OnAdPaid(value);
        });
    });
    ad->Show();
    Engine::Log::Info("Showing the app-open ad");
    LogEventFirebase("show_admod");
    // An app-open ad also starts the manager's interstitial interval anew.
    if (AdsManager* manager = adsManager.Get()) manager->SetAdsInterval();
}

void AdsManagerAdmob::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void AdsManagerAdmob::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void AdsManagerAdmob::OnAdPaid(const std::optional<Direct::AdValue>& value) {
    // This call already adds the amount to Total_Revenue; the code below keeps a separate total
    // for app-open ads and sends their own event.
    ImpressionSuccessEvent(value, "Open_Ad", ad_id_openapp, openAdPosition);
    if (!value) return;
    // Values arrive in millionths, so 2500 becomes 0.0025.
    const double v = static_cast<double>(value->Value) / 1000000.0;
    Engine::PlayerPrefs::SetFloat("Total_Revenue_OpenAd",
                                  Engine::PlayerPrefs::GetFloat("Total_Revenue_OpenAd", 0.0f) + static_cast<float>(v));
    const Zandu::Service::AdNetworkNames& names = Zandu::Service::AdNetworkNames::Get();
    AnalyticsService::LogEvent("rev_open_ad", {{"ad_platform", Case(names.directPlatformLabel, true)},
                                               {"ad_format", std::string("Open_Ad")},
                                               {"currency", std::string("usd")},
                                               {"value", v},
                                               {"precision", Direct::PrecisionName(value->Precision)},
                                               {"ad_unit_name", ad_id_openapp}});
}

void AdsManagerAdmob::ImpressionSuccessEvent(const std::optional<Direct::AdValue>& adInfo, const std::string& ad_format,
                                             const std::string& ad_unit_id, const std::string& placement) {
    if (!adInfo) return;
    const double v = static_cast<double>(adInfo->Value) / 1000000.0;
    Engine::PlayerPrefs::SetFloat("Total_Revenue", Engine::PlayerPrefs::GetFloat("Total_Revenue", 0.0f) + static_cast<float>(v));
    const Zandu::Service::AdNetworkNames& names = Zandu::Service::AdNetworkNames::Get();
    const std::string label = Case(names.directPlatformLabel, false);
    // Small payments gather here across runs until they reach the threshold, and the event then
    // carries the whole sum. With the default 0.01, a stored 0.004 plus 0.005 is kept as 0.009; a
    // further 0.002 gives 0.011, which is sent and resets the store to zero.
    float cache = Engine::PlayerPrefs::GetFloat("TaichiTroasCache", 0.0f) + static_cast<float>(v);
    if (Engine::PlayerPrefs::GetFloat("taichi_Threshold", 0.01f) <= cache) {
        AnalyticsService::LogEvent("ad_revenue_with_threshold", {{"ad_platform", label},
                                                                 {"currency", std::string("usd")},
                                                                 {"value", static_cast<double>(cache)}});
        cache = 0.0f;
    }
    Engine::PlayerPrefs::SetFloat("TaichiTroasCache", cache);
    AnalyticsService::LogEvent("paid_ad_impression", {{"currency", std::string("usd")},
                                                      {"value", v},
                                                      {"ad_platform", label},
                                                      {"ad_format", ad_format},
                                                      {"precision", Direct::PrecisionName(adInfo->Precision)},
                                                      {"ad_unit_name", ad_unit_id},
                                                      {"placement", placement}});
    Sdk::Attribution::AdRevenue revenue(names.directRevenueSource);
    revenue.SetRevenue(v, "usd");
    Sdk::Attribution::Attribution::TrackAdRevenue(revenue);
    Engine::Log::Info("App-open ad paid " + std::to_string(adInfo->Value) + " micros");
    Engine::Log::Info("App-open ad revenue " + std::to_string(v) + " USD");
}

// Picks a height of 32, 50 or 90 units from the screen height and converts it to pixels. At dpi
// 400 the scale 2.5 rounds to 2, so the limits are 800 and 1440 pixels; a screen 1400 high gets
// 50, and the unrounded ratio turns that into 125 pixels.
float AdsManagerAdmob::GetBannerHeight() {
    const float dpi = Engine::Screen::dpi();
    float s = std::nearbyint(dpi / 160.0f); // halves go to the even neighbour under the default rounding mode
    if (!std::isfinite(s)) s = 0.0f;
    const float h = static_cast<float>(Engine::Screen::height());
    float dp = 50.0f;
    if (h <= 400.0f * s) dp = 32.0f;
    else if (h > 720.0f * s) dp = 90.0f;
    return dp * dpi / 160.0f;
}

// Measures the banner that exists and gives zero without one, whereas GetBannerHeight works from
// the screen alone.
float AdsManagerAdmob::CalculateBannerHeight() const { return bannerView ? bannerView->GetHeightInPixels() : 0.0f; }

void AdsManagerAdmob::ShowMessage(const std::string& msg) { Zandu::Service::ShowPlatformToast(msg); }

void AdsManagerAdmob::LogEventFirebase(const std::string& eventName) { AnalyticsService::LogEvent(eventName); }
