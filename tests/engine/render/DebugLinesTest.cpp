// The debug line pass: which frames a segment stays for, who draws it, and real pixels through SDL's
// offscreen driver.

#include "engine/render/DebugLines.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

class DebugLinesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        DebugLines::Clear();
    }
    void TearDown() override {
        DebugLines::Clear();
        RenderTest::TearDown();
    }
    static int Drawn() {
        PlayerLoop::Step(1.0f / 60.0f);
        return Graphics::stats().lines;
    }
};

TEST_F(DebugLinesTest, ASegmentStaysForItsDurationAndOneFrameWithout) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::red());
    DebugLines::Add({0, 0, 0}, {0, 1, 0}, Color::green(), 0.1f);
    EXPECT_EQ(Drawn(), 2);
    EXPECT_EQ(Drawn(), 1) << "the one-frame segment is gone after its frame";
    for (int i = 0; i < 10; ++i) Drawn();
    EXPECT_EQ(Drawn(), 0) << "0.1 s have passed";
    EXPECT_TRUE(DebugLines::Pending().empty());
}

TEST_F(DebugLinesTest, OnlyCamerasDrawingToTheScreenDrawThem) {
    Camera* screen = MakeCamera({0, 0, -5}, {0, 0, 0});
    Camera* projector = MakeCamera({0, 0, -5}, {0, 0, 0});
    projector->targetTexture = std::make_shared<RenderTexture>(16, 16, 24);
    DebugLines::Add({0, 0, 0}, {1, 0, 0}, Color::red(), 1.0f);
    EXPECT_EQ(Drawn(), 1);
    screen->gameObject()->SetActive(false);
    EXPECT_EQ(Drawn(), 0) << "a render texture never shows them";
}

TEST_F(DebugLinesTest, ASegmentWithoutAPlaceIsRefused) {
    DebugLines::Add({0, 0, 0}, {std::nanf(""), 0, 0}, Color::red());
    EXPECT_TRUE(DebugLines::Pending().empty());
}

class DebugLinesPixelsTest : public WindowRenderTest {};

TEST_F(DebugLinesPixelsTest, DepthTestedLinesHideBehindSurfacesAndTheOthersDrawOnTop) {
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    camera->backgroundColor = Color::black();
    auto blue = std::make_shared<Material>(Shader::Find("Unlit"));
    blue->SetColor(Color(0.0f, 0.0f, 1.0f));
    // A wall over the left half of the view, between the camera and both lines.
    GameObject* wall = MakeShape("Wall", PrimitiveMeshes::Cube(), blue, {-2.5f, 0, -2});
    wall->transform()->SetLocalScale({5, 10, 0.1f});
    // A red horizontal line behind it that tests depth, a green one lower down that does not.
    DebugLines::Add({-3, 0.5f, 0}, {3, 0.5f, 0}, Color::red(), 0.0f, true);
    DebugLines::Add({-3, -0.5f, 0}, {3, -0.5f, 0}, Color::green(), 0.0f, false);
    PlayerLoop::Step(1.0f / 60.0f);
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    // The row of a line: the brightest pixel of its colour in the given column.
    const auto found = [&](int x, int channel) {
        for (int y = 0; y < height; ++y)
            if (pixels[(static_cast<std::size_t>(y) * width + x) * 4 + channel] > 128) return true;
        return false;
    };
    const int left = width * 3 / 10, right = width * 7 / 10;
    EXPECT_TRUE(found(right, 0)) << "the red line shows where nothing stands in front";
    EXPECT_FALSE(found(left, 0)) << "the wall hides the depth-tested red line";
    EXPECT_TRUE(found(left, 1)) << "the green line is drawn on top of the wall";
    EXPECT_TRUE(found(right, 1));
    DebugLines::Clear();
}

} // namespace
} // namespace Engine::Testing
