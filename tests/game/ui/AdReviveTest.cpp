/*
 * Plays a stage to a time-out with a rewarded ad ready and checks what becomes of the loss: an ad
 * watched to its end puts bonus time on the clock, while one closed early lets the loss through.
 * The ad services keep static state, so the fixture resets them before and after each test and
 * configures the network before the provider. A shared helper brings the session to the moment the
 * ad is showing; each test then ends the ad its own way and steps the loop before reading the
 * timer, the hole and the loss count.
 */
#include <memory>

#include "game/progress/ABTestManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/Mediation.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsProvider.h"
#include "game/ui/StageScreens.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using Sdk::Ads::AdNetwork;

/// The stand-in lose panel with a rewarded ad ready on the facade.
class AdReviveTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ResetAds();
        Sdk::Ads::AdNetworkSettings network;
        // Start-up and loading together take far less than the two-second countdown, so the ad is
        // ready before the loss. The two-second ad leaves room to close it halfway.
        network.initSeconds = 0.05f;
        network.loadLatencySeconds = 0.1f;
        network.rewardedSeconds = 2.0f;
        AdNetwork::SetSettings(network);
        Zandu::Service::AdsProviderSettings settings;
        settings.requestConsent = false;
        settings.androidAppLovinCfg = {"", "revive-reward", ""};
        Zandu::Service::AdsProvider::ResetForTests(settings);
    }
    void TearDown() override {
        ResetAds();
        StageTest::TearDown();
    }
    static void ResetAds() {
        Zandu::Service::AdsProvider::ResetForTests({});
        Sdk::Ads::Mediation::Reset();
        Sdk::Ads::AdNetwork::Reset();
        Zandu::Service::FullScreenAudio::Reset();
    }
    /// Stage 1 with a two-second countdown, lost by time, with the ad offer on.
    void LoseWithAdReady(int& losses) {
        StageSession& s = NewSession(false);
        // The stand-in lose panel answers the loss in place of the driver.
        Engine::Object::DestroyImmediate(screens.Get());
        InstallStageScreens(s)->reviveWithAd = true;
        // The counter is captured by reference, so the caller's variable has to be alive whenever
        // the event is raised.
        s.manager->completeStage->AddListener([&losses](const std::shared_ptr<CompleteStageParameter>& r) {
            if (!r->isWin) ++losses;
        });
        Zandu::Service::AdsProvider::Instance().Init();
        auto request = s.MakeRequest(0);
        // The definition is copied because the shortened durations would otherwise be written into
        // the catalogue's own level. Both durations are set, so the countdown is two seconds
        // whichever one applies.
        request->levelDefinition = std::make_shared<LevelDefinition>(*database->allLevels[0]);
        request->levelDefinition->_durationInSecondsIAP = 2;
        request->levelDefinition->_durationInSecondsIAA = 2;
        ASSERT_TRUE(LoadAndStart(request));
        ASSERT_TRUE(Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable());
        ASSERT_TRUE(RunUntil([] { return AdNetwork::showing(); }, 4.0f)) << "the loss offers the ad";
    }
};

TEST_F(AdReviveTest, WatchedAdPlaysTheStageOnWithTheBonusTime) {
    int losses = 0;
    LoseWithAdReady(losses);
    AdNetwork::WatchToEnd();
    AdNetwork::Close();
    Run(0.1f);
    EXPECT_EQ(manager().stageTimer->Value(), ABTestManager::CurrentScenario().revive_bonus_time);
    EXPECT_FALSE(hole().stageEnded);
    EXPECT_EQ(losses, 0);
}

TEST_F(AdReviveTest, SkippedAdPassesTheLossOn) {
    int losses = 0;
    LoseWithAdReady(losses);
    // One second of the two-second ad has passed at the close, so no reward is due.
    Run(1.0f);
    AdNetwork::Close();
    Run(0.1f);
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(hole().stageEnded);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
