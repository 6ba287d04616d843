/*
 * Builds small sprites in memory and checks what SpriteRenderer makes of them at three stages: the
 * local quad, the transparent batches and the final pixels. Batch tests change the scene, call
 * Graphics::Render and then read the frame that RenderWorld keeps, telling pictures apart by tint.
 * The pixel test reads the window back after each render and samples it at projected world points.
 * Results describe the last render, so a changed setting must be followed by another Render before
 * it is checked there.
 */
#include <vector>

#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

/// A sprite over a `w` x `h` texture of `pixels` (rows bottom first), drawn with point sampling.
std::shared_ptr<Sprite> MakeSprite(int w, int h, std::vector<Color32> pixels, Vector2 pivot = {0.5f, 0.5f},
                                   float pixelsPerUnit = 1.0f) {
    auto texture = UITexture::FromPixels(w, h, std::move(pixels));
    // Without blending between neighbouring texels, a probe can be compared exactly wherever it
    // lands inside a texel.
    texture->renderTexture()->SetFilterMode(FilterMode::Point);
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, pixelsPerUnit);
}

// A null `sprite` is allowed; one test relies on such a picture not being drawn.
SpriteRenderer* MakePicture(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 position, Color tint,
                            int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetColor(tint);
    r->SetSortingOrder(order);
    return r;
}

/// The transparent batches of the first camera in the last frame, as the tints they were drawn with.
std::vector<Color> TransparentTints() {
    std::vector<Color> tints;
    const auto& frame = detail::RenderWorld::Get().frame;
    // With no pass rendered there is no passes[0] to read, so the result is empty, just as for a
    // pass without transparent batches.
    if (frame.passCount == 0) return tints;
    for (const auto& batch : frame.passes[0].transparent) tints.push_back(batch.material->color());
    return tints;
}

// Tinting multiplies the texel, so a white one shows the tint itself.
const Color32 kWhite{255, 255, 255, 255};

TEST_F(RenderTest, TheQuadFollowsTheSpritesRectPivotAndScaleAndFlipsMirrorItAboutThePivot) {
    // 40 x 20 pixels, pivot 10 px from the left and in the middle, 10 pixels per unit: x -1..3, y -1..1.
    auto sprite = MakeSprite(40, 20, std::vector<Color32>(800, kWhite), {0.25f, 0.5f}, 10.0f);
    struct Case {
        bool flipX, flipY;
        float left, right, bottom, top; // local corners of the texture's lower-left (u 0) and upper-right (u 1)
    };
    // A flip negates the coordinates on its axis while each corner keeps its uv: x -1..3 becomes
    // 1..-3, so left is then greater than right.
    const Case cases[] = {
        {false, false, -1, 3, -1, 1},
        {true, false, 1, -3, -1, 1},
        {false, true, -1, 3, 1, -1},
        {true, true, 1, -3, 1, -1},
    };
    auto* r = MakePicture("Picture", sprite, Vector3::zero(), Color::white());
    for (const Case& c : cases) {
        r->SetFlipX(c.flipX);
        r->SetFlipY(c.flipY);
        auto quad = r->quad();
        ASSERT_NE(quad, nullptr);
        // Corners are found by their uv, not by index, so the check doesn't depend on the quad's
        // vertex order.
        Vector3 atUv0, atUv1;
        for (std::size_t i = 0; i < quad->vertices().size(); ++i) {
            if (quad->uv()[i] == Vector2(0, 0)) atUv0 = quad->vertices()[i];
            if (quad->uv()[i] == Vector2(1, 1)) atUv1 = quad->vertices()[i];
        }
        EXPECT_EQ(atUv0, Vector3(c.left, c.bottom, 0)) << c.flipX << c.flipY;
        EXPECT_EQ(atUv1, Vector3(c.right, c.top, 0)) << c.flipX << c.flipY;
    }
    // Bounds are checked unflipped: the local centre (1, 0) and half size (2, 1) double to (2, 0)
    // and (4, 2), and the position moves the centre to x 7. With flipX left on, the centre would
    // land at x 3.
    r->SetFlipX(false);
    r->SetFlipY(false);
    r->transform()->SetPosition({5, 0, 0});
    r->transform()->SetLocalScale({2, 2, 2});
    const Bounds b = r->bounds();
    EXPECT_EQ(b.center, Vector3(7, 0, 0));
    EXPECT_EQ(b.extents, Vector3(4, 2, 0));
}

TEST_F(RenderTest, SpritesAreDrawnWithTheTransparentSurfacesOnlyWhenTheyHaveASpriteAndAreInView) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto sprite = MakeSprite(1, 1, {kWhite});
    auto* shown = MakePicture("Shown", sprite, {0, 0, 0}, Color::red());
    MakePicture("Behind the camera", sprite, {0, 0, -20}, Color::green());
    MakePicture("No sprite", nullptr, {0, 1, 0}, Color::blue());
    auto* hidden = MakePicture("Disabled", sprite, {1, 0, 0}, Color::blue());
    hidden->SetEnabled(false);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 1);
    // Three pictures stay undrawn, but just two of them count as culled.
    EXPECT_EQ(Graphics::stats().culled, 2);
    // An ASSERT, because the next statement indexes the first batch.
    ASSERT_EQ(TransparentTints(), std::vector<Color>{Color::red()});
    const auto& batch = detail::RenderWorld::Get().frame.passes[0].transparent[0];
    EXPECT_EQ(batch.material->mainTexture(), sprite->texture()->renderTexture());
    EXPECT_GE(batch.material->renderQueue(), 2500);

    // The tint goes to the renderer's own copy: the material it was given stays as it is, even an opaque one.
    auto shared = std::make_shared<Material>(Shader::Find("Unlit"));
    shared->SetColor(Color(1, 1, 1, 0.5f));
    shown->SetSharedMaterial(shared);
    Graphics::Render();
    // Red times the material's (1, 1, 1, 0.5) gives (1, 0, 0, 0.5): the material's alpha survives
    // the tint.
    EXPECT_EQ(TransparentTints(), std::vector<Color>{Color(1, 0, 0, 0.5f)});
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(shared->mainTexture(), nullptr);

    Object::DestroyImmediate(shown->gameObject());
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 0);
}

// The camera looks along +z from z -10, so red, green and blue lie 10, 12 and 15 units away. The
// glass cube keeps order 0 throughout.
TEST_F(RenderTest, SortingOrderComesBeforeDistanceAmongTransparentSurfaces) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto sprite = MakeSprite(1, 1, {kWhite});
    auto* nearer = MakePicture("Near", sprite, {0, 0, 0}, Color::red());
    auto* farther = MakePicture("Far", sprite, {0, 0, 5}, Color::blue());
    auto glassMaterial = std::make_shared<Material>(Shader::Find("Transparent"));
    glassMaterial->SetColor(Color::green());
    MakeShape("Glass", PrimitiveMeshes::Cube(), glassMaterial, {0, 0, 2});
    struct Case {
        int nearOrder, farOrder;
        std::vector<Color> drawn; // first drawn first
    };
    // Lower orders draw first, and equal orders go farthest first. In the last case red leads with
    // -1, then blue at 15 precedes green at 12.
    const Case cases[] = {
        {0, 0, {Color::blue(), Color::green(), Color::red()}},  // back to front
        {0, 1, {Color::green(), Color::red(), Color::blue()}},  // the far one on top of everything
        {-1, 0, {Color::red(), Color::blue(), Color::green()}}, // the near one under the meshes (order 0)
    };
    for (const Case& c : cases) {
        nearer->SetSortingOrder(c.nearOrder);
        farther->SetSortingOrder(c.farOrder);
        Graphics::Render();
        EXPECT_EQ(TransparentTints(), c.drawn) << c.nearOrder << " " << c.farOrder;
    }
}

TEST_F(RenderTest, ACopyKeepsThePictureAndTintsOnItsOwn) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto* original = MakePicture("Picture", MakeSprite(1, 1, {kWhite}), {0, 0, 0}, Color::red(), 3);
    original->SetFlipX(true);
    GameObject* copy = Object::Instantiate(original->gameObject());
    auto* r = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite(), original->sprite());
    EXPECT_EQ(r->color(), Color::red());
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingOrder(), 3);
    r->SetColor(Color::blue());
    // One unit farther away at the same order 3, the copy must be drawn first; at equal depth the
    // expected sequence would rest on a tie.
    copy->transform()->SetPosition({0, 0, 1});
    Graphics::Render();
    EXPECT_EQ(TransparentTints(), (std::vector<Color>{Color::blue(), Color::red()}));
}

/// Real pixels through SDL's offscreen driver (EGL on Mesa).
class SpritePixelsTest : public WindowRenderTest {
protected:
    /// The colour drawn at `world`, as seen by `camera`.
    Color32 At(const Camera* camera, Vector3 world) const {
        // `world` must project inside the window, as the index isn't checked. Screen y counts up
        // from the bottom while the rows of `pixels` start at the top, hence the flip.
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        // Alpha is set to 255 rather than read, so expected colours need full alpha.
        return {pixels[i], pixels[i + 1], pixels[i + 2], 255};
    }
};

TEST_F(SpritePixelsTest, ThePictureShowsItsTexelsTintedFlippedAndInSortingOrderFromBothSides) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // Left texel red, right texel green; 2 x 1 units centred on the origin.
    auto* picture = MakePicture("Picture", MakeSprite(2, 1, {red, green}), {0, 0, 0}, Color::white());
    // A white square tinted blue, behind the picture but with a higher order, over its right half.
    auto* cover = MakePicture("Cover", MakeSprite(1, 1, {kWhite}), {0.75f, 0, 1}, Color::blue(), 1);
    // Covers x 0.5..1 and y -0.25..0.25, leaving the left probe at x -0.5 clear.
    cover->transform()->SetLocalScale({0.5f, 0.5f, 1});

    struct Case {
        const char* name;
        Vector3 eye;
        bool flipX;
        Color32 left, right;
    };
    // Left and right are world sides, not image sides: from behind, red is still expected at x
    // -0.5. Flipping the picture leaves the cover alone, so the right probe stays blue.
    const Case cases[] = {
        {"front", {0, 0, -5}, false, red, {0, 0, 255, 255}},
        {"front, flipped", {0, 0, -5}, true, green, {0, 0, 255, 255}},
        {"behind", {0, 0, 5}, false, red, {0, 0, 255, 255}},
    };
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    // Without perspective, the cover at z 1 lines up with the probe at z 0 from either side.
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    camera->backgroundColor = Color::black();
    for (const Case& c : cases) {
        eye->transform()->SetPosition(c.eye);
        // Must follow the move, since the direction to the origin reverses between z -5 and z 5.
        eye->transform()->LookAt({0, 0, 0});
        picture->SetFlipX(c.flipX);
        Graphics::Render();
        // Refreshes the pixels and size that At() reads.
        ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
        EXPECT_EQ(At(camera, {-0.5f, 0.25f, 0}), c.left) << c.name;
        EXPECT_EQ(At(camera, {0.75f, 0, 0}), c.right) << c.name;
        EXPECT_EQ(At(camera, {0, 0.75f, 0}), (Color32{0, 0, 0, 255})) << c.name << ": above the picture";
    }
}

} // namespace
} // namespace Engine::Testing
