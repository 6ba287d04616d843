// Real pixels through SDL's offscreen driver (EGL on Mesa): the test environment sets SDL_VIDEODRIVER.

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempPath.h"

namespace Engine::Testing {
namespace {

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
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, GroundWithTheOpeningCutOutAndShadedShapes) {
    camera = MakeCamera({0, 7, -7}, {0, 0, 0});
    camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, 60, 0));
    sun->AddComponent<Light>();

    auto groundMaterial = std::make_shared<Material>(Shader::Find("Ground"));
    groundMaterial->SetColor(Color(0.3f, 0.8f, 0.3f));
    groundMaterial->SetVector("_Position", {0, 0, 0, 0});
    groundMaterial->SetVector("_Scale", {3, 3, 3, 0});
    GameObject* ground = MakeShape("Ground", PrimitiveMeshes::Plane(), groundMaterial, {0, 0, 0});
    ground->transform()->SetLocalScale({2, 1, 2});
    ground->GetComponent<MeshRenderer>()->SetReceiveShadows(true);

    auto red = std::make_shared<Material>();
    red->SetColor(Color(0.9f, 0.15f, 0.1f));
    auto white = std::make_shared<Material>();
    MakeShape("Cube", PrimitiveMeshes::Cube(), red, {3, 0.5f, 0});
    MakeShape("Sphere", PrimitiveMeshes::Sphere(), white, {-3, 1.5f, 0})->transform()->SetLocalScale({2, 2, 2});
    MakeShape("Cone", PrimitiveMeshes::Cone(), red, {0, 0, 3});

    Graphics::Render();
    ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);

    const Pixel hole = At({0, 0, 0});
    const Pixel groundPixel = At({0, 0, -3});
    EXPECT_LT(hole.Sum(), 20) << "the opening shows what is below the ground: the black background";
    EXPECT_GT(groundPixel.g, groundPixel.r + 40) << "green ground";
    EXPECT_GT(groundPixel.Sum(), 150);
    const Pixel rim = At({1.55f, 0, 0});
    EXPECT_LT(rim.Sum(), groundPixel.Sum()) << "a darker rim around the opening";

    const Pixel cube = At({3, 0.5f, -0.5f});
    EXPECT_GT(cube.r, cube.g + 60) << "red cube";
    // The sphere is lit on the side facing the light and darker on the far side.
    const Vector3 toLight = -(sun->transform()->forward());
    const Pixel litSide = At(Vector3(-3, 1.5f, 0) + Vector3(toLight.x, toLight.y, toLight.z).normalized() * 0.9f);
    const Pixel darkSide = At(Vector3(-3, 1.5f, 0) + Vector3(-toLight.x, 0.0f, -toLight.z).normalized() * 0.9f);
    EXPECT_GT(litSide.Sum(), darkSide.Sum() + 60) << "shaded sphere";
    // A blob shadow darkens the ground under the floating sphere.
    const Pixel shadowed = At({-3, 0, -0.9f});
    const Pixel open = At({-3, 0, -2.6f});
    EXPECT_LT(shadowed.Sum(), open.Sum() - 15);

    const std::string path = ::Gulmora::Test::UniqueTempPath("screenshot.png").string();
    ASSERT_TRUE(Graphics::CaptureToPng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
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
