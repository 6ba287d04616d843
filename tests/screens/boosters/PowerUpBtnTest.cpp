/*
 * Covers the toggle that lets a player pick a power-up before play: what it shows, how an empty
 * stock leads to a purchase request, and when a selected one is spent. The fixture fills the
 * toggle's fields by hand and leaves it inactive; Show then writes a stock and enables it, which
 * is when it draws itself. Two events carry the results out, one for activated power-ups and one
 * for purchase requests, and both are collected in lists for the tests to read.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/boosters/PowerUpBtn.h"
#include "liveops/assets/AssetsCollection.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::IDs;

/// One experience power-up toggle (required level 7 in the shipped tables) with plain pictures.
class PowerUpBtnTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        Engine::RectTransform* rt = Engine::CreateUIObject("Toggle", canvasRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
        // Stays inactive while its fields are filled, so it isn't enabled with parts still unset.
        // A test has to call Show before it uses the toggle.
        rt->gameObject()->SetActive(false);
        auto* image = rt->gameObject()->AddComponent<Engine::Image>();
        auto* button = rt->gameObject()->AddComponent<Zandu::UI::JustButton>();
        toggle = rt->gameObject()->AddComponent<PowerUpBtn>();
        toggle->m_powerUp = IDs::p_Exp;
        toggle->m_btnSelect = button;
        toggle->m_imgButton = image;
        // From here on toggle is set, so Child hangs new objects under it and no longer under the
        // canvas.
        toggle->m_imgIcon = Child("Icon")->AddComponent<Engine::Image>();
        toggle->m_addTick = Child("Add");
        toggle->m_lockTick = Child("Lock");
        toggle->m_selectedTick = Child("Selected");
        toggle->m_txtQuantity = Child("Quantity")->AddComponent<Engine::TextLabel>();
        // The label gets a parent of its own because the toggle hides the whole badge, which
        // BadgeShown reads through the label's parent.
        toggle->m_txtQuantity->transform()->SetParent(Child("Badge")->transform(), false);
        // Three separate sprite objects, empty but distinct, let a test tell by pointer which one
        // the button shows.
        toggle->m_sptSelected = std::make_shared<Engine::Sprite>();
        toggle->m_sptUnselected = std::make_shared<Engine::Sprite>();
        toggle->m_sptBtnLocked = std::make_shared<Engine::Sprite>();
        toggle->activatePowerUp = fired;
        toggle->buyItem = buyItem;
        toggle->playerModel = &model;
        toggle->itemData = std::make_shared<FixedItem>(false, IDs::p_Exp, Stock(0));
        // As the game data manager does: the stock variable and the saved count follow each other.
        toggle->itemData->count->AddListener([this](const int& v) { player().SetPowerUp(IDs::PowerUp::p_Exp, v, "play"); });
        // The listeners capture this fixture and append to its lists, which are members and so
        // outlive the calls.
        fired->AddListener([this](const int& index) { firedIndices.push_back(index); });
        buyItem->AddListener([this](const BuyItemParameter& p) { requests.push_back(p); });
        player().stage = 10;
    }
    Engine::GameObject* Child(const char* name) {
        // The parent is chosen at the time of the call, so the order of calls in SetUp decides
        // where a child ends up.
        return Engine::CreateUIObject(name, toggle ? toggle->transform() : canvasRect)->gameObject();
    }
    // The stock is written first because enabling the toggle is what makes it read the record. The
    // off and on also clears a selection left from an earlier step.
    void Show(int stock) {
        player().SetPowerUp(IDs::PowerUp::p_Exp, stock, "test");
        toggle->gameObject()->SetActive(false);
        toggle->gameObject()->SetActive(true);
    }
    bool BadgeShown() const { return toggle->m_txtQuantity->transform()->parent()->gameObject()->activeSelf(); }

    PowerUpBtn* toggle = nullptr;
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> fired = std::make_shared<Sdk::Channels::ScriptableEventInt>("fired");
    std::shared_ptr<ScriptableEventBuyItemParameter> buyItem = std::make_shared<ScriptableEventBuyItemParameter>("buyItem");
    std::vector<int> firedIndices;
    std::vector<BuyItemParameter> requests;
};

TEST_F(PowerUpBtnTest, TheToggleShowsLockStockAndSelection) {
    const auto* icons = LiveOps::Config::AssetsCollection::Instance()->GetPowerUpIcon(IDs::PowerUp::p_Exp);
    ASSERT_NE(icons, nullptr);
    // The level is stage + 1. The expected values also tie the pictures together: a locked toggle
    // uses the disabled icon and the locked button picture, whatever its stock.
    struct Case {
        int stage, stock;
        bool select, locked, add, badge;
    };
    const Case cases[] = {
        {5, 2, false, true, false, false},  // level 6 < 7
        {6, 0, false, false, true, false},  // level 7: unlocked, empty
        {6, 2, false, false, false, true},
        {6, 2, true, false, false, false},  // selected: the tick instead of the badge
    };
    for (const Case& c : cases) {
        player().stage = c.stage;
        Show(c.stock);
        // Called directly, so the drawing is checked without depending on where a click lands.
        if (c.select) toggle->BtnSelect_Pressed();
        EXPECT_EQ(toggle->m_lockTick->activeSelf(), c.locked) << c.stage << "/" << c.stock;
        EXPECT_EQ(toggle->m_btnSelect->interactable(), !c.locked);
        EXPECT_EQ(toggle->m_addTick->activeSelf(), c.add);
        EXPECT_EQ(BadgeShown(), c.badge);
        EXPECT_EQ(toggle->m_selectedTick->activeSelf(), c.select);
        EXPECT_EQ(toggle->m_txtQuantity->text(), std::to_string(c.stock));
        EXPECT_EQ(toggle->m_imgIcon->sprite(), c.locked ? icons->iconDisabled.Sprite() : icons->icon.Sprite());
        EXPECT_EQ(toggle->m_imgButton->sprite(), c.locked   ? toggle->m_sptBtnLocked
                                                 : c.select ? toggle->m_sptSelected
                                                            : toggle->m_sptUnselected);
    }
    // Shown again, the selection is cleared.
    Show(2);
    // The last case above left the toggle selected, so this starts from true.
    EXPECT_FALSE(toggle->m_isSelected);
}

TEST_F(PowerUpBtnTest, AnEmptyStockOpensTheNonPausingPurchaseAndTheBoughtOneIsSelected) {
    Show(0);
    Click(toggle->transform());
    EXPECT_FALSE(toggle->m_isSelected);
    // Asserted because the lines below index into the list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].pauseGameplay);
    EXPECT_EQ(requests[0].count, 3);
    // The request carries the toggle's own item, so stock added by the popup reaches this toggle.
    EXPECT_EQ(requests[0].item, toggle->itemData);
    EXPECT_FALSE(requests[0].enableRwadBuy) << "no A/B manager: no ad offer";
    EXPECT_FALSE(time->pause);
    // The popup's coin purchase: 3 added, then the callback.
    toggle->itemData->count->SetValue(3);
    // The count is raised first: its listener saves 3 to the player, so the callback finds stock
    // to select. The false argument goes with the coin purchase, and the ad counter stays at 0.
    requests[0].onPurchase(false);
    EXPECT_TRUE(toggle->m_isSelected);
    // The callback selects the toggle without sending a second request.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(player().rwAdBoosterCount, 0);
    // A second press deselects.
    Click(toggle->transform());
    EXPECT_FALSE(toggle->m_isSelected);
}

TEST_F(PowerUpBtnTest, OnlyASelectedToggleInStockFiresAndSpends) {
    // The fired field is both the expected number of events and the condition for reading the
    // first one.
    struct Case {
        int stock;
        bool select;
        int fired, left;
    };
    for (const Case c : {Case{2, true, 1, 1}, Case{2, false, 0, 2}, Case{1, true, 1, 0}}) {
        // Show doesn't touch this list, so the previous case's event has to be dropped here.
        firedIndices.clear();
        Show(c.stock);
        if (c.select) toggle->BtnSelect_Pressed();
        toggle->ActivatePowerUp();
        EXPECT_EQ(firedIndices.size(), static_cast<std::size_t>(c.fired)) << c.stock << c.select;
        if (c.fired) {
            EXPECT_EQ(firedIndices[0], 0) << "experience is power-up index 0";
        }
        // Reads the saved count. With 2 in stock a selected toggle leaves 1, an unselected one
        // leaves 2, and a selected last one leaves 0.
        EXPECT_EQ(player().GetPowerUp(IDs::PowerUp::p_Exp), c.left);
    }
    // Selected, then spent elsewhere before play starts: not fired, not spent.
    firedIndices.clear();
    Show(1);
    toggle->BtnSelect_Pressed();
    // The record changes without the toggle being shown again, so its selection is out of date.
    // ActivatePowerUp has to look at the stock itself; relying on the selection would fire a
    // power-up the player no longer has.
    player().SetPowerUp(IDs::PowerUp::p_Exp, 0, "test");
    toggle->ActivatePowerUp();
    EXPECT_TRUE(firedIndices.empty());
    EXPECT_EQ(player().GetPowerUp(IDs::PowerUp::p_Exp), 0);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
