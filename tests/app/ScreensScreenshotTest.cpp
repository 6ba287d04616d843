// The screens as a player sees them, drawn with real pixels through SDL's offscreen driver and compared with
// the committed pictures under tests/app/references (GULMORA_UPDATE_REFERENCES=1 writes them anew).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "tests/app/FlowFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Gulmora::App::Testing {
namespace {

class ScreensScreenshotTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Engine::RenderSettings::Reset();
        window.Open(270, 480, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        FlowTest::TearDown();
        window.Close();
    }
    /// The frame now against the reference `name`.png.
    static void ExpectPicture(const std::string& name) {
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
        ASSERT_EQ(width, 270);
        ASSERT_EQ(height, 480);
        ::Gulmora::Test::ExpectMatchesReference(pixels, width, height,
                                                std::string(GULMORA_TEST_SOURCE_DIR) + "/tests/app/references/" + name + ".png",
                                                &Engine::Graphics::CaptureToPng);
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(ScreensScreenshotTest, Home) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    RunUntil([] { return false; }, 0.5f);
    ExpectPicture("home");
}

} // namespace
} // namespace Gulmora::App::Testing
