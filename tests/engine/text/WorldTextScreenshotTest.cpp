// A world-space label drawn for real through SDL's offscreen driver (EGL on Mesa), magnified well past its
// atlas: the edges must stay about a pixel wide, and the outline and shadow come from the distance field.

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/text/WorldTextLabel.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

enum class Shade { Background, Face, Outline, Shadow, Mixed };

const char* Name(Shade s) {
    switch (s) {
    case Shade::Background: return "background";
    case Shade::Face: return "face";
    case Shade::Outline: return "outline";
    case Shade::Shadow: return "shadow";
    case Shade::Mixed: return "mixed";
    }
    return "?";
}

/// Which of the picture's four colours a pixel is, or Mixed when near none of them.
Shade Classify(const std::uint8_t* p) {
    struct Ref {
        Shade shade;
        int r, g, b;
    };
    static const Ref refs[] = {
        {Shade::Background, 0, 0, 0}, {Shade::Face, 255, 255, 255}, {Shade::Outline, 255, 0, 0}, {Shade::Shadow, 0, 0, 255}};
    for (const Ref& ref : refs)
        if (std::abs(p[0] - ref.r) < 48 && std::abs(p[1] - ref.g) < 48 && std::abs(p[2] - ref.b) < 48) return ref.shade;
    return Shade::Mixed;
}

class WorldTextScreenshotTest : public WindowRenderTest {
protected:
    void SetUp() override {
        Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        WindowRenderTest::SetUp();
    }
};

TEST_F(WorldTextScreenshotTest, MagnifiedLabelHasSharpEdgesAnOutlineAndAShadow) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 0, -5});
    eye->transform()->LookAt({0, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.5f; // 80 pixels a unit: an em of 2 units is about four times the atlas's
    camera->backgroundColor = Color::black();

    auto* label = GameObject::Create("Sign")->AddComponent<WorldTextLabel>();
    label->SetText("I");
    label->size = {4, 3};
    label->settings.fontSize = 2.0f;
    label->settings.horizontalAlignment = HorizontalAlignment::Center;
    label->settings.verticalAlignment = VerticalAlignment::Middle;
    label->style.outlineColor = Color::red();
    label->style.outlineWidth = 0.1f;  // 8 pixels
    label->style.underlayColor = Color::blue();
    label->style.underlayOffset = {0.2f, -0.2f}; // 16 pixels right and down

    PlayerLoop::Step(0.02f);
    Graphics::Render();
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 320);

    // Across the stem, left to right: runs of one colour, with at most two mixed pixels between runs.
    const int row = height / 2;
    std::vector<Shade> runs;
    std::vector<int> lengths;
    int mixed = 0;
    std::string seen;
    for (int x = 0; x < width; ++x) {
        const Shade s = Classify(&pixels[(static_cast<std::size_t>(row) * width + x) * 4]);
        seen += Name(s)[0];
        if (s == Shade::Mixed) {
            ++mixed;
            continue;
        }
        if (runs.empty() || runs.back() != s) {
            EXPECT_LE(mixed, 2) << "a soft edge before x = " << x << ": " << seen;
            runs.push_back(s);
            lengths.push_back(0);
        }
        mixed = 0;
        ++lengths.back();
    }
    const std::vector<Shade> expected = {Shade::Background, Shade::Outline, Shade::Face,
                                         Shade::Outline,    Shade::Shadow,  Shade::Background};
    ASSERT_EQ(runs, expected) << seen;
    EXPECT_GE(lengths[1], 6) << "left outline: " << seen;
    EXPECT_GE(lengths[3], 6) << "right outline: " << seen;
    EXPECT_GE(lengths[4], 12) << "shadow past the right outline: " << seen;
}

} // namespace
} // namespace Engine::Testing
