/*
 * Takes one path from the start popup into live play. A hand-made player record and a popup
 * context go in, the popup's own button handlers pick a power-up and press play, and the stage
 * manager then loads the stage. What play does is read back from the hole's event and from the
 * same player record, which the test holds throughout.
 */
#include <any>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelRoot.h"
#include "screens/start/PopupStartGame.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

class StartRoot : public Engine::Cloneable<StartRoot, Zandu::UI::PanelRoot> {
protected:
    Zandu::UI::PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

// From the start popup into a real stage: the request reaches the flow, and the chosen power-up fires on the
// new hole once play has started and is spent.
TEST_F(StageTest, TheStartPopupLoadsTheStageAndTheChosenPowerUpFiresInPlay) {
    NewSession(false);
    LiveOps::Data::PlayerModel model;
    model.data = std::make_shared<LiveOps::Data::PlayerData>(LiveOps::Data::SaveDataCollection::DefaultPlayerData());
    model.data->stage = 10;
    model.data->SetPowerUp(LiveOps::IDs::PowerUp::p_Time, 1, "test");
    Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    auto* root = canvas->gameObject()->AddComponent<StartRoot>();
    StartPopupContext context;
    context.flow = &manager();
    context.database = database;
    context.playerModel = &model;
    PopupStartGame* popup = BuildPopupStartGame(canvas, context);
    root->PushPanel(popup, false);
    Run(0.1f);
    popup->powerUpBtnList[1]->BtnSelect_Pressed();
    ASSERT_TRUE(popup->powerUpBtnList[1]->m_isSelected);
    popup->BtnPlay_Pressed();

    // Loading takes several frames, so the test steps until a level plays and a player exists, for
    // 10 seconds at most. The checks below dereference what loading has filled in.
    ASSERT_TRUE(RunUntil([&] { return manager().levelPlaying && manager().player; }, 10.0f));
    EXPECT_EQ(manager().loadStageParameter->stageIndex, 10);
    EXPECT_EQ(manager().loadStageParameter->levelDefinition, database->allLevels[10]);
    int fired = -1;
    // The listener joins only after play has begun, so the activation has to fall within the next
    // half second. The start value -1 keeps "nothing fired" apart from index 1.
    hole().powerUpActivated.AddListener([&](const int& index) { fired = index; });
    Run(0.5f);
    EXPECT_EQ(fired, 1) << "the time power-up";
    EXPECT_EQ(model.data->GetPowerUp(LiveOps::IDs::PowerUp::p_Time), 0);
    EXPECT_EQ(model.data->countPlays, 1);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
