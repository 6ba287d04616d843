/*
 * Checks what the booster tutorial shows, gives and records when the stage manager's trigger event
 * names a booster. The tests raise that event by hand instead of loading levels, then close the
 * tutorial with a simulated tap on the booster's own button. Presses are seen through the
 * activation event, whose ids are collected in order. Player record, stock variables and time
 * manager are shared by the buttons and the tutorial, so a step in one round shows up in later
 * ones.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/StageManager.h"
#include "screens/boosters/BoosterButtons.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// The HUD's booster row and the tutorial over the canvas, for a player at stage 30 with 1 of each booster.
class BoosterTutorialTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        Engine::GameObject* flowObject = Engine::GameObject::Create("Flow");
        // Switched off before the manager is added, so the manager joins an inactive object. The
        // tests need it for its trigger event and as the flow that the builders take.
        flowObject->SetActive(false);
        flow = flowObject->AddComponent<StageManager>();
        Engine::RectTransform* row = Engine::CreateUIObject("Row", canvasRect, {0.5f, 0.0f}, {0.0f, 120.0f}, {540.0f, 120.0f});
        BoosterButtonsContext context;
        context.playerModel = &model;
        context.activateBooster = fired;
        // Stock makes a new variable on each call, so the four boosters don't share a count.
        for (auto& stock : context.stocks) stock = Stock(1);
        fired->AddListener([this](const int& index) { firedIndices.push_back(index); });
        // Set before the row is built, because the buttons take their locked state from the
        // player's stage.
        player().stage = 30;
        buttons = BuildBoosterButtons(row, *flow, context);
        tutorial = BuildBoosterTutorial(canvasRect, *buttons, *flow, &model);
        Frames(1);
    }
    bool PanelShown() const { return tutorial->blackPanel->activeSelf(); }

    StageManager* flow = nullptr;
    BoosterButtonRow* buttons = nullptr;
    BoosterTutorial* tutorial = nullptr;
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> fired = std::make_shared<Sdk::Channels::ScriptableEventInt>("fired");
    // Grows over a whole test, so the checks look at its last entry or its size.
    std::vector<int> firedIndices;
};

TEST_F(BoosterTutorialTest, EachBoosterIsPresentedOncePausedWithFourFreeAndItsButtonAbovethePanel) {
    struct Case {
        int id;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {0, "Size Booster", "It will make you bigger and stronger! Let's try it out!"},
        {1, "Magnet Booster", "It will attract all the items around you! Let's try it out!"},
        {2, "Navigation Booster", "It will show you the direction to the target items! Let's try it out!"},
        {3, "Time Shift Booster", "It will extend the timer! Let's try it out!"},
    };
    for (const Case& c : cases) {
        BoosterBtn& button = *buttons->buttons[static_cast<std::size_t>(c.id)];
        // Stands in for a level that teaches this booster.
        flow->triggerTutorial->Raise(c.id);
        ASSERT_TRUE(PanelShown()) << c.id;
        EXPECT_TRUE(time->pause);
        EXPECT_EQ(tutorial->boosterNameText->text(), c.name);
        EXPECT_EQ(tutorial->tutorialText->text(), c.text);
        // The label shows the gift of 4, while the stock below holds 1 + 4 = 5.
        EXPECT_EQ(tutorial->boosterCountText->text(), "4");
        EXPECT_EQ(tutorial->boosterIcon->sprite(), button.IconActive());
        EXPECT_EQ(button.Count()->Value(), 5) << "1 owned and 4 given";
        EXPECT_FLOAT_EQ(tutorial->chatBox->position().x, button.transform()->position().x);
        // A canvas of its own with overridden sorting draws the button above the panel. The
        // pointer is asserted first because the following lines read through it.
        Engine::Canvas* lift = button.GetComponent<Engine::Canvas>();
        ASSERT_NE(lift, nullptr);
        EXPECT_TRUE(lift->overrideSorting);
        EXPECT_EQ(lift->sortingOrder, 100);

        // The tap lands on the button over the black panel: it fires the booster and closes the tutorial.
        Click(button.transform());
        EXPECT_EQ(firedIndices.back(), c.id);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(time->pause);
        EXPECT_FALSE(lift->overrideSorting);
        // No hole runs in this test to count the timer down, so the run is ended by hand before
        // the next booster.
        button.boosterTimer->SetValue(-1.0f);
    }
    EXPECT_EQ(firedIndices.size(), 4u);
    // The ids are kept in the order in which they were taught.
    EXPECT_EQ(player().boosterTutorialTriggered, (std::vector<int32_t>{0, 1, 2, 3}));

    // Named again by a later level: nothing shows, nothing is given.
    flow->triggerTutorial->Raise(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(time->pause);
    // Still 1 + 4: the earlier press raised the event without taking one from the stock, and the
    // repeated trigger added none.
    EXPECT_EQ(buttons->buttons[1]->Count()->Value(), 5);
    // A later press of the button fires without touching the tutorial again.
    Click(buttons->buttons[1]->transform());
    EXPECT_EQ(firedIndices.size(), 5u);
}

TEST_F(BoosterTutorialTest, IdsOutsideTheFourBoostersAndLockedButtonsShowNothing) {
    // One below the first id, the first one past the last, and one far outside.
    for (int id : {-1, 4, 99}) {
        flow->triggerTutorial->Raise(id);
        EXPECT_FALSE(PanelShown()) << id;
    }
    // A locked button could not be pressed to close the tutorial: it waits, unrecorded.
    player().stage = 0;
    BoosterBtn& size = *buttons->buttons[0];
    // Switching the button off and on makes it read the new stage; changing the record alone would
    // leave it unlocked.
    size.gameObject()->SetActive(false);
    size.gameObject()->SetActive(true);
    ASSERT_TRUE(size.Locked());
    flow->triggerTutorial->Raise(0);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(time->pause);
    // An entry here would count the tutorial as done before the player had seen it.
    EXPECT_TRUE(player().boosterTutorialTriggered.empty());
    EXPECT_EQ(size.Count()->Value(), 1);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
