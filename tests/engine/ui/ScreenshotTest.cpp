// A small panel drawn for real through SDL's offscreen driver (EGL on Mesa) and compared with a committed
// reference picture. Set GULMORA_UPDATE_REFERENCES=1 to rewrite the reference after an intended change.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/platform/Application.h"
#include "tests/engine/ui/HudScenario.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

using namespace Engine;

namespace {

// Joined by the compiler from adjacent literals, so the macro must expand to a quoted string.
const char* kReference = GULMORA_TEST_SOURCE_DIR "/tests/engine/ui/data/panel_reference.png";

/// A 32 x 32 frame sprite: a dark 6-pixel border around a light centre, sliced by that border.
std::shared_ptr<Sprite> FrameSprite() {
    std::vector<Color32> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The far edges start at 32 - 6 = 26, which leaves a centre of 20 x 20 pixels.
            bool border = x < 6 || y < 6 || x >= 26 || y >= 26;
            pixels[y * 32 + x] = border ? Color32(40, 60, 120, 255) : Color32(220, 225, 235, 255);
        }
    auto texture = UITexture::FromPixels(32, 32, std::move(pixels));
    // The border of 6 on each side must match the painted one. A smaller value would stretch part
    // of the dark edge along with the centre.
    return Sprite::Create(texture, Engine::Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), 100.0f, Vector4(6, 6, 6, 6));
}

// Without a sprite set afterwards the image is a plain rectangle in the given colour. Anchors and
// pivot keep their defaults, so callers that need others set them on the result.
Image* AddImage(const char* name, Transform* parent, Vector2 at, Vector2 size, Color color) {
    RectTransform* rt = CreateUIObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

// Opens a real window for each test and resets the player loop on both sides of it, so that no
// test runs on with the state of the one before.
class UIScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        // Where no offscreen window can be had, the test is skipped rather than failed. The size
        // has to agree with the reference picture and with the sizes asserted after reading back.
        window.Open(240, 320, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Skip);
    }
    void TearDown() override {
        window.Close();
        PlayerLoop::Reset();
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(UIScreenshotTest, PanelWithSlicedFrameButtonAndScrollList) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);

    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    Image* panel = AddImage("Panel", root, Vector2(0, 0), Vector2(200, 280), Color::white());
    panel->SetSprite(FrameSprite());
    // Slicing keeps the frame 6 pixels thick while the 32 x 32 sprite covers 200 x 280.
    panel->type = Image::Type::Sliced;

    Image* button = AddImage("Button", panel->transform(), Vector2(0, -100), Vector2(120, 40), Color(0.95f, 0.55f, 0.1f, 1));
    button->gameObject()->AddComponent<Button>();

    Image* view = AddImage("View", panel->transform(), Vector2(0, 20), Vector2(160, 160), Color(0.3f, 0.3f, 0.35f, 1));
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateUIObject("Content", view->transform());
    // Anchored across the view's top edge with the pivot at the top, so the content takes the
    // view's width and grows downwards as rows are added.
    content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetSizeDelta(Vector2(0, 0));
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->padding = {8, 8, 8, 8};
    list->spacing = 6.0f;
    list->childForceExpandHeight = false;
    // Gives the content its height: six rows of 34, five gaps of 6 and 16 of padding make 250,
    // which is 90 more than the view shows.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const Color rows[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1},
                          {0.9f, 0.8f, 0.2f, 1}, {0.7f, 0.3f, 0.8f, 1}, {0.2f, 0.8f, 0.8f, 1}};
    for (const Color& c : rows) {
        // The zero size is only a start: the group sets the width, and the height comes from the
        // preferred 34.
        Image* row = AddImage("Row", content, Vector2::zero(), Vector2(0, 0), c);
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(34.0f);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // The content has no height until a layout pass has run, so this comes before the scroll
    // position is set.
    Canvas::ForceUpdateCanvases();
    // The first row spans 8 to 42 from the content's top, so a shift of 25 hides 17 units of it
    // and leaves 17 visible.
    content->SetAnchoredPosition(Vector2(0, 25)); // scrolled a little: the first row is cut by the mask

    PlayerLoop::Step(1.0f / 60.0f);
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    // The sizes are settled first, as the comparison only makes sense between pictures of the same
    // size.
    ASSERT_EQ(width, 240);
    ASSERT_EQ(height, 320);

    ::Gulmora::Test::ExpectMatchesReference(pixels, width, height, kReference, &Graphics::CaptureToPng);
}

/// The pictures of every frame of the changing HUD, doing only what changed or everything afresh.
std::vector<std::vector<std::uint8_t>> HudPictures(bool full) {
    // The switch belongs to the whole UI system and not to this scene, so it is set back to false
    // once the frames are done.
    UISystem::SetFullRebuild(full);
    std::vector<std::vector<std::uint8_t>> pictures;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
    UITest::HudScenario hud;
    for (int i = 0; i < UITest::HudScenario::kFrames; ++i) {
        // Both kinds of run pass the same indices and the same time step, so pictures with equal
        // index can be compared directly.
        hud.Change(i);
        PlayerLoop::Step(1.0f / 60.0f);
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        // A fatal ASSERT cannot be used in a function that returns a value. The caller checks for
        // empty pictures instead.
        EXPECT_TRUE(Graphics::ReadPixels(pixels, width, height));
        pictures.push_back(std::move(pixels));
    }
    UISystem::SetFullRebuild(false);
    // Gone at once, so the next run starts from an empty scene on the same window.
    Object::DestroyImmediate(hud.root());
    Object::DestroyImmediate(camera->gameObject());
    return pictures;
}

TEST_F(UIScreenshotTest, AChangingHudLooksTheSameDoingOnlyWhatChangedAsRebuiltEveryFrame) {
    Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
    HudPictures(true); // every glyph in the atlas first, as both runs then find it
    const auto full = HudPictures(true);
    const auto dirty = HudPictures(false);
    ASSERT_EQ(full.size(), dirty.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Two empty pictures would compare equal, so a failed read must not count as a match.
        ASSERT_FALSE(full[i].empty());
        // Compared inside EXPECT_TRUE so that a failure names the frame instead of printing whole
        // pixel buffers.
        EXPECT_TRUE(full[i] == dirty[i]) << "frame " << i << " differs";
        // Stops at the first difference, as later frames would probably repeat it.
        if (full[i] != dirty[i]) break;
    }
    // Guards the comparison above: a HUD that never changed would look the same in both modes and
    // prove nothing.
    EXPECT_NE(full.front(), full.back()) << "the HUD changed on screen";
}

} // namespace
