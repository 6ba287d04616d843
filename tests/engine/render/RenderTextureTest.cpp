// Render textures on the null renderer: their sizes, creation and release are tracked as with OpenGL ES, and
// the frame draws the cameras with a target first.

#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

// Remembers the creation counters as they stood when the test began. They are static and shared by
// all render textures, so the tests compare with these values rather than with zero.
class RenderTextureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        createdBefore = RenderTexture::createdCount();
        bytesBefore = RenderTexture::createdBytes();
    }
    int createdBefore = 0;
    std::size_t bytesBefore = 0;
};

TEST_F(RenderTextureTest, CreationAndReleaseAreCountedWithTheirBytes) {
    struct Case {
        int depth, expectedDepth;
        std::size_t bytes;
    };
    // Bytes are width × height × (4 for colour + those for depth): a depth of 24 costs 4 more
    // bytes a pixel, 16 costs 2 and 0 none. Other requests are fitted to a supported depth: 8
    // becomes 16 and 32 becomes 24.
    const Case cases[] = {{24, 24, 64 * 32 * 8}, {16, 16, 64 * 32 * 6}, {0, 0, 64 * 32 * 4}, {8, 16, 64 * 32 * 6}, {32, 24, 64 * 32 * 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        RenderTexture texture(64, 32, c.depth);
        EXPECT_EQ(texture.depth(), c.expectedDepth);
        EXPECT_TRUE(texture.isRenderTarget());
        // Constructing a texture reserves nothing; it counts from Create on.
        EXPECT_FALSE(texture.IsCreated());
        EXPECT_EQ(RenderTexture::createdCount(), createdBefore);
        EXPECT_TRUE(texture.Create());
        EXPECT_TRUE(texture.Create()) << "creating twice counts once";
        EXPECT_EQ(RenderTexture::createdCount(), createdBefore + 1);
        EXPECT_EQ(RenderTexture::createdBytes(), bytesBefore + c.bytes);
        texture.Release();
        // The second release must not count down again, or the totals would fall below their
        // starting values.
        texture.Release();
        EXPECT_FALSE(texture.IsCreated());
        EXPECT_EQ(RenderTexture::createdCount(), createdBefore);
        EXPECT_EQ(RenderTexture::createdBytes(), bytesBefore);
    }
    {
        // The inner scope runs the destructor before the counter is checked.
        RenderTexture dropped(8, 8);
        dropped.Create();
    }
    EXPECT_EQ(RenderTexture::createdCount(), createdBefore) << "a texture destroyed while created releases itself";
}

TEST_F(RenderTextureTest, PixelsOfATargetAreNeitherReadNorWritten) {
    RenderTexture texture(4, 4);
    // The write is dropped without an error, and reading the same pixel gives clear instead of
    // red.
    texture.SetPixel(1, 1, Color::red());
    EXPECT_EQ(texture.GetPixel(1, 1), Color::clear());
    EXPECT_EQ(texture.renderTexture()->GetPixel(1, 1).a, 0);
    EXPECT_TRUE(texture.renderTexture()->GetRawTextureData().empty()) << "no CPU copy of a GPU picture";
    auto viaUI = UITexture::CreateRenderTarget(5, 3);
    EXPECT_TRUE(viaUI->isRenderTarget());
    // The UI factory returns a UITexture, yet the object behind it is a full RenderTexture.
    EXPECT_NE(dynamic_cast<RenderTexture*>(viaUI.get()), nullptr);
}

TEST_F(RenderTextureTest, TargetsAreDrawnFirstEachByDepthAndTheViewportIsTheTexture) {
    Camera* screenLow = MakeCamera({0, 0, -10}, {0, 0, 0});
    screenLow->depth = -5.0f;
    Camera* screenHigh = MakeCamera({0, 0, -10}, {0, 0, 0});
    screenHigh->depth = 3.0f;
    Camera* targetHigh = MakeCamera({0, 0, -10}, {0, 0, 0});
    targetHigh->depth = 7.0f;
    targetHigh->targetTexture = std::make_shared<RenderTexture>(100, 50);
    Camera* targetLow = MakeCamera({0, 0, -10}, {0, 0, 0});
    targetLow->depth = 1.0f;
    targetLow->targetTexture = std::make_shared<RenderTexture>(64, 64);
    targetLow->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);

    // Having a target outranks depth: screenLow has the lowest depth, -5, but comes after both
    // targets. Within the two groups the order is by rising depth, 1 before 7 and -5 before 3.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{targetLow, targetHigh, screenLow, screenHigh}));
    EXPECT_EQ(targetHigh->pixelRect(), Rect(0, 0, 100, 50));
    EXPECT_FLOAT_EQ(targetHigh->aspect(), 2.0f);
    // The viewport is a fraction of the target, not of the screen: the right half of 64 × 64
    // starts at x = 32 and is 32 wide.
    EXPECT_EQ(targetLow->pixelRect(), Rect(32, 0, 32, 64));
    EXPECT_EQ(screenLow->pixelRect(), Rect(0, 0, 320, 240));

    Graphics::Render();
    EXPECT_EQ(Graphics::stats().cameras, 4);
    EXPECT_EQ(Graphics::stats().targetPasses, 2);
    const auto& frame = detail::RenderWorld::Get().frame;
    ASSERT_EQ(frame.passCount, 4);
    EXPECT_EQ(frame.passes[0].target, targetLow->targetTexture->renderTexture().get());
    EXPECT_EQ(frame.passes[1].target, targetHigh->targetTexture->renderTexture().get());
    EXPECT_EQ(frame.passes[2].target, nullptr);
    EXPECT_EQ(frame.passes[3].target, nullptr);
    EXPECT_EQ(frame.passes[0].pixelRect, Rect(32, 0, 32, 64));
    EXPECT_TRUE(targetLow->targetTexture->IsCreated()) << "drawing creates the target";

    // The camera keeps its reference to the texture, so a release frees the picture but does not
    // detach it.
    targetHigh->targetTexture->Release();
    Graphics::Render();
    EXPECT_TRUE(targetHigh->targetTexture->IsCreated()) << "a camera drawing into a released texture creates it again";
}

TEST_F(RenderTextureTest, EachCameraDrawsOnlyTheLayersOfItsMask) {
    Camera* screen = MakeCamera({0, 0, -10}, {0, 0, 0});
    screen->cullingMask = ~(1 << 13);
    Camera* projector = MakeCamera({0, 0, -10}, {0, 0, 0});
    projector->cullingMask = 1 << 13;
    projector->targetTexture = std::make_shared<RenderTexture>(32, 32);
    auto material = std::make_shared<Material>();
    MakeShape("Slime", PrimitiveMeshes::Cube(), material, {0, 0, 0})->SetLayer(13);
    MakeShape("Stage", PrimitiveMeshes::Cube(), material, {1, 0, 0});
    Graphics::Render();
    const auto& frame = detail::RenderWorld::Get().frame;
    ASSERT_EQ(frame.passCount, 2);
    const auto drawn = [&](int pass) {
        int n = 0;
        // Shapes sharing mesh and material may be merged into one batch, so instances are added up
        // rather than batches counted.
        for (const auto& b : frame.passes[pass].opaque) n += static_cast<int>(b.count);
        return n;
    };
    EXPECT_EQ(drawn(0), 1) << "the projector: the slime only";
    EXPECT_EQ(drawn(1), 1) << "the screen: the stage only";
    // The counter adds up over the passes: the projector skips the stage and the screen camera
    // skips the slime.
    EXPECT_EQ(Graphics::stats().culled, 2);
}

} // namespace
} // namespace Engine::Testing
