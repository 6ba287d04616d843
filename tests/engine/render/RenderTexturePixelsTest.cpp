// A camera drawing into a texture that a raw image shows on the screen, read back for real through SDL's
// offscreen driver (EGL on Mesa).

#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

struct Pixel {
    int r, g, b;
};

class RenderTexturePixelsTest : public WindowRenderTest {
protected:
    /// The pixel at (x, y) from the bottom-left of the last picture read.
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Draw() {
        PlayerLoop::Step(1.0f / 60.0f);
        ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
    }
};

TEST_F(RenderTexturePixelsTest, ATargetCameraDrawsItsLayerIntoTheTextureTheScreenShows) {
    // The screen: dark blue, blind to layer 13; a red cube on layer 13 stands right in front of it.
    Camera* screen = MakeCamera({0, 0, -6}, {0, 0, 0});
    screen->backgroundColor = Color(0.0f, 0.0f, 0.3f, 1.0f);
    screen->cullingMask = ~(1 << 13);
    auto red = std::make_shared<Material>(Shader::Find("Unlit"));
    red->SetColor(Color(1.0f, 0.0f, 0.0f));
    MakeShape("Slime", PrimitiveMeshes::Cube(), red, {0, 0, 0})->SetLayer(13);

    // The projector: only layer 13, on green, into a 64 x 64 texture.
    GameObject* eye = GameObject::Create("Projector");
    eye->transform()->SetPosition({0, 0, -3});
    Camera* projector = eye->AddComponent<Camera>();
    projector->cullingMask = 1 << 13;
    projector->backgroundColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    projector->depth = 50.0f; // a target goes before the screen whatever its depth
    auto texture = std::make_shared<RenderTexture>(64, 64, 24);
    projector->targetTexture = texture;

    // The raw image: the right half of the 320 x 240 screen.
    RectTransform* canvas = CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    RectTransform* view = CreateUIObject("View", canvas);
    view->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    view->SetSizeDelta({0, 0});
    auto* image = view->gameObject()->AddComponent<RawImage>();
    image->texture = texture;

    Draw();
    ASSERT_EQ(width, 320) << "the screen is read, not the texture";
    ASSERT_EQ(height, 240);
    const Pixel left = At(80, 120);
    EXPECT_LT(left.r, 30) << "the screen's camera does not draw layer 13";
    EXPECT_GT(left.b, 50);
    const Pixel centre = At(240, 120);
    EXPECT_GT(centre.r, 200) << "the texture holds the cube, drawn this frame before the screen";
    EXPECT_LT(centre.g, 40);
    const Pixel edge = At(165, 10);
    EXPECT_GT(edge.g, 200) << "and the target's own clear colour around it";
    EXPECT_LT(edge.r, 40);

    // Released, the texture shows nothing until a camera draws into it again.
    projector->SetEnabled(false);
    texture->Release();
    Draw();
    const Pixel released = At(240, 120);
    EXPECT_LT(released.r, 30);
    EXPECT_LT(released.g, 30);
    EXPECT_GT(released.b, 50) << "the screen shows through a released texture";

    projector->SetEnabled(true);
    Draw();
    EXPECT_GT(At(240, 120).r, 200);
    EXPECT_TRUE(texture->IsCreated());
}

} // namespace
} // namespace Engine::Testing
