/*
 * Keeps the single ad facade and forwards the game's requests to the provider named by adPlatform.
 * Instance builds and configures the facade on first use; Init runs the optional consent step and
 * then InitProvider, which hands over unit ids and the listener before starting the provider.
 * Until a provider is chosen, show and hide requests do nothing and readiness queries answer
 * false.
 */
#include "services/ads/AdsProvider.h"

#include <optional>

#include "engine/log/Log.h"
#include "sdk/ads/DirectAds.h"
#include "services/ads/AdMobProvider.h"
#include "services/ads/AppLovinAdListenerListener.h"
#include "services/ads/ApplovinProvider.h"

namespace Zandu::Service {

std::function<void()> AdsProvider::countFullAds;
std::function<void()> AdsProvider::countRewardAds;

namespace {
// A function-local static is built on first call, so the slot does not depend on the
// initialization order of other statics.
std::unique_ptr<AdsProvider>& Slot() {
    static std::unique_ptr<AdsProvider> facade;
    return facade;
}

AdsProviderSettings LoadSettings() {
    const AdsProviderSettings* loaded = Engine::SettingsAssets::Get<AdsProviderSettings>("AdsProvider");
    // Without the asset the defaults apply, and with autoInit false nothing starts until Init is
    // called.
    return loaded ? *loaded : AdsProviderSettings{};
}
} // namespace

AdsProvider& AdsProvider::Instance() {
    std::unique_ptr<AdsProvider>& facade = Slot();
    if (!facade) {
        facade = std::make_unique<AdsProvider>();
        facade->Configure(LoadSettings());
        // The facade is already in its slot here, so code that calls Instance while Init runs gets
        // this object instead of building another.
        if (facade->autoInit) facade->Init();
    }
    return *facade;
}

void AdsProvider::Configure(const AdsProviderSettings& settings) {
    autoInit = settings.autoInit;
    requestConsent = settings.requestConsent;
    adPlatform = settings.adPlatform;
    androidAppLovinCfg = settings.androidAppLovinCfg;
    iosAppLovinCfg = settings.iosAppLovinCfg;
    androidAdMobCfg = settings.androidAdMobCfg;
    iosAdMobCfg = settings.iosAdMobCfg;
    adEventListener = settings.adEventListener ? std::make_shared<LiveOps::AppLovinAdListenerListener>() : nullptr;
}

void AdsProvider::ResetForTests(const AdsProviderSettings& settings) {
    // Providers are reset before the old facade is replaced, because that facade shares ownership
    // of the listener whose raw pointer was handed out.
    ApplovinProvider::Instance().Reset();
    AdMobProvider::Instance().Reset();
    Slot() = std::make_unique<AdsProvider>();
    Slot()->Configure(settings);
}

ApplovinProvider& AdsProvider::AppLovin() { return ApplovinProvider::Instance(); }

AdMobProvider& AdsProvider::AdMob() { return AdMobProvider::Instance(); }

void AdsProvider::Init() {
    if (!requestConsent) {
        InitProvider();
        return;
    }
    using namespace Sdk::Ads::Direct;
    ConsentInformation::Update({}, [this](std::optional<AdError> error) {
        // A failed consent update does not stop ads: the provider is started anyway.
        if (error) {
            Engine::Log::Error("Ad consent update failed: " + error->ToString());
            InitProvider();
            return;
        }
        ConsentForm::LoadAndShowConsentFormIfRequired([this](std::optional<AdError> formError) {
            // A form error also leads to a start. Without one, the provider starts only if consent
            // allows requests; otherwise m_provider stays null.
            if (formError || ConsentInformation::CanRequestAds()) InitProvider();
        });
    });
}

void AdsProvider::InitProvider() {
    // The choice is made once, so later calls cannot switch provider or repeat its Init.
    if (m_initialized) return;
    if (adPlatform == AdPlatform::Admob) {
        AdMobProvider& admob = AdMob();
        admob.adUnitInterstitial = androidAdMobCfg.adUnitInterstitial;
        admob.adUnitRewarded = androidAdMobCfg.adUnitRewarded;
        admob.adUnitBanner = androidAdMobCfg.adUnitBanner;
        admob.SetEventListener(adEventListener.get());
        // Set before Init so that a listener called during start-up can already tell through
        // provider() which one is in use.
        m_provider = &admob;
        admob.Init();
    } else if (adPlatform == AdPlatform::Applovin) {
        ApplovinProvider& applovin = AppLovin();
        applovin.adUnitInterstitial = androidAppLovinCfg.adUnitInterstitial;
        applovin.adUnitRewarded = androidAppLovinCfg.adUnitRewarded;
        applovin.adUnitBanner = androidAppLovinCfg.adUnitBanner;
        applovin.SetEventListener(adEventListener.get());
        m_provider = &applovin;
        applovin.Init();
    }
    // The counter is looked up at each close, so it may be assigned after this point.
    if (m_provider) m_provider->onInterstitialClosed = [] {
        if (countFullAds) countFullAds();
    };
    m_initialized = true;
}

void AdsProvider::ShowInterstitial(const std::string& placement, std::function<void()> pCallback) {
    // Without a provider the callback is dropped without being called, so callers must not depend
    // on it to continue.
    if (m_provider) m_provider->ShowInterstitial(placement, std::move(pCallback));
}

bool AdsProvider::IsInterstitialReady() { return m_provider && m_provider->IsInterstitialReady(); }

void AdsProvider::ShowRewardedAd(const std::string& placement, std::function<void(bool)> pCallback) {
    if (!m_provider) return;
    // The caller hears the result first, success or not; the event and the reward counter follow
    // only on success.
    m_provider->ShowRewardedAd(placement, [this, pCallback](bool ok) {
        if (pCallback) pCallback(ok);
        if (!ok) return;
        onRewardedShowed.Invoke();
        if (countRewardAds) countRewardAds();
    });
}

bool AdsProvider::IsRewardedVideoAvailable() { return m_provider && m_provider->IsRewardedVideoAvailable(); }

bool AdsProvider::DisplayBanner() {
    // The event is raised only when the provider accepts the request.
    if (!m_provider || !m_provider->DisplayBanner()) return false;
    onBannerDisplayed.Invoke(true);
    return true;
}

void AdsProvider::HideBanner() {
    if (m_provider) m_provider->HideBanner();
}

void AdsProvider::DestroyBanner() {
    if (m_provider) m_provider->DestroyBanner();
}

bool AdsProvider::IsBannerReady() { return m_provider && m_provider->IsBannerReady(); }

bool AdsProvider::IsBannerDisplayed() { return m_provider && m_provider->IsBannerDisplayed(); }

} // namespace Zandu::Service
