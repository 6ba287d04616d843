/*
 * Drives the global ad manager through whole ad lives: load, show, close, and the interval that
 * follows. The fixture supplies the manager's rules as lambdas and switches the remote flags on,
 * so a test turns off just the one condition it is about. Time passes only through stepped frames,
 * and ads end by an explicit close or by running out. Several tests put the facade beside the
 * manager on the same SDK, to prove that neither reports the other's ads.
 */
#include <algorithm>

#include "engine/platform/Screen.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "services/ads/AdsManagerAdmob.h"
#include "tests/services/ads/AdsFixture.h"

namespace Gulmora::Test {
namespace {

using Sdk::Ads::AdNetwork;
using Sdk::Ads::Mediation;

class AdsManagerTest : public AdsTest {
protected:
    // The base has to run first: it clears the manager's rules, so rules set before it would be
    // lost.
    void SetUp() override {
        AdsTest::SetUp();
        remote = LiveOps::Config::RemoteConfigCollection::Instance();
        m_saved = {remote->fullads_enable, remote->banner_enable};
        remote->fullads_enable = 1;
        remote->banner_enable = 1;
        // The lambdas read the members when they are called, so a test can change the cooldown or
        // start level without setting the rule again.
        AdsManager::rules.interCooldown = [this] { return cooldown; };
        AdsManager::rules.canShowInterstitial = [this](AdsManager::Position, int level) { return level >= startLevel; };
        AdsManager::rules.bannerValue = [] { return 1; };
    }
    void TearDown() override {
        remote->fullads_enable = m_saved.first;
        remote->banner_enable = m_saved.second;
        AdsTest::TearDown();
    }
    LiveOps::Config::RemoteConfigCollection* remote = nullptr;
    int cooldown = 90;
    int startLevel = 0;

private:
    // The values of fullads_enable and banner_enable before the test, in that order. The remote
    // configuration is shared, so TearDown writes them back.
    std::pair<int, int> m_saved;
};

// With a cooldown of 90 s, the first start would end at 90 s and the second, made at 30 s, ends at
// 120 s. The checks fall at 91 s, where only the first would have ended, and at 121 s.
TEST_F(AdsManagerTest, EveryIntervalStartReplacesTheDeadline) {
    AdsManager& manager = Manager();
    manager.SetAdsInterval();
    Run(30.0f, 0.5f);
    manager.SetAdsInterval();
    Run(61.0f, 0.5f);
    EXPECT_FALSE(manager.doneAdsInterval) << "the first start cannot end the second's interval at 90 s";
    Run(30.0f, 0.5f);
    EXPECT_TRUE(manager.doneAdsInterval);
}

TEST_F(AdsManagerTest, OwnInterstitialRunsItsCallbackCountsAndStartsTheInterval) {
    AdsManager& manager = Manager();
    int counted = 0, showed = 0, done = 0;
    AdsManager::countFullAds = [&] { ++counted; };
    manager.onIntertitialShowed.Add([&] { ++showed; });
    // Two seconds cover the 0.1 s start and the 0.5 s load of the simulated network.
    Run(2.0f);
    ASSERT_TRUE(manager.IsIntertitialAdsReady());
    manager.ShowAdUnit([&] { ++done; }, "FA_EndStage", false);
    // One frame brings the display, which mutes the game. The callback still waits for the close.
    Run(0.05f);
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(done, 0);
    AdNetwork::Close();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(showed, 1);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(AdsManager::InterstitialCount(), 1);
    EXPECT_FALSE(manager.doneAdsInterval);
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(AttributionEvents().back(),
              (Pairs{{"action_name", "_force_ads"}, {"status_result", "_succeed"}, {"status_Ad_position", "FA_EndStage"}}));
    // During the interval only an ad that ignores it shows, and never without the remote switch or after ad removal.
    Run(2.0f);
    // Two seconds after the close the next ad has had time to load, so the refusal comes from the
    // running interval. The last argument decides whether the interval is ignored.
    manager.ShowAdUnit([&] { ++done; }, "FA_EndStage", false);
    EXPECT_FALSE(AdNetwork::showing());
    EXPECT_EQ(done, 2) << "refused, the callback runs at once";
    // From here the interval is ignored, so in each step the one switch that is off is what
    // refuses the ad.
    remote->fullads_enable = 0;
    manager.ShowAdUnit(nullptr, "FA_EndStage", true);
    EXPECT_FALSE(AdNetwork::showing());
    remote->fullads_enable = 1;
    player->data->noAds = true;
    manager.ShowAdUnit(nullptr, "FA_EndStage", true);
    EXPECT_FALSE(AdNetwork::showing());
    player->data->noAds = false;
    // The same call with both switches restored does show, which proves that an ad was ready
    // during the refusals above.
    manager.ShowAdUnit(nullptr, "FA_EndStage", true);
    EXPECT_TRUE(AdNetwork::showing());
}

// Both objects sit on one mediation SDK with units of their own. Each has to tell its own ads by
// the unit, or counters, records and revenue would double.
TEST_F(AdsManagerTest, TwoPathsOnOneSdkReportEachAdOnce) {
    AdsManager& manager = Manager();
    Zandu::Service::AdsProvider& facade = Facade();
    facade.Init();
    int counted = 0;
    AdsManager::countFullAds = [&] { ++counted; };
    AdsManager::countRewardAds = [&] { ++counted; };
    Run(3.0f);
    // Drops what the two starts recorded, so the counts below come from the two shown ads alone.
    analytics.Clear();
    attribution.Clear();
    facade.ShowInterstitial("FA_EndStage", nullptr);
    AdNetwork::Close();
    facade.ShowRewardedAd("RW_PlayOn", nullptr);
    AdNetwork::WatchToEnd();
    AdNetwork::Close();
    Run(2.0f);
    EXPECT_EQ(counted, 0) << "the manager's counters see only its own ads";
    EXPECT_EQ(AdsManager::InterstitialCount(), 0);
    EXPECT_EQ(analytics.Events("paid_ad_impression").size(), 2u) << "one per impression";
    EXPECT_EQ(attribution.AdRevenues().size(), 2u);
    // The run before this also covers the loads that follow each close, so a manager record for a
    // facade unit or for a needless load of its own would be found here.
    for (const std::string& record : AdRecords()) EXPECT_EQ(record.find("#manager-"), std::string::npos) << record;
    const auto events = AttributionEvents();
    EXPECT_EQ(events.size(), 2u) << "one interstitial and one reward result";
    EXPECT_TRUE(manager.doneAdsInterval) << "the facade's ads start no interval";
    // And the other way round: the manager's rewarded ad leaves the facade's counts and records alone.
    analytics.Clear();
    bool granted = false;
    manager.ShowRewardVideo([&] { granted = true; }, "RW_Manager");
    AdNetwork::WatchToEnd();
    Run(0.5f);
    AdNetwork::Close();
    EXPECT_TRUE(granted);
    EXPECT_EQ(player->data->rewardedAdCount, 1) << "only the facade's rewarded ad counted in the save";
    for (const std::string& record : AdRecords()) EXPECT_EQ(record.find("#facade-"), std::string::npos) << record;
}

TEST_F(AdsManagerTest, RewardedAdGrantsOnlyWhenWatchedAndAFailedShowNeverGrantsLater) {
    AdsManager& manager = Manager();
    Run(2.0f);
    // The three callbacks add 1, 10 and 100, so the sum tells which of them ran: 101 would mean
    // that the early closed ad was granted later, 110 that the failed one was.
    int granted = 0, showed = 0;
    manager.onRewardedShowed.Add([&] { ++showed; });
    manager.ShowRewardVideo([&] { ++granted; }, "RW_Early");
    // Three seconds of a ten second ad, so the close comes before the reward is earned.
    Run(3.0f);
    AdNetwork::Close();
    Run(2.0f);
    EXPECT_EQ(granted, 0);
    AdNetwork::FailNextShow();
    manager.ShowRewardVideo([&] { granted += 10; }, "RW_Failed");
    // Gives the next ad time to load after the failed show. Without it the watched show could be
    // refused for want of an ad, and the test would prove nothing.
    Run(2.0f);
    ASSERT_TRUE(manager.IsRewardedAdsReady());
    manager.ShowRewardVideo([&] { granted += 100; }, "RW_Watched");
    AdNetwork::WatchToEnd();
    Run(0.5f);
    AdNetwork::Close();
    EXPECT_EQ(granted, 100) << "only the watched ad's own callback runs";
    EXPECT_EQ(showed, 1);
    int succeeded = 0;
    // The second pair of an event is its status. The size check keeps shorter lists from being
    // read past their end.
    for (const auto& event : AttributionEvents())
        if (event.size() > 1 && event[1].second == "_succeed") ++succeeded;
    EXPECT_EQ(succeeded, 1) << "one reward, one success event";
}

TEST_F(AdsManagerTest, ResumeAfterItsOwnAdShowsNothingAndALaterResumeMay) {
    AdsManager& manager = Manager();
    Run(2.0f);
    manager.ShowAdUnit(nullptr, "FA_EndStage", true);
    AdNetwork::Close();
    // Pausing and resuming here plays the return to the game after a full-screen ad. That resume
    // belongs to the ad just closed and must not bring another.
    Engine::PlayerLoop::SetPaused(true);
    Engine::PlayerLoop::SetPaused(false);
    EXPECT_FALSE(manager.isAdsShowing);
    EXPECT_FALSE(AdNetwork::showing());
    // Passes the 90 s interval that the closed ad started. Half-second frames keep it to 184
    // steps.
    Run(92.0f, 0.5f);
    EXPECT_TRUE(manager.doneAdsInterval);
    EXPECT_TRUE(manager.IsIntertitialAdsReady());
    Engine::PlayerLoop::SetPaused(true);
    Engine::PlayerLoop::SetPaused(false);
    EXPECT_TRUE(AdNetwork::showing());
    EXPECT_EQ(AdsManager::forceAdsPosition, "FA_Pause_Game");
}

TEST_F(AdsManagerTest, ResumeWithoutAnAdReportsOneRefusal) {
    network.fillRate = 0.0f;
    Apply();
    Manager();
    Run(2.0f);
    // Clears the failed loads of the start. No frame is stepped between here and the checks, so no
    // retry can add a record and the one left comes from the resume.
    analytics.Clear();
    attribution.Clear();
    Engine::PlayerLoop::SetPaused(true);
    Engine::PlayerLoop::SetPaused(false);
    const auto records = AdRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], "inter _show_fail @FA_Pause_Game");
    EXPECT_EQ(AttributionEvents(), (std::vector<Pairs>{{{"action_name", "_force_ads"}, {"status_result", "_fail"},
                                                        {"status_internet", "_no"}, {"status_Ad_position", "FA_Pause_Game"}}}));
}

TEST_F(AdsManagerTest, FailedBannerIsLoadedAgainNotCreatedAgain) {
    AdNetwork::ScriptLoads({true, true, false}); // interstitial, rewarded, then the banner fails once
    Manager();
    // Long enough for the failed load, the wait and the second load. Once the script is used up,
    // the fill rate of 1 decides.
    Run(12.0f, 0.1f);
    EXPECT_EQ(Mediation::BannerCreations("manager-banner"), 1);
    EXPECT_TRUE(AdNetwork::bannerVisible()) << "the retry brought the banner";
    const auto records = AdRecords();
    EXPECT_NE(std::find(records.begin(), records.end(), "banner _load_fail"), records.end());
    // Two requests against one creation show that the retry loaded the existing banner.
    EXPECT_EQ(std::count(records.begin(), records.end(), "banner _request"), 2);
}

TEST_F(AdsManagerTest, TheFacadesBannerIsTheOnlyStripAndPaysOnce) {
    Zandu::Service::AdsProvider& facade = Facade();
    facade.Init();
    // The manager starts after the facade, so the facade's banner unit is already known when the
    // manager comes to its own.
    Manager();
    Run(3.0f);
    ASSERT_TRUE(facade.DisplayBanner());
    Run(31.0f, 0.1f); // past one refresh of the banner
    EXPECT_EQ(Mediation::BannerCreations("manager-banner"), 0);
    EXPECT_EQ(Mediation::BannerCreations("facade-banner"), 1);
    EXPECT_TRUE(AdNetwork::bannerVisible());
    std::size_t banners = 0;
    for (const auto& e : analytics.Events("paid_ad_impression"))
        for (const auto& p : e.parameters)
            if (p.name == "ad_unit") {
                EXPECT_EQ(std::get<std::string>(p.value), "facade-banner");
                ++banners;
            }
    // The exact number of refreshes is left open. What counts is that each impression has one
    // revenue report, which the next check compares.
    EXPECT_GE(banners, 1u);
    EXPECT_EQ(attribution.AdRevenues().size(), banners) << "one revenue report per impression";
}

TEST_F(AdsManagerTest, BannerSwitchedOffRemotelyIsNeverMadeButStillRequested) {
    // Switched off before the manager starts, so its first banner attempt already meets the flag.
    // The request is recorded all the same.
    remote->banner_enable = 0;
    Manager();
    Run(4.0f);
    EXPECT_EQ(Mediation::BannerCreations("manager-banner"), 0);
    const auto records = AdRecords();
    EXPECT_EQ(std::count(records.begin(), records.end(), "banner _request"), 1);
}

TEST_F(AdsManagerTest, AppOpenAdsFollowFreshnessAndTheBlockAfterAClose) {
    AdsManager& manager = Manager();
    AdsManagerAdmob* appOpen = manager.gameObject()->GetComponent<AdsManagerAdmob>();
    ASSERT_NE(appOpen, nullptr);
    int done = 0;
    // Before InitAdmob there is nothing to show, but a caller waiting on the callback must still
    // go on, so it runs at once and no "not ready" event is sent.
    appOpen->ShowAppOpenAd([&] { ++done; }, "resume");
    EXPECT_EQ(done, 1) << "never started: the callback runs at once";
    EXPECT_TRUE(analytics.Events("OpenAdNotReady_InternetNotReady").empty());
    appOpen->InitAdmob();
    Run(1.5f);
    ASSERT_TRUE(appOpen->appOpenAd);
    Run(95.0f, 0.5f); // past the manager's first interval
    appOpen->ShowAppOpenAd([&] { ++done; }, "resume");
    ASSERT_TRUE(AdNetwork::showing());
    EXPECT_FALSE(manager.doneAdsInterval) << "an app-open ad starts the manager's interval";
    EXPECT_EQ(analytics.Events("show_admod").size(), 1u);
    AdNetwork::Close();
    Run(0.1f);
    EXPECT_EQ(done, 2);
    // With the 0.1 s above, the close is now 3.1 s past, inside the 5 s block. The next three
    // seconds make it 6.1 s, and the ad shows.
    Run(3.0f);
    appOpen->ShowAppOpenAd([&] { ++done; }, "resume");
    EXPECT_FALSE(AdNetwork::showing()) << "blocked for 5 s after a close";
    Run(3.0f);
    appOpen->ShowAppOpenAd([&] { ++done; }, "resume");
    EXPECT_TRUE(AdNetwork::showing());
    AdNetwork::Close();
    Run(0.2f);
    // Fresh for two hours only.
    Run(1.0f);
    // Taken by value, so a later load cannot move the faked time. The clock then stands at exactly
    // two hours after the load, which already counts as too old.
    const auto loaded = appOpen->appOpenAdLoadTime;
    AdsManagerAdmob::now = [loaded] { return loaded + std::chrono::hours(2); };
    // Six seconds pass the 5 s block of the last close, so the age of the ad is the reason left
    // for the refusal.
    Run(6.0f);
    appOpen->ShowAppOpenAd(nullptr, "resume");
    EXPECT_FALSE(AdNetwork::showing());
    // The clock is a static of the class, so the faked one would otherwise stay for later tests.
    AdsManagerAdmob::now = [] { return AdsManagerAdmob::Clock::now(); };
}

TEST_F(AdsManagerTest, AppOpenRevenueRaisesTheTotalsAndTheThresholdEvent) {
    // The value is given in millionths: 1500000 is 1.5 in the currency.
    AdsManagerAdmob::ImpressionSuccessEvent(Sdk::Ads::Direct::AdValue{1500000, "USD", Sdk::Ads::Direct::PrecisionType::Precise},
                                            "Open_Ad", "unit", "resume_openad");
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("Total_Revenue"), 1.5f);
    // The default of -1 tells a stored zero from a missing key. The cache stands at zero because
    // the amount reached the threshold and its event was sent.
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("TaichiTroasCache", -1.0f), 0.0f);
    std::vector<std::string> names;
    for (const auto& e : analytics.Events()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_revenue_with_threshold", "paid_ad_impression"}));
    ASSERT_EQ(attribution.AdRevenues().size(), 1u);
    EXPECT_EQ(*attribution.AdRevenues()[0].revenue(), 1.5);
}

TEST_F(AdsManagerTest, BannerHeightFollowsTheScreen) {
    struct Case { int height; float dpi; float expected; };
    // The height comes in steps of 90, 50 and 32 dp, chosen by the screen height in dp and scaled
    // by dpi / 160. For 2400 px at 420 dpi the scale is 2.625 and the height about 914 dp, so 90 *
    // 2.625 = 236.25 px. The last case shows that 400 dp still gets the lowest step.
    for (const Case& c : {Case{2400, 480.0f, 270.0f}, Case{2400, 420.0f, 236.25f}, Case{1000, 160.0f, 90.0f},
                          Case{600, 160.0f, 50.0f}, Case{400, 160.0f, 32.0f}}) {
        Engine::Screen::SetDpi(c.dpi);
        Engine::Screen::SetResolution(1080, c.height);
        EXPECT_FLOAT_EQ(AdsManagerAdmob::GetBannerHeight(), c.expected) << c.height << " px at " << c.dpi << " dpi";
    }
}

} // namespace
} // namespace Gulmora::Test
