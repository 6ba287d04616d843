/*
 * Runs a simulated ad network through two SDK front ends, Mediation and Direct::MobileAds, and
 * checks which callbacks arrive, when and in what order. Time passes only when a test steps the
 * player loop, so a test starts an SDK, requests an ad, runs the loop past the latency and then
 * reads what its callbacks recorded. Both front ends sit on the same AdNetwork, whose settings and
 * Close reach ads of either one. That state is static and outlives a test, which is why the
 * fixture resets it before and after each.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdPanels.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/Mediation.h"

namespace {

using namespace Sdk::Ads;

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Mediation::Reset();
        Direct::MobileAds::Reset();
        AdNetwork::Reset();
        // The run times in the tests rest on these numbers: a start is over within Run(0.2f), a
        // load is still open after 0.4 s and answered by 0.6 s, and a rewarded ad has to stay up
        // for 2 s. A fill rate of 1 makes loads without a script succeed.
        settings.initSeconds = 0.1f;
        settings.loadLatencySeconds = 0.5f;
        settings.fillRate = 1.0f;
        settings.rewardedSeconds = 2.0f;
        AdNetwork::SetSettings(settings);
    }
    void TearDown() override {
        Mediation::Reset();
        Direct::MobileAds::Reset();
        AdNetwork::Reset();
        Engine::PlayerLoop::Reset();
    }
    static void Run(float seconds) {
        // The small tolerance stops rounding in t from adding a step: Run(0.2f) steps at about 0,
        // 0.05, 0.10 and 0.15, and a sum that lands just under 0.2 ends the loop.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Engine::PlayerLoop::Step(0.05f);
    }
    void StartMediation() {
        Mediation::InitializeSdk();
        Run(0.2f);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(Mediation::IsInitialized());
    }
    AdNetworkSettings settings;
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheLatencyWithTheScriptedFillThenTheRate) {
    StartMediation();
    std::vector<std::string> answers;
    Mediation::Interstitial().OnAdLoadedEvent.Add([&](std::string unit, AdInfo info) {
        answers.push_back("loaded " + unit + " " + info.NetworkName);
    });
    Mediation::Interstitial().OnAdLoadFailedEvent.Add([&](std::string unit, ErrorInfo error) {
        answers.push_back("failed " + unit + " " + error.Message);
    });
    // The script holds one answer, a refusal, so the first load fails and the next falls back on
    // the fill rate of 1.
    AdNetwork::ScriptLoads({false});
    Mediation::LoadInterstitial("a");
    Run(0.4f);
    EXPECT_TRUE(answers.empty());
    // This brings the first load to 0.6 s, past its 0.5 s latency, so the unit is free to be
    // requested again.
    Run(0.2f);
    Mediation::LoadInterstitial("a");
    Mediation::LoadInterstitial("a"); // a load in flight takes no second request
    Run(0.6f);
    EXPECT_EQ(answers, (std::vector<std::string>{"failed a No fill", "loaded a Sim Exchange"}));
    EXPECT_TRUE(Mediation::IsInterstitialReady("a"));
    EXPECT_FALSE(Mediation::IsInterstitialReady("b")) << "readiness is per unit";
}

// A banner made (or made again) while a full-screen load or the start is on its way leaves their answers alone:
// otherwise the unit stays "loading" for good and every later request is turned away.
TEST_F(AdNetworkTest, ABannerMadeMeanwhileLosesNoOtherAnswer) {
    Mediation::InitializeSdk();
    // The start takes 0.1 s and no step has run yet, so this banner is made while the start is
    // still pending.
    Mediation::CreateBanner("b", BannerPosition::BottomCenter);
    Run(0.2f);
    ASSERT_TRUE(Mediation::IsInitialized());
    int loaded = 0;
    Mediation::Rewarded().OnAdLoadedEvent.Add([&](std::string, AdInfo) { ++loaded; });
    Mediation::LoadRewardedAd("r");
    Run(0.2f);
    // Only 0.2 s of the 0.5 s latency have passed here; the 0.4 s that follow carry the rewarded
    // load past its end.
    Mediation::CreateBanner("b", BannerPosition::BottomCenter);
    Run(0.4f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Mediation::IsRewardedAdReady("r"));
}

// Each load that brings nothing says so in the log with its reason; loads before the start say why they are
// turned away.
TEST_F(AdNetworkTest, AFailedOrRefusedLoadIsLoggedWithItsReason) {
    Engine::LogCapture log;
    Mediation::LoadRewardedAd("r");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "REWARDED load of \"r\" is refused: the SDK has not started"));
    StartMediation();
    // The scripted refusal wins over the fill rate, so the message expected below reports no fill
    // although it names a rate of 1.
    AdNetwork::ScriptLoads({false});
    Mediation::LoadRewardedAd("r");
    Run(0.6f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "REWARDED load of \"r\" brought no ad (fill rate 1): AdError(code: 204, message: No fill"));
}

TEST_F(AdNetworkTest, OneFullScreenAdAtATimeAndARewardOnlyAtTheEnd) {
    StartMediation();
    Mediation::LoadRewardedAd("r");
    Mediation::LoadInterstitial("i");
    Run(0.6f);
    std::vector<std::string> seen;
    auto& rewarded = Mediation::Rewarded();
    rewarded.OnAdDisplayedEvent.Add([&](std::string, AdInfo) { seen.push_back("displayed"); });
    rewarded.OnAdRevenuePaidEvent.Add([&](std::string, AdInfo info) { seen.push_back(info.Revenue > 0 ? "paid" : "free"); });
    rewarded.OnAdReceivedRewardEvent.Add([&](std::string, Reward, AdInfo) { seen.push_back("reward"); });
    rewarded.OnAdHiddenEvent.Add([&](std::string, AdInfo) { seen.push_back("hidden"); });
    Mediation::Interstitial().OnAdDisplayFailedEvent.Add([&](std::string, ErrorInfo, AdInfo) { seen.push_back("inter failed"); });
    Mediation::ShowRewardedAd("r", "RW");
    EXPECT_FALSE(Mediation::IsRewardedAdReady("r")) << "the ad on screen is used";
    // The rewarded ad already holds the screen, so this show fails. The failure is recorded ahead
    // of "displayed" although the rewarded ad was shown first, because its displayed event comes
    // only once the loop runs.
    Mediation::ShowInterstitial("i");
    Run(1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"inter failed", "displayed", "paid"}));
    // The ad has now been up for 2.1 s against the 2 s it needs, so closing it gives the reward,
    // and the reward comes before "hidden".
    Run(1.1f);
    AdNetwork::Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"inter failed", "displayed", "paid", "reward", "hidden"}));
    EXPECT_FALSE(AdNetwork::showing());
}

TEST_F(AdNetworkTest, ResultsComeFromAWorkerThreadWhenTheSettingsAsk) {
    settings.deliverOnWorkerThread = true;
    AdNetwork::SetSettings(settings);
    const std::thread::id main = std::this_thread::get_id();
    // Empty until a callback has run, which lets the assertion below tell a missing answer from
    // one on the wrong thread.
    std::optional<std::thread::id> initThread, loadThread;
    Mediation::OnSdkInitializedEvent().Add([&](SdkConfiguration) { initThread = std::this_thread::get_id(); });
    Direct::MobileAds::Initialize([](const Direct::InitializationStatus&) {});
    Mediation::InitializeSdk();
    Run(0.2f);
    Direct::InterstitialAd::Load("d", {}, [&](std::shared_ptr<Direct::InterstitialAd> ad, std::optional<Direct::LoadAdError>) {
        // Set only when an ad came, so a load that failed on the right thread does not pass for a
        // success.
        if (ad) loadThread = std::this_thread::get_id();
    });
    Run(0.6f);
    ASSERT_TRUE(initThread && loadThread);
    EXPECT_NE(*initThread, main);
    EXPECT_NE(*loadThread, main);
    // The second SDK's dispatcher brings work back for the next frame.
    bool ran = false;
    // The join guarantees that the work is queued before pending() is read. The flag turns true
    // only if the work later runs on the main thread.
    std::thread([&] { Direct::MobileAdsEventExecutor::ExecuteInUpdate([&] { ran = std::this_thread::get_id() == main; }); }).join();
    EXPECT_EQ(Direct::MobileAdsEventExecutor::pending(), 1);
    Run(0.05f);
    EXPECT_TRUE(ran);
}

TEST_F(AdNetworkTest, SecondSdkRewardsOnlyAViewerWhoWaits) {
    Direct::MobileAds::Initialize(nullptr);
    Run(0.2f);
    std::shared_ptr<Direct::RewardedAd> ad;
    Direct::RewardedAd::Load("d", {}, [&](std::shared_ptr<Direct::RewardedAd> loaded, std::optional<Direct::LoadAdError>) { ad = loaded; });
    Run(0.6f);
    ASSERT_TRUE(ad);
    int rewards = 0, closed = 0, failed = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
    ad->OnAdFullScreenContentFailed.Add([&](Direct::AdError) { ++failed; });
    ad->Show([&](const Direct::Reward&) { ++rewards; });
    // Half of the 2 s needed, so Close reports the ad as closed without a reward.
    Run(1.0f);
    AdNetwork::Close();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
    // No step follows this second Show, so its failure has to be raised within the call itself.
    ad->Show([&](const Direct::Reward&) { ++rewards; });
    EXPECT_EQ(failed, 1) << "an ad object shows once";
}

TEST_F(AdNetworkTest, PanelsFollowWhatIsOnScreen) {
    Engine::RectTransform* root = Engine::CreateUIObject("Panels");
    root->gameObject()->AddComponent<Engine::Canvas>();
    root->gameObject()->AddComponent<AdPanels>();
    // The panels are looked up without a step in between, so AdPanels must have built its children
    // by the time AddComponent returns.
    Engine::GameObject* full = root->Find("Full-screen ad")->gameObject();
    Engine::GameObject* banner = root->Find("Banner")->gameObject();
    EXPECT_FALSE(full->activeSelf());
    StartMediation();
    Mediation::CreateBanner("b", BannerPosition::BottomCenter);
    Mediation::ShowBanner("b");
    Mediation::LoadRewardedAd("r");
    // One wait serves both the banner and the rewarded load, which were requested together.
    Run(0.6f);
    EXPECT_TRUE(banner->activeSelf());
    Mediation::ShowRewardedAd("r");
    Run(0.1f);
    EXPECT_TRUE(full->activeSelf());
    EXPECT_FALSE(banner->activeSelf()) << "the full-screen ad covers the banner";
    AdNetwork::Close();
    Run(0.1f);
    EXPECT_FALSE(full->activeSelf());
}

} // namespace
