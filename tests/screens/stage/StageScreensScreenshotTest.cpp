// The win and lose screens drawn for real through SDL's offscreen driver and compared with committed
// reference pictures. Set GULMORA_UPDATE_REFERENCES=1 to rewrite them after an intended change.

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "screens/stage/StageLosePanel.h"
#include "screens/stage/WinPanel.h"
#include "tests/screens/stage/StageScreensFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Adds a real window, a camera and a scaled canvas to the shared screens, so a test can raise a
// result, let the screen settle and compare the rendered pixels.
class StageScreensScreenshotTest : public StageScreensTest {
protected:
    void SetUp() override {
        // The base goes first because the canvas that receives the scaler below comes from it.
        StageScreensTest::SetUp();
        window.Open(270, 480, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Skip);
        Engine::Camera* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->backgroundColor = Engine::Color(0.45f, 0.72f, 0.42f, 1.0f); // the stage's grass behind
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // The window is exactly half of this in both directions (270/540 and 480/960), so the
        // layout scales by 0.5 with no spare strip on either side.
        scaler->referenceResolution = Engine::Vector2(540, 960);
        scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    }
    void TearDown() override {
        // The screens are taken down while the window is still open; the window closes last.
        StageScreensTest::TearDown();
        window.Close();
    }
    void ExpectPicture(const std::string& name) {
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        // A failed ASSERT leaves only this helper, which is enough to keep empty pixels out of the
        // comparison.
        ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
        ::Gulmora::Test::ExpectMatchesReference(pixels, width, height,
                                                std::string(GULMORA_TEST_SOURCE_DIR) + "/tests/screens/stage/data/" + name,
                                                &Engine::Graphics::CaptureToPng);
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(StageScreensScreenshotTest, WinScreenWithStarsAndTheWheel) {
    flow->completeStage->Raise(Record(true, 61, 25));
    // 1.1 s for the logo, then 3.5 s for the stars and the wheel offer.
    Run(1.1f + 3.5f);
    RandomRewardBox& wheel = *screens.wheel;
    // A stopped wheel at a set angle gives the same picture on every run; 30 lies between the zone
    // borders at 23 and 53.
    wheel.speed = 0.0f;
    wheel.eulerZ = 30.0f; // the left x2 zone
    Run(1.0f);
    ExpectPicture("win_screen_reference.png");
}

TEST_F(StageScreensScreenshotTest, LoseScreenWithThePlayOnOffer) {
    flow->loseStage->Raise(Record(false, 0, 12, LoseReason::TimeOut));
    Run(1.5f); // the pack carousel has faded in
    ExpectPicture("lose_screen_reference.png");
}

} // namespace
} // namespace Quenza::Gulmora::Testing
