/*
 * Runs the booster buttons and the booster tutorial over stages loaded through a session. Both
 * tests build one row of buttons on the fixture's stage manager and keep it while several stages
 * are loaded, played and ended in turn. The buttons therefore have to work with whichever hole the
 * current stage has, through the variables they share with it. The player model passed in the
 * context supplies the stage that decides which buttons are unlocked.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "engine/ui/UIBehaviour.h"
#include "game/play/Booster.h"
#include "screens/boosters/BoosterButtons.h"
#include "screens/boosters/BoosterTutorial.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// The HUD's booster row over a real stage: each hole the flow builds takes the buttons' variables, and a
// press starts the hole's booster, spends one and shows the run.
TEST_F(StageTest, TheBoosterButtonsDriveEachHoleTheFlowBuilds) {
    StageSession& s = NewSession(false);
    LiveOps::Data::PlayerModel model;
    model.data = std::make_shared<LiveOps::Data::PlayerData>(LiveOps::Data::SaveDataCollection::DefaultPlayerData());
    model.data->stage = 30;
    Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    Engine::RectTransform* rowRect = Engine::CreateUIObject("Row", canvas);
    BoosterButtonsContext context;
    context.playerModel = &model;
    // The loop variable is a reference, so the pointers in the context itself are filled. Two in
    // stock covers one press in both rounds of the loop below.
    for (auto& stock : context.stocks) stock = std::make_shared<IntVariable>("stock", 2);
    BoosterButtonRow* row = BuildBoosterButtons(rowRect, manager(), context);

    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(LoadAndStart(s.MakeRequest(0))) << load;
        // The button is the same object in both rounds, but the hole must be looked up again after
        // a load because a new stage brings a new one.
        BoosterBtn& magnet = *row->buttons[1];
        Booster& booster = *hole().boosters[1];
        // The timer and the count are compared as handles, which proves that both sides hold the
        // same variable. The duration is compared by value.
        EXPECT_EQ(booster.boosterTimer, magnet.boosterTimer) << load;
        EXPECT_EQ(booster.boosterCount, magnet.Count()) << load;
        EXPECT_EQ(magnet.boosterDuration->Value(), booster.duration->Value());

        magnet.ActivateBooster();
        EXPECT_GE(booster.TimeLeft(), 0.0f) << "the hole's magnet runs";
        EXPECT_TRUE(magnet.isActivated);
        // The stock carries over between holes: the first round leaves 2 - 0 - 1 = 1 and the
        // second 2 - 1 - 1 = 0.
        EXPECT_EQ(magnet.Count()->Value(), 2 - load - 1) << "one spent";
        EXPECT_FALSE(magnet.count->transform()->parent()->gameObject()->activeSelf()) << "hidden while it runs";
        // Half a second beyond the duration makes sure the run is over before the button is
        // checked.
        Run(magnet.boosterDuration->Value() + 0.5f);
        EXPECT_FALSE(magnet.isActivated);
        EXPECT_EQ(magnet.count->text(), std::to_string(2 - load - 1));
        s.End();
        Run(0.5f);
    }
}

// The shipped levels teach each booster on the first stage where its button unlocks and shows (a coin stage
// shows no booster buttons): played there through the stage flow, the tutorial points at that button.
TEST_F(StageTest, EachBoosterIsTaughtOnTheFirstStageWhereItsButtonCanBePressed) {
    StageSession& s = NewSession(false);
    LiveOps::Data::PlayerModel model;
    model.data = std::make_shared<LiveOps::Data::PlayerData>(LiveOps::Data::SaveDataCollection::DefaultPlayerData());
    Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    Engine::RectTransform* rowRect = Engine::CreateUIObject("Row", canvas);
    BoosterButtonsContext context;
    context.playerModel = &model;
    // With an empty stock, the four counted later can come only from the tutorial.
    for (auto& stock : context.stocks) stock = std::make_shared<IntVariable>("stock", 0);
    BoosterButtonRow* row = BuildBoosterButtons(rowRect, manager(), context);
    BoosterTutorial* tutorial = BuildBoosterTutorial(canvas, *row, manager(), &model);
    const auto& levels = database->allLevels;

    for (int index = 0; index < 4; ++index) {
        BoosterBtn& button = *row->buttons[static_cast<std::size_t>(index)];
        // The lock serves as a zero-based index into the levels, which is why the messages print
        // stage + 1. A lock of 5 with a coin level at index 5 moves on to 6.
        int stage = button.boosterStageLock;
        while (stage < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(stage)]->isCoinLevel) ++stage;
        ASSERT_LT(stage, static_cast<int>(levels.size())) << index;
        // Coin levels passed over by the search are checked too, since they also lie before the
        // teaching stage.
        for (int earlier = 0; earlier < stage; ++earlier)
            EXPECT_NE(levels[static_cast<std::size_t>(earlier)]->boosterTutorialIndex, index)
                << "taught on stage " << earlier + 1 << " before it unlocks";

        // Must be set before the row is switched off and on, or the button would still go by the
        // previous stage.
        model.data->stage = stage;
        // The HUD shows its row afresh for every stage: the buttons read the player's stage then.
        rowRect->gameObject()->SetActive(false);
        rowRect->gameObject()->SetActive(true);
        ASSERT_TRUE(LoadAndStart(s.MakeRequest(stage))) << stage;
        Run(1.0f);
        ASSERT_TRUE(tutorial->blackPanel->activeSelf()) << "booster " << index << " on stage " << stage + 1;
        EXPECT_EQ(tutorial->currentBooster.Get(), &button) << stage + 1;
        EXPECT_EQ(button.Count()->Value(), 4) << "four to try";
        EXPECT_TRUE(button.btn->interactable()) << "unlocked where it is taught";
        // Calls the click handlers directly, so no pointer input or raycast is involved.
        button.btn->onClick.Invoke();
        EXPECT_FALSE(tutorial->blackPanel->activeSelf());
        s.End();
        Run(0.5f);
    }
    // One entry per booster; the panel closing in one round leaves the record in place for the
    // next.
    EXPECT_EQ(model.data->boosterTutorialTriggered.size(), 4u);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
