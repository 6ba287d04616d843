/*
 * Opens the life refill popup on a recording hub, presses its coin and ad buttons, and checks the
 * player record, the life sent flying, the toasts and whether the popup closes. SetUp puts the
 * test's player record into the shared save collection before the popup is built, and TearDown
 * puts the earlier one back. Ad state is global as well, so it is reset before and after each
 * test. Time moves only as tests run frames, so delays are checked by sampling on either side of
 * them.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/lives/PopupRefillLive.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/Mediation.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsProvider.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::IDs;
using LiveOps::UI::LiveOpsUI;
using LiveOps::UI::PopupRefillLive;
using Sdk::Ads::AdNetwork;

/// A hub that keeps the fly-ins it is asked for.
class FlightHub : public Engine::Cloneable<FlightHub, LiveOpsUI> {
public:
    // The rewards are copied, but the source transforms stay bare pointers, so a flight can only
    // be compared while the popup that owns them exists.
    struct Flight {
        Rewards rewards;
        std::vector<Engine::Transform*> from;
    };
    std::vector<Flight> flights;
    // Records the call without passing it to the base class, so the number of flights equals the
    // number of times a fly-in was requested.
    void TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& from) override {
        flights.push_back({rewards, from});
    }
};

/// The built popup on a hub, the toasts over it, the save collection's player record swapped for the test's
/// and a rewarded ad of 2 s ready on the stand-in network.
class PopupRefillLiveTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        // Clears what an earlier test left in the ad services before this test's own settings go
        // in.
        ResetAds();
        Sdk::Ads::AdNetworkSettings network;
        network.initSeconds = 0.05f;
        network.loadLatencySeconds = 0.1f;
        network.rewardedSeconds = 2.0f;
        AdNetwork::SetSettings(network);
        Zandu::Service::AdsProviderSettings settings;
        settings.requestConsent = false;
        settings.androidAppLovinCfg = {"", "refill-reward", ""};
        Zandu::Service::AdsProvider::ResetForTests(settings);

        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        // Holding the shared pointer keeps the earlier record alive until TearDown hands it back.
        m_saved = saves->player.data;
        saves->player.data = model.data;
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<FlightHub>();
        popup = LiveOps::UI::BuildPopupRefillLive(hubRect);
        // The hub has to know the popup, because Open goes through the hub's own show call and
        // expects this very object in return.
        hub->popupRefillLive = popup;
        messages = LiveOps::UI::BuildMessagesManager(canvasRect);
        Frames(2);
    }
    void TearDown() override {
        LiveOps::Data::SaveDataCollection::Instance()->player.data = m_saved;
        ResetAds();
        ItemScreenTest::TearDown();
    }
    static void ResetAds() {
        Zandu::Service::AdsProvider::ResetForTests({});
        Sdk::Ads::Mediation::Reset();
        Sdk::Ads::AdNetwork::Reset();
        Zandu::Service::FullScreenAudio::Reset();
    }
    // Runs frames until a rewarded ad is available, and gives up after 600 so that a failed load
    // returns false instead of hanging. The configured start and load delays add up to 0.15 s. An
    // ad that is already there costs no frames.
    static bool AdReady() {
        Zandu::Service::AdsProvider::Instance().Init();
        for (int i = 0; i < 600 && !Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable(); ++i) Frames(1);
        return Zandu::Service::AdsProvider::Instance().IsRewardedVideoAvailable();
    }
    // Writes the record before showing, since the life count on the popup is the one it opened
    // with. It returns void because ASSERT_EQ needs a function without a return value.
    void Open(int coins, int lives, int regen) {
        player().coin = coins;
        player().live = lives;
        player().liveRegenTime = regen;
        ASSERT_EQ(hub->ShowPopupRefillLive(), popup);
        Frames(3);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    /// Whether exactly one life flew from the popup's icon.
    bool OneLifeFlew() const {
        // Both sizes are tested before anything is indexed. A second flight, or a second reward in
        // one flight, also gives false, which is how a double grant shows up.
        if (hub->flights.size() != 1 || hub->flights[0].rewards.size() != 1) return false;
        const auto& reward = hub->flights[0].rewards[0];
        return reward.rwType == IDs::RwType::r_Currency && reward.rwId == static_cast<int>(IDs::Currency::c_Live) &&
               reward.rwValue == 1.0f && hub->flights[0].from == std::vector<Engine::Transform*>{popup->m_ImgIcon->transform()};
    }

    FlightHub* hub = nullptr;
    PopupRefillLive* popup = nullptr;
    LiveOps::UI::MessagesManager* messages = nullptr;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
};

TEST_F(PopupRefillLiveTest, ACoinRefillPaysOneLifeByTheCoinsTheRecordHolds) {
    // A null toast means that no message is expected for the case.
    struct Case {
        int coins, lives;
        int coinsAfter, livesAfter;
        bool granted;
        const char* toast;
    };
    // The price is 100, so 350 coins and 4 lives become 250 coins and 5 lives, while 99 coins buy
    // nothing.
    const Case cases[] = {
        {100, 0, 0, 1, true, nullptr},              // exactly the price leaves no coins
        {350, 4, 250, 5, true, nullptr},            // the last missing life
        {99, 2, 99, 2, false, "Not enough coin"},   // short by one: nothing paid or granted
        {500, 5, 500, 5, false, nullptr},           // full lives: the refill is off and takes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.lives) + " lives");
        // One hub serves all the cases, and OneLifeFlew accepts exactly one flight, so those of
        // the previous case must go.
        hub->flights.clear();
        // Full lives have nothing to regenerate, so only cases below 5 get a running countdown.
        Open(c.coins, c.lives, c.lives < 5 ? 120 : 0);
        EXPECT_EQ(popup->m_txtPrice->text(), "100");
        EXPECT_EQ(popup->m_txtCurrentLive->text(), std::to_string(c.lives));
        EXPECT_EQ(popup->m_btnRefillByCoin->Enabled(), c.lives < 5);
        Click(popup->m_btnRefillByCoin->transform());
        popup->RefillByCoin(); // a second press, while the life flies or the button is off
        EXPECT_EQ(player().coin, c.coinsAfter);
        EXPECT_EQ(player().live, c.livesAfter);
        EXPECT_EQ(OneLifeFlew(), c.granted);
        const auto toasts = Toasts();
        EXPECT_EQ(!toasts.empty() && toasts.back() == (c.toast ? c.toast : ""), c.toast != nullptr);
        // A granted refill closes half a second after the life starts to fly; otherwise the popup stays.
        Seconds(0.3f);
        EXPECT_TRUE(popup->Showed());
        // The two samples, at about 0.3 s and 0.6 s, lie on either side of the half-second closing
        // delay.
        Seconds(0.3f);
        EXPECT_EQ(popup->Showed(), !c.granted);
        // A refused refill leaves the popup up, so it is closed by hand and given a second to hide
        // before the next case opens it again.
        if (popup->Showed()) popup->Back();
        Seconds(1.0f);
    }
}

TEST_F(PopupRefillLiveTest, TheCountdownHidesWithinASecondOfTheLastLifeAndTheRefillTurnsOff) {
    Open(1000, 4, 3);
    EXPECT_TRUE(popup->m_txtRegenTime->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_txtRegenTime->text(), "Next life in: 00:00:03");
    auto& lives = LiveOps::Data::SaveDataCollection::Instance()->player;
    lives.OnUpdate(1.01f); // a tick is due once more than a second has gathered
    // OnUpdate moves the record, while the label follows in the popup's own frames, so a second of
    // frames runs before the text is read.
    Seconds(1.0f);
    EXPECT_EQ(popup->m_txtRegenTime->text(), "Next life in: 00:00:02");
    lives.OnUpdate(2.0f); // the last life regenerates
    ASSERT_EQ(player().live, 5);
    Seconds(1.05f);
    EXPECT_FALSE(popup->m_txtRegenTime->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_txtCurrentLive->text(), "4") << "the count stays what the popup opened with";
    EXPECT_FALSE(popup->m_btnRefillByCoin->Enabled());
    EXPECT_FALSE(popup->m_btnRefillByAd->Enabled());
    Click(popup->m_btnRefillByCoin->transform());
    EXPECT_EQ(player().coin, 1000);
}

TEST_F(PopupRefillLiveTest, AnAdWatchedToItsEndGrantsOneLifeOnceAndASkippedOneNothing) {
    ASSERT_TRUE(AdReady());
    Open(0, 1, 200);
    Click(popup->m_btnRefillByAd->transform());
    ASSERT_TRUE(AdNetwork::showing());
    EXPECT_TRUE(popup->AdPending());
    EXPECT_FALSE(popup->m_btnRefillByAd->Enabled()) << "off while the ad runs";
    // Closing without WatchToEnd first is what makes this ad count as skipped.
    AdNetwork::Close(); // skipped
    Frames(5);
    EXPECT_EQ(player().live, 1);
    EXPECT_TRUE(hub->flights.empty());
    EXPECT_TRUE(popup->Showed());
    EXPECT_TRUE(popup->m_btnRefillByAd->Enabled()) << "ready for another try";

    // The first ad has been shown, so the test waits for another before the second try.
    ASSERT_TRUE(AdReady());
    Click(popup->m_btnRefillByAd->transform());
    ASSERT_TRUE(AdNetwork::showing());
    // One life gained and a single flight below show that this extra press added nothing.
    popup->RefillByAd(); // a second press while the ad runs
    AdNetwork::WatchToEnd();
    AdNetwork::Close();
    Frames(5);
    EXPECT_EQ(player().live, 2);
    EXPECT_EQ(player().coin, 0);
    EXPECT_TRUE(OneLifeFlew());
    // Just past the half-second delay, so a granted ad refill closes the popup as a coin refill
    // does.
    Seconds(0.6f);
    EXPECT_FALSE(popup->Showed());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
