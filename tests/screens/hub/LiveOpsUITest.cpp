#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "framework/data/SessionData.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

using Zandu::UI::PanelController;

/// A hub that opens its protected tests to the cases.
class TestHub : public Engine::Cloneable<TestHub, LiveOpsUI> {
public:
    using LiveOpsUI::OfferDue;
    bool homeShown = false;
    bool HomeUIIsDisabled() const override { return !homeShown; }
};

class LiveOpsUITest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        auto* saves = Data::SaveDataCollection::Instance();
        m_player = saves->player.data;
        m_session = saves->session->data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        player = saves->player.data.get();
        hub = Rect("Hub", {}, {800, 600})->gameObject()->AddComponent<TestHub>();
    }
    void TearDown() override {
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->session->data = m_session;
        Zandu::UI::ScreenSafeArea::SetBottomOffsetForBannerAd(0.0f, true);
        UIFrameworkFixture::TearDown();
    }
    /// A hidden panel of the scene under the hub.
    PanelController* Panel(const std::string& name) {
        Engine::RectTransform* rt = Rect(name, {}, {200, 200}, hub->transform());
        auto* p = rt->gameObject()->AddComponent<PanelController>();
        rt->gameObject()->SetActive(false);
        return p;
    }

    TestHub* hub = nullptr;
    Data::PlayerData* player = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Zandu::Data::JObject::SessionData> m_session;
};

TEST_F(LiveOpsUITest, TheFirstHubStaysAndALaterOneRemovesItsOwnObject) {
    EXPECT_EQ(LiveOpsUI::Instance(), hub);
    const Engine::Ref<Engine::GameObject> second(Rect("Second", {}, {10, 10})->gameObject());
    second->AddComponent<TestHub>();
    Frames(1);
    EXPECT_EQ(LiveOpsUI::Instance(), hub);
    EXPECT_FALSE(second) << "the second hub's object is destroyed";
}

TEST_F(LiveOpsUITest, SceneOpenersPlaceTheirPanelOnTopAndAMissingPanelGivesNothing) {
    EXPECT_EQ(hub->ShowPopupRefillLive(), nullptr);
    EXPECT_EQ(hub->ShowPanelSetting(), nullptr);
    EXPECT_EQ(hub->ShowPopupStartGame(), nullptr);
    EXPECT_EQ(hub->StackCount(), 0);

    PanelController* start = Panel("Start");
    PanelController* refill = Panel("Refill");
    hub->popupStartGame = start;
    hub->popupRefillLive = refill;
    EXPECT_EQ(hub->ShowPopupStartGame(), start);
    EXPECT_EQ(hub->ShowPopupRefillLive(), refill) << "the refill goes over the start popup";
    Frames(3);
    EXPECT_EQ(hub->TopPanel(), refill);
    EXPECT_TRUE(start->Displayed() && refill->Displayed());
}

TEST_F(LiveOpsUITest, TheProcessingScreenHoldsTheQueueAndItsEndShowsTheNextPanel) {
    PanelController* first = Panel("First");
    PanelController* second = Panel("Second");
    Engine::Ref<PanelController> a(first), b(second);
    hub->OnMasterProcessing(true);
    // With an empty stack a queued panel shows at once, held queue or not.
    EXPECT_EQ(hub->AddPanelToQueue(a), first);
    hub->AddPanelToQueue(b);
    Frames(3);
    EXPECT_EQ(hub->QueueCount(), 1);
    first->Back();
    Frames(3);
    EXPECT_FALSE(second->Displayed()) << "held while the processing screen runs";
    hub->OnMasterProcessing(false);
    Frames(3);
    EXPECT_TRUE(second->Displayed());
    EXPECT_EQ(hub->QueueCount(), 0);
}

TEST_F(LiveOpsUITest, TheBackKeyClosesThePanelOnTop) {
    PanelController* popup = Panel("Popup");
    hub->popupSettings = popup;
    hub->ShowPanelSetting();
    Frames(3);
    ASSERT_TRUE(popup->Showed());
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Escape);
    Frames(4);
    EXPECT_FALSE(popup->Displayed());
}

TEST_F(LiveOpsUITest, TheBannerReservesItsSpaceOnlyWhileShown) {
    hub->OnBannerDisplayed(true);
    EXPECT_EQ(Zandu::UI::ScreenSafeArea::bottomBannerOffset, LiveOpsUI::kBannerOffset);
    hub->OnBannerDisplayed(false);
    EXPECT_EQ(Zandu::UI::ScreenSafeArea::bottomBannerOffset, 0.0f);
}

TEST_F(LiveOpsUITest, TheDoublePackFollowsTheInterstitialCountAndTheOtherGates) {
    auto* config = Config::DataConfigCollection::Instance();
    ASSERT_NE(config, nullptr);
    Config::RemoteConfigCollection remote;
    remote.removeAdTriggerInterval = 3;
    Config::RemoteConfigCollection* saved = config->remote;
    config->remote = &remote;
    auto offer = std::make_shared<Config::SpecialOfferConfig>();
    offer->enabled = true;
    offer->level = 4;
    offer->session = 2;
    Zandu::Data::JObject::SessionData& session = *Data::SaveDataCollection::Instance()->session->data;
    session.SessionsDaily() = 2;
    player->stage = 3; // level 4

    struct Case { int count; bool due; };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{5, false},
                         Case{6, true}}) {
        player->interstitialAdCount = c.count;
        EXPECT_EQ(hub->OfferDue(offer, true), c.due) << "interstitials " << c.count;
        EXPECT_TRUE(hub->OfferDue(offer, false)) << "the other packs ignore the count";
    }
    player->interstitialAdCount = 2;
    remote.removeAdTriggerInterval = 0;
    EXPECT_FALSE(hub->OfferDue(offer, true)) << "an interval of 0 leaves the first interstitial only";
    player->interstitialAdCount = 1;
    EXPECT_TRUE(hub->OfferDue(offer, true));

    session.SessionsDaily() = 1;
    EXPECT_FALSE(hub->OfferDue(offer, false)) << "fewer sessions today than the offer asks";
    session.SessionsDaily() = 2;
    player->stage = 2;
    EXPECT_FALSE(hub->OfferDue(offer, false)) << "below the offer's level";
    player->stage = 3;
    offer->enabled = false;
    EXPECT_FALSE(hub->OfferDue(offer, false));
    EXPECT_FALSE(hub->OfferDue(nullptr, false)) << "no setting, no offer";
    config->remote = saved;
}

TEST_F(LiveOpsUITest, OnDemandOpenersWithoutTheirTemplateCompleteWithNothing) {
    hub->homeShown = true;
    Engine::Task<PanelController*> race = hub->ShowPanelRace("RaceButton", false);
    Engine::Task<PanelController*> piggy = hub->ShowPopupPiggyBank(true);
    Engine::Task<PanelController*> streak = hub->ShowPanelWinStreakRace("auto", true);
    Frames(2);
    for (auto* task : {&race, &piggy, &streak}) {
        ASSERT_TRUE(task->IsDone());
        EXPECT_EQ(task->Result(), nullptr);
    }
    EXPECT_EQ(hub->StackCount() + hub->QueueCount(), 0);
}

TEST_F(LiveOpsUITest, TheRatingPromptWaitsAMinuteFromStartUpAndAsksOnlyAtRatingStages) {
    Engine::GameObject* tmpl = Engine::GameObject::CreatePrefab("PopupRating");
    tmpl->AddComponent<Engine::RectTransform>();
    hub->popupRating = tmpl->AddComponent<PanelController>();
    player->stage = 30;
    Frames(59, 1.0f);
    EXPECT_EQ(hub->CheckAutoShowRating(), nullptr) << "59 s after start";
    Frames(2, 1.0f);
    EXPECT_NE(hub->CheckAutoShowRating(), nullptr) << "a minute after start";
    hub->PopAllPanels();
    Frames(2);
    player->stage = 31;
    EXPECT_EQ(hub->CheckAutoShowRating(), nullptr) << "not a rating stage";
    player->stage = 30;
    player->rated = true;
    EXPECT_EQ(hub->CheckAutoShowRating(), nullptr) << "rated already";
}

TEST_F(LiveOpsUITest, TheAfterStageEffectsBlockTheMenuUntilThePanelsAreGone) {
    Engine::GameObject* blocker = Rect("Blocker", {}, {800, 600}, hub->transform())->gameObject();
    blocker->SetActive(false);
    hub->menuBlocker = blocker;
    PanelController* popup = Panel("Popup");
    hub->popupSettings = popup;
    hub->ShowPanelSetting();
    Frames(3);
    bool done = false;
    hub->StartCoroutine([](LiveOpsUI* h, bool* d) -> Engine::IEnumerator {
        co_yield h->IETweenChanges();
        *d = true;
    }(hub, &done));
    Frames(5);
    EXPECT_FALSE(blocker->activeSelf()) << "the effects wait for the shown panel";
    popup->Back();
    Frames(3);
    EXPECT_TRUE(blocker->activeSelf() || done);
    Frames(5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(blocker->activeSelf()) << "released at the end";
}

} // namespace
} // namespace LiveOps::UI
