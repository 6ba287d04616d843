// A small panel drawn for real through SDL's offscreen driver (EGL on Mesa) and compared with a committed
// reference picture. Set GULMORA_UPDATE_REFERENCES=1 to rewrite the reference after an intended change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Engine;

namespace {

const char* kReference = GULMORA_TEST_SOURCE_DIR "/tests/engine/ui/data/panel_reference.png";

/// A 32 x 32 frame sprite: a dark 6-pixel border around a light centre, sliced by that border.
std::shared_ptr<Sprite> FrameSprite() {
    std::vector<Color32> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool border = x < 6 || y < 6 || x >= 26 || y >= 26;
            pixels[y * 32 + x] = border ? Color32(40, 60, 120, 255) : Color32(220, 225, 235, 255);
        }
    auto texture = UITexture::FromPixels(32, 32, std::move(pixels));
    return Sprite::Create(texture, Engine::Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), 100.0f, Vector4(6, 6, 6, 6));
}

Image* AddImage(const char* name, Transform* parent, Vector2 at, Vector2 size, Color color) {
    RectTransform* rt = CreateUIObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

class UIScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable(); // Mesa keeps a few driver allocations until the process ends
#endif
        PlayerLoop::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Options options;
        options.width = 240;
        options.height = 320;
        options.vsync = false;
        options.resizable = false;
        if (!Window::Open(options)) GTEST_SKIP() << "SDL's offscreen driver with EGL is not available";
        if (!Graphics::Initialize(GraphicsBackend::OpenGLES)) GTEST_SKIP() << "OpenGL ES is not available";
        opened = true;
    }
    void TearDown() override {
        if (opened) {
            Graphics::Shutdown();
            Window::Close();
        }
        PlayerLoop::Reset();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    bool opened = false;
};

TEST_F(UIScreenshotTest, PanelWithSlicedFrameButtonAndScrollList) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);

    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    Image* panel = AddImage("Panel", root, Vector2(0, 0), Vector2(200, 280), Color::white());
    panel->SetSprite(FrameSprite());
    panel->type = Image::Type::Sliced;

    Image* button = AddImage("Button", panel->transform(), Vector2(0, -100), Vector2(120, 40), Color(0.95f, 0.55f, 0.1f, 1));
    button->gameObject()->AddComponent<Button>();

    Image* view = AddImage("View", panel->transform(), Vector2(0, 20), Vector2(160, 160), Color(0.3f, 0.3f, 0.35f, 1));
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateUIObject("Content", view->transform());
    content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetSizeDelta(Vector2(0, 0));
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->padding = {8, 8, 8, 8};
    list->spacing = 6.0f;
    list->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const Color rows[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1},
                          {0.9f, 0.8f, 0.2f, 1}, {0.7f, 0.3f, 0.8f, 1}, {0.2f, 0.8f, 0.8f, 1}};
    for (const Color& c : rows) {
        Image* row = AddImage("Row", content, Vector2::zero(), Vector2(0, 0), c);
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(34.0f);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    Canvas::ForceUpdateCanvases();
    content->SetAnchoredPosition(Vector2(0, 25)); // scrolled a little: the first row is cut by the mask

    PlayerLoop::Step(1.0f / 60.0f);
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 240);
    ASSERT_EQ(height, 320);

    if (std::getenv("GULMORA_UPDATE_REFERENCES") != nullptr || !std::filesystem::exists(kReference)) {
        ASSERT_TRUE(Graphics::CaptureToPng(kReference));
        GTEST_SKIP() << "reference picture written to " << kReference << "; review it and run again";
    }
    std::ifstream file(kReference, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::shared_ptr<Texture2D> reference = Texture2D::LoadImage(bytes.data(), bytes.size());
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->width(), width);
    ASSERT_EQ(reference->height(), height);
    int off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; // rows from the top
            Color32 r = reference->GetPixel(x, height - 1 - y);                            // rows from the bottom
            if (std::abs(p[0] - r.r) > 8 || std::abs(p[1] - r.g) > 8 || std::abs(p[2] - r.b) > 8) ++off;
        }
    EXPECT_LE(off, width * height / 200) << off << " pixels differ from the reference";
}

} // namespace
