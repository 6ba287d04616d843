/*
 * Checks how particle systems become transparent batches of a frame and, in the last test, pixels.
 * MakeBurst builds a stopped system; a test plays it or hands it particles, renders through
 * Graphics::Render or a PlayerLoop step, then reads the counters and, through Transparent, the
 * batches that frame left in RenderWorld. The batches belong to the engine, so they are fetched
 * again after a new render. The pixel test samples the picture that Graphics::ReadPixels copied
 * out, which has to be read again after further steps.
 */
#include <algorithm>
#include <vector>

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

/// A system at `position` that emits `count` still particles of `size` at its centre when played; they live 0.5 s.
ParticleSystem* MakeBurst(const std::string& name, Vector3 position, int count, float size = 1.0f, Color color = Color::red()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().loop = false;
    // Without looping, the system comes to rest by itself once the 0.1 s of emission are over and
    // its last particle has died; the first test relies on that for isStopped.
    ps->main().duration = 0.1f;
    ps->main().startLifetime = 0.5f;
    ps->main().startSpeed = 0.0f;
    ps->main().startSize = size;
    ps->main().startColor = color;
    ps->main().maxParticles = 5000;
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts = {{0.0f, count}};
    // With neither shape nor speed the particles stay on the object's position, so bounds and
    // pixels can be predicted.
    ps->shape().enabled = false;
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear); // it started on being added
    go->AddComponent<ParticleSystemRenderer>();
    return ps;
}

/// The transparent batches of camera pass `pass` in the last frame.
const std::vector<detail::InstanceBatch>& Transparent(std::size_t pass = 0) {
    return detail::RenderWorld::Get().frame.passes.at(pass).transparent;
}

// A system's particles are baked into one mesh, so the number of draw calls follows the systems
// that have live particles, not the particles.
TEST_F(RenderTest, EverySystemIsOneMeshAndOneDrawCallWhateverItsParticlesAndNoneOnceTheyDied) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    ParticleSystem* few = MakeBurst("Few", {-1, 0, 0}, 10);
    ParticleSystem* many = MakeBurst("Many", {1, 0, 0}, 2000);
    MakeBurst("Not played", {0, 1, 0}, 10);
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().drawCalls, 0);
    EXPECT_EQ(Graphics::stats().culled, 3) << "no particles, nothing to draw";

    few->Play();
    many->Play();
    Graphics::Render();
    EXPECT_EQ(Graphics::stats().visible, 2);
    EXPECT_EQ(Graphics::stats().drawCalls, 2);
    ASSERT_EQ(Transparent().size(), 2u);
    std::vector<std::size_t> vertices, indices;
    for (const auto& batch : Transparent()) {
        EXPECT_EQ(batch.count, 1u);
        EXPECT_GE(batch.material->renderQueue(), 2500);
        EXPECT_EQ(batch.material->mainTexture(), ParticleSystemRenderer::defaultTexture());
        vertices.push_back(batch.mesh->vertices().size());
        indices.push_back(batch.mesh->triangles().size());
    }
    // Both systems are equally far from the camera, so the sizes are sorted rather than tying the
    // test to the order of the batches.
    std::sort(vertices.begin(), vertices.end());
    std::sort(indices.begin(), indices.end());
    // A particle is a square of 4 vertices and 2 triangles: 10 particles give 40 vertices and 60
    // indices, 2000 give 8000 and 12000.
    EXPECT_EQ(vertices, (std::vector<std::size_t>{40, 8000}));
    EXPECT_EQ(indices, (std::vector<std::size_t>{60, 12000}));

    // Half of the lifetime later some still live; past it they are gone and the system leaves the frame.
    PlayerLoop::Step(0.25f);
    EXPECT_EQ(Graphics::stats().drawCalls, 2);
    // The two steps add up to 0.55 s, past the 0.5 s lifetime. Step renders too, so the counters
    // change without a call to Graphics::Render.
    PlayerLoop::Step(0.3f);
    EXPECT_TRUE(many->isStopped());
    EXPECT_EQ(Graphics::stats().drawCalls, 0);
    EXPECT_EQ(Graphics::stats().visible, 0);
}

TEST_F(RenderTest, ParticlesAreSortedWithTheSpritesAndCulledLikeThem) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    ParticleSystem* sparks = MakeBurst("Sparks", {0, 0, 0}, 5, 1.0f, Color::white());
    sparks->GetComponent<ParticleSystemRenderer>()->SetTexture(Texture2D::whiteTexture());
    auto pixel = UITexture::FromPixels(1, 1, {Color32(255, 255, 255, 255)});
    GameObject* pictureObject = GameObject::Create("Picture");
    pictureObject->transform()->SetPosition({0, 0, 2});
    auto* picture = pictureObject->AddComponent<SpriteRenderer>();
    picture->SetSprite(Sprite::Create(pixel, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f));
    sparks->Play();
    // Batches are blended in list order, so the one at index 0 ends up underneath.
    const auto drawnFirst = [] { return Transparent().at(0).material->mainTexture(); };
    struct Case {
        int sparksOrder;
        Vector3 sparksAt;
        bool sparksFirst;
    };
    // From the camera at z = -10 the picture at z = 2 is 12 away. The sparks are 10 away at z = 0,
    // so they are drawn after it, and 14 away at z = 4, so they are drawn before it, unless a
    // higher sorting order outranks the distance.
    const Case cases[] = {
        {0, {0, 0, 0}, false}, // nearer than the picture: over it
        {0, {0, 0, 4}, true},  // farther: under it
        {1, {0, 0, 4}, false}, // farther but a higher order: over it
    };
    for (const Case& c : cases) {
        sparks->transform()->SetPosition(c.sparksAt);
        sparks->GetComponent<ParticleSystemRenderer>()->SetSortingOrder(c.sparksOrder);
        Graphics::Render();
        ASSERT_EQ(Transparent().size(), 2u);
        EXPECT_EQ(drawnFirst() == Texture2D::whiteTexture(), c.sparksFirst) << c.sparksOrder << " " << c.sparksAt.z;
    }

    // Out of view, on a hidden layer or disabled: not drawn.
    sparks->transform()->SetPosition({0, 0, -20});
    Graphics::Render();
    EXPECT_EQ(Transparent().size(), 1u) << "behind the camera";
    sparks->transform()->SetPosition({0, 0, 0});
    sparks->gameObject()->SetLayer(4);
    Camera::main()->cullingMask = ~(1 << 4);
    Graphics::Render();
    EXPECT_EQ(Transparent().size(), 1u) << "layer";
    Camera::main()->cullingMask = -1;
    sparks->GetComponent<ParticleSystemRenderer>()->SetEnabled(false);
    Graphics::Render();
    EXPECT_EQ(Transparent().size(), 1u) << "disabled";
}

TEST_F(RenderTest, ParticlesArePlacedSizedAndColouredByTheirSpaceAgeAndCurves) {
    MakeCamera({0, 0, -10}, {0, 0, 0}); // right is +x, up is +y
    struct Case {
        const char* name;
        ParticleSystem::SimulationSpace space;
        float rotation;            // degrees about the view axis
        Vector3 center;            // expected centre of the square
        float half;                // expected half side
    };
    // The object stands at (2, 0, 0), turned 90° about y and scaled 2; the particle sits at (1, 0, 0) with size 1,
    // at half of its life, where size over lifetime is 0.5.
    const Case cases[] = {
        {"local", ParticleSystem::SimulationSpace::Local, 0.0f, {2, 0, -2}, 0.5f},
        {"world", ParticleSystem::SimulationSpace::World, 0.0f, {1, 0, 0}, 0.25f},
        {"world, turned 45°", ParticleSystem::SimulationSpace::World, 45.0f, {1, 0, 0}, 0.25f * 1.41421356f},
    };
    // A burst of 0: the system is never played, and its renderer draws the particles it is handed
    // all the same.
    ParticleSystem* ps = MakeBurst("Effect", {2, 0, 0}, 0, 1.0f, Color(1, 1, 1, 1));
    ps->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    ps->transform()->SetLocalScale({2, 2, 2});
    // The curves take the age as a fraction of the lifetime. With 1 s left of 2 s it is 0.5, which
    // gives a size factor of 0.5 and the colour (1, 0.5, 0, 0.5).
    ps->sizeOverLifetime = [](float age) { return 1.0f - age; };
    ps->colorOverLifetime = [](float age) { return Color(1, 0.5f, 0, 1.0f - age); };
    for (const Case& c : cases) {
        ps->main().simulationSpace = c.space;
        Particle p;
        p.position = {1, 0, 0};
        p.startColor = Color(0.5f, 1, 1, 1);
        p.rotation = c.rotation;
        p.startLifetime = 2.0f;
        p.remainingLifetime = 1.0f;
        ps->SetParticles({p});
        Graphics::Render();
        ASSERT_EQ(Transparent().size(), 1u) << c.name;
        const Mesh& mesh = *Transparent()[0].mesh;
        ASSERT_EQ(mesh.vertices().size(), 4u) << c.name;
        const Bounds& b = mesh.bounds();
        // Local: (1, 0, 0) is doubled by the scale, turned to (0, 0, -2) and moved by (2, 0, 0),
        // giving (2, 0, -2). In world space the object's transform is left out, so the point stays
        // at (1, 0, 0).
        EXPECT_NEAR(Vector3::Distance(b.center, c.center), 0.0f, 1e-4f) << c.name;
        // Local: size 1 × scale 2 × curve 0.5 is a side of 1, half of it 0.5. World: no scale, so
        // half the side is 0.25. Turned by 45° the square stands on a corner and the bounds reach
        // half its diagonal.
        EXPECT_NEAR(b.extents.x, c.half, 1e-4f) << c.name;
        EXPECT_NEAR(b.extents.y, c.half, 1e-4f) << c.name;
        EXPECT_NEAR(b.extents.z, 0.0f, 1e-4f) << c.name << ": flat in the view plane";
        // Start colour times curve, channel by channel: (0.5, 1, 1, 1) × (1, 0.5, 0, 0.5).
        for (const Color& color : mesh.colors()) EXPECT_EQ(color, Color(0.5f, 0.5f, 0, 0.5f)) << c.name;
    }
}

TEST_F(RenderTest, EachCameraGetsSquaresFacingIt) {
    Camera* front = MakeCamera({0, 0, -10}, {0, 0, 0});
    Camera* side = MakeCamera({10, 0, 0}, {0, 0, 0});
    // The higher depth makes this the later camera, so pass 0 is the front view and pass 1 the
    // side view.
    side->depth = 1.0f;
    ParticleSystem* ps = MakeBurst("Effect", {0, 0, 0}, 3);
    ps->Play();
    Graphics::Render();
    ASSERT_EQ(Graphics::stats().cameras, 2);
    const Mesh* seenFromFront = Transparent(0).at(0).mesh;
    const Mesh* seenFromSide = Transparent(1).at(0).mesh;
    ASSERT_NE(seenFromFront, seenFromSide);
    // The front camera looks along z, so its squares are flat in z and reach 0.5 in x; for the
    // side camera, looking along x, the axes swap.
    EXPECT_NEAR(seenFromFront->bounds().extents.z, 0.0f, 1e-5f);
    EXPECT_NEAR(seenFromFront->bounds().extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(seenFromSide->bounds().extents.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seenFromSide->bounds().extents.z, 0.5f, 1e-5f);
    for (const Camera* camera : {front, side}) {
        // Front faces toward the camera: the triangles wind so their normal points at the eye.
        const Mesh* mesh = camera == front ? seenFromFront : seenFromSide;
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        const Vector3 normal = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
        EXPECT_GT(Vector3::Dot(normal, camera->transform()->position() - v[t[0]]), 0.0f);
    }
}

TEST_F(RenderTest, ThePictureIsTheRenderersTextureThenTheMaterialsThenTheDotAndACopyKeepsIt) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    ParticleSystem* ps = MakeBurst("Effect", {0, 0, 0}, 1);
    auto* r = ps->GetComponent<ParticleSystemRenderer>();
    ps->Play();
    auto own = std::make_shared<Texture2D>(2, 2);
    auto materialTexture = std::make_shared<Texture2D>(2, 2);
    auto material = std::make_shared<Material>(Shader::Find("Unlit"));
    material->SetMainTexture(materialTexture);
    material->SetColor(Color::green());
    r->SetSharedMaterial(material);
    Graphics::Render();
    EXPECT_EQ(Transparent().at(0).material->mainTexture(), materialTexture);
    EXPECT_EQ(Transparent().at(0).material->color(), Color::green());
    EXPECT_GE(Transparent().at(0).material->renderQueue(), 2500) << "an opaque material is drawn as transparent";
    r->SetTexture(own);
    Graphics::Render();
    EXPECT_EQ(Transparent().at(0).material->mainTexture(), own);
    // The batch was drawn with another texture and a queue of at least 2500, so it uses a material
    // of its own; changing the shared one would alter its other users.
    EXPECT_EQ(material->mainTexture(), materialTexture) << "the shared material stays as it is";
    EXPECT_EQ(material->renderQueue(), 2000);

    r->SetSortingOrder(4);
    GameObject* copy = Object::Instantiate(ps->gameObject());
    auto* copied = copy->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->texture(), own);
    EXPECT_EQ(copied->sortingOrder(), 4);
    EXPECT_EQ(copied->sharedMaterial(), material);
}

/// Real pixels through SDL's offscreen driver (EGL on Mesa).
class ParticlePixelsTest : public WindowRenderTest {
protected:
    /// The colour drawn at `world`, as seen by `camera`.
    Color32 At(const Camera* camera, Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        // Screen y grows upwards while the buffer is indexed from the other end: with a height of
        // 240, y = 0 reads row 239.
        const int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], 255};
    }
};

TEST_F(ParticlePixelsTest, ABurstColoursARoundSpotFromAnySideBlendedOverTheBackgroundUntilItDies) {
    const Color32 blue{0, 0, 255, 255};
    struct Case {
        const char* name;
        Vector3 eye;
        int count;       // particles in the burst, all at the centre
        float alpha;     // colour over lifetime's alpha
        Color32 center;  // expected at the burst's centre
    };
    // The half-clear case uses a single particle: red at 0.5 over blue gives (128, 0, 128),
    // whereas 20 such layers would pile up to nearly full red.
    const Case cases[] = {
        {"front", {0, 0, -5}, 20, 1.0f, {255, 0, 0, 255}},
        {"from above", {0, 5, -1}, 20, 1.0f, {255, 0, 0, 255}},
        {"behind, one half clear", {0, 0, 5}, 1, 0.5f, {128, 0, 128, 255}},
    };
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color::blue();
    for (const Case& c : cases) {
        eye->transform()->SetPosition(c.eye);
        eye->transform()->LookAt({0, 0, 0});
        ParticleSystem* ps = MakeBurst(c.name, {0, 0, 0}, c.count, 1.0f);
        const float alpha = c.alpha;
        ps->colorOverLifetime = [alpha](float) { return Color(1, 1, 1, alpha); };
        ps->Play();
        PlayerLoop::Step(0.05f);
        ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
        // Offsets along the camera's own axes stay in the plane of the squares. The point 0.45
        // right and 0.45 up is about 0.64 from the centre: inside the square of half side 0.5,
        // outside the dot of radius 0.5.
        const Vector3 right = camera->transform()->right(), up = camera->transform()->up();
        const Color32 center = At(camera, {0, 0, 0});
        EXPECT_NEAR(center.r, c.center.r, 2) << c.name;
        EXPECT_NEAR(center.g, c.center.g, 2) << c.name;
        EXPECT_NEAR(center.b, c.center.b, 2) << c.name;
        // A round dot of diameter 1: its square's corners stay clear, and nothing reaches past it.
        EXPECT_EQ(At(camera, (right + up) * 0.45f), blue) << c.name << ": a corner of the square";
        EXPECT_EQ(At(camera, up * 0.6f), blue) << c.name << ": outside";
        EXPECT_EQ(At(camera, right * -0.6f), blue) << c.name << ": outside";
        // Five more steps bring the age to 0.55 s, past the lifetime.
        for (int i = 0; i < 5; ++i) PlayerLoop::Step(0.1f);
        ASSERT_TRUE(Graphics::ReadPixels(pixels, width, height));
        EXPECT_EQ(At(camera, {0, 0, 0}), blue) << c.name << ": after the particles died";
        // The next case puts its own system at the same place, so this one has to go first; the
        // camera is kept and moved.
        Object::DestroyImmediate(ps->gameObject());
    }
}

} // namespace
} // namespace Engine::Testing
