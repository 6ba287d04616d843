/*
 * Checks the renderer's main rules on the null backend: batching, culling, ground layers, camera
 * conversions, materials, meshes and the 2D draw list. The frame tests build a scene with
 * MakeCamera and MakeShape, call Graphics::Render or step the loop, and read the counters of that
 * latest frame from Graphics::stats. A change to the scene therefore shows up after another
 * render. Tests of materials, meshes and DrawList2D need no scene and work on the objects
 * directly.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, SharedMeshAndMaterialDrawInOneInstancedCallAndHiddenOnesAreCulled) {
    MakeCamera({0, 10, -10}, {0, 0, 0});
    auto red = std::make_shared<Material>();
    auto blue = std::make_shared<Material>();
    auto ball = PrimitiveMeshes::BuildSphere(8, 6); // one detail level, so one batch
    for (int i = 0; i < 50; ++i) MakeShape("Red", PrimitiveMeshes::Cube(), red, {i * 0.1f - 2.5f, 0.5f, 0});
    for (int i = 0; i < 20; ++i) MakeShape("Blue", ball, blue, {0, 0.5f, i * 0.1f});
    // The camera at z = -10 looks towards the origin, so z = -50 is behind it.
    MakeShape("Behind", PrimitiveMeshes::Cube(), red, {0, 0, -50});
    GameObject* hidden = MakeShape("Hidden", PrimitiveMeshes::Cube(), red, {0, 0, 0});
    // A disabled renderer is in neither counter: it is not visible, and it is not among the two
    // culled below.
    hidden->GetComponent<MeshRenderer>()->SetEnabled(false);
    MakeShape("NoMaterial", PrimitiveMeshes::Cube(), nullptr, {0, 0, 0});

    Graphics::Render();
    const RenderStats& s = Graphics::stats();
    EXPECT_EQ(s.visible, 70);
    EXPECT_EQ(s.instances, 70);
    EXPECT_EQ(s.culled, 2); // behind the camera, and without a material
    EXPECT_EQ(s.drawCalls, 3); // two batches and one call for every blob shadow
    EXPECT_EQ(s.shadows, 70);
}

// Headless, no one sees a frame: the loop's frames build no pass and call no overlay, and switching back to
// the null backend draws again.
TEST_F(RenderTest, WithoutABackendTheLoopsFramesBuildNothing) {
    MakeCamera({0, 10, -10}, {0, 0, 0});
    MakeShape("Cube", PrimitiveMeshes::Cube(), std::make_shared<Material>(), {0, 0.5f, 0});
    int overlayCalls = 0;
    // The token is needed to take the overlay out again at the end; the lambda refers to a local
    // counter and must not be called after the test returns.
    const int token = Graphics::AddOverlay([&](DrawList2D&) { ++overlayCalls; });
    Graphics::Initialize(GraphicsBackend::None);
    EXPECT_EQ(Graphics::backend(), GraphicsBackend::None);
    PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(Graphics::stats().cameras, 0);
    EXPECT_EQ(Graphics::stats().visible, 0);
    EXPECT_EQ(overlayCalls, 0);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(Graphics::ReadPixels(rgba, w, h));

    // The overlay was registered before both switches of backend and is called now, so
    // initializing again does not drop it.
    Graphics::Initialize(GraphicsBackend::Null);
    PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(Graphics::stats().visible, 1);
    EXPECT_EQ(overlayCalls, 1);
    Graphics::RemoveOverlay(token);
}

// Every ground material names its opening; the shaft under it is drawn once however many layers share it.
TEST_F(RenderTest, EachDistinctOpeningInViewGetsOneShaft) {
    MakeCamera({0, 10, -10}, {0, 0, 0});
    // Builds a ground material whose opening is centred on `position`; a diameter of 0 means that
    // it has no opening.
    const auto ground = [](Vector4 position, float diameter) {
        auto m = std::make_shared<Material>(Shader::Find("Ground"));
        m->SetVector("_Position", position);
        m->SetVector("_Scale", {diameter, diameter, diameter, 0});
        return m;
    };
    std::vector<GameObject*> layers;
    const auto lay = [&](std::shared_ptr<Material> m, float height) {
        layers.push_back(MakeShape("Layer", PrimitiveMeshes::Plane(), std::move(m), {0, height, 0}));
        layers.back()->GetComponent<MeshRenderer>()->SetReceiveShadows(true);
    };
    lay(ground({1, 0, 2, 0}, 3), 0.0f);
    lay(ground({1, 0, 2, 0}, 3), 0.004f); // the same opening through a second layer
    lay(ground({0, 0, 0, 0}, 0), 0.008f); // no opening
    // The planes are 10 wide and now stand 4 apart, so none is fully covered by a higher one,
    // which could otherwise leave it out of the frame and change the draw count.
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->transform()->SetPosition({i * 4.0f, i * 0.004f, 0}); // side by side
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().openings, 1);
    EXPECT_EQ(Graphics::stats().drawCalls, 4) << "three layers and the shaft";

    // This opening differs from the first in position and diameter, so it counts separately.
    lay(ground({-3, 0, 0, 0}, 2), 0.012f);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().openings, 2) << "a second hole";

    for (GameObject* go : layers) go->SetActive(false);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().openings, 0) << "no ground in view, no shaft";
}

// A ground layer whose part in view lies under a higher plane covering it is left out of the frame.
TEST_F(RenderTest, GroundLayersHiddenUnderAHigherPlaneAreNotDrawn) {
    struct Case {
        const char* name;
        Vector3 lowerPosition;
        Vector3 lowerScale;
        float topTurn;      // degrees about y
        float topOpening;   // diameter of the top layer's own opening (0: none, the lower one has none)
        bool hidden;
    };
    // The top plane spans -10 to 10 in x and z, the unscaled lower one 5 to each side of its
    // position. The long one runs from z = -85 to -5, leaving the top plane only behind the view;
    // the one moved to x = 8 reaches x = 13, in view. Turned by 30° the top would still cover the
    // lower plane, but a plane off the axes is not taken as a cover.
    const Case cases[] = {
        {"inside the top plane", {0, 0, 0}, {1, 1, 1}, 0, 0, true},
        {"turned a quarter, still square to the axes", {0, 0, 0}, {1, 1, 1}, 90, 0, true},
        {"reaching out of the top plane, but only behind the view", {0, 0, -45}, {1, 1, 8}, 0, 0, true},
        {"reaching out of the top plane where the view goes", {8, 0, 0}, {1, 1, 1}, 0, 0, false},
        {"under a plane turned off the axes", {0, 0, 0}, {1, 1, 1}, 30, 0, false},
        {"seen through an opening only the top plane has", {0, 0, 0}, {1, 1, 1}, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so the objects of the previous one have to be cleared or its
        // planes and camera would be counted too.
        PlayerLoop::Reset();
        Camera* camera = MakeCamera({0, 12, -6}, {0, 0, 0});
        camera->farClipPlane = 40.0f;
        auto top = std::make_shared<Material>(Shader::Find("Ground"));
        top->SetVector("_Scale", {c.topOpening, c.topOpening, c.topOpening, 0});
        auto lowerMaterial = std::make_shared<Material>(Shader::Find("Ground"));
        GameObject* upper = MakeShape("Top", PrimitiveMeshes::Plane(), top, {0, 0.01f, 0});
        upper->transform()->SetLocalScale({2, 1, 2}); // 20 × 20 (the lower plane is 10 × 10 before its scale)
        upper->transform()->SetRotation(Quaternion::Euler(0, c.topTurn, 0));
        GameObject* lower = MakeShape("Lower", PrimitiveMeshes::Plane(), lowerMaterial, c.lowerPosition);
        lower->transform()->SetLocalScale(c.lowerScale);
        for (GameObject* go : {upper, lower}) go->GetComponent<MeshRenderer>()->SetReceiveShadows(true);
        Graphics::Render();
        // A covered layer counts as culled, so the two counters add up to both planes in either
        // outcome.
        EXPECT_EQ(Graphics::stats().visible, c.hidden ? 1 : 2);
        EXPECT_EQ(Graphics::stats().culled, c.hidden ? 1 : 0);
    }
}

TEST_F(RenderTest, FarClipAndCullingMaskChangeWhatIsDrawnFromFrameToFrame) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    auto material = std::make_shared<Material>();
    GameObject* far = MakeShape("Far", PrimitiveMeshes::Cube(), material, {0, 0, 60});
    // The cube at z = 60 is beyond a far plane of 40 and within one of 70; the camera stands at
    // the origin.
    camera->farClipPlane = 40.0f;
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 0);
    camera->farClipPlane = 70.0f;
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 1);
    far->SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 0);
}

TEST_F(RenderTest, DestroyedAndDeactivatedRenderersLeaveTheFrame) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto material = std::make_shared<Material>();
    GameObject* a = MakeShape("A", PrimitiveMeshes::Cube(), material, {0, 0, 0});
    GameObject* b = MakeShape("B", PrimitiveMeshes::Cube(), material, {1, 0, 0});
    // The copy is made before its source is destroyed and has to live on without it; it is the one
    // shape left to draw.
    GameObject* copy = Object::Instantiate(b);
    a->SetActive(false);
    Object::DestroyImmediate(b);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 1);
    // A renderer without a mesh stays enabled but has nothing to draw.
    copy->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 0);
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 world;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraConversionTest : public RenderTest, public ::testing::WithParamInterface<ProjectionCase> {};

// The screen point's z carries the distance from the camera, without which the way back to a
// single world point would be undefined. The offset viewport makes sure that both directions apply
// the same rect.
TEST_P(CameraConversionTest, ScreenAndWorldPointsRoundTrip) {
    const ProjectionCase& c = GetParam();
    Camera* camera = MakeCamera({1, 5, -8}, {0, 0, 0});
    camera->orthographic = c.orthographic;
    camera->rect = Rect(0.25f, 0, 0.75f, 1); // a viewport that is not the whole screen
    const Vector3 screen = camera->WorldToScreenPoint(c.world);
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f) << c.name;
    EXPECT_NEAR(back.y, c.world.y, 1e-3f) << c.name;
    EXPECT_NEAR(back.z, c.world.z, 1e-3f) << c.name;
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 toPoint = (c.world - ray.origin).normalized();
    // A dot product of unit vectors above 0.9999 means less than about 0.82° between the ray and
    // the point.
    EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.9999f) << c.name << ": the ray passes through the point";
}

// The names are built from the index because GoogleTest does not accept the spaces and commas of
// the case names in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, CameraConversionTest,
                         ::testing::Values(ProjectionCase{"perspective, target", false, {0, 0, 0}},
                                           ProjectionCase{"perspective, off axis", false, {2, 1, 3}},
                                           ProjectionCase{"orthographic, off axis", true, {-1, 2, 1}}),
                         [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(RenderTest, ScreenCentreLooksAlongTheCameraAndMainIsTheTaggedCamera) {
    // An untagged camera is created first, so picking merely the first one would fail, and so
    // would falling back to it once the tagged camera is inactive.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 10});
    EXPECT_EQ(Camera::main(), camera);
    // A point on the view axis lands in the middle of the 320 × 240 screen, at (160, 120), and its
    // z is the distance of 10 along the view.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 160.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 120.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const Vector3 above = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(above.y, centre.y) << "screen y grows upwards";
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(MaterialTest, PropertiesReadBackAndUnsetOnesAnswerDefaults) {
    Material m(Shader::Find("Ground"));
    const int position = Shader::PropertyToID("_Position");
    // One name always gives the same id, so a value set by id can be read by name, as with this
    // vector below.
    EXPECT_EQ(position, Shader::PropertyToID("_Position"));
    m.SetVector(position, {1, 2, 3, 0});
    m.SetFloat("_Glow", 0.5f);
    m.SetInt("_ClipPos", 1);
    EXPECT_EQ(m.GetVector("_Position").y, 2.0f);
    EXPECT_EQ(m.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(m.GetInt("_ClipPos"), 1);
    EXPECT_EQ(m.GetVector("_Scale").x, 0.0f);
    EXPECT_EQ(m.color().r, 1.0f) << "colour defaults to white";
    Material copy(m);
    m.SetInt("_ClipPos", 2);
    EXPECT_EQ(copy.GetInt("_ClipPos"), 1) << "a copy keeps its own values";
    EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
}

TEST(PrimitiveMeshTest, EveryTriangleFacesOutwards) {
    struct Shape {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // A point within the shape from which outwards is judged; the cone's lies off its origin.
        Vector3 inside;
    };
    const Shape shapes[] = {{"cube", PrimitiveMeshes::Cube(), {0, 0, 0}},
                            {"sphere", PrimitiveMeshes::Sphere(), {0, 0, 0}},
                            {"cylinder", PrimitiveMeshes::Cylinder(), {0, 0, 0}},
                            {"capsule", PrimitiveMeshes::Capsule(), {0, 0, 0}},
                            {"cone", PrimitiveMeshes::Cone(), {0, 0.25f, 0}}};
    for (const Shape& s : shapes) {
        const auto& v = s.mesh->vertices();
        const auto& t = s.mesh->triangles();
        ASSERT_FALSE(t.empty()) << s.name;
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            if (n.sqrMagnitude() < 1e-12f) continue; // a pole's degenerate triangle
            // Inward means that the normal points against the direction from the inner point to
            // the triangle's middle. This works as the shapes are convex.
            if (Vector3::Dot(n, (a + b + c) / 3.0f - s.inside) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << s.name;
        EXPECT_NEAR(s.mesh->bounds().size().x, 1.0f, 1e-4f) << s.name;
    }
}

TEST(MeshTest, CombinePlacesAndTintsEachPart) {
    CombineInstance a{PrimitiveMeshes::Cube(), Matrix4x4::Translate({2, 0, 0}), Color::red()};
    CombineInstance b{PrimitiveMeshes::Cube(), Matrix4x4::Scale({1, 3, 1}), Color::blue()};
    // The third part has no mesh and must add nothing, which is why twice the cube's vertices are
    // expected.
    auto merged = Mesh::Combine({a, b, CombineInstance{}});
    const std::size_t n = PrimitiveMeshes::Cube()->vertices().size();
    ASSERT_EQ(merged->vertices().size(), 2 * n);
    EXPECT_EQ(merged->triangles().size(), 2 * PrimitiveMeshes::Cube()->triangles().size());
    EXPECT_EQ(merged->colors()[0].r, 1.0f);
    // Parts are appended in order, so the second one's vertices start at index n.
    EXPECT_EQ(merged->colors()[n].b, 1.0f);
    // The cube reaches 0.5 from its centre: moved by 2 it ends at x = 2.5, and stretched by 3 it
    // ends at y = 1.5.
    EXPECT_NEAR(merged->bounds().max().x, 2.5f, 1e-5f);
    EXPECT_NEAR(merged->bounds().max().y, 1.5f, 1e-5f);
    // The second part's indices are shifted by n; unshifted, its triangles would use the first
    // part's vertices.
    EXPECT_EQ(merged->triangles()[PrimitiveMeshes::Cube()->triangles().size()], PrimitiveMeshes::Cube()->triangles()[0] + n);
}

TEST_F(RenderTest, DistantRoundShapesDrawTheirSimplerVersions) {
    MakeCamera({0, 1, -10}, {0, 1, 0});
    auto material = std::make_shared<Material>();
    MakeShape("Near", PrimitiveMeshes::Sphere(), material, {0, 1, 0});
    // At 210 from the camera, against 10 for the near one, this sphere is small enough on screen
    // for another detail level, and so its mesh cannot share the near one's batch.
    MakeShape("Far", PrimitiveMeshes::Sphere(), material, {0, 1, 200});
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 2);
    EXPECT_EQ(Graphics::stats().drawCalls, 3) << "two detail levels, and the shadows";
}

TEST(MeshTest, CombinedMeshCarriesTheSimplerVersionsOfItsParts) {
    auto tree = Mesh::Combine({{PrimitiveMeshes::Cylinder(), Matrix4x4::identity(), Color::white()},
                               {PrimitiveMeshes::Cube(), Matrix4x4::Translate({0, 2, 0}), Color::white()}});
    const auto& lods = PrimitiveMeshes::Cylinder()->lods();
    // The merged mesh has as many simpler versions as the cylinder. The cube goes into them at
    // full detail, so its vertex count is added unchanged at each level.
    ASSERT_EQ(tree->lods().size(), lods.size());
    for (std::size_t i = 0; i < lods.size(); ++i)
        EXPECT_EQ(tree->lods()[i]->vertices().size(), lods[i]->vertices().size() + PrimitiveMeshes::Cube()->vertices().size());
    // The size on screen picks the version: a large one gets the full mesh itself, a tiny one the
    // simplest.
    EXPECT_EQ(tree->ForScreenSize(1.0f), tree.get());
    EXPECT_EQ(tree->ForScreenSize(0.001f), tree->lods().back().get());
}

TEST(DrawList2DTest, BatchesUntilTextureOrClipChanges) {
    DrawList2D list;
    auto atlas = std::make_shared<Texture2D>(4, 4);
    list.AddRect({0, 0, 10, 10}, {255, 0, 0, 255});
    list.AddRect({10, 0, 10, 10}, {0, 255, 0, 255});
    list.AddRect({20, 0, 10, 10}, {255, 255, 255, 255}, atlas);
    list.PushScissor({0, 0, 15, 15});
    list.PushScissor({5, 5, 100, 100});
    // The texture is the same as before, but the clip has changed, so this rectangle cannot join
    // the previous command.
    list.AddRect({0, 0, 10, 10}, {255, 255, 255, 255}, atlas);
    list.PopScissor();
    list.PopScissor();
    // Rectangles between BeginMask and EndMask form the mask's shape; what follows is drawn
    // through it, at stencil depth 1, until PopMask.
    list.BeginMask();
    list.AddRect({0, 0, 5, 5}, {255, 255, 255, 255});
    list.EndMask();
    list.AddRect({0, 0, 8, 8}, {255, 255, 255, 255});
    list.PopMask();
    const auto& c = list.commands();
    using Kind = DrawList2D::Command::Kind;
    // In order: the two plain quads, the atlas quad, the clipped atlas quad, BeginMask, the mask's
    // shape, EndMask, the masked quad and PopMask.
    ASSERT_EQ(c.size(), 8u);
    // A quad takes 6 indices, so 12 stand for two quads.
    EXPECT_EQ(c[0].indexCount, 12u) << "two untextured quads share a call";
    EXPECT_EQ(c[1].texture, atlas.get());
    EXPECT_TRUE(c[2].scissor);
    // Clipping 0 to 15 by 5 to 105 leaves 5 to 15: x is 5 and the width 10.
    EXPECT_EQ(c[2].clip.x, 5.0f);
    EXPECT_EQ(c[2].clip.width, 10.0f) << "nested scissors intersect";
    EXPECT_EQ(c[3].kind, Kind::BeginMask);
    EXPECT_TRUE(c[4].maskWrite);
    EXPECT_EQ(c[5].kind, Kind::EndMask);
    EXPECT_EQ(c[6].stencilDepth, 1);
    EXPECT_EQ(c[7].kind, Kind::PopMask);
}

} // namespace
} // namespace Engine::Testing
