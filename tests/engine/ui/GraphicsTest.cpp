/*
 * Checks the quads that Image makes, and the batches UISystem assembles, against values worked out
 * by hand. The mesh tests call OnPopulateMesh directly and read quads in the rectangle's own
 * space, with its centre at the origin. The batching and mask tests go a stage further: they call
 * BuildDrawLists and then read drawLists, where positions are screen pixels. One test steps frames
 * instead, to follow a tint as it fades.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class GraphicsTest : public UITest::UIFixture {
protected:
    // The sprite covers its whole texture; the border is in pixels, as left, bottom, right, top.
    // Each call makes a new texture, so images meant to share a batch must be given the same
    // sprite.
    static std::shared_ptr<Sprite> MakeSprite(int w, int h, Vector4 border = Vector4::zero()) {
        auto tex = std::make_shared<UITexture>(w, h);
        return Sprite::Create(tex, Engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)),
                              Vector2(0.5f, 0.5f), 100.0f, border);
    }
    // Takes the absolute area of each quad, so winding does not matter, but quads that overlap
    // count twice.
    static float Area(const std::vector<UIQuad>& quads) {
        float a = 0.0f;
        for (const UIQuad& q : quads) {
            // Two triangles of the quad (shoelace on BL, TL, TR, BR).
            float s = 0.0f;
            // The index wraps from 3 to 0 to close the outline. A 2 x 1 rectangle gives 0 - 2 - 2
            // + 0 = -4 (clockwise), hence an area of 2.
            for (int i = 0; i < 4; ++i) {
                const Vector3& p = q.v[i].position;
                const Vector3& n = q.v[(i + 1) % 4].position;
                s += p.x * n.y - n.x * p.y;
            }
            a += std::fabs(s) * 0.5f;
        }
        return a;
    }
};

TEST_F(GraphicsTest, SlicedImageKeepsBordersAtPixelSize) {
    Image* img = ImageAt("Panel", Vector2::zero(), Vector2(200.0f, 100.0f));
    // Four different borders, so that swapped sides would show. In a rectangle from (-100, -50) to
    // (100, 50) the inner corners fall at (-90, -38) and (86, 34).
    img->SetSprite(MakeSprite(64, 64, Vector4(10.0f, 12.0f, 14.0f, 16.0f)));
    img->type = Image::Type::Sliced;
    std::vector<UIQuad> quads;
    img->OnPopulateMesh(quads);
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left slice: 10 wide, 12 high at the rect's corner; its uv spans the border pixels.
    EXPECT_EQ(quads[0].v[0].position, Vector3(-100.0f, -50.0f, 0.0f));
    EXPECT_EQ(quads[0].v[2].position, Vector3(-90.0f, -38.0f, 0.0f));
    EXPECT_NEAR(quads[0].v[2].uv.x, 10.0f / 64.0f, 1e-6f);
    // Top-right slice ends at the far corner.
    EXPECT_EQ(quads[8].v[0].position, Vector3(86.0f, 34.0f, 0.0f));
    EXPECT_EQ(quads[8].v[2].position, Vector3(100.0f, 50.0f, 0.0f));
    img->fillCenter = false;
    quads.clear();
    img->OnPopulateMesh(quads);
    EXPECT_EQ(quads.size(), 8u);
    // A multiplier of 2 halves the borders.
    img->pixelsPerUnitMultiplier = 2.0f;
    quads.clear();
    img->OnPopulateMesh(quads);
    // The left border is now 10 / 2 = 5 and the bottom one 12 / 2 = 6. The preferred width follows
    // the same rule: (10 + 14) / 2 = 12.
    EXPECT_EQ(quads[0].v[2].position, Vector3(-95.0f, -44.0f, 0.0f));
    EXPECT_FLOAT_EQ(img->preferredWidth(), 12.0f);
}

TEST_F(GraphicsTest, FilledImageCoversItsFillAmount) {
    Image* img = ImageAt("Bar", Vector2::zero(), Vector2(200.0f, 100.0f));
    img->SetSprite(MakeSprite(32, 32));
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
    };
    // The whole rectangle is 200 x 100 = 20000, so a quarter fill must cover 5000 whichever edge
    // or corner it starts from.
    for (const Case& c : {Case{Image::FillMethod::Horizontal, 0, 0.5f}, Case{Image::FillMethod::Vertical, 1, 0.25f},
                          Case{Image::FillMethod::Radial90, 0, 0.5f}, Case{Image::FillMethod::Radial180, 2, 0.5f},
                          Case{Image::FillMethod::Radial360, 0, 0.25f}, Case{Image::FillMethod::Radial360, 3, 0.75f},
                          Case{Image::FillMethod::Radial360, 1, 1.0f}}) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        std::vector<UIQuad> quads;
        img->OnPopulateMesh(quads);
        // Fills measure angles in the rectangle's normalised space, so the covered area is the fill share.
        EXPECT_NEAR(Area(quads), 20000.0f * c.amount, 1.0f) << static_cast<int>(c.method) << " " << c.origin;
    }
    // An amount above 1 is clamped when set; zero gives no quads at all, not quads without area.
    img->SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(0.0f);
    std::vector<UIQuad> none;
    img->OnPopulateMesh(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(GraphicsTest, PreserveAspectAndNativeSize) {
    Image* img = ImageAt("Icon", Vector2::zero(), Vector2(200.0f, 100.0f));
    img->SetSprite(MakeSprite(50, 50));
    img->preserveAspect = true;
    std::vector<UIQuad> quads;
    img->OnPopulateMesh(quads);
    // The 50 x 50 sprite grows by the smaller of 200 / 50 and 100 / 50, which makes a centred 100
    // x 100 square.
    EXPECT_EQ(quads[0].v[0].position, Vector3(-50.0f, -50.0f, 0.0f));
    EXPECT_EQ(quads[0].v[2].position, Vector3(50.0f, 50.0f, 0.0f));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(50.0f, 50.0f));
}

TEST_F(GraphicsTest, BatchesFollowHierarchyOrderTextureAndClipping) {
    auto sprite = MakeSprite(8, 8);
    Image* a = ImageAt("A", Vector2(-100.0f, 0.0f), Vector2(50.0f, 50.0f));
    Image* b = ImageAt("B", Vector2(100.0f, 0.0f), Vector2(50.0f, 50.0f));
    a->SetSprite(sprite);
    b->SetSprite(sprite);
    ImageAt("Plain", Vector2::zero(), Vector2(50.0f, 50.0f)); // no texture: breaks the batch
    RectTransform* view = Rect("View", Vector2(0.0f, 200.0f), Vector2(100.0f, 50.0f));
    view->gameObject()->AddComponent<RectMask2D>();
    ImageAt("Clipped", Vector2(0.0f, 0.0f), Vector2(300.0f, 20.0f), view);
    ImageAt("Culled", Vector2(400.0f, 0.0f), Vector2(20.0f, 20.0f), view);
    // Made last so that vertices.back() belongs to it. It has no texture, like Clipped, but no
    // clip either, so it needs a fourth batch.
    Image* faded = ImageAt("Faded", Vector2(0.0f, -200.0f), Vector2(10.0f, 10.0f));
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    UISystem::BuildDrawLists();
    const auto& lists = UISystem::drawLists();
    ASSERT_EQ(lists.size(), 1u);
    const CanvasDrawList& list = lists[0];
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_EQ(list.batches[0].quadCount, 2);       // A and B share the sprite's texture
    EXPECT_EQ(list.batches[0].texture, sprite->texture());
    EXPECT_EQ(list.batches[1].texture, nullptr);   // Plain
    EXPECT_TRUE(list.batches[2].clip);             // Clipped; Culled is outside and dropped
    EXPECT_EQ(list.batches[2].quadCount, 1);
    // The screen centre is (400, 300): the view's corner is 400 - 50 and 300 + 200 - 25. In the
    // same way A's first vertex lies at 400 - 100 - 25 and 300 - 25.
    EXPECT_EQ(list.batches[2].clipRect, Engine::Rect(350.0f, 475.0f, 100.0f, 50.0f));
    EXPECT_EQ(list.vertices.size(), 4u * 5u);
    EXPECT_EQ(list.vertices.back().color.a, 128); // the group's alpha
    EXPECT_EQ(list.vertices[0].position, Vector3(275.0f, 275.0f, 0.0f)); // screen pixels
}

TEST_F(GraphicsTest, StencilMaskWrapsItsChildren) {
    Image* maskImage = ImageAt("Mask", Vector2::zero(), Vector2(100.0f, 100.0f));
    maskImage->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    ImageAt("Inside", Vector2::zero(), Vector2(50.0f, 50.0f), maskImage->transform());
    UISystem::BuildDrawLists();
    const auto& batches = UISystem::drawLists()[0].batches;
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].stencilOp, UIStencilOp::Increment);
    // Hiding the mask graphic only turns colour off. The batch has to stay, as it raises the
    // stencil to the 1 its child refers to; the closing Decrement takes that back for whatever is
    // drawn later.
    EXPECT_FALSE(batches[0].colorWrite);
    EXPECT_EQ(batches[1].stencilOp, UIStencilOp::Keep);
    EXPECT_EQ(batches[1].stencilRef, 1);
    EXPECT_EQ(batches[2].stencilOp, UIStencilOp::Decrement);
}

TEST_F(GraphicsTest, CrossFadeRunsOnRealTime) {
    Image* img = ImageAt("Img", Vector2::zero(), Vector2(10.0f, 10.0f));
    img->CrossFadeAlpha(0.0f, 0.5f, true);
    Frames(3, 0.1f);
    // 0.3 s of a 0.5 s fade from 1 to 0 leaves 1 - 0.6 = 0.4. The next five frames run past the
    // end, where the alpha must stop at 0.
    EXPECT_NEAR(img->tintColor().a, 0.4f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(img->tintColor().a, 0.0f);
}

} // namespace

namespace {

// Graphics leave the list of enabled graphics in any order (hidden, destroyed, shown again), and every one
// still enabled keeps its place: a colour set afterwards is drawn.
TEST_F(GraphicsTest, EnabledGraphicsStayListedWhateverOrderOthersLeaveIn) {
    std::vector<Image*> images;
    for (int i = 0; i < 5; ++i) images.push_back(ImageAt("Image" + std::to_string(i), Vector2(i * 20.0f, 0.0f), Vector2(10.0f, 10.0f)));
    UISystem::BuildDrawLists();
    images[0]->gameObject()->SetActive(false);      // the last one takes its place
    GameObject::DestroyImmediate(images[4]->gameObject());
    images[2]->SetEnabled(false);
    images[0]->gameObject()->SetActive(true);
    const std::vector<Graphic*>& all = Graphic::AllGraphics();
    // Compared as a set because the order in the list is free. The size check after it catches a
    // graphic listed twice, which a set would hide.
    EXPECT_EQ(std::set<Graphic*>(all.begin(), all.end()), (std::set<Graphic*>{images[0], images[1], images[3]}));
    EXPECT_EQ(all.size(), 3u);
    images[3]->SetColor(Color::red());
    UISystem::BuildDrawLists();
    const auto& vertices = UISystem::drawLists().at(0).vertices;
    ASSERT_EQ(vertices.size(), 12u);
    int red = 0;
    for (const UIVertex& v : vertices) red += v.color == Color32(Color::red()) ? 1 : 0;
    EXPECT_EQ(red, 4);
}

} // namespace
