// The home slime, the play button and the rating box drawn for real through SDL's offscreen driver (EGL on
// Mesa): the slime comes through its render texture onto the canvas. The picture is written to the temporary
// folder (its path is printed) to be looked at.

#include <iostream>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "screens/home/PlayButton.h"
#include "screens/home/PlayerProjector.h"
#include "screens/home/PlayerRenderer.h"
#include "screens/rating/RateBox.h"
#include "tests/screens/home/HomeFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {
namespace {

class HomeSlimePixelsTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Engine::Graphics::Shutdown();
        window.Open(540, 960, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        window.Close();
        HomeTest::TearDown();
    }
    struct Pixel {
        int r, g, b;
    };
    Pixel At(int x, int y) const { // from the bottom-left
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Capture(const std::string& stem) {
        ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
        const auto path = ::Gulmora::Test::UniqueTempPath(stem).string() + ".png";
        ASSERT_TRUE(Engine::Graphics::CaptureToPng(path));
        std::cout << "picture: " << path << "\n";
    }
    ::Gulmora::Test::OffscreenWindow window;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(HomeSlimePixelsTest, TheSlimeShowsThroughItsTextureAboveThePlayButton) {
    // The stage's camera, sky blue, looking at a red cube standing on the slime's layer where it looks.
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 5, -10});
    eye->transform()->LookAt({0, 0, 0});
    auto* main = eye->AddComponent<Engine::Camera>();
    main->backgroundColor = Engine::Color(0.55f, 0.78f, 0.98f, 1.0f);
    Engine::GameObject::Create("Sun")->AddComponent<Engine::Light>()->transform()->SetRotation(
        Engine::Quaternion::Euler(50, 30, 0));

    model->data->stage = 4;
    model->data->selectedSkin = 3;
    auto channel = std::make_shared<ScriptableEventCompleteStageParameter>("enterGameplay");
    Home::PlayerProjector* projector = Home::BuildPlayerProjector(channel);
    projector->database = database;
    projector->playerModel = model;
    EXPECT_EQ(main->cullingMask & (1 << Home::PlayerProjector::kSlimeLayer), 0) << "the main camera skips the slime";
    Home::PlayerProjector::SetCurrent(projector);
    Home::BuildPlayerRenderer(canvas);
    Home::PlayButton* button = Home::BuildPlayButton(canvas, nullptr);
    button->database = database;
    button->playerModel = model;
    Run(0.2f);

    Capture("home_slime");
    EXPECT_EQ(width, 540);
    const Pixel sky = At(10, 940);
    EXPECT_GT(sky.b, 200) << "the stage's camera still draws the screen around the slime";
    constexpr int kMouthY = 585; // above the middle of the screen
    const Pixel mouth = At(270, kMouthY);
    EXPECT_LT(mouth.r + mouth.g + mouth.b, 150) << "the slime's dark mouth in the middle of the screen";

    // A won stage: edibles rain into the slime.
    channel->Raise(nullptr);
    auto record = std::make_shared<CompleteStageParameter>();
    record->ediblesEatenThisStage = std::vector<std::string>{"Cone", "Hydrant"};
    channel->Raise(record);
    projector->ShowStageCompleteAnimation().Forget();
    Run(0.6f);
    Capture("home_slime_shower");

    Run(2.0f);
    Capture("home_slime_after");
    EXPECT_LT(At(270, kMouthY).r + At(270, kMouthY).g + At(270, kMouthY).b, 150) << "the shower cleared away";

    RateBox* rate = BuildRateBox(canvas);
    rate->OpenRateBox();
    Run(0.6f);
    rate->starBox->SetStar(3);
    Run(1.0f);
    Capture("rate_box_low");
    rate->starBox->SetStar(5);
    Run(1.0f);
    rate->Submit();
    Run(1.0f);
    Capture("rate_box_thanks");
}

} // namespace
} // namespace Quenza::Gulmora::Testing
