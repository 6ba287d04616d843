// A stage in play drawn with real pixels through SDL's offscreen driver (EGL on Mesa).

#include <filesystem>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "tests/game/StageFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Adds a real window to the stage fixture, so that frames can be read back as pixels.
class StageScreenshotTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::RenderSettings::Reset();
        window.Open(270, 480, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    // Reverse order of SetUp: the stage is taken down while the window is still open.
    void TearDown() override {
        StageTest::TearDown();
        window.Close();
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(StageScreenshotTest, StageInPlayShowsTheOpeningTheGroundAndTheEdibles) {
    StageSession& s = NewSession(true);
    s.Play(0);
    // Both conditions are needed, since the checks below read a running level through its hole.
    // Two more seconds of play follow, and the level must not have ended by then.
    ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying && s.manager->player; }, 10.0f));
    Run(2.0f);
    ASSERT_FALSE(s.Finished());
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Engine::Graphics::ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 270);
    auto pixel = [&](int x, int y) {
        // Turns a y counted from the bottom, as screen points are, into a row of a buffer that
        // starts at the top. With 270 by 480, pixel(0, 0) reads byte 479 * 270 * 4 = 517320. There
        // is no range check, so callers must stay inside the frame.
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    // The opening: most of the disc around the hole's centre is dark.
    const Engine::Vector3 at = hole().transform()->position();
    // 0.3 of the diameter is 60% of the radius, which keeps the 16 samples, 22.5 degrees apart,
    // well inside the rim.
    const float radius = hole().Diameter() * 0.3f;
    int dark = 0, samples = 0;
    for (int k = 0; k < 16; ++k) {
        const float a = 6.2831853f * k / 16.0f;
        const Engine::Vector3 p = camera->WorldToScreenPoint(at + Engine::Vector3(std::cos(a) * radius, 0, std::sin(a) * radius));
        const auto c = pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        ++samples;
        if (c[0] + c[1] + c[2] < 120) ++dark;
    }
    // Eight dark samples of 16 are enough, so something passing over part of the opening does not
    // fail the test.
    EXPECT_GE(dark * 2, samples) << "the hole's opening is drawn dark";

    // The grass of the block and the edibles' own colours in the frame.
    int green = 0, coloured = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const auto c = pixel(x, y);
            if (c[1] > c[0] + 40 && c[1] > c[2] + 40) ++green;
            // No pixel counts twice: green must exceed blue by more than 40 above, while here blue
            // must exceed green.
            if (c[2] > c[0] + 60 && c[2] > c[1] + 20) ++coloured; // the blue mailboxes of stage 1
        }
    // Matches the stepping by two: 135 * 240 = 32400 samples, so more than 6480 must be green.
    const int all = (width / 2) * (height / 2);
    EXPECT_GT(green, all / 5) << "grass ground";
    EXPECT_GT(coloured, 20) << "edibles in sight";

    const std::string path = ::Gulmora::Test::UniqueTempPath("stage-screenshot.png").string();
    ASSERT_TRUE(Engine::Graphics::CaptureToPng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
