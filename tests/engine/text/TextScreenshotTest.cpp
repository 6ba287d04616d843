// Canvas text drawn for real through SDL's offscreen driver (EGL on Mesa): one line in each of the game's 14
// languages compared with a committed reference picture, and the outline and shadow read back pixel by pixel.
// Set GULMORA_UPDATE_REFERENCES=1 to rewrite the reference after an intended change, and look at it before
// committing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/TextLabel.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Engine {
namespace {

// The macro must expand to a string literal, because the path is put together by joining adjacent
// literals at compile time.
const char* kReference = GULMORA_TEST_SOURCE_DIR "/tests/engine/text/data/languages_reference.png";
constexpr int kWidth = 480;
// Fourteen lines of 27 below a margin of 14 end at 14 + 14 * 27 = 392, which leaves 8 rows spare;
// another language or a taller line needs more height and a new reference.
constexpr int kHeight = 400;

// The language code goes into the label's settings, the object's name and the failure messages,
// and "ar" also switches the alignment.
struct Line {
    const char* language;
    const char* text;
};

// A short game sentence per language. Arabic mixes digits and Latin; Thai stacks vowel and tone marks.
const Line kLines[] = {
    {"en", "Swallow everything and grow bigger! Level 12"},
    {"vi", "Hãy nuốt mọi thứ và lớn lên thật nhanh!"},
    {"es", "¡Trágatelo todo y crece sin parar!"},
    {"pt", "Engula tudo e cresça sem parar: nível 12!"},
    {"ru", "Проглоти всё и стань ещё больше! Уровень 12"},
    {"jp", "すべてを飲み込んで大きくなろう！ステージ12"},
    {"ko", "모든 것을 삼키고 더 크게 자라세요! 스테이지 12"},
    {"th", "กลืนทุกอย่างให้หมด แล้วหลุมจะใหญ่ขึ้น!"},
    {"de", "Verschlucke alles und werde immer größer!"},
    {"tr", "Her şeyi yut ve çukurunu büyüt! Sıradaki bölüm: 12"},
    {"id", "Telan semua benda dan jadilah makin besar!"},
    {"fr", "Avale tout sur ton passage et deviens énorme !"},
    {"it", "Inghiotti tutto e diventa sempre più grande!"},
    {"ar", "ابتلع كل شيء في 60 ثانية لتحصل على VIP مجانًا"},
};

class TextScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        PlayerLoop::Reset();
        window.Open(kWidth, kHeight, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Skip);
    }
    void TearDown() override {
        window.Close();
        PlayerLoop::Reset();
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(TextScreenshotTest, EveryLanguageRendersOneLine) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();

    const float lineHeight = 27.0f;
    float top = -14.0f;
    for (const Line& line : kLines) {
        RectTransform* rt = CreateUIObject(std::string("Line ") + line.language, root);
        rt->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        rt->SetPivot(Vector2(0.5f, 1));
        // The anchors stretch over the parent's full width, so the x delta is added to that width:
        // 480 - 24 = 456, with the centred pivot leaving 12 free on each side.
        rt->SetSizeDelta(Vector2(-24, lineHeight));
        rt->SetAnchoredPosition(Vector2(0, top));
        top -= lineHeight;
        auto* label = rt->gameObject()->AddComponent<TextLabel>();
        label->settings.fontSize = 19;
        label->settings.language = line.language;
        // Without wrapping, a text that is too wide cannot spill onto a second row and into the
        // next language's line.
        label->settings.wordWrap = false;
        label->settings.verticalAlignment = VerticalAlignment::Middle;
        label->settings.horizontalAlignment =
            std::string(line.language) == "ar" ? HorizontalAlignment::Right : HorizontalAlignment::Left;
        label->SetText(line.text);
        // The layout is read before a frame has run, so it has to be current as soon as the text
        // is set; the settings are therefore filled in before SetText.
        EXPECT_FALSE(label->layout().truncated) << line.language;
        EXPECT_EQ(label->layout().lineCount, 1) << line.language;
    }

    PlayerLoop::Step(1.0f / 60.0f);
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    // These are asserts because the code after them indexes the buffer by width and height.
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);

    // White on grey: one channel keeps the committed picture small.
    const auto writeGrey = [&](const std::string& path) {
        std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
        // A pixel takes four bytes, so i * 4 is its red byte.
        for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = pixels[i * 4];
        // The PNG writer does not create folders, so the parent must exist first; creating one
        // that is already there does no harm. The writer returns 0 on failure, and its last
        // argument is the row stride, one byte per pixel here.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return stbi_write_png(path.c_str(), width, height, 1, grey.data(), width) != 0;
    };
    ::Gulmora::Test::ExpectMatchesReference(pixels, width, height, kReference, writeGrey);
}

TEST_F(TextScreenshotTest, OutlineAndShadowAreDrawnFromTheField) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 0, 1);
    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    RectTransform* rt = CreateUIObject("Label", root);
    rt->SetSizeDelta(Vector2(200, 200));
    auto* label = rt->gameObject()->AddComponent<TextLabel>();
    label->settings.fontSize = 100;
    label->settings.horizontalAlignment = HorizontalAlignment::Center;
    label->settings.verticalAlignment = VerticalAlignment::Middle;
    label->SetText("I");
    label->style.outlineColor = Color(1, 0, 0, 1);
    label->style.outlineWidth = 4;
    label->style.underlayColor = Color(0, 1, 0, 1);
    label->style.underlayOffset = Vector2(0, -12);
    PlayerLoop::Step(1.0f / 60.0f);
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    enum Kind { Background, Face, Outline, Shadow, Blend };
    // Sorts a pixel by its channels, with row 0 at the top. The gaps between the limits are
    // deliberate room for mixed edge pixels: halfway between white face and red outline is about
    // (255, 128, 128), which meets none of the tests and so counts as Blend.
    auto kind = [&](int x, int yFromTop) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(yFromTop) * width + x) * 4];
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) return Face;
        if (p[0] > 200 && p[1] < 40) return Outline;
        if (p[1] > 200 && p[0] < 40) return Shadow;
        if (p[0] < 20 && p[1] < 20 && p[2] < 20) return Background;
        return Blend;
    };
    // Runs of one kind along a line of pixels, the one-pixel blends at each edge left out.
    auto runs = [&](int x, int y, int dx, int dy, int n) {
        std::vector<std::pair<Kind, int>> out;
        // The caller keeps all n steps inside the picture, since kind() does no bounds check.
        for (int i = 0; i < n; ++i, x += dx, y += dy) {
            Kind k = kind(x, y);
            // A blend is skipped without ending the current run, so face, blend, face stays one
            // run, while background, blend, outline makes two.
            if (k == Blend) continue;
            if (out.empty() || out.back().first != k) out.emplace_back(k, 0);
            ++out.back().second;
        }
        return out;
    };
    // Across the stem at mid height: outline, face, outline, all sharp.
    auto across = runs(0, height / 2, 1, 0, width);
    // The outer two runs are background. The shadow is moved straight down, so at this height it
    // lies hidden behind the stem and adds no run of its own.
    ASSERT_EQ(across.size(), 5u);
    EXPECT_EQ(across[1].first, Outline);
    EXPECT_EQ(across[2].first, Face);
    EXPECT_EQ(across[3].first, Outline);
    EXPECT_NEAR(across[1].second, 4, 1.5);
    EXPECT_NEAR(across[3].second, 4, 1.5);
    int blended = 0;
    // Adds one for each blended pixel in the row; the limit of 8 allows two for each edge.
    for (int x = 0; x < width; ++x) blended += kind(x, height / 2) == Blend;
    EXPECT_LE(blended, 8) << "each of the four edges takes about a pixel";
    // Down the stem's middle: face, then its outline, then the shadow 12 pixels below, behind both.
    const int stem = across[0].second + across[1].second + across[2].second / 2 + 2;
    // The run lengths leave out blends, so the 2 makes up for the two edges left of the middle.
    // With 230 background, 4 outline and 8 face pixels, stem is 230 + 4 + 4 + 2 = 240.
    auto down = runs(stem, height / 2, 0, 1, height / 2);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[0].first, Face);
    EXPECT_EQ(down[1].first, Outline);
    EXPECT_EQ(down[2].first, Shadow);
    EXPECT_EQ(down[3].first, Background);
    EXPECT_NEAR(down[1].second, 4, 1.5);
    // The shadow has to be cast by the outlined shape: its edge then lies 4 + 12 = 16 below the
    // face, and the outline covers the first 4, leaving 12. A shadow of the face alone would show
    // just 8 and fail the tolerance.
    EXPECT_NEAR(down[2].second, 12, 1.5);
}

} // namespace
} // namespace Engine
