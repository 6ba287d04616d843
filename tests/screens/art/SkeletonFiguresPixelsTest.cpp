// The screens' skeletal figures drawn for real (SDL's offscreen driver, EGL on Mesa): each shows where its
// animation puts it. Set GULMORA_FIGURES_PNG to a path to keep the picture.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/art/SkeletonFigures.h"
#include "sdk/skeletal/SkeletonGraphic.h"
#include "tests/support/OffscreenWindow.h"

namespace Quenza::Gulmora {
namespace {

using Engine::Vector2;

// Renders posed figures into an offscreen window and looks at single pixels. The order matters:
// Show places and freezes the figures, one step of the player loop draws them, ReadPixels fills
// the buffer, and only then does Pixel have something to read.
class SkeletonFiguresPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // Without a usable offscreen driver the test fails instead of being passed over.
        window.Open(540, 960, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
        Engine::Camera* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        // Blue 0.95 comes out near 242 of 255, which is why an uncovered spot passes the check for
        // more than 200 below.
        camera->backgroundColor = Engine::Color(0.55f, 0.8f, 0.95f, 1.0f);
        canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        window.Close();
        Engine::PlayerLoop::Reset();
    }
    /// A figure centred at `at` (from the screen's centre) posed `seconds` into `animation`.
    Sdk::Skeletal::SkeletonGraphic* Show(std::shared_ptr<const Sdk::Skeletal::SkeletonData> data, Vector2 at, Vector2 size,
                                         const char* animation, float seconds, const char* skin = nullptr) {
        // The name is read here, before data is moved into Initialize below.
        Engine::RectTransform* rt = Engine::CreateUIObject(data->name, canvas, Vector2(0.5f, 0.5f), at, size);
        auto* g = rt->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
        g->Initialize(std::move(data));
        if (skin) {
            EXPECT_TRUE(g->SetSkin(skin));
        }
        EXPECT_NE(g->animationState().SetAnimation(0, animation, false), nullptr) << animation;
        g->Advance(seconds);
        // Holds the pose, so the frame that draws the picture does not carry the animation any
        // further.
        g->freeze = true;
        return g;
    }
    std::array<int, 3> Pixel(Vector2 fromCentre) const {
        // Turns an offset from the centre, with y upwards, into a column and a row counted from
        // the top. For (-135, -230) that is x = 135 and y = 710, so the pixel starts at byte (710
        // * 540 + 135) * 4. The halves 270 and 480 fit only the 540 by 960 window, one pixel to a
        // unit.
        const int x = 270 + static_cast<int>(fromCentre.x), y = 480 - static_cast<int>(fromCentre.y); // from the top
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    ::Gulmora::Test::OffscreenWindow window;
    Engine::RectTransform* canvas = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(SkeletonFiguresPixelsTest, FiguresShowWhereTheirAnimationsPutThem) {
    Show(Art::WellDoneBadge(), Vector2(0, 290), Vector2(460, 300), "appear", 1.0f);
    Show(Art::LoadingSlime(), Vector2(-135, 0), Vector2(240, 240), "idle", 0.3f);
    Show(Art::LoadingSlime(), Vector2(135, 0), Vector2(240, 240), "start", 0.45f, "mint");
    Show(Art::LoadingSlime(), Vector2(-135, -260), Vector2(240, 240), "start", 0.0f);
    Show(Art::SparkleStar(), Vector2(135, -260), Vector2(200, 200), "Apear", 0.6f);
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 540);
    // Saved before the colour checks, so the picture is also there when one of them fails.
    if (const char* keep = std::getenv("GULMORA_FIGURES_PNG")) Engine::Graphics::CaptureToPng(keep);

    const auto background = Pixel(Vector2(-135, -230));
    EXPECT_GT(background[2], 200) << "the slime at the start's first moment is still in its hole";
    // The checks compare channels with each other instead of expecting exact colours, which leaves
    // room for shading and smoothing.
    const auto purple = Pixel(Vector2(-190, -45));
    EXPECT_GT(purple[0], purple[1] + 40) << "the idle slime's purple body";
    EXPECT_GT(purple[2], purple[1] + 40);
    const auto mint = Pixel(Vector2(135, -10));
    EXPECT_GT(mint[1], mint[0] + 60) << "the mint skin's green body";
    const auto plate = Pixel(Vector2(-160, 290));
    EXPECT_GT(plate[2], plate[1] + 60) << "the badge's plate, fully grown";
    const auto star = Pixel(Vector2(135, -262));
    EXPECT_GT(star[0], 200) << "the star's gold";
    EXPECT_GT(star[1], 150);
    EXPECT_LT(star[2], 140);
}

} // namespace
} // namespace Quenza::Gulmora
