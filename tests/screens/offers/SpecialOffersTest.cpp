/*
 * Tests the hub's purchase offers through real popups and buttons: what an offer displays, when it
 * may be shown, what buying or cancelling does, and when its home button disappears. SetUp builds
 * a canvas, an event system, a hub and a campaign page, then has the offers built onto them. Tests
 * change the shared player record directly, open a popup through the hub, and advance time only by
 * stepping frames. The hub subclass records reward requests instead of showing them, so a purchase
 * can be checked by what it asked for. The store stays unstarted unless a test calls
 * StartShopStore.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/offers/OffersBuilder.h"
#include "screens/offers/PopupSkinPackOffer.h"
#include "screens/offers/PopupSpecialOffer.h"
#include "screens/offers/SkinPackButton.h"
#include "screens/offers/SpecialOfferButton.h"
#include "tests/services/purchases/PurchaseFixture.h"

namespace Gulmora::Test {
namespace {

using LiveOps::IDs;
using LiveOps::Config::RewardConfig;
using LiveOps::UI::LiveOpsUI;
using LiveOps::UI::PopupSpecialOffer;
using Rewards = std::vector<RewardConfig>;

// Turns each reward into "type:id:value", so two lists compare by content and a failed expectation
// prints readable text. Order counts: the same rewards in another order give a different result.
std::vector<std::string> Text(const Rewards& rewards) {
    std::vector<std::string> texts;
    for (const RewardConfig& r : rewards)
        texts.push_back(std::to_string(static_cast<int>(r.rwType)) + ":" + std::to_string(r.rwId) + ":" + std::to_string(r.rwValue));
    return texts;
}

/// A hub with its home UI shown that keeps the reward popups and fly-ins it is asked for.
class OfferHub : public Engine::Cloneable<OfferHub, LiveOpsUI> {
public:
    // One entry per call, in call order, so the size shows how often the hub was asked. The
    // transforms passed with a flight are not kept.
    std::vector<Rewards> popups, flights;
    bool HomeUIIsDisabled() const override { return false; }
    Panel* ShowPopupReward(const Rewards& rewards) override {
        popups.push_back(rewards);
        return nullptr;
    }
    void TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>&) override { flights.push_back(rewards); }
};

/// The offers as the game builds them (templates registered for the hub, the two buttons on a campaign page),
/// over the store stand-in with every shop pack, for a level-13 player on the second session of the day.
class SpecialOffersTest : public PurchaseFixture {
protected:
    void SetUp() override {
        PurchaseFixture::SetUp();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(540, 960);
        // Stage counts from zero, so 12 is level 13. It is set before the offer buttons are built
        // because a button that has hidden itself does not return when its condition clears.
        Player().stage = 12;
        Player().unlockedSkins = {0};
        LiveOps::Data::SaveDataCollection::Instance()->session->data->SessionsDaily() = 3;
        Player().interstitialAdCount = 1;
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvas, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<OfferHub>();
        // As the scene wires it: the hub asks the offer's own test before it queues an offer.
        hub->rewards.offerAvailable = [](Zandu::UI::PanelController* panel) {
            auto* offer = dynamic_cast<PopupSpecialOffer*>(panel);
            // The cast gives null for a panel that is not a special offer, and such a panel
            // passes; only special offers are asked whether they can still be bought.
            return offer == nullptr || offer->Available();
        };
        Engine::RectTransform* page = Engine::CreateUIObject("PageCampaign", hubRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        campaign = page->gameObject()->AddComponent<LiveOps::UI::PageCampaign>();
        campaign->m_Main = Engine::CreateUIObject("Main", page, {0.5f, 0.5f}, {0, 0}, {540, 960});
        LiveOps::UI::BuildSpecialOffers(*hub, hubRect, campaign);
        Step(3);
    }
    void TearDown() override {
        // Addressables and input are reached through static calls and outlive the fixture object,
        // so they are cleared here to keep registered templates and scripted clicks out of the
        // next test.
        Engine::Addressables::Reset();
        Engine::Input::Reset();
        PurchaseFixture::TearDown();
    }
    void StartShopStore() {
        std::map<std::string, Sdk::Store::ProductType> products{{"removeads", Sdk::Store::ProductType::NonConsumable}};
        // The map's emplace keeps an entry that already exists, so a repeated pack id is
        // registered once and "removeads" stays non-consumable.
        for (const auto& item : LiveOps::Config::DataConfigCollection::Instance()->shopItems)
            products.emplace(item.packId, Sdk::Store::ProductType::Consumable);
        bool answered = false;
        Manager().Init(products, [&answered](bool) { answered = true; }).Forget();
        // Stops at the callback or after ten steps. The callback's own result is ignored;
        // readiness is asked of the manager below. A failed ASSERT there returns from this helper
        // only, and the calling test runs on.
        for (int i = 0; i < 10 && !answered; ++i) Step();
        ASSERT_TRUE(Manager().StoreReady());
    }
    /// Runs an opener to its end; answers the panel it placed.
    static Zandu::UI::PanelController* Complete(Engine::Task<Zandu::UI::PanelController*> task) {
        // Stays null both when the opener places nothing and when it has not finished within the
        // 60 steps below.
        Zandu::UI::PanelController* placed = nullptr;
        bool done = false;
        // The coroutine takes everything as parameters and captures nothing: parameters live in
        // the coroutine's frame, while the temporary lambda is destroyed at the end of this
        // statement and its captures would be gone on a later resume.
        [](Engine::Task<Zandu::UI::PanelController*> t, Zandu::UI::PanelController*& out, bool& finished) -> Engine::Task<> {
            out = co_await std::move(t);
            finished = true;
        }(std::move(task), placed, done).Forget();
        for (int i = 0; i < 60 && !done; ++i) Step();
        Step(3);
        return placed;
    }
    // The pointer to member lets one helper open whichever offer the test names. The answer is
    // null if no panel was placed or if it is not a special offer.
    PopupSpecialOffer* Open(LiveOpsUI::Holder LiveOpsUI::*holder) {
        return dynamic_cast<PopupSpecialOffer*>(Complete(hub->ShowPopupSpecialOffer(hub->*holder)));
    }
    static void Click(const Engine::Component* target) {
        // The target must sit on a RectTransform, as the cast is unchecked. The click goes to the
        // centre of its screen rectangle: x 200 with width 100 is clicked at 250.
        const auto* rect = static_cast<const Engine::RectTransform*>(target->transform());
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(rect);
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Step(3);
    }
    // Counts 60 steps to the second. Adding 0.5 before the truncating cast rounds to the nearest
    // step, so 1.8 s is 108 steps and 0.4 s is 24.
    static void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    static std::vector<std::string> Displays(const PopupSpecialOffer* popup) {
        std::vector<std::string> shown;
        // Empty slots and inactive displays are skipped, so the result holds just the labels
        // switched on, in slot order.
        for (const auto& item : popup->m_iwtItems)
            if (item && item->gameObject()->activeSelf()) shown.push_back(item->label()->text());
        return shown;
    }
    LiveOps::UI::SpecialOfferButton* Button(bool beginner) const {
        // True picks the beginner pack, false the double pack. The lookup also works on a hidden
        // button, which the tests need in order to see that it has gone.
        return (beginner ? campaign->m_btnBeginnerPack : campaign->m_btnDoublePack)->GetComponent<LiveOps::UI::SpecialOfferButton>();
    }

    OfferHub* hub = nullptr;
    LiveOps::UI::PageCampaign* campaign = nullptr;
};

TEST_F(SpecialOffersTest, AnOfferShowsItsCoinsItsContentsAndItsPriceBesideTheOldOne) {
    PopupSpecialOffer* beginner = Open(&LiveOpsUI::abPopupBeginnerPack);
    ASSERT_NE(beginner, nullptr);
    EXPECT_EQ(beginner->m_txtCoinValue->text(), "1500") << "the coins have their own line";
    EXPECT_EQ(Displays(beginner), (std::vector<std::string>{"x2", "x2", "x2", "x2", "1h"}));
    EXPECT_EQ(beginner->m_txtPrice->text(), "$1.99") << "no store yet: the configured dollars";
    EXPECT_EQ(beginner->m_txtOldPrice->text(), "$4.99");
    beginner->Back();
    Step(30);

    // Open does not pass through the automatic offer's check, so the skin pack can be shown here
    // at level 13 although its level is 18.
    auto* skin = dynamic_cast<LiveOps::UI::PopupSkinPackOffer*>(Open(&LiveOpsUI::abPopupSkinPack));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(Displays(skin), (std::vector<std::string>{"x2"})) << "the skin is the artwork's, not a content display";
    EXPECT_EQ(skin->m_txtCoinValue->text(), "2000");
    EXPECT_EQ(skin->m_txtSkinName->text(), "Royal Gold");
    // Checked first because two missing sprites would also compare equal below.
    EXPECT_NE(skin->m_imgSkinBig->sprite(), nullptr);
    EXPECT_EQ(skin->m_imgSkinBig->sprite(), skin->m_imgSkinSmall->sprite());
}

TEST_F(SpecialOffersTest, TheCloseButtonShowsTwoSecondsAfterEveryShowing) {
    PopupSpecialOffer* popup = Open(&LiveOpsUI::abPopupDoublePack);
    ASSERT_NE(popup, nullptr);
    // The second round proves that the wait starts afresh when the same popup is shown again.
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_FALSE(popup->btnBack->gameObject()->activeSelf());
        // The two waits lie either side of two seconds. With the three steps Open runs after
        // placing the panel, about 1.85 s have passed at the first check and 2.25 s at the second.
        Seconds(1.8f);
        EXPECT_FALSE(popup->btnBack->gameObject()->activeSelf()) << "still hidden at 1.8 s";
        Seconds(0.4f);
        EXPECT_TRUE(popup->btnBack->gameObject()->activeSelf());
        Click(popup->btnBack.Get());
        Step(30);
        ASSERT_FALSE(popup->Displayed());
        ASSERT_EQ(Open(&LiveOpsUI::abPopupDoublePack), popup) << "one copy per hub";
    }
}

TEST_F(SpecialOffersTest, TheAutomaticOfferIsQueuedOnlyWhileItsPackCanStillBeBought) {
    struct Case {
        const char* what;
        // Pack numbers and skin ids given to the player for the row; the last two flags say
        // whether each automatic offer is expected.
        std::vector<int32_t> bought, skins;
        bool noAds;
        bool beginner, skin;
    };
    const Case cases[] = {
        {"nothing bought", {}, {0}, false, true, true},
        {"the limited beginner pack bought", {6}, {0}, false, false, true},
        {"the skin pack's only skin owned", {}, {0, 10}, false, true, false},
        {"ads removed (no offer sells ad removal)", {}, {0}, true, true, true},
    };
    Player().stage = 19; // the skin pack's level, 18, reached
    for (const Case& c : cases) {
        // All three fields are overwritten for each row, so nothing carries over from the row
        // before.
        Player().iapPacksBought = c.bought;
        Player().unlockedSkins = c.skins;
        Player().noAds = c.noAds;
        Zandu::UI::PanelController* beginner = Complete(hub->CheckAutoShowPopupBeginnerPack());
        EXPECT_EQ(beginner != nullptr, c.beginner) << c.what;
        // Clears the hub and gives it half a second, so the skin pack's check does not run with
        // the beginner offer still open.
        hub->PopAllPanels();
        Step(30);
        Zandu::UI::PanelController* skin = Complete(hub->CheckAutoShowPopupSkinPack());
        EXPECT_EQ(skin != nullptr, c.skin) << c.what;
        hub->PopAllPanels();
        Step(30);
    }
    // Ad removal owned: an offer that sells it is over too.
    PopupSpecialOffer* popup = Open(&LiveOpsUI::abPopupBeginnerPack);
    // Points the open popup at another pack. The stored config is dropped along with the id, or it
    // would still describe the beginner pack.
    popup->m_packId = "no_ads_pack";
    popup->m_shopItemConfig.reset();
    Player().iapPacksBought.clear();
    // The last row left this true. Starting from false means the two expectations differ in this
    // flag alone.
    Player().noAds = false;
    EXPECT_TRUE(popup->Available());
    Player().noAds = true;
    EXPECT_FALSE(popup->Available());
}

TEST_F(SpecialOffersTest, BuyingAnOfferGrantsOnceClosesItAndShowsTheRewardsAndACancelledOneStaysOpen) {
    StartShopStore();
    PopupSpecialOffer* popup = Open(&LiveOpsUI::abPopupBeginnerPack);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_txtPrice->text(), "$1.99");
    // Serves both halves: the cancel must leave this amount unchanged, and the purchase must add
    // exactly 1500 to it.
    const int coins = Player().coin;
    Store::QueueAnswer(Answer::Cancel);
    // The cancel calls the handler directly, while the purchase below clicks the button, so the
    // button's wiring is tested as well.
    popup->BtnBuy_Pressed();
    Step(10);
    EXPECT_TRUE(popup->Displayed()) << "a cancelled purchase leaves the offer open";
    EXPECT_EQ(Player().coin, coins);
    EXPECT_TRUE(hub->popups.empty());

    Store::QueueAnswer(Answer::Buy);
    Click(popup->m_btnBuy.Get());
    Step(30);
    EXPECT_EQ(Player().coin, coins + 1500);
    // 6 is the beginner pack's number, as in the case table above. Counting it also catches a
    // purchase recorded twice.
    EXPECT_EQ(std::count(Player().iapPacksBought.begin(), Player().iapPacksBought.end(), 6), 1);
    EXPECT_FALSE(popup->Displayed());
    ASSERT_EQ(hub->popups.size(), 1u) << "boosters in the pack: the reward popup";
    EXPECT_EQ(Text(hub->popups[0]), Text(LiveOps::Config::DataConfigCollection::Instance()->GetShopItem("beginner_pack")->GetRewards()));
    EXPECT_TRUE(hub->flights.empty());
    EXPECT_FALSE(Button(true)->gameObject()->activeSelf()) << "its button hears the purchase and goes";
    EXPECT_TRUE(Button(false)->gameObject()->activeSelf());
}

TEST_F(SpecialOffersTest, TheButtonsShowByTheirGatesOpenTheirOfferAndHideOnceItIsOver) {
    ASSERT_TRUE(Button(true)->gameObject()->activeInHierarchy()) << "level 13: both offers' levels reached";
    ASSERT_TRUE(Button(false)->gameObject()->activeInHierarchy());
    Click(Button(true)->m_btnOpen.Get());
    Step(20);
    EXPECT_EQ(hub->TopPanel(), hub->abPopupBeginnerPack.instance());
    hub->PopAllPanels();
    Step(30);

    // The double pack bought elsewhere (a restore, another device): its button goes at its next check.
    Player().iapPacksBought = {7};
    // The list was changed directly, with no purchase event for the button to hear, so its check
    // is run by hand.
    Button(false)->Validate();
    EXPECT_FALSE(Button(false)->gameObject()->activeSelf());
    // The pack can be bought again now, yet the button must stay hidden.
    Player().iapPacksBought.clear();
    Button(false)->Validate();
    EXPECT_FALSE(Button(false)->gameObject()->activeSelf()) << "a hidden button never comes back";

    // The skin pack's button: its skin's picture, and gone as soon as that skin is owned.
    Engine::RectTransform* rect = Engine::CreateUIObject("SkinPack", hub->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* skinButton = rect->gameObject()->AddComponent<LiveOps::UI::SkinPackButton>();
    skinButton->m_packId = "skin_pack";
    skinButton->m_imgSkin = rect->gameObject()->AddComponent<Engine::Image>();
    // The pack id and the image are assigned before any frame runs, so they are in place when the
    // button is first stepped.
    Step(2);
    EXPECT_TRUE(skinButton->gameObject()->activeSelf());
    EXPECT_NE(skinButton->m_imgSkin->sprite(), nullptr);
    // Skin 10 is the one the pack sells; skin 0 is owned from SetUp on and does not hide the
    // button.
    Player().unlockedSkins = {0, 10};
    skinButton->Validate();
    EXPECT_FALSE(skinButton->gameObject()->activeSelf());
}

} // namespace
} // namespace Gulmora::Test
