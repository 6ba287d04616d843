/*
 * Renders the splash into an offscreen window at a known fill, reads the frame back, and checks
 * single pixels of the bar before comparing the whole picture with a stored reference. The pixel
 * checks rest on a 540-wide window and the bar's fixed layout.
 */
#include "engine/render/Graphics.h"
#include "tests/startup/StartupSequenceFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"
#include "startup/SceneSplash.h"

namespace LiveOps::Testing {
namespace {

const char* kReference = GULMORA_TEST_SOURCE_DIR "/tests/startup/data/splash_reference.png";

class SceneSplashScreenshotTest : public StartupSequenceTest {
protected:
    void SetUp() override {
        StartupSequenceTest::SetUp();
        // Open has already recorded the failure, so the test body is skipped, but TearDown still
        // runs.
        if (!window.Open(540, 960, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail)) return;
    }
    void TearDown() override {
        // Reset here while the renderer still runs; the base tear-down does it again only after
        // the window has closed.
        Engine::PlayerLoop::Reset();
        window.Close();
        StartupSequenceTest::TearDown();
    }
    ::Gulmora::Test::OffscreenWindow window;
};

// The splash as drawn two thirds through: the bar's fill reaches as far as its fill amount says.
TEST_F(SceneSplashScreenshotTest, TheBarIsDrawnAsFarAsItsFill) {
    Engine::GameObject* go = Engine::GameObject::Create("GameBoostrap");
    go->SetActive(false);
    auto* boot = go->AddComponent<GameBoostrap>();
    SceneSplash* splash = SceneSplash::Build(boot);
    boot->SetInitState(GameBoostrap::InitState::InitPlayerData);
    for (int i = 0; i < 40 && splash->m_progressBar->FillAmount() < 0.66f; ++i) Engine::PlayerLoop::Step(0.25f);
    ASSERT_FLOAT_EQ(splash->m_progressBar->FillAmount(), 0.66f);

    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 540);
    // The bar: 400 wide, centred, 140 units above the bottom; its fill starts 5 units inside.
    auto green = [&](int x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 140) * width + x) * 4];
        return p[1] > 180 && p[0] < 180;
    };
    // (540 - 400) / 2 + 5 = 75, and 400 - 2 * 5 = 390.
    const int left = 75, inner = 390;
    EXPECT_TRUE(green(left + 10));
    EXPECT_TRUE(green(left + static_cast<int>(inner * 0.6f)));
    // At 0.66 the fill ends near x = 332, between the probes at 309 and 355.
    EXPECT_FALSE(green(left + static_cast<int>(inner * 0.72f)));
    EXPECT_FALSE(green(left + inner - 10));
    ::Gulmora::Test::ExpectMatchesReference(pixels, width, height, kReference, &Engine::Graphics::CaptureToPng);
}

} // namespace
} // namespace LiveOps::Testing
