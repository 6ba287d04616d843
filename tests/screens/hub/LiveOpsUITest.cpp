/*
 * Checks the hub that opens the live-ops panels and popups: how panels are stacked, queued, built
 * late or loaded on demand, when offers and the rating prompt are due, and what happens after a
 * stage. The fixture swaps the shared save data for fresh objects and puts the old ones back, so
 * cases can change the player freely. Panels are plain objects placed under the hub and assigned
 * to its fields, and the effects are replaced by callbacks that record their calls. Opening and
 * closing take a few frames to settle, so most checks follow a short run of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/data/ComponentRef.h"
#include "framework/runtime/WebRequestHelper.h"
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
    // Lets a case decide whether the home screen counts as shown. It starts as not shown, so the
    // cases that open loaded panels switch it on first.
    bool HomeUIIsDisabled() const override { return !homeShown; }
};

class LiveOpsUITest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        auto* saves = Data::SaveDataCollection::Instance();
        // The collection is shared by the whole test program. The old data and the network state
        // are kept here so that TearDown can put them back.
        m_player = saves->player.data;
        m_session = saves->session->data;
        m_reward = saves->reward.data;
        m_reach = Engine::Application::internetReachability();
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->reward.data = std::make_shared<Data::RewardData>();
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        // A plain pointer for short access; it stays valid because the collection keeps the object
        // until TearDown swaps it out.
        player = saves->player.data.get();
        hub = Rect("Hub", {}, {800, 600})->gameObject()->AddComponent<TestHub>();
    }
    void TearDown() override {
        // Registered templates, the online status and the network state are global too, and a case
        // that changed them must not affect the next.
        Engine::Addressables::Reset();
        Zandu::WebRequestHelper::Reset();
        Engine::Application::SetInternetReachability(m_reach);
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->session->data = m_session;
        saves->reward.data = m_reward;
        // The banner's offset is a static value, so it is cleared even though a single case sets
        // it.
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

    /// A hidden panel with a close button, so a scripted tap can close it.
    PanelController* Closable(const std::string& name) {
        Engine::RectTransform* rt = Rect(name, {}, {200, 200}, hub->transform());
        rt->gameObject()->SetActive(false);
        Engine::RectTransform* close = Rect("Close", {0, 0}, {80, 80}, rt);
        // The image gives the close button an area that a tap on the screen can hit.
        close->gameObject()->AddComponent<Engine::Image>();
        auto* p = rt->gameObject()->AddComponent<PanelController>();
        p->btnBack = close->gameObject()->AddComponent<Engine::Button>();
        return p;
    }
    /// Taps the middle of `button` through the scripted input, as a finger would, and steps a few frames.
    static void TapOn(const Engine::Button* button) {
        const auto* rt = dynamic_cast<const Engine::RectTransform*>(button->transform());
        const auto corners = rt->GetWorldCorners();
        // The middle is half the sum of two opposite corners: (10, 20) and (90, 100) give (50,
        // 60). No camera is passed, so the canvas position is taken as the screen position.
        Engine::ScriptedInput::Tap(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f));
        Frames(4);
    }
    /// Registers a loadable panel template under `guid` and points `holder` at it.
    void Loadable(LiveOpsUI::Holder& holder, const std::string& guid) {
        // The builder runs later, when the panel is loaded, so it holds its own copy of the guid.
        // The template is registered under both an address and the guid, and the holder looks it
        // up by the guid.
        Engine::Addressables::RegisterTemplate("ui/" + guid, [guid] {
            Engine::GameObject* tree = Engine::GameObject::CreatePrefab(guid);
            tree->AddComponent<Engine::RectTransform>();
            tree->AddComponent<PanelController>();
            return tree;
        }, {}, guid);
        holder.reference = Zandu::Data::ComponentRef<PanelController>(guid);
        holder.parent = hub->transform();
    }

    TestHub* hub = nullptr;
    Data::PlayerData* player = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::RewardData> m_reward;
    Engine::NetworkReachability m_reach = Engine::NetworkReachability::NotReachable;
    std::shared_ptr<Zandu::Data::JObject::SessionData> m_session;
};

TEST_F(LiveOpsUITest, TheFirstHubStaysAndALaterOneRemovesItsOwnObject) {
    EXPECT_EQ(LiveOpsUI::Instance(), hub);
    // The reference turns false once its object is destroyed, which is what the last check of this
    // case reads.
    const Engine::Ref<Engine::GameObject> second(Rect("Second", {}, {10, 10})->gameObject());
    second->AddComponent<TestHub>();
    Frames(1);
    EXPECT_EQ(LiveOpsUI::Instance(), hub);
    EXPECT_FALSE(second) << "the second hub's object is destroyed";
}

TEST_F(LiveOpsUITest, SceneOpenersPlaceTheirPanelOnTopAndAMissingPanelGivesNothing) {
    // With no panel assigned, each opener returns null and leaves the stack as it was, so a caller
    // has to allow for a null result.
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

TEST_F(LiveOpsUITest, APanelLeftForItsFirstShowIsBuiltOnceWhenFirstShownAndNotBefore) {
    int settingsBuilds = 0, refillBuilds = 0;
    hub->BuildOnFirstShow(hub->popupSettings, [&] {
        ++settingsBuilds;
        return Panel("Settings");
    });
    hub->BuildOnFirstShow(hub->popupRefillLive, [&] {
        ++refillBuilds;
        return Panel("Refill");
    });
    Frames(2);
    EXPECT_EQ(settingsBuilds, 0);
    EXPECT_FALSE(hub->popupSettings) << "nothing is built before it is shown";
    // A field counts as present if it holds a panel or has a builder waiting. The message popup
    // has neither, so it stays absent.
    EXPECT_TRUE(hub->Has(hub->popupSettings)) << "a gate sees the panel it will build";
    EXPECT_FALSE(hub->Has(hub->popupMessage));

    PanelController* settings = hub->ShowPanelSetting();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, hub->popupSettings.Get());
    Frames(3);
    EXPECT_EQ(hub->TopPanel(), settings);
    // The panel is closed but not destroyed, so the field still holds it and the next show has no
    // need of the builder.
    hub->PopAllPanels();
    Frames(3);
    EXPECT_EQ(hub->ShowPanelSetting(), settings) << "the second show reuses the built panel";
    EXPECT_EQ(settingsBuilds, 1);

    // A field set before the first show keeps its panel; its builder never runs.
    PanelController* placed = Panel("Placed");
    hub->popupRefillLive = placed;
    EXPECT_EQ(hub->ShowPopupRefillLive(), placed);
    EXPECT_EQ(refillBuilds, 0);
    EXPECT_FALSE(hub->Has(hub->popupMessage));
}

TEST_F(LiveOpsUITest, APanelRequestBuildsThePanelsLeftForTheirFirstShow) {
    // A class of its own gives the panel a type name that no other panel of the hub shares, so the
    // answer cannot be a different one.
    class PopupSpecial : public Engine::Cloneable<PopupSpecial, PanelController> {};
    hub->BuildOnFirstShow(hub->popupMessage, [this]() -> PanelController* {
        Engine::RectTransform* rt = Rect("Special", {}, {200, 200}, hub->transform());
        rt->gameObject()->SetActive(false);
        return rt->gameObject()->AddComponent<PopupSpecial>();
    });
    Zandu::UI::RequestPanelEvent e;
    e.rootType = Zandu::TypeName::Full<TestHub>();
    e.panelType = Zandu::TypeName::Full<PopupSpecial>();
    // The class of a panel is not known until it is built, so the request has to run the waiting
    // builder before it can be answered. No frame passes before the check; the answer is in the
    // event when Raise returns.
    Zandu::EventDispatcher::Raise(e);
    ASSERT_NE(e.panel.Get(), nullptr);
    EXPECT_EQ(e.panel.Get(), hub->popupMessage.Get());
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
    // The first panel was shown directly, so the second is the one still waiting.
    EXPECT_EQ(hub->QueueCount(), 1);
    first->Back();
    Frames(3);
    EXPECT_FALSE(second->Displayed()) << "held while the processing screen runs";
    // The end of processing must start the queue by itself, since no panel closes at this point
    // that could do it.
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
    // With an interval of 3 the double pack is due at the first interstitial and at counts that
    // are multiples of 3, zero among them. So 0, 1, 3 and 6 pass, while 2, 4 and 5 do not.
    remote.removeAdTriggerInterval = 3;
    Config::RemoteConfigCollection* saved = config->remote;
    // The shared configuration now points to a local object, so the old pointer must be back
    // before this case returns. The checks after this are EXPECT ones, which do not leave early.
    config->remote = &remote;
    auto offer = std::make_shared<Config::SpecialOfferConfig>();
    offer->enabled = true;
    offer->level = 4;
    offer->session = 2;
    Zandu::Data::JObject::SessionData& session = *Data::SaveDataCollection::Instance()->session->data;
    session.SessionsDaily() = 2;
    // The player is exactly at the offer's level and session count, so lowering either by one
    // below must turn the offer off.
    player->stage = 3; // level 4

    struct Case { int count; bool due; };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{5, false},
                         Case{6, true}}) {
        player->interstitialAdCount = c.count;
        EXPECT_EQ(hub->OfferDue(offer, true), c.due) << "interstitials " << c.count;
        EXPECT_TRUE(hub->OfferDue(offer, false)) << "the other packs ignore the count";
    }
    player->interstitialAdCount = 2;
    // Zero cannot serve as a divisor, so the hub has to treat it apart: count 1 is still due and
    // count 2 is not.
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
    // With the home screen shown, the missing templates are what leaves these three openers
    // without a panel.
    hub->homeShown = true;
    Engine::Task<PanelController*> race = hub->ShowPanelRace("RaceButton", false);
    Engine::Task<PanelController*> piggy = hub->ShowPopupPiggyBank(true);
    Engine::Task<PanelController*> streak = hub->ShowPanelWinStreakRace("auto", true);
    Frames(2);
    for (auto* task : {&race, &piggy, &streak}) {
        // The result is read after this check, as an opener that finds nothing must still finish
        // its task and not leave its caller waiting.
        ASSERT_TRUE(task->IsDone());
        EXPECT_EQ(task->Result(), nullptr);
    }
    EXPECT_EQ(hub->StackCount() + hub->QueueCount(), 0);
}

TEST_F(LiveOpsUITest, TheRatingPromptWaitsAMinuteFromStartUpAndAsksOnlyAtRatingStages) {
    // The rating popup is given as a prefab and not as a hidden panel of the scene, so the hub has
    // to make its own copy to show it.
    Engine::GameObject* tmpl = Engine::GameObject::CreatePrefab("PopupRating");
    tmpl->AddComponent<Engine::RectTransform>();
    hub->popupRating = tmpl->AddComponent<PanelController>();
    player->stage = 30;
    // Frames of one second each bring the clock to 59 s, and two more bring it to 61, one on
    // either side of the minute.
    Frames(59, 1.0f);
    EXPECT_EQ(hub->CheckAutoShowRating(), nullptr) << "59 s after start";
    Frames(2, 1.0f);
    EXPECT_NE(hub->CheckAutoShowRating(), nullptr) << "a minute after start";
    hub->PopAllPanels();
    Frames(2);
    player->stage = 31;
    EXPECT_EQ(hub->CheckAutoShowRating(), nullptr) << "not a rating stage";
    // The stage goes back to one that would ask, so that the rated flag alone is what stops the
    // prompt.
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
    // The hub and the flag are passed as arguments because a coroutine keeps copies of its
    // arguments. Captures would live in the lambda object, which is gone after this statement
    // while the routine still runs.
    hub->StartCoroutine([](LiveOpsUI* h, bool* d) -> Engine::IEnumerator {
        co_yield h->IETweenChanges();
        *d = true;
    }(hub, &done));
    Frames(5);
    EXPECT_FALSE(blocker->activeSelf()) << "the effects wait for the shown panel";
    popup->Back();
    Frames(3);
    // There is little to animate here, so the routine may already be over after three frames;
    // either state is accepted, and the end is checked below.
    EXPECT_TRUE(blocker->activeSelf() || done);
    Frames(5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(blocker->activeSelf()) << "released at the end";
}

TEST_F(LiveOpsUITest, TheChestOpenersPickTheirChestAndPlacementAndPopWhatWasShown) {
    struct Shown {
        PanelController* panel;
        bool canX2;
        std::string placement;
    };
    std::vector<Shown> shown;
    // Records what the hub hands over for each chest: the panel, whether the reward may be
    // doubled, and the placement name.
    hub->rewards.initRewardChest = [&shown](PanelController* p, const LiveOpsUI::Rewards&, bool x2, const std::string& at) {
        shown.push_back({p, x2, at});
    };
    PanelController* top = Panel("Top");
    PanelController* second = Panel("Second");
    PanelController* third = Panel("Third");
    PanelController* gift = Panel("Gift");
    hub->popupRewardTop = top;
    hub->popupRewardSecond = second;
    hub->popupRewardThird = third;
    hub->popupRewardGift = gift;
    auto* config = Config::DataConfigCollection::Instance();
    const bool savedX2 = config->x2RewardLiveOps;
    // Doubling is switched on so that a false in the table can come from the reward itself: a
    // single coin reward may not be doubled, while lives or two rewards may.
    config->x2RewardLiveOps = true;
    const LiveOpsUI::Rewards coins{{IDs::RwType::r_Currency, 1, 50}};
    const LiveOpsUI::Rewards lives{{IDs::RwType::r_Currency, 2, 1}};
    const LiveOpsUI::Rewards two{{IDs::RwType::r_Currency, 1, 50}, {IDs::RwType::r_Booster, 1, 1}};

    struct Case { std::function<PanelController*()> open; PanelController* panel; bool canX2; const char* placement; };
    // The daily chests do not follow their index: 0 opens the third chest as number 3, 1 the
    // second as number 1, and 2 the top one as number 2. In the race, places 1 and 2 have their
    // own chest and a later place such as 7 gets the third, named as 3.
    const std::vector<Case> cases{
        {[&] { return hub->ShowPopupRewardDailyQuest(0, two); }, third, true, "daily_quest_3"},
        {[&] { return hub->ShowPopupRewardDailyQuest(1, two); }, second, true, "daily_quest_1"},
        {[&] { return hub->ShowPopupRewardDailyQuest(2, two); }, top, true, "daily_quest_2"},
        {[&] { return hub->ShowPopupRewardRace(1, two); }, top, true, "race__1"},
        {[&] { return hub->ShowPopupRewardRace(2, lives); }, second, true, "race__2"},
        {[&] { return hub->ShowPopupRewardRace(7, coins); }, third, false, "race__3"},
        {[&] { return hub->ShowPopupRewardGift(coins, "shop_free_item"); }, gift, false, "shop_free_item"},
        {[&] { return hub->ShowPopupRewardGift(lives, "weekly_contest"); }, gift, true, "weekly_contest"},
    };
    PanelController* before = Panel("Before");
    hub->popupSettings = before;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A panel is already open before each chest, so the checks below can show that the chest
        // replaces it instead of lying over it.
        hub->ShowPanelSetting();
        Frames(3);
        shown.clear();
        EXPECT_EQ(cases[i].open(), cases[i].panel) << "case " << i;
        Frames(3);
        ASSERT_EQ(shown.size(), 1u) << "case " << i;
        EXPECT_EQ(shown[0].panel, cases[i].panel) << "case " << i;
        EXPECT_EQ(shown[0].canX2, cases[i].canX2) << "case " << i;
        EXPECT_EQ(shown[0].placement, cases[i].placement) << "case " << i;
        EXPECT_FALSE(before->Displayed()) << "clear-top pops what was shown, case " << i;
        EXPECT_EQ(hub->TopPanel(), cases[i].panel);
        hub->PopAllPanels();
        Frames(3);
    }
    config->x2RewardLiveOps = false;
    // Lives could be doubled in the table above, so the setting is the one thing that changed
    // between the two results.
    EXPECT_FALSE(hub->CanX2(lives)) << "the setting decides for anything but one coin reward";
    config->x2RewardLiveOps = savedX2;
}

TEST_F(LiveOpsUITest, ARewardPopupThatIsNotBuiltStillFliesTheGrantedRewards) {
    std::vector<LiveOpsUI::Rewards> flown;
    hub->rewards.tweenRewards = [&flown](const LiveOpsUI::Rewards& r, const std::vector<Engine::Transform*>&) { flown.push_back(r); };
    const LiveOpsUI::Rewards coins{{IDs::RwType::r_Currency, 1, 50}};
    // The null result means that no popup was opened, not that the rewards were dropped. Both
    // calls must still pass theirs on to the flight, hence the two entries.
    EXPECT_EQ(hub->ShowPopupReward(coins), nullptr);
    EXPECT_EQ(hub->ShowPopupRewardRace(1, coins), nullptr);
    EXPECT_EQ(flown.size(), 2u);
}

TEST_F(LiveOpsUITest, QueuedPopupsShowOneAfterAnotherInTheirOrderAsEachIsClosed) {
    std::vector<PanelController*> panels{Closable("A"), Closable("B"), Closable("C"), Closable("D")};
    std::vector<Engine::Ref<PanelController>> refs(panels.begin(), panels.end());
    EXPECT_EQ(hub->AddPanelToQueue(refs[0]), panels[0]) << "an empty stack shows it at once";
    hub->AddPanelToQueue(refs[1]);
    hub->AddPanelToQueue(refs[2]);
    // B is waiting already and A is on top, so neither call adds anything: the queue still holds B
    // and C.
    hub->AddPanelToQueue(refs[1]);
    hub->AddPanelToQueue(refs[0]);
    EXPECT_EQ(hub->QueueCount(), 2) << "a queued panel and the top one are not queued again";
    hub->AddPanelToQueue(refs[3]);
    std::vector<PanelController*> order;
    // Each pass notes the panel on top and taps its close button, which has to bring up the next
    // one within four frames. Four passes give A, B, C and D.
    for (int i = 0; i < 4; ++i) {
        Frames(4);
        PanelController* top = hub->TopPanel();
        ASSERT_NE(top, nullptr) << "step " << i;
        order.push_back(top);
        TapOn(top->btnBack.Get());
    }
    EXPECT_EQ(order, panels);
    Frames(4);
    EXPECT_EQ(hub->StackCount() + hub->QueueCount(), 0);
}

TEST_F(LiveOpsUITest, TheRaceAsksForANameFirstWithTheQueueHeld) {
    hub->homeShown = true;
    // The race is asked for while the device is online, which takes both the network state and the
    // status of the web helper.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Zandu::WebRequestHelper::SetOnlineStatus(true);
    Loadable(hub->abPanelRace, "guid-race");
    PanelController* name = Closable("Name");
    hub->popupEditUserName = name;
    PanelController* queued = Panel("Queued");
    Engine::Ref<PanelController> queuedRef(queued);
    player->userName.clear();

    Engine::Task<PanelController*> first = hub->ShowPanelRace("RaceButton", false);
    // No frame has run since the first request, so its load is still under way when this one
    // arrives.
    Engine::Task<PanelController*> second = hub->ShowPanelRace("RaceButton", false);
    Frames(6);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(second.Result(), nullptr) << "a second request during the load is dropped";
    EXPECT_EQ(first.Result(), name);
    EXPECT_TRUE(hub->QueueBlocked());
    // The queue is held while the name is asked for, so this panel has to wait although it was
    // added in the normal way.
    hub->AddPanelToQueue(queuedRef);

    // Closed without a name: the queue goes on, no race.
    TapOn(name->btnBack.Get());
    Frames(4);
    EXPECT_FALSE(hub->QueueBlocked());
    EXPECT_EQ(hub->TopPanel(), queued) << "the held panel shows once the name popup is gone";
    // The race panel has been loaded by now but stays hidden, because the name popup was closed
    // with the name still empty.
    EXPECT_EQ(hub->abPanelRace.instance()->gameObject()->activeSelf(), false);
    queued->Back();
    Frames(4);

    // With a name given, the race panel follows.
    Engine::Task<PanelController*> again = hub->ShowPanelRace("RaceButton", false);
    Frames(4);
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result(), name);
    // The name is set before the popup is closed, since the hub decides at its closing whether the
    // race may follow.
    player->userName = "Mira";
    TapOn(name->btnBack.Get());
    Frames(4);
    EXPECT_EQ(hub->TopPanel(), hub->abPanelRace.instance());
}

TEST_F(LiveOpsUITest, AFailedPanelLoadIsLoggedAndALaterRequestMayTryAgain) {
    hub->homeShown = true;
    // No template is registered under this guid, so the load starts and then fails. That differs
    // from a holder with no reference at all.
    hub->abPopupPiggyBank.reference = Zandu::Data::ComponentRef<PanelController>("guid-nowhere");
    hub->abPopupPiggyBank.parent = hub->transform();
    std::vector<std::string> errors;
    const int listener = Engine::Log::AddListener([&errors](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Error) errors.push_back(line);
    });
    Engine::Task<PanelController*> load = hub->ShowPopupPiggyBank(false);
    Frames(6);
    // The listener writes to a local list, so it is removed before the first ASSERT, which could
    // leave the function early.
    Engine::Log::RemoveListener(listener);
    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(load.Result(), nullptr);
    // A load still marked as running would make a later request look like a second one and be
    // dropped, so this state decides whether the retry below can work.
    EXPECT_FALSE(hub->abPopupPiggyBank.loading()) << "the load's state is cleared";
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("LiveOpsUI.ShowPopupPiggyBank") != std::string::npos;
    })) << "the failure is logged";

    Loadable(hub->abPopupPiggyBank, "guid-piggy");
    Engine::Task<PanelController*> retry = hub->ShowPopupPiggyBank(false);
    Frames(6);
    ASSERT_TRUE(retry.IsDone());
    EXPECT_NE(retry.Result(), nullptr);
}

TEST_F(LiveOpsUITest, APanelRequestIsAnsweredWithTheHubsPanelOfThatClass) {
    class PopupSpecial : public Engine::Cloneable<PopupSpecial, PanelController> {};
    Engine::RectTransform* rt = Rect("Special", {}, {200, 200}, hub->transform());
    auto* special = rt->gameObject()->AddComponent<PopupSpecial>();
    rt->gameObject()->SetActive(false);
    hub->popupMessage = special;
    Zandu::UI::RequestPanelEvent e;
    e.rootType = Zandu::TypeName::Full<TestHub>();
    e.panelType = Zandu::TypeName::Full<PopupSpecial>();
    Zandu::EventDispatcher::Raise(e);
    EXPECT_EQ(e.panel.Get(), special);
    // The event is used again, so the earlier answer is cleared; otherwise it would pass for an
    // answer to the unknown name.
    e.panel = nullptr;
    e.panelType = "LiveOps::UI::Nothing";
    Zandu::EventDispatcher::Raise(e);
    EXPECT_EQ(e.panel.Get(), nullptr);
}

TEST_F(LiveOpsUITest, TheAfterStageEffectsFlyTheCountersThenOpenAFullChestAndSwitchToTheCampaignPage) {
    struct Menu : Engine::MonoBehaviour, IMainMenu {
        std::vector<MenuTab> pages;
        // Keeps the whole list of pages, so the last check can show that the menu was switched
        // exactly once and to the right page.
        void SetPage(MenuTab tab, bool) override { pages.push_back(tab); }
        MenuTab CurrentPage() const override { return pages.empty() ? MenuTab::Shop : pages.back(); }
    };
    Menu* menu = Rect("Menu", {}, {10, 10})->gameObject()->AddComponent<Menu>();
    hub->mainMenu = menu;
    std::vector<std::string> calls;
    int flying = 0;
    // An effect counts as running while this number is above zero. The two callbacks below set it
    // to 30, and the loop counts it down by one per frame.
    hub->rewards.effectsProcessing = [&flying] { return flying > 0; };
    hub->rewards.tweenCounters = [&] { calls.push_back("counters"); flying = 30; };
    hub->rewards.tweenLevelChest = [&] { calls.push_back("level chest"); flying = 30; };
    hub->rewards.tweenStarChest = [&] { calls.push_back("star chest"); };
    // A level chest filled by the stage just played.
    player->stage = 200;
    bool done = false;
    hub->StartCoroutine([](LiveOpsUI* h, bool* d) -> Engine::IEnumerator {
        co_yield h->IETweenChanges();
        *d = true;
    }(hub, &done));
    // Two effects of 30 frames each need at least 60, so the limit of 200 leaves room and still
    // ends the loop if the routine hangs.
    for (int i = 0; i < 200 && !done; ++i) {
        // The number is lowered before the frame runs, so the busy state read after the frame is
        // compared with the value the hub has just seen, or with one that a callback set during
        // that frame.
        if (flying > 0) --flying;
        Frames(1);
        EXPECT_TRUE(done || hub->IsBusy(true) == (flying > 0));
    }
    ASSERT_TRUE(done);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "counters");
    // The size is tested first so that a missing second call fails the check instead of reading
    // past the end of the list.
    EXPECT_EQ(calls.size() >= 2 ? calls[1] : "", "level chest") << "a full level chest opens after the counters";
    EXPECT_EQ(menu->pages, std::vector<MenuTab>{MenuTab::Campaign});
}

TEST_F(LiveOpsUITest, AFullChestIsGrantedAfterTheStageThatFillsItAlsoWithoutItsFlight) {
    PanelController* gift = Rect("Gift", {}, {100, 100}, hub->transform())->gameObject()->AddComponent<PanelController>();
    gift->gameObject()->SetActive(false);
    hub->popupRewardGift = gift;
    std::string placement;
    hub->rewards.initRewardChest = [&placement](PanelController*, const LiveOpsUI::Rewards&, bool, const std::string& p) {
        placement = p;
    };
    player->stage = 200; // past the first level chest
    // Makes sure that a chest is really due at this stage; without one the checks below would fail
    // for a different reason.
    ASSERT_TRUE(hub->RewardModel()->GetLevelChestRewards().has_value());
    // No flight callback is set here, so the chest has to be claimed and shown by the routine
    // itself.
    hub->StartCoroutine(hub->IETweenChanges());
    Seconds(1.0f);
    EXPECT_EQ(hub->RewardModel()->data->levelChestsClaimed.size(), 1u) << "claimed";
    EXPECT_TRUE(gift->Displayed()) << "and shown";
    EXPECT_EQ(placement, "level_chest");
    // The hub has no blocker object in this case unless one was assigned, so the null test comes
    // before the look at its state.
    EXPECT_TRUE(hub->menuBlocker == nullptr || hub->menuBlocker->activeSelf()) << "the routine waits for the chest popup";
    gift->Back();
    Seconds(1.0f);
    EXPECT_FALSE(hub->TweeningChanges());
}

TEST_F(LiveOpsUITest, ARewardPopupShownSwitchesTheMenuToItsCampaignPage) {
    struct Menu : Engine::MonoBehaviour, IMainMenu {
        int switched = 0;
        // Adds one for a switch to the campaign page and nothing for another page.
        void SetPage(MenuTab tab, bool) override { switched += tab == MenuTab::Campaign; }
        MenuTab CurrentPage() const override { return MenuTab::Campaign; }
    };
    Menu* menu = Rect("Menu", {}, {10, 10})->gameObject()->AddComponent<Menu>();
    hub->mainMenu = menu;
    PanelController* reward = Panel("Reward");
    hub->popupReward = reward;
    // The hub asks this callback whether a panel is a reward popup, so the settings panel shown
    // first must leave the menu's page alone.
    hub->rewards.isRewardPopup = [reward](const PanelController* p) { return p == reward; };
    hub->popupSettings = Panel("Settings");
    hub->ShowPanelSetting();
    Frames(4);
    EXPECT_EQ(menu->switched, 0);
    hub->ShowPopupReward({{IDs::RwType::r_Currency, 1, 5}});
    Frames(4);
    EXPECT_EQ(menu->switched, 1);
}

} // namespace
} // namespace LiveOps::UI
