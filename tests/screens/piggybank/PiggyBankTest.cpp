#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/Constants.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/piggybank/PiggyButton.h"
#include "screens/piggybank/PopupPiggyBank.h"
#include "sdk/tween/Tween.h"
#include "startup/ProgressBar.h"
#include "tests/services/purchases/PurchaseFixture.h"

namespace Gulmora::Test {
namespace {

using LiveOps::UI::LiveOpsUI;
using LiveOps::UI::PiggyButton;
using LiveOps::UI::PopupPiggyBank;

/// A hub that keeps the fly-ins it is asked for.
class FlightHub : public Engine::Cloneable<FlightHub, LiveOpsUI> {
public:
    std::vector<std::pair<Rewards, std::vector<Engine::Transform*>>> flights;
    bool HomeUIIsDisabled() const override { return false; }
    void TweenRewards(const Rewards& rewards, const std::vector<Engine::Transform*>& from) override {
        flights.emplace_back(rewards, from);
    }
};

/// The purchases over the store stand-in with a loaded save, a 540 x 960 canvas holding a hub whose piggy
/// bank loads on demand as in the game, and the home button; the player is at level 9.
class PiggyBankTest : public PurchaseFixture {
protected:
    void SetUp() override {
        PurchaseFixture::SetUp();
        Sdk::Tween::Tweens::Reset();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(540, 960);
        Engine::Screen::ResetSafeArea();
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Player().stage = 8;
        Bank().piggy = {}; // the save collection outlives a test's preference store
        Manager(); // the one purchase service of the run, started or not
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvas, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<FlightHub>();
        LiveOps::UI::RegisterPopupPiggyBank();
        hub->abPopupPiggyBank.reference = Zandu::Data::ComponentRef<Zandu::UI::PanelController>(LiveOps::UI::kPopupPiggyBankAddress);
        hub->abPopupPiggyBank.parent = hubRect;
        button = LiveOps::UI::BuildPiggyButton(canvas, {1.0f, 1.0f}, {-78.0f, -470.0f});
        Step(2);
    }
    void TearDown() override {
        Sdk::Tween::Tweens::Reset();
        Engine::UICamera::Uninstall();
        Engine::Input::Reset();
        PurchaseFixture::TearDown();
    }
    static LiveOps::Data::RewardData& Bank() { return *LiveOps::Data::SaveDataCollection::Instance()->reward.data; }
    static void SetBank(int value) {
        Bank().piggy.value = value;
        Zandu::EventDispatcher::Raise(LiveOps::Config::PiggyBankChangedEvent{});
    }
    static void Click(const Engine::Transform* target) {
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(static_cast<const Engine::RectTransform*>(target));
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Step(3);
    }
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Opens the bank from its home button and steps until it shows.
    PopupPiggyBank* Open() {
        Click(button->transform());
        for (int i = 0; i < 30; ++i) {
            auto* popup = dynamic_cast<PopupPiggyBank*>(hub->abPopupPiggyBank.instance());
            if (popup && popup->Showed()) return popup;
            Step();
        }
        return nullptr;
    }
    static bool CloseShown(const PopupPiggyBank* popup) { return popup->btnBack->gameObject()->activeInHierarchy(); }

    FlightHub* hub = nullptr;
    PiggyButton* button = nullptr;
};

// What the popup shows for the bank's content, with the close button's wait stepped on the clock.
TEST_F(PiggyBankTest, EachContentShowsItsMarkersPurchaseAndCloseDelay) {
    struct Case {
        int value;
        const char* text;
        bool buyable, first, second;
    };
    for (const Case c : {Case{0, "0", false, false, false}, Case{3999, "3999", true, false, false},
                         Case{4000, "4000", true, true, false}, Case{7999, "7999", true, true, false},
                         Case{8000, "FULL!", true, true, true}}) {
        SCOPED_TRACE(c.value);
        SetBank(c.value);
        EXPECT_EQ(button->m_txtValue->text(), c.text);
        PopupPiggyBank* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Showed());
        EXPECT_EQ(popup->m_txtValue->text(), c.text);
        EXPECT_EQ(popup->m_btnPurchase->Enabled(), c.buyable);
        EXPECT_EQ(popup->m_coin1.effect->activeSelf(), c.first);
        EXPECT_EQ(popup->m_coin2.effect->activeSelf(), c.second);
        EXPECT_EQ(popup->m_coin1.txtValue->text(), "4000");
        EXPECT_EQ(popup->m_coin2.txtValue->text(), "8000");
        EXPECT_FLOAT_EQ(popup->m_progressBar->Max(), 8000.0f);
        EXPECT_NEAR(popup->m_progressBar->Value(), static_cast<float>(c.value), 0.5f);
        // A buyable bank keeps its close button back for 2 s; an empty one shows it at once.
        EXPECT_EQ(CloseShown(popup), !c.buyable);
        Seconds(1.6f);
        EXPECT_EQ(CloseShown(popup), !c.buyable);
        Seconds(0.5f);
        EXPECT_TRUE(CloseShown(popup));
        Click(popup->btnBack->transform());
        Seconds(0.5f);
        ASSERT_FALSE(popup->Displayed());
    }
}

// The home button shows from level 8, hides for the 24 hours after a purchase and comes back by itself.
TEST_F(PiggyBankTest, ABuyPaysTheCoinsOnceClosesFliesThemAndHidesTheButtonForADay) {
    ASSERT_TRUE(StartStore());
    SetBank(5200);
    const int coins = Player().coin;
    PopupPiggyBank* popup = Open();
    ASSERT_NE(popup, nullptr);
    Store::QueueAnswer(Answer::Buy);
    Store::QueueAnswer(Answer::Buy);
    // Two presses on the way: the second finds the first purchase waiting and starts nothing.
    popup->BtnPurchase_Pressed();
    EXPECT_TRUE(popup->Purchasing());
    EXPECT_FALSE(popup->m_btnPurchase->Enabled());
    popup->BtnPurchase_Pressed();
    Step(6);
    Seconds(0.5f);

    EXPECT_EQ(succeeded, (std::vector<Succeeded>{{"popup_piggy_bank", "piggy_bank"}}));
    EXPECT_EQ(Player().coin, coins + 5200);
    EXPECT_EQ(Bank().piggy.value, 0);
    EXPECT_EQ(Bank().piggy.cooldown, LiveOps::Constants::PIGGY_BANK_COOLDOWN);
    EXPECT_FALSE(popup->Displayed());
    ASSERT_EQ(hub->flights.size(), 1u);
    ASSERT_EQ(hub->flights[0].first.size(), 1u);
    EXPECT_EQ(hub->flights[0].first[0].rwValue, 5200.0f);
    EXPECT_EQ(hub->flights[0].second, std::vector<Engine::Transform*>{popup->m_txtValue->transform()});
    EXPECT_FALSE(button->gameObject()->activeSelf());

    // The model's clock: a second short of a day keeps it hidden, the last second brings it back.
    auto& reward = LiveOps::Data::SaveDataCollection::Instance()->reward;
    for (int hour = 0; hour < 23; ++hour) reward.OnUpdate(3600.0f);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "after 23 hours";
    for (int hour = 0; hour < 2; ++hour) reward.OnUpdate(3600.0f);
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "after 25 hours";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PiggyBankTest, AnEmptyBankStartsNoPurchaseAndACancelledOneChangesNothing) {
    ASSERT_TRUE(StartStore());
    PopupPiggyBank* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A purchase started would fail on the store's headless answer, a cancel.
    popup->BtnPurchase_Pressed();
    Step(6);
    EXPECT_FALSE(popup->Purchasing());
    EXPECT_TRUE(succeeded.empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(popup->Displayed());

    SetBank(4200);
    popup->Refresh();
    const int coins = Player().coin;
    Store::QueueAnswer(Answer::Cancel);
    Store::QueueAnswer(Answer::Cancel);
    Click(popup->m_btnPurchase->transform());
    Step(6);
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_EQ(Player().coin, coins);
    EXPECT_EQ(Bank().piggy.value, 4200);
    EXPECT_TRUE(popup->Displayed());
    EXPECT_TRUE(popup->m_btnPurchase->Enabled()) << "the button comes back after a cancel";
    EXPECT_TRUE(hub->flights.empty());
}

// The price is the store's own text once it has one, else the dollar price.
TEST_F(PiggyBankTest, ThePriceIsTheStoresElseTheDollarPrice) {
    SetBank(100);
    PopupPiggyBank* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_txtPrice->text(), "$2.99") << "no store yet";
    Seconds(2.1f);
    Click(popup->btnBack->transform());
    Seconds(0.5f);
    ASSERT_FALSE(popup->Displayed());
    for (auto& product : StoreSettings().products)
        if (product.id == "piggy_bank") product.priceText = "3,49 €";
    ASSERT_TRUE(StartStore());
    EXPECT_EQ(Manager().GetProductLocalizedPrice("piggy_bank"), "3,49 €");
    popup = Open();
    EXPECT_EQ(popup->m_txtPrice->text(), "3,49 €");
}

TEST_F(PiggyBankTest, TheHomeButtonShowsFromLevelEight) {
    Player().stage = 6;
    button->Refresh();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    Player().stage = 7;
    button->Refresh();
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

} // namespace
} // namespace Gulmora::Test
