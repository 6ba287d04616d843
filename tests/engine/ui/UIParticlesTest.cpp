/*
 * Checks that UIParticles makes one quad for a particle of the ParticleSystem on the same object,
 * centred on it and tinted by the graphic's colour. The particle is set by hand and OnPopulateMesh
 * is called directly, so no frame has to run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIParticles.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

using UIParticlesTest = UITest::UIFixture;

TEST_F(UIParticlesTest, EachParticleIsASquareInTheObjectsSpaceWithItsSizeAndColour) {
    RectTransform* rt = Rect("Sparks", Vector2(100.0f, 0.0f), Vector2(10.0f, 10.0f));
    auto* ps = rt->gameObject()->AddComponent<ParticleSystem>();
    // Emission is stopped so that the particle set below is the only one.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    auto* graphic = rt->gameObject()->AddComponent<UIParticles>();
    graphic->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    ps->sizeOverLifetime = [](float age) { return 1.0f + age; };

    Particle p;
    p.position = Vector3(4.0f, -2.0f, 0.0f);
    p.startSize = 6.0f;
    p.startColor = Color::red();
    p.startLifetime = 2.0f;
    p.remainingLifetime = 1.0f; // half its life gone: 1.5 × its size
    ps->SetParticles({p});
    std::vector<UIQuad> quads;
    graphic->OnPopulateMesh(quads);
    ASSERT_EQ(quads.size(), 1u);
    // The size is 6 * 1.5 = 9, so the corners lie 4.5 either side of (4, -2).
    EXPECT_EQ(quads[0].v[0].position, Vector3(-0.5f, -6.5f, 0.0f));
    EXPECT_EQ(quads[0].v[2].position, Vector3(8.5f, 2.5f, 0.0f));
    EXPECT_EQ(quads[0].v[0].color, Color32(Color(1.0f, 0.0f, 0.0f, 0.5f)));

    // A world-space particle is drawn where it is, in the object's own space.
    ps->main().simulationSpace = ParticleSystem::SimulationSpace::World;
    // The same point in world space must give the same corners, within rounding of the two
    // transforms.
    p.position = rt->TransformPoint(Vector3(4.0f, -2.0f, 0.0f));
    ps->SetParticles({p});
    quads.clear();
    graphic->OnPopulateMesh(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].v[0].position.x, -0.5f, 1e-3f);
    EXPECT_NEAR(quads[0].v[0].position.y, -6.5f, 1e-3f);
}

} // namespace
