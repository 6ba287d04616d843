// The stage HUD over a stage in play, drawn with real pixels through SDL's offscreen driver.

#include <memory>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/GameplayEvents.h"
#include "screens/hud/GameplayUI.h"
#include "screens/hud/HudWidgets.h"
#include "screens/hud/MissionList.h"
#include "tests/game/StageFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Adjacent string literals are joined at compile time, so the macro has to expand to a string
// literal.
const char* kReference = GULMORA_TEST_SOURCE_DIR "/tests/screens/hud/references/hud_in_play.png";

class HudScreenshotTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::RenderSettings::Reset();
        Engine::Screen::ResetSafeArea();
        // The window has the canvas's reference size, so the HUD is drawn at scale 1 and its
        // pixels can be compared with the stored picture.
        window.Open(540, 960, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        StageTest::TearDown();
        // The window closes last, after the scene is torn down, which mirrors the order in SetUp.
        window.Close();
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(HudScreenshotTest, HudInPlayShowsCountdownMissionsCountersExperienceAndBoosterRow) {
    // The scene without the stand-in screens: the HUD alone over the stage.
    session = std::make_unique<StageSession>(database, false);
    Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Engine::Vector2(540, 960);
    // The HUD exists before the load is requested, so it hears the events that fill its timer and
    // mission list.
    GameplayUI* hud = BuildGameplayUI(canvas, manager());
    ASSERT_NE(hud, nullptr);
    session->Load(session->MakeRequest(0));
    // Loading takes an unknown number of frames. StartStage has to wait until both the player and
    // the level exist; after ten seconds without them the test fails.
    ASSERT_TRUE(RunUntil([&] { return manager().player && manager().currentLevel; }, 10.0f));
    manager().StartStage();
    Run(3.0f);
    ASSERT_TRUE(manager().levelPlaying);
    ASSERT_EQ(hud->missionList->spawnedMissionUIElements.size(), hole().missions.size());
    // Some progress to show: coins, a collection item, experience and time added by a power-up.
    manager().gameplayUI.coinCollectionGameplayUI.UpdateCollectionProgress("icon_Coin", 12);
    manager().gameplayUI.boxCollectionGameplayUI.UpdateCollectionProgress("collect_2", 3);
    PlayerAddExpEvent gain;
    gain.level = 2;
    // A gain of 0 redraws the bar without a floating number, so no half-faded text gets into the
    // picture. The bar should show 27 of 60, a fill of 0.45.
    gain.exp = 0.0f;
    gain.currentExp = 27.0f;
    gain.expToNextLevel = 60.0f;
    Zandu::EventDispatcher::Raise(gain);
    // Twenty seconds at once is a jump above the two-second limit, so the plus box slides out.
    manager().stageTimer->SetValue(manager().stageTimer->Value() + 20);
    // The box waits 0.5 s, is fully out by 0.75 s and stays for 3 s. One second later it is
    // therefore at rest, and the picture does not depend on the slide's exact frame.
    Run(1.0f);
    EXPECT_EQ(hud->timerBox->addTimeEffectText->text(), "+20");

    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    // These checks are fatal because the comparison below makes sense only with pixels that were
    // read at the expected size.
    ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 540);
    ::Gulmora::Test::ExpectMatchesReference(pixels, width, height, kReference, &Engine::Graphics::CaptureToPng);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
