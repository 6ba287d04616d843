/*
 * Follows ads through the provider facade, from the request to the callback, the player's counts
 * and the reports, on either of two SDKs behind it. A test builds the facade, may alter it, calls
 * Init and steps frames until ads have loaded, and only then shows one. The tests fix the order
 * and number of callbacks, what each outcome reports, how failed loads are retried and on which
 * thread results arrive. The paid impressions are also checked against the network's name and the
 * remote configuration.
 */
#include <algorithm>
#include <cmath>
#include <thread>

#include "liveops/config/RemoteConfigCollection.h"

#include "services/ads/AdSettings.h"
#include "services/ads/AppLovinAdListenerListener.h"
#include "tests/services/ads/AdsFixture.h"

namespace Gulmora::Test {
namespace {

using Sdk::Ads::AdNetwork;
using Zandu::Service::AdPlatform;
using Zandu::Service::AdsProvider;

class FacadeTest : public AdsTest {};

TEST_F(FacadeTest, RewardedAdWatchedToItsEndGrantsBeforeTheShowedEvent) {
    AdsProvider& facade = Facade();
    facade.Init();
    Run(2.0f);
    ASSERT_TRUE(facade.IsRewardedVideoAvailable());
    std::vector<std::string> order;
    facade.onRewardedShowed.Add([&] { order.push_back("showed"); });
    // The callback receives whether the reward was earned, and writes to the same list as the
    // event so that their order can be compared.
    facade.ShowRewardedAd("RW_PlayOn", [&](bool ok) { order.push_back(ok ? "granted" : "refused"); });
    ASSERT_TRUE(AdNetwork::showing());
    Run(0.05f);
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f) << "the game is silent under the ad";
    // The ad lasts 10 s: this check falls at 5.05 s, the next at 10.55 s. The reward therefore
    // comes at the end of the ad, before it is closed.
    Run(5.0f);
    EXPECT_TRUE(order.empty()) << "half-way through, nothing is granted";
    Run(5.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"granted", "showed"}));
    AdNetwork::Close();
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(player->data->rewardedAdCount, 1);
    const auto events = AttributionEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (Pairs{{"action_name", "_ads_reward"}, {"status_result", "_succeed"}, {"status_Ad_position", "RW_PlayOn"}}));
    EXPECT_EQ(analytics.Events("paid_ad_impression").size(), 1u);
}

TEST_F(FacadeTest, RewardedAdClosedEarlyGrantsNothingNowOrWithTheNextAd) {
    for (AdPlatform platform : {AdPlatform::Applovin, AdPlatform::Admob}) {
        SCOPED_TRACE(static_cast<int>(platform));
        // A new record for each SDK, so the count starts at zero in the second pass as well.
        player->data = std::make_shared<LiveOps::Data::PlayerData>();
        AdsProvider& facade = Facade(platform);
        facade.Init();
        Run(2.0f);
        std::vector<bool> first, second;
        int showed = 0;
        facade.onRewardedShowed.Add([&] { ++showed; });
        facade.ShowRewardedAd("RW_ClaimMult", [&](bool ok) { first.push_back(ok); });
        Run(4.0f);
        AdNetwork::Close();
        Run(0.1f);
        // Closing early does call back, once, with false. A caller can rely on hearing of an ad
        // that was shown.
        EXPECT_EQ(first, std::vector<bool>{false});
        EXPECT_EQ(showed, 0);
        EXPECT_EQ(player->data->rewardedAdCount, 0);
        Run(2.0f); // the next ad loads
        ASSERT_TRUE(facade.IsRewardedVideoAvailable());
        facade.ShowRewardedAd("refill_live", [&](bool ok) { second.push_back(ok); });
        AdNetwork::WatchToEnd();
        AdNetwork::Close();
        Run(0.1f);
        // A callback kept after the close would run with the second ad's reward, and this list
        // would then hold two entries.
        EXPECT_EQ(first, std::vector<bool>{false}) << "the early close's callback never runs again";
        EXPECT_EQ(second, std::vector<bool>{true});
        EXPECT_EQ(showed, 1);
        // Ends the facade while the locals that its handlers refer to still exist, and clears both
        // SDKs for the next pass. The network settings have to be applied again after it.
        ResetSdks();
        Apply();
    }
}

TEST_F(FacadeTest, RewardedShowWithoutAnAdReportsTheFailureAndNeverCallsBack) {
    network.fillRate = 0.0f;
    Apply();
    AdsProvider& facade = Facade();
    facade.Init();
    Run(2.0f);
    // Unlike an early close, a refused show leaves the callback uncalled, so a caller must not
    // wait for it. The player sees a toast instead.
    bool called = false;
    facade.ShowRewardedAd("shop_free_item", [&](bool) { called = true; });
    Run(1.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(AdNetwork::lastToast(), "Rewarded ads unavailable!");
    const auto records = AdRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), "reward_ads _show_fail @shop_free_item");
    const auto events = AttributionEvents();
    // Each load failure sends one, then the refused show with the (offline) internet state and its position.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), (Pairs{{"action_name", "_ads_reward"}, {"status_result", "_fail"}, {"status_internet", "_yes"}}));
    EXPECT_EQ(events.back(), (Pairs{{"action_name", "_ads_reward"}, {"status_result", "_fail"}, {"status_internet", "_no"},
                                    {"status_Ad_position", "shop_free_item"}}));
}

TEST_F(FacadeTest, InterstitialShowIsReportedAsShownAndCountedWhenDisplayed) {
    AdsProvider& facade = Facade();
    facade.Init();
    Run(2.0f);
    int done = 0;
    facade.ShowInterstitial("FA_EndStage", [&] { ++done; });
    // The show request is reported before the SDK tells anything of the ad: with no unit, but as a success.
    EXPECT_EQ(AdRecords().back(), "inter _show @FA_EndStage");
    EXPECT_EQ(done, 0);
    // One frame delivers the display, and with it the callback, the count and the success event.
    // The manager's own interstitial runs its callback only at the close.
    Run(0.05f);
    EXPECT_EQ(done, 1) << "the mediation provider's completion comes with the display";
    EXPECT_EQ(player->data->interstitialAdCount, 1);
    EXPECT_EQ(AttributionEvents().back(),
              (Pairs{{"action_name", "_force_ads"}, {"status_result", "_succeed"}, {"status_Ad_position", "FA_EndStage"}}));
    AdNetwork::Close();
    // The load takes 0.5 s, so one second is enough if it starts at the close, with no wait
    // between.
    Run(1.0f);
    EXPECT_TRUE(facade.IsInterstitialReady()) << "the next one loads at once after the close";
}

// The attribution milestones count the game's own ads, which all go through the facade, on either SDK.
TEST_F(FacadeTest, ClosedInterstitialsAndGrantedRewardsAreCountedForTheMilestones) {
    for (AdPlatform platform : {AdPlatform::Applovin, AdPlatform::Admob}) {
        SCOPED_TRACE(static_cast<int>(platform));
        int fullAds = 0, rewardAds = 0;
        // Set anew in each pass, because ResetSdks clears both counters at its end and they refer
        // to this pass's locals.
        AdsProvider::countFullAds = [&] { ++fullAds; };
        AdsProvider::countRewardAds = [&] { ++rewardAds; };
        AdsProvider& facade = Facade(platform);
        facade.Init();
        Run(2.0f);
        facade.ShowInterstitial("FA_EndStage", nullptr);
        Run(0.1f);
        EXPECT_EQ(fullAds, 0) << "counted when closed, not when shown";
        AdNetwork::Close();
        Run(0.1f);
        EXPECT_EQ(fullAds, 1);
        Run(2.0f);
        facade.ShowRewardedAd("RW_PlayOn", nullptr);
        // One second of ten is too short for a reward, so of the two rewarded ads in this test
        // only the second counts.
        Run(1.0f);
        AdNetwork::Close(); // skipped: no reward
        Run(2.0f);
        facade.ShowRewardedAd("RW_PlayOn", nullptr);
        AdNetwork::WatchToEnd();
        AdNetwork::Close();
        Run(0.1f);
        EXPECT_EQ(rewardAds, 1);
        EXPECT_EQ(fullAds, 1);
        ResetSdks();
        Apply();
    }
}

// With the second SDK chosen, each paid impression is reported from that SDK's paid value, once.
TEST_F(FacadeTest, PaidImpressionsOfTheSecondSdkAreReported) {
    AdsProvider& facade = Facade(AdPlatform::Admob);
    facade.Init();
    Run(2.0f);
    facade.ShowInterstitial("FA_EndStage", nullptr);
    // Closing needs no frame before it here. The run after it delivers the results and loads the
    // next ads.
    AdNetwork::Close();
    Run(2.0f);
    facade.ShowRewardedAd("RW_PlayOn", nullptr);
    AdNetwork::WatchToEnd();
    AdNetwork::Close();
    Run(0.1f);
    ASSERT_TRUE(facade.DisplayBanner());
    Run(0.1f);
    std::vector<std::string> units;
    for (const auto& e : analytics.Events("paid_ad_impression"))
        for (const auto& p : e.parameters)
            if (p.name == "ad_unit") units.push_back(std::get<std::string>(p.value));
    // The order of the reports is not under test, so they are sorted. Duplicates stay in the list,
    // and an impression reported twice would fail the comparison.
    std::sort(units.begin(), units.end());
    EXPECT_EQ(units, (std::vector<std::string>{"direct-banner", "direct-inter", "direct-reward"}));
    const auto revenues = attribution.AdRevenues();
    ASSERT_EQ(revenues.size(), 3u);
    for (const auto& revenue : revenues) EXPECT_EQ(revenue.source(), Zandu::Service::AdNetworkNames::Get().directRevenueSource);
}

TEST_F(FacadeTest, WithoutAnEventTokenOnlyTheAttributionEventsStop) {
    AdsProvider& facade = Facade();
    // Cleared before Init, so no event can go out with the token. The counts, the "ad_track"
    // records and the ad revenue do not depend on it.
    facade.adEventListener->adjustEvent.clear();
    facade.Init();
    Run(2.0f);
    facade.ShowInterstitial("FA_EndStage", nullptr);
    AdNetwork::Close();
    EXPECT_TRUE(attribution.Events().empty());
    EXPECT_EQ(attribution.AdRevenues().size(), 1u) << "the ad revenue report is no event of the token";
    EXPECT_EQ(player->data->interstitialAdCount, 1);
    EXPECT_EQ(AdRecords().back(), "inter _show @FA_EndStage");
}

TEST_F(FacadeTest, ConsentDecidesWhetherAProviderIsChosen) {
    network.consentRequired = true;
    Apply();
    AdsProvider& refused = Facade(AdPlatform::Applovin, true);
    refused.Init();
    Run(0.5f);
    ASSERT_TRUE(Sdk::Ads::Direct::ConsentForm::showing());
    // A refusal ends the start: no provider is chosen, and the facade stays uninitialized however
    // long the game runs.
    Sdk::Ads::Direct::ConsentForm::Answer(false);
    Run(2.0f);
    EXPECT_TRUE(refused.initialized() == false && refused.provider() == nullptr);
    bool called = false;
    // With no provider a show does nothing, not even call back, and the banner query simply
    // answers false.
    refused.ShowRewardedAd("RW_BuyItem", [&](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(refused.IsBannerDisplayed());

    // The refused facade and the consent state have to go, or the second half would begin with the
    // answer already given.
    ResetSdks();
    Apply();
    AdsProvider& given = Facade(AdPlatform::Applovin, true);
    given.Init();
    given.Init(); // the hub's second start: the provider still starts once
    Run(0.5f);
    Sdk::Ads::Direct::ConsentForm::Answer(true);
    Run(0.5f);
    EXPECT_EQ(given.provider(), &given.AppLovin());
}

TEST_F(FacadeTest, BannerShowsOnRequestOnlyAndHidingRaisesNothing) {
    AdsProvider& facade = Facade(AdPlatform::Admob);
    facade.Init();
    std::vector<bool> displayed;
    facade.onBannerDisplayed.Add([&](bool shown) { displayed.push_back(shown); });
    // A request made before the load is refused, not kept for later: the caller has to ask again
    // once the banner is ready.
    EXPECT_FALSE(facade.DisplayBanner()) << "nothing has loaded yet";
    Run(1.0f);
    ASSERT_TRUE(facade.IsBannerReady());
    EXPECT_TRUE(facade.DisplayBanner());
    EXPECT_TRUE(AdNetwork::bannerVisible());
    facade.HideBanner();
    EXPECT_FALSE(facade.IsBannerDisplayed());
    EXPECT_FALSE(AdNetwork::bannerVisible());
    facade.DestroyBanner();
    EXPECT_FALSE(facade.DisplayBanner()) << "a destroyed view is gone";
    // One entry for the one banner that was shown. The two refused requests, the hiding and the
    // destroying raised no event.
    EXPECT_EQ(displayed, std::vector<bool>{true});
}

// After the n-th failure in a row the wait is 2 to the power n seconds, held at 64 from the sixth
// on. The test rebuilds these waits from the moments at which the provider's failure count
// changes.
TEST_F(FacadeTest, LoadFailuresRetryWithADoublingCappedDelay) {
    network.fillRate = 0.0f;
    Apply();
    AdsProvider& facade = Facade();
    facade.Init();
    Run(0.2f);
    auto& provider = facade.AppLovin();
    // The times at which the failure count grows: each wait plus the 0.5 s answer of the next load.
    std::vector<float> failedAt;
    int seen = 0;
    // The waits up to the eighth failure add up to 190 s, plus 0.5 s for each of the seven
    // answers, so 200 s hold exactly eight failures. A ninth would need another 64.5 s.
    for (float t = 0.0f; t < 200.0f; t += 0.1f) {
        Engine::PlayerLoop::Step(0.1f);
        if (provider.interstitialRetryAttempt() != seen) {
            seen = provider.interstitialRetryAttempt();
            failedAt.push_back(t);
        }
    }
    ASSERT_EQ(failedAt.size(), 8u);
    std::vector<int> gaps;
    // Taking off the 0.5 s answer and rounding removes the error of the 0.1 s frames: failures
    // about 2.5 s apart give a wait of 2.
    for (std::size_t i = 1; i < failedAt.size(); ++i) gaps.push_back(static_cast<int>(std::lround(failedAt[i] - failedAt[i - 1] - 0.5f)));
    EXPECT_EQ(gaps, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    network.fillRate = 1.0f;
    Apply();
    // The wait now running is at most 64 s and the answer takes 0.5 s, so within 65 s a load is
    // tried and filled.
    Run(65.0f, 0.5f);
    EXPECT_EQ(provider.interstitialRetryAttempt(), 0) << "a load resets the sequence";
}

TEST_F(FacadeTest, ResultsFromAWorkerThreadReachTheGameOnTheMainThread) {
    network.deliverOnWorkerThread = true;
    Apply();
    // Notes for each result whether it arrived on the main thread. A single false entry means that
    // some callback was passed on directly from the worker.
    struct Listener : Zandu::Service::AdEventListenerHost, Zandu::Service::IRewardedAdListener {
        std::vector<bool> onMain;
        void Note() { onMain.push_back(Zandu::Service::OnMainThread()); }
        void OnRewardedInit() override { Note(); }
        void OnRewardedLoaded() override { Note(); }
        void OnRewardedLoadFailed() override { Note(); }
        void OnRewardedCompleted(const std::string&) override { Note(); }
        void OnRewardedClicked(const std::string&) override { Note(); }
        void OnRewardedShow(bool, const std::string&) override { Note(); }
        void OnRewardedPaid(const std::string&) override { Note(); }
    } listener;
    AdsProvider& facade = Facade();
    facade.adEventListener = nullptr;
    facade.Init();
    // Put in place before the first frame, with the facade's own listener taken away above, so the
    // results of the start and the loads go to this one.
    facade.AppLovin().SetEventListener(&listener);
    Run(2.0f);
    ASSERT_TRUE(facade.IsRewardedVideoAvailable());
    bool granted = false, grantedOnMain = false;
    facade.ShowRewardedAd("RW_PlayOn", [&](bool ok) {
        granted = ok;
        grantedOnMain = Zandu::Service::OnMainThread();
    });
    AdNetwork::WatchToEnd();
    // The worker has only queued the result. Game code may therefore touch its state in the
    // callback without a lock, but must not expect the reward before the next frame.
    EXPECT_FALSE(granted) << "handed over: the game hears it in the next update";
    Run(0.1f);
    EXPECT_TRUE(granted);
    EXPECT_TRUE(grantedOnMain);
    // The loop below would pass on an empty list, so a minimum number of results is required
    // first.
    ASSERT_GE(listener.onMain.size(), 4u);
    for (bool main : listener.onMain) EXPECT_TRUE(main);
}

TEST_F(FacadeTest, PaidImpressionsFollowTheNetworkAndTheCountry) {
    AdsProvider& facade = Facade();
    facade.Init();
    Run(2.0f);
    // Reports the facade's last interstitial once more and returns the names of just the events
    // this adds, found by the list's length before the call. The info is read at each call, so the
    // changes made below take effect.
    auto paid = [&] {
        const int before = static_cast<int>(analytics.Events().size());
        LiveOps::AppLovinAdListenerListener::ReportImpression(facade.AppLovin().lastInterstitialInfo, "FA_EndStage", "interstitial");
        std::vector<std::string> names;
        const auto events = analytics.Events();
        for (std::size_t i = static_cast<std::size_t>(before); i < events.size(); ++i) names.push_back(events[i].name);
        return names;
    };
    ASSERT_TRUE(facade.AppLovin().lastInterstitialInfo);
    using Names = std::vector<std::string>;
    // The simulated network's name is not among the direct ones, so both events are sent.
    EXPECT_EQ(paid(), (Names{"paid_ad_impression", "ad_impression"}));
    const auto& direct = Zandu::Service::AdNetworkNames::Get().directNetworkNames;
    ASSERT_FALSE(direct.empty());
    facade.AppLovin().lastInterstitialInfo->NetworkName = direct.back();
    facade.AppLovin().lastInterstitialInfo->NetworkPlacement = "not-bidding";
    // For a direct network the second event depends on the placement: it is left out here, and
    // returns below once the placement is in the bidding list.
    EXPECT_EQ(paid(), (Names{"paid_ad_impression"}));
    LiveOps::Config::RemoteConfigCollection::Instance()->IdsAdmobBidding = {"bid-1", "not-bidding"};
    EXPECT_EQ(paid(), (Names{"paid_ad_impression", "ad_impression"}));
    // The remote configuration is shared, so the list is emptied again.
    LiveOps::Config::RemoteConfigCollection::Instance()->IdsAdmobBidding.clear();
    const std::size_t revenues = attribution.AdRevenues().size();
    // Three reports for three calls: the revenue goes out even where the second analytics event is
    // held back.
    EXPECT_EQ(revenues, 3u);
    EXPECT_EQ(attribution.AdRevenues().back().source(), Zandu::Service::AdNetworkNames::Get().mediationRevenueSource);
    facade.AppLovin().lastInterstitialInfo.reset();
    EXPECT_EQ(paid(), Names{}) << "without ad information nothing is reported";
    EXPECT_EQ(attribution.AdRevenues().size(), revenues);
}

} // namespace
} // namespace Gulmora::Test
