#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Sdk::Ads::Direct {

/// A failure of a load or a show.
struct AdError {
    int Code = 0;
    std::string Message;
    std::string ToString() const { return "Code " + std::to_string(Code) + ": " + Message; }
};
using LoadAdError = AdError;

/// How exact a paid value is.
enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
/// The name of a precision type ("Estimated").
std::string PrecisionName(PrecisionType precision);

/// The revenue of one impression, in millionths of `CurrencyCode`.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
    PrecisionType Precision = PrecisionType::Estimated;
};

/// A reward earned by watching a rewarded ad to its end.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

/// An ad request; the stand-in reads nothing from it.
struct AdRequest {};

/// The start's answer: each adapter's state.
struct InitializationStatus {
    enum class AdapterState { NotReady, Ready };
    struct Adapter {
        AdapterState InitializationState = AdapterState::Ready;
        std::string Description;
    };
    std::map<std::string, Adapter> adapters;
};

/// Local stand-in for the second ad SDK over the simulated ad network. Ad objects raise their own events; load
/// callbacks and events come on the main thread, or on a worker thread when the network's settings ask.
class MobileAds {
public:
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool initialized();
    static void Reset();
};

/// A full-screen ad object of the second SDK (interstitial, rewarded or app-open).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<> OnAdFullScreenContentClosed;
    Engine::Event<AdError> OnAdFullScreenContentFailed;
    Engine::Event<> OnAdClicked;
    Engine::Event<> OnAdImpressionRecorded;
    Engine::Event<AdValue> OnAdPaid;

    /// Whether it can still be shown (not shown yet, not destroyed).
    bool CanShowAd() const { return !m_used && !m_destroyed; }
    void Destroy() { m_destroyed = true; }
    bool destroyed() const { return m_destroyed; }
    const std::string& adUnitId() const { return m_unit; }

protected:
    FullScreenAd(std::string unit, int format) : m_unit(std::move(unit)), m_format(format) {}
    void Present(std::function<void(const Reward&)> onReward);

private:
    std::string m_unit;
    int m_format;
    bool m_used = false;
    bool m_destroyed = false;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { Present(nullptr); }
    explicit InterstitialAd(std::string unit);
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    /// Shows the ad; `onUserEarnedReward` runs only when it was watched to its end.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) { Present(std::move(onUserEarnedReward)); }
    explicit RewardedAd(std::string unit);
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { Present(nullptr); }
    explicit AppOpenAd(std::string unit);
};

enum class AdSize { Banner };
enum class AdPosition { Bottom, Top };

/// A banner view at the bottom of the screen; shown from its first load until hidden.
class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Engine::Event<> OnBannerAdLoaded;
    Engine::Event<LoadAdError> OnBannerAdLoadFailed;
    Engine::Event<> OnAdClicked;
    Engine::Event<AdValue> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    /// Height in pixels of the banner on this screen.
    float GetHeightInPixels() const;
    bool visible() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

/// The consent component: the user's consent information and its form.
class ConsentInformation {
public:
    struct ConsentRequestParameters {};
    /// Asks for the consent information; `onComplete` gets an error, or none.
    static void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> onComplete);
    /// Whether ads may be requested under the consent given.
    static bool CanRequestAds();
    static void Reset();
};

class ConsentForm {
public:
    /// Shows the form when the consent information asks for it; `onDismissed` gets an error, or none. With a form
    /// on screen, a script answers it (`Answer`) or a window shows it.
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> onDismissed);
    /// Whether a form waits for an answer.
    static bool showing();
    /// The viewer's answer to the form on screen.
    static void Answer(bool consent);
};

/// Runs actions on the main thread during the next frame.
class MobileAdsEventExecutor {
public:
    /// Queues `action`; any thread.
    static void ExecuteInUpdate(std::function<void()> action);
    /// Actions waiting (tests).
    static int pending();
};

} // namespace Sdk::Ads::Direct
