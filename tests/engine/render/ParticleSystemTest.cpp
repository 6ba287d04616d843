/*
 * Checks the simulation side of particle systems without rendering: where particles start, how
 * random ranges are filled, and how emission runs over time. The shape and range tests stop the
 * system, which starts on being added, then call Emit and inspect the copies that GetParticles
 * returns, so no time passes. The last test drives the system through PlayerLoop steps instead.
 * Tests reset the loop before and after, since its objects would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

/// 400 particles emitted at once from `shape` of radius 2 with the given thickness.
std::vector<Particle> Emitted(ParticleSystem::ShapeModule::Shape shape, float thickness) {
    ParticleSystem* ps = GameObject::Create("Emitter")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->main().maxParticles = 400;
    ps->shape().shape = shape;
    ps->shape().radius = 2.0f;
    ps->shape().radiusThickness = thickness;
    ps->Emit(400);
    std::vector<Particle> particles;
    ps->GetParticles(particles);
    // The vector holds copies, so the particles stay valid after their emitter is destroyed.
    Object::DestroyImmediate(ps->gameObject());
    return particles;
}

TEST(ParticleShapeTest, RadiusThicknessKeepsEmissionInTheBandInsideTheRim) {
    PlayerLoop::Reset();
    using Shape = ParticleSystem::ShapeModule::Shape;
    struct Case {
        Shape shape;
        float thickness;
        float nearest, farthest; // bounds of the distance from the centre in the shape's plane (or volume)
    };
    // The band runs from radius × (1 - thickness) to the radius: with radius 2, a thickness of
    // 0.25 gives 1.5 to 2, and 1 reaches down to the centre.
    const Case cases[] = {
        {Shape::Cone, 0.0f, 2.0f, 2.0f},   // the rim only
        {Shape::Cone, 0.25f, 1.5f, 2.0f},  // the outer quarter
        {Shape::Circle, 0.5f, 1.0f, 2.0f},
        {Shape::Sphere, 0.0f, 2.0f, 2.0f}, // the surface
        {Shape::Sphere, 1.0f, 0.0f, 2.0f}, // the whole ball
    };
    for (const Case& c : cases) {
        float nearest = 1e9f, farthest = 0.0f;
        for (const Particle& p : Emitted(c.shape, c.thickness)) {
            // The emitter stands at the origin and no step has moved the particles, so the length
            // of the position is the distance from the shape's centre.
            const float d = p.position.magnitude();
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_GE(nearest, c.nearest - 1e-4f) << static_cast<int>(c.shape) << " " << c.thickness;
        EXPECT_LE(farthest, c.farthest + 1e-4f) << static_cast<int>(c.shape) << " " << c.thickness;
        // Spread over the whole band, not bunched at one end of it.
        EXPECT_LT(nearest, c.nearest + 0.3f * (c.farthest - c.nearest) + 1e-4f) << static_cast<int>(c.shape);
        // For the circle's band of 1 to 2, the nearest must be below 1.3 and the farthest above
        // 1.7. A band of zero width leaves just the 1e-4 tolerance, without which these strict
        // comparisons could not hold.
        EXPECT_GT(farthest, c.farthest - 0.3f * (c.farthest - c.nearest) - 1e-4f) << static_cast<int>(c.shape);
    }
    PlayerLoop::Reset();
}

TEST(ParticleShapeTest, RandomSpeedAndSizeStayBetweenTheirEnds) {
    PlayerLoop::Reset();
    ParticleSystem* ps = GameObject::Create("Emitter")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->main().maxParticles = 300;
    ps->main().startSpeed = 2.0f;
    ps->main().startSpeedMax = 6.0f;
    ps->main().randomSpeed = true;
    ps->main().startSize = 0.5f;
    ps->main().startSizeMax = 0.1f; // either end may be the larger
    ps->main().randomSize = true;
    ps->Emit(300);
    std::vector<Particle> particles;
    ps->GetParticles(particles);
    float slowest = 1e9f, fastest = 0.0f, smallest = 1e9f, largest = 0.0f;
    for (const Particle& p : particles) {
        slowest = std::min(slowest, p.velocity.magnitude());
        fastest = std::max(fastest, p.velocity.magnitude());
        smallest = std::min(smallest, p.startSize);
        largest = std::max(largest, p.startSize);
    }
    EXPECT_GE(slowest, 2.0f - 1e-4f);
    EXPECT_LE(fastest, 6.0f + 1e-4f);
    // The range is 4 wide, so 300 random speeds have to cover more than three quarters of it.
    EXPECT_GT(fastest - slowest, 3.0f) << "spread over the range";
    EXPECT_GE(smallest, 0.1f - 1e-6f);
    EXPECT_LE(largest, 0.5f + 1e-6f);
    EXPECT_GT(largest - smallest, 0.3f);
    PlayerLoop::Reset();
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerLoop::Reset(); }
    void TearDown() override { PlayerLoop::Reset(); }
};

TEST_F(ParticleSystemTest, EmitsOverItsDurationAndCanBeEdited) {
    ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->main().duration = 1.0f;
    ps->main().loop = false;
    ps->main().startLifetime = 0.5f;
    ps->main().startColor = Color::red();
    ps->emission().rateOverTime = 10.0f;
    ps->emission().bursts = {{0.5f, 5}};
    ps->Play();
    for (int i = 0; i < 4; ++i) PlayerLoop::Step(0.1f); // 0.4 s: 4 emitted, none expired
    EXPECT_EQ(ps->particleCount(), 4);
    // At 10 per second the fifth particle is due now, and with the burst of 5 that makes 10; the
    // first, emitted at about 0.1 s, has not yet reached its 0.5 s lifetime.
    PlayerLoop::Step(0.1f); // the burst at 0.5 s
    EXPECT_EQ(ps->particleCount(), 10);
    std::vector<Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 10);
    EXPECT_EQ(particles[0].startColor, Color::red());
    for (Particle& p : particles) p.startColor = Color::blue();
    // The count of 3 keeps the first three particles and drops the other seven.
    ps->SetParticles(particles, 3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->GetParticles(particles);
    EXPECT_EQ(particles[2].startColor, Color::blue());
    // Two more seconds cover the rest of the 1 s duration and the 0.5 s lifetime of the last
    // particles.
    for (int i = 0; i < 20; ++i) PlayerLoop::Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->main().loop = true;
    ps->Play();
    // Three seconds are three durations, so still emitting here shows that the loop restarts.
    for (int i = 0; i < 30; ++i) PlayerLoop::Step(0.1f);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

} // namespace
