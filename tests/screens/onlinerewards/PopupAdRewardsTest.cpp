#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/onlinerewards/AdRewardButton.h"
#include "screens/onlinerewards/PopupAdRewards.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/Mediation.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsProvider.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::AdRewardButton;
using LiveOps::UI::LiveOpsUI;
using LiveOps::UI::PopupAdRewards;
using Sdk::Ads::AdNetwork;

/// A hub that keeps the reward popups it is asked for.
class RewardHub : public Engine::Cloneable<RewardHub, LiveOpsUI> {
public:
    std::vector<Rewards> shown;
    Panel* ShowPopupReward(const Rewards& rewards) override {
        shown.push_back(rewards);
        return nullptr;
    }
};

/// The popup and the home button on a hub, the save collection's player and reward records swapped for the
/// test's (a fresh set of gifts on the shipped table) and a rewarded ad of 2 s ready on the stand-in network.
class PopupAdRewardsTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        LiveOps::LocalizationsManager::Init("en");
        ResetAds();
        Sdk::Ads::AdNetworkSettings network;
        network.initSeconds = 0.05f;
        network.loadLatencySeconds = 0.1f;
        network.rewardedSeconds = 2.0f;
        AdNetwork::SetSettings(network);
        Zandu::Service::AdsProviderSettings settings;
        settings.requestConsent = false;
        settings.androidAppLovinCfg = {"", "online-reward", ""};
        Zandu::Service::AdsProvider::ResetForTests(settings);

        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        m_savedPlayer = saves->player.data;
        m_savedReward = saves->reward.data;
        saves->player.data = model.data;
        saves->reward.data = std::make_shared<LiveOps::Data::RewardData>();
        saves->reward.OnPostLoad(0, 0); // a new record starts its first set
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<RewardHub>();
        popup = LiveOps::UI::BuildPopupAdRewards(hubRect);
        button = LiveOps::UI::BuildAdRewardButton(canvasRect, {0.0f, 1.0f}, {78.0f, -610.0f});
        button->m_popupAdRewards = popup;
        Frames(2);
    }
    void TearDown() override {
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = m_savedPlayer;
        saves->reward.data = m_savedReward;
        ResetAds();
        ItemScreenTest::TearDown();
    }
    static void ResetAds() {
        Zandu::Service::AdsProvider::ResetForTests({});
        Sdk::Ads::Mediation::Reset();
        Sdk::Ads::AdNetwork::Reset();
        Zandu::Service::FullScreenAudio::Reset();
    }
    static bool AdReady() {
        Zandu::Service::AdsProvider::Instance().Init();
        for (int i = 0; i < 600 && !Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable(); ++i) Frames(1);
        return Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable();
    }
    static LiveOps::Data::RewardData::OnlineReward& Online() {
        return LiveOps::Data::SaveDataCollection::Instance()->reward.data->onlineRw;
    }
    /// `seconds` pass on the model's clock (as after a pause), then a frame.
    static void Pass(int seconds) {
        LiveOps::Data::SaveDataCollection::Instance()->reward.OnPause(false, 0, seconds);
        Frames(1);
    }
    /// Opens the popup from the home button.
    void Open() {
        Click(button->m_btnOpen->transform());
        Seconds(0.3f);
        ASSERT_TRUE(popup->Showed());
    }
    void Close() {
        if (popup->Showed()) popup->Back();
        Seconds(0.3f);
    }
    static bool Shown(const Engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
    /// The state of ad gift view `i`: "claimed", "wait", "ready" or "locked", as its elements show it.
    std::string State(std::size_t i) const {
        const LiveOps::UI::AdRewardView& v = popup->m_adRewardViews[i];
        const bool claimed = v.claimed->activeSelf(), waiting = v.waiting->activeSelf(), available = v.available->activeSelf();
        const bool lock = Shown(v.btnLock.Get()), collect = Shown(v.btnCollect.Get());
        const bool wait = v.txtWait->transform()->parent()->gameObject()->activeSelf();
        if (claimed && !waiting && !available && !lock && !collect && !wait) return "claimed";
        if (!claimed && waiting && available && !lock && !collect && wait) return "wait " + v.txtWait->text();
        if (!claimed && waiting && available && !lock && collect && !wait) return "ready";
        if (!claimed && waiting && !available && lock && !collect && !wait) return "locked";
        return "mixed";
    }
    int Coins() { return player().coin; }

    RewardHub* hub = nullptr;
    PopupAdRewards* popup = nullptr;
    AdRewardButton* button = nullptr;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_savedPlayer;
    std::shared_ptr<LiveOps::Data::RewardData> m_savedReward;
};

// A fresh set: the free gift and the first ad gift are ready, the rest locked; the renewal counts down.
TEST_F(PopupAdRewardsTest, AFreshSetOffersTheFreeGiftAndTheFirstAdGift) {
    EXPECT_EQ(button->m_txtRewardsRemain->text(), "2");
    EXPECT_TRUE(button->m_notif->activeSelf());
    Open();
    ASSERT_EQ(popup->m_adRewardViews.size(), 6u) << "one view per ad gift of the shipped table";
    EXPECT_EQ(popup->m_rewardView.txtReward->text(), "x50");
    EXPECT_TRUE(Shown(popup->m_rewardView.btnCollect.Get()));
    EXPECT_FALSE(Shown(popup->m_rewardView.txtCountdown.Get()));
    EXPECT_EQ(State(0), "ready");
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(State(i), "locked") << i;
    EXPECT_NE(popup->m_txtRefreshCountdown->text().find("24:00:00"), std::string::npos) << popup->m_txtRefreshCountdown->text();
    EXPECT_EQ(popup->m_txtRefreshCountdown->text().rfind("Refresh in", 0), 0u);
    Pass(1);
    Seconds(1.0f);
    EXPECT_NE(popup->m_txtRefreshCountdown->text().find("23:59:59"), std::string::npos) << popup->m_txtRefreshCountdown->text();
}

// The free gift: a double press claims once; the gift then counts down its half hour and comes back.
TEST_F(PopupAdRewardsTest, TheFreeGiftClaimsOnceAndComesBackAfterHalfAnHour) {
    Open();
    const int coins = Coins();
    Click(popup->m_rewardView.btnCollect->transform());
    popup->CollectReward(0); // a second press while the popup closes
    EXPECT_EQ(Coins(), coins + 50);
    ASSERT_EQ(hub->shown.size(), 1u);
    EXPECT_EQ(hub->shown[0].size(), 1u);
    Seconds(0.3f);
    EXPECT_FALSE(popup->Showed());
    EXPECT_EQ(button->m_txtRewardsRemain->text(), "1");

    Open();
    EXPECT_FALSE(Shown(popup->m_rewardView.btnCollect.Get()));
    ASSERT_TRUE(Shown(popup->m_rewardView.txtCountdown.Get()));
    EXPECT_EQ(popup->m_rewardView.txtCountdown->text(), "00:30:00");
    Pass(1799);
    Seconds(1.0f);
    EXPECT_EQ(popup->m_rewardView.txtCountdown->text(), "00:00:01");
    Pass(1);
    EXPECT_TRUE(Shown(popup->m_rewardView.btnCollect.Get())) << "the model's change redraws the open popup";
    EXPECT_EQ(button->m_txtRewardsRemain->text(), "2");
}

// An ad gift needs the ad watched to its end; a skipped one changes nothing and the next gift waits an hour.
TEST_F(PopupAdRewardsTest, AnAdGiftNeedsTheAdWatchedAndTheNextWaitsAnHour) {
    ASSERT_TRUE(AdReady());
    Open();
    const int coins = Coins();
    Click(popup->m_adRewardViews[0].btnCollect->transform());
    ASSERT_TRUE(AdNetwork::showing());
    EXPECT_TRUE(popup->AdPending());
    EXPECT_FALSE(popup->m_adRewardViews[0].btnCollect->Enabled()) << "off while the ad runs";
    EXPECT_FALSE(popup->m_rewardView.btnCollect->Enabled());
    AdNetwork::Close(); // skipped
    Frames(5);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(hub->shown.empty());
    EXPECT_TRUE(popup->Showed());
    EXPECT_EQ(State(0), "ready");
    EXPECT_TRUE(popup->m_adRewardViews[0].btnCollect->Enabled()) << "ready for another try";

    ASSERT_TRUE(AdReady());
    Click(popup->m_adRewardViews[0].btnCollect->transform());
    ASSERT_TRUE(AdNetwork::showing());
    popup->CollectReward(1); // a second press while the ad runs
    AdNetwork::WatchToEnd();
    AdNetwork::Close();
    Frames(5);
    EXPECT_EQ(Coins(), coins + 80);
    EXPECT_EQ(hub->shown.size(), 1u);
    EXPECT_EQ(Online().lastRwIdx, 1);
    Seconds(0.3f);
    EXPECT_FALSE(popup->Showed());

    Open();
    EXPECT_EQ(State(0), "claimed");
    EXPECT_EQ(State(1), "wait 01:00:00");
    EXPECT_EQ(State(2), "locked");
    Pass(3599);
    Seconds(1.0f);
    EXPECT_EQ(State(1), "wait 00:00:01");
    Pass(1);
    EXPECT_EQ(State(1), "ready");
}

// After the last ad gift only the free one counts until the set renews, which brings every gift back.
TEST_F(PopupAdRewardsTest, AfterTheLastAdGiftOnlyTheFreeOneCountsUntilTheRenewal) {
    Online().lastRwIdx = 6;
    Online().CountdownAd() = 0;
    Online().CountdownFree() = 0;
    button->Refresh();
    EXPECT_EQ(button->m_txtRewardsRemain->text(), "1");
    Open();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(State(i), "claimed") << i;
    Pass(Online().Countdown());
    EXPECT_EQ(State(0), "ready");
    EXPECT_EQ(State(1), "locked");
    EXPECT_EQ(button->m_txtRewardsRemain->text(), "2");
}

} // namespace
} // namespace Quenza::Gulmora::Testing
