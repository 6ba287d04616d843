// Real pixels through SDL's offscreen driver (EGL on Mesa): the test environment sets SDL_VIDEODRIVER. The
// ground scene is also checked against its reference picture; set GULMORA_UPDATE_REFERENCES=1 to rewrite it
// after an intended change.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TempPath.h"

namespace Engine::Testing {
namespace {

const char* kOpeningReference = GULMORA_TEST_SOURCE_DIR "/tests/engine/render/data/opening_reference.png";

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class ScreenshotTest : public WindowRenderTest {
protected:
    Pixel AtScreen(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Pixel At(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    /// A flat ground layer of `size` (x × z) at `position` drawn with `material`, taking blob shadows.
    static GameObject* GroundLayer(const char* name, std::shared_ptr<Material> material, Vector3 position, Vector2 size) {
        GameObject* go = MakeShape(name, PrimitiveMeshes::Plane(), std::move(material), position);
        go->transform()->SetLocalScale({size.x / 10.0f, 1, size.y / 10.0f});
        go->GetComponent<MeshRenderer>()->SetReceiveShadows(true);
        return go;
    }
    Camera* camera = nullptr;
};

/// A ground material of `color` with the opening of diameter 3 at the origin.
std::shared_ptr<Material> CutGround(Color color) {
    auto m = std::make_shared<Material>(Shader::Find("Ground"));
    m->SetColor(color);
    m->SetVector("_Position", {0, 0, 0, 0});
    m->SetVector("_Scale", {3, 3, 3, 0});
    return m;
}

// Pavement with a strip of grass laid over it, both cut by one opening; shapes standing and floating on both.
TEST_F(ScreenshotTest, OpeningFallsIntoDarknessAndShadowsLandOnEveryGroundLayer) {
    camera = MakeCamera({0, 7, -7}, {0, 0, 0});
    camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 60, 0));
    sun->AddComponent<Light>();

    GroundLayer("Pavement", CutGround(Color(0.55f, 0.55f, 0.58f)), {0, 0, 0}, {20, 20});
    GroundLayer("Grass", CutGround(Color(0.3f, 0.8f, 0.3f)), {3, 0.004f, 0}, {5, 10}); // x 0.5 .. 5.5

    auto red = std::make_shared<Material>();
    red->SetColor(Color(0.9f, 0.15f, 0.1f));
    auto white = std::make_shared<Material>();
    MakeShape("Cube", PrimitiveMeshes::Cube(), red, {3, 0.5f, 1.5f});
    MakeShape("Sphere", PrimitiveMeshes::Sphere(), white, {-3, 1.5f, 0})->transform()->SetLocalScale({2, 2, 2});
    MakeShape("Cone", PrimitiveMeshes::Cone(), red, {-1, 0, 3});
    MakeShape("Ball", PrimitiveMeshes::Sphere(), white, {3, 1.2f, -2.5f}); // floating over the grass
    MakeShape("Falling", PrimitiveMeshes::Cube(), white, {0, -0.9f, 0.6f})->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});

    Graphics::Render();
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    EXPECT_EQ(Graphics::stats().openings, 1) << "one shaft for the opening both layers share";

    const Pixel pavement = At({-1, 0, -3});
    const Pixel grass = At({3, 0, -4});
    EXPECT_GT(grass.g, grass.r + 40) << "green grass over the pavement";
    EXPECT_NEAR(pavement.r, pavement.g, 10) << "grey pavement";

    // Down the middle of the opening, from its far rim to its near one: a lit band at the top of the far wall,
    // then the wall falls away into darkness.
    const Vector3 farRim = camera->WorldToScreenPoint({0, 0, 1.5f});
    const Vector3 nearRim = camera->WorldToScreenPoint({0, 0, -1.5f});
    const int x = static_cast<int>(farRim.x);
    const int top = height - 1 - static_cast<int>(farRim.y) + 1, bottom = height - 1 - static_cast<int>(nearRim.y) - 1;
    ASSERT_GT(bottom - top, 20);
    int brightest = 0;
    for (int y = top; y < top + 5; ++y) brightest = std::max(brightest, AtScreen(x, height - 1 - y).Sum());
    const Pixel upperWall = AtScreen(x, height - 1 - (top + (bottom - top) / 4));
    const Pixel deep = AtScreen(x, height - 1 - (bottom - 2));
    EXPECT_GT(brightest, 250) << "the lit rim";
    EXPECT_GT(brightest, upperWall.Sum() + 80);
    EXPECT_GT(upperWall.Sum(), deep.Sum() + 20) << "the wall darkens with depth";
    EXPECT_LT(deep.Sum(), 20) << "deep down it is dark";
    // Dark ground would hide the shaft: the pavement and the grass around it keep their colour.
    EXPECT_GT(At({2.2f, 0, 0}).g, At({2.2f, 0, 0}).r + 30) << "grass beyond the rim";

    const Pixel cube = At({3, 0.5f, 1.0f});
    EXPECT_GT(cube.r, cube.g + 60) << "red cube";
    // The sphere is lit on the side facing the light and darker on the far side.
    const Vector3 toLight = -(sun->transform()->forward());
    const Pixel litSide = At(Vector3(-3, 1.5f, 0) + Vector3(toLight.x, toLight.y, toLight.z).normalized() * 0.9f);
    const Pixel darkSide = At(Vector3(-3, 1.5f, 0) + Vector3(-toLight.x, 0.0f, -toLight.z).normalized() * 0.9f);
    EXPECT_GT(litSide.Sum(), darkSide.Sum() + 60) << "shaded sphere";
    const Pixel sunk = At({0, -0.75f, 0.6f});
    EXPECT_LT(sunk.Sum() * 2, litSide.Sum()) << "a white cube that has fallen in is in the shaft's darkness";
    EXPECT_GT(sunk.Sum(), deep.Sum() + 60) << "and in front of its wall";
    // Blob shadows darken the pavement under the big sphere and the grass under the ball.
    EXPECT_LT(At({-3, 0, -0.9f}).Sum(), At({-3, 0, -2.6f}).Sum() - 15) << "shadow on the pavement";
    EXPECT_LT(At({3, 0, -2.5f}).Sum(), At({4.6f, 0, -2.5f}).Sum() - 15) << "shadow on the grass";

    ::Gulmora::Test::ExpectMatchesReference(pixels, width, height, kOpeningReference, &Graphics::CaptureToPng);
    const std::string path = ::Gulmora::Test::UniqueTempPath("screenshot.png").string();
    ASSERT_TRUE(Graphics::CaptureToPng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

// Far away, where the depth buffer cannot tell 0.001 apart: a lawn over the pavement and a box with a band whose
// top is the box's own top.
TEST_F(ScreenshotTest, OverlappingGroundLayersAndDecalsDrawCleanlyFarAway) {
    camera = MakeCamera({0, 100, -120}, {0, 0, 0});
    GroundLayer("Pavement", CutGround(Color(0.5f, 0.5f, 0.55f)), {0, 0, 0}, {400, 400});
    GroundLayer("Lawn", CutGround(Color(0.2f, 0.8f, 0.2f)), {-20, 0.001f, 0}, {30, 30});
    auto body = std::make_shared<Material>();
    body->SetColor(Color(0.85f, 0.72f, 0.55f));
    auto band = std::make_shared<Material>();
    band->SetColor(Color(0.1f, 0.1f, 0.8f));
    MakeShape("Box", PrimitiveMeshes::Cube(), body, {20, 4, 0})->transform()->SetLocalScale({8, 8, 8});
    GameObject* stripe = MakeShape("Band", PrimitiveMeshes::Cube(), band, {20, 7.5f, 0});
    stripe->transform()->SetLocalScale({8.2f, 1, 8.2f});
    stripe->GetComponent<MeshRenderer>()->SetDecal(true);

    Graphics::Render();
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    int lawn = 0, pavement = 0, bandTop = 0, boxTop = 0;
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j) {
            const Pixel g = At({-20 + i * 2.5f, 0, j * 2.5f});
            if (g.g > g.r + 60) ++lawn;
            else ++pavement;
            const Pixel top = At({20 + i * 0.7f, 8, j * 0.7f});
            if (top.b > top.r + 60) ++bandTop;
            else ++boxTop;
        }
    EXPECT_EQ(pavement, 0) << lawn << " of the lawn's pixels show it";
    EXPECT_EQ(boxTop, 0) << bandTop << " of the band's pixels show it";
}

// The cut edge of an opening and a turned box, seen from above: pixels the edges cross take in-between shades.
// The offscreen window has no samples of its own, so this is the renderer's multisampled target, resolved to read.
TEST_F(ScreenshotTest, EdgesAreSmoothedByMultisampling) {
    camera = MakeCamera({0, 10, -0.001f}, {0, 0, 0});
    camera->backgroundColor = Color(0, 0, 1, 1);
    RenderSettings::ambientLight = Color::white();
    auto ground = std::make_shared<Material>(Shader::Find("Ground"));
    ground->SetColor(Color::white());
    ground->SetVector("_Scale", {4, 4, 4, 0});
    GroundLayer("Ground", ground, {0, 0, 0}, {40, 40});
    auto black = std::make_shared<Material>(Shader::Find("Unlit"));
    black->SetColor(Color::black());
    GameObject* box = MakeShape("Box", PrimitiveMeshes::Cube(), black, {4, 0.5f, 0});
    box->transform()->SetLocalScale({2, 1, 2});
    box->transform()->SetRotation(Quaternion::Euler(0, 25, 0));
    box->GetComponent<MeshRenderer>()->SetCastShadows(false);

    Graphics::Render();
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    const Pixel inside = At({0, 0, 0});
    EXPECT_LT(inside.Sum(), 30) << "the shaft's dark bottom fills the opening, not the background";
    // Grey levels that only a partly covered pixel takes: under half the ground's white.
    const auto greys = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = AtScreen(x, y);
                if (p.Sum() > 60 && p.Sum() < 330 && p.b < p.r + 20) ++n;
            }
        return n;
    };
    const int middle = static_cast<int>(camera->WorldToScreenPoint({2.6f, 0, 0}).x);
    EXPECT_GT(greys(0, middle), 20) << "the opening's rim";
    EXPECT_GT(greys(middle, width), 20) << "the box's edges";
}

TEST_F(ScreenshotTest, OverlayQuadsHonourScissorsMasksAndAlphaTextures) {
    camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->backgroundColor = Color::black();
    auto coverage = std::make_shared<Texture2D>(2, 1, Texture2D::Format::Alpha8);
    coverage->SetFilterMode(FilterMode::Point);
    coverage->SetPixel(0, 0, {0, 0, 0, 255}); // left half covered, right half empty
    const int token = Graphics::AddOverlay([&](DrawList2D& list) {
        list.AddRect({10, 10, 40, 40}, {255, 0, 0, 255});
        list.PushScissor({60, 10, 20, 40});
        list.AddRect({60, 10, 60, 40}, {0, 0, 255, 255});
        list.PopScissor();
        list.BeginMask();
        list.AddRect({140, 20, 20, 20}, {255, 255, 255, 255});
        list.EndMask();
        list.AddRect({130, 10, 60, 60}, {0, 255, 0, 255});
        list.PopMask();
        list.AddRect({200, 10, 40, 40}, {255, 255, 0, 255}, coverage);
    });
    Graphics::Render();
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    Graphics::RemoveOverlay(token);

    struct Probe {
        const char* name;
        int x, y;
        Pixel expected;
    };
    const Probe probes[] = {
        {"plain quad", 30, 30, {255, 0, 0}},
        {"inside the scissor", 70, 30, {0, 0, 255}},
        {"cut by the scissor", 100, 30, {0, 0, 0}},
        {"inside the mask", 150, 30, {0, 255, 0}},
        {"outside the mask", 135, 15, {0, 0, 0}},
        {"covered texel", 210, 30, {255, 255, 0}},
        {"empty texel", 230, 30, {0, 0, 0}},
    };
    for (const Probe& p : probes) {
        const Pixel got = AtScreen(p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, 8) << p.name;
        EXPECT_NEAR(got.g, p.expected.g, 8) << p.name;
        EXPECT_NEAR(got.b, p.expected.b, 8) << p.name;
    }
    EXPECT_EQ(Graphics::stats().draw2DCalls, 5);
}

} // namespace
} // namespace Engine::Testing
