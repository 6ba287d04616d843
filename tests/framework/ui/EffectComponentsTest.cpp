/*
 * Checks the particle and animation effects: when they end, how they colour, sort and scale what
 * lies under them, and how they carry particles to a destination. Two builders assemble small
 * effects in code, and a second fixture adds four ready particles with callbacks that log times.
 * Tests start an effect or a coroutine, advance the simulated clock with Seconds() or Frames(),
 * then compare state and logged times, the latter within 0.05 s. Logged times count from a start
 * value read before the clock moves, on the engine's scaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/ui/effects/CFX_AnimationComponent.h"
#include "framework/ui/effects/CFX_ParticleComponent.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using Engine::Color;
using Engine::Vector3;
using Zandu::CFX_AnimationComponent;
using Zandu::CFX_ParticleComponent;

namespace {

class EffectComponentsTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    /// An effect object with one child system per (lifetime, duration, emitting) triple.
    CFX_ParticleComponent* ParticleEffect(const std::vector<std::tuple<float, float, bool>>& systems) {
        Engine::GameObject* root = Engine::GameObject::Create("Effect");
        for (const auto& [lifetime, duration, emitting] : systems) {
            Engine::GameObject* child = Engine::GameObject::Create("System");
            child->transform()->SetParent(root->transform(), false);
            auto* s = child->AddComponent<Engine::ParticleSystem>();
            s->main().startLifetime = lifetime;
            s->main().duration = duration;
            // Without looping or playing on awake, a system does nothing until the effect or the
            // test starts it.
            s->main().loop = false;
            s->main().playOnAwake = false;
            s->emission().enabled = emitting;
        }
        // Added last, so the child systems are already in place when the component comes to life.
        return root->AddComponent<CFX_ParticleComponent>();
    }
    // The given length belongs to Idle, the initial state, while Burst is fixed at 2 s. A test
    // that passes 0.8 can therefore tell from the length alone which of the two is current.
    CFX_AnimationComponent* AnimationEffect(float stateLength) {
        Engine::GameObject* go = Engine::GameObject::Create("Anim");
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->AddState("Idle", stateLength);
        animator->AddState("Burst", 2.0f);
        animator->AddParameter("trigger", Engine::AnimatorControllerParameterType::Int);
        // Names no source state and leads to Burst when the integer parameter equals 1, the value
        // that Play(1, ...) stores.
        animator->AddTransition({"", "Burst", {{"trigger", Engine::AnimatorCondition::Mode::Equals, 1.0f}}});
        return go->AddComponent<CFX_AnimationComponent>();
    }
};

// Each case plays an effect, waits with time stopped and then waits 7 s with time running. That is
// longer than the largest lifetime in the table, 5 s, so an effect that should never end has had
// the time to end wrongly.
TEST_F(EffectComponentsTest, AutoDeactivationEndsOnceAtTheLifetimeOnScaledTime) {
    struct Case {
        const char* name;
        bool particles; // else an animation of 0.8 s
        bool autoDeactivate;
        float customLifeTime;
        float hiddenAt; // seconds of scaled time; < 0 never
    };
    // The particle cases share one set of systems. The emitting ones live 1.5 s and 0.5 s, so the
    // expected lifetime is 1.5; their durations of 1.0 and 1.2 are not added, which would give 2.5
    // or 1.7.
    const Case cases[] = {
        {"particles: the longest emitting lifetime", true, true, 0.0f, 1.5f},
        {"particles: a custom lifetime wins", true, true, 0.5f, 0.5f},
        {"particles: no auto-deactivation never ends", true, false, 5.0f, -1.0f},
        {"animation: the state current when it plays", false, true, 0.0f, 0.8f},
        {"animation: no auto-deactivation", false, false, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zandu::CFX_Component* effect = nullptr;
        if (c.particles) {
            // The non-emitting system's 4 s do not count.
            auto* p = ParticleEffect({{1.5f, 1.0f, true}, {0.5f, 1.2f, true}, {4.0f, 4.0f, false}});
            p->Play(c.autoDeactivate, c.customLifeTime);
            // Stays at the computed 1.5 even where a custom lifetime is passed: the 0.5 of the
            // second case changes when the effect ends, not this field.
            EXPECT_FLOAT_EQ(p->lifeTime, 1.5f);
            effect = p;
        } else {
            auto* a = AnimationEffect(0.8f);
            a->Play(1, c.autoDeactivate);
            effect = a;
        }
        int hidden = 0;
        float hiddenAt = -1.0f;
        const float start = Engine::Time::time();
        // Writes through references to locals of this loop pass, so the end has to come within the
        // pass. The wait below covers the latest expected one, at 1.5 s.
        effect->onHidden.Add([&] {
            ++hidden;
            hiddenAt = Engine::Time::time() - start;
        });
        Engine::Time::SetTimeScale(0.0f);
        // Twice the longest expected lifetime, so a countdown on unscaled time would already have
        // hidden the effect.
        Seconds(3.0f);
        EXPECT_EQ(hidden, 0) << "the lifetime counts scaled time only";
        Engine::Time::SetTimeScale(1.0f);
        Seconds(7.0f);
        if (c.hiddenAt < 0.0f) {
            EXPECT_EQ(hidden, 0);
            EXPECT_TRUE(effect->gameObject()->activeSelf());
        } else {
            EXPECT_EQ(hidden, 1);
            EXPECT_NEAR(hiddenAt, c.hiddenAt, 0.05f);
            EXPECT_FALSE(effect->gameObject()->activeSelf());
        }
    }
}

// The first half keeps an object without an animator inactive, to show that neither form of Play
// switches it on. The second half follows an effect with an animator step by step through a
// trigger change.
TEST_F(EffectComponentsTest, AnAnimationEffectWithoutAnAnimatorIgnoresPlays) {
    Engine::GameObject* go = Engine::GameObject::Create("Bare");
    auto* effect = go->AddComponent<CFX_AnimationComponent>();
    go->SetActive(false);
    effect->Play(1, true);
    effect->Play(true, 1.0f);
    EXPECT_FALSE(go->activeSelf());

    CFX_AnimationComponent* anim = AnimationEffect(0.8f);
    anim->SetTriggerValue(0);
    EXPECT_EQ(anim->GetCurrentTriggerValue(), 0) << "0 is the stored value: nothing is written";
    anim->Play(1, false);
    EXPECT_EQ(anim->GetCurrentTriggerValue(), 1);
    // GetLifeTime() reports the length of the current state, so moving from 0.8 to 2.0 shows
    // exactly when Idle gives way to Burst.
    EXPECT_FLOAT_EQ(anim->GetLifeTime(), 0.8f) << "the trigger is taken on the animator's next update";
    Frames(1);
    EXPECT_FLOAT_EQ(anim->GetLifeTime(), 2.0f);
    // Burst is current at this point and the trigger already holds 1, so finding Idle straight
    // after the call shows that the play went back to the start.
    anim->Play(1, false);
    EXPECT_EQ(anim->animator->GetCurrentAnimatorStateInfo().name, "Idle") << "a play starts from the initial state";
}

// The steps build on one another: each one starts from the colours and alphas that the step before
// left behind, so their order matters.
TEST_F(EffectComponentsTest, ColoursAndGradientsOnEverySystem) {
    auto* effect = ParticleEffect({{1.0f, 1.0f, true}, {1.0f, 1.0f, true}});
    std::vector<Engine::ParticleSystem*> systems;
    for (const auto& s : effect->GetParticleSystems()) systems.push_back(s.Get());
    ASSERT_EQ(systems.size(), 2u);
    // Starts at alpha 0.8, which differs from the 0.2 passed below, so a kept alpha can be told
    // from a passed one.
    for (auto* s : systems) s->main().startColor = Color(0, 0, 1, 0.8f);

    effect->SetColor(Color(1, 0, 0, 0.2f), true);
    EXPECT_EQ(systems[1]->main().startColor, Color(1, 0, 0, 0.8f)) << "true keeps each system's alpha";
    effect->SetColor(Color(1, 0, 0, 0.2f), false);
    EXPECT_EQ(systems[1]->main().startColor, Color(1, 0, 0, 0.2f));

    systems[0]->main().startColorMax = Color(1, 1, 1, 0.6f);
    // The flag works the other way round from SetColor(): false keeps the present alphas and true
    // takes the given ones. Kept here are 0.2, left by the last SetColor(), and the 0.6 set just
    // above.
    effect->SetColors(Color(0, 1, 0, 0.1f), Color(0, 0, 1, 0.9f), false);
    EXPECT_EQ(systems[0]->main().startColor, Color(0, 1, 0, 0.2f)) << "false keeps the alphas here";
    EXPECT_EQ(systems[0]->main().startColorMax, Color(0, 0, 1, 0.6f));
    effect->SetColors(Color(0, 1, 0, 0.1f), Color(0, 0, 1, 0.9f), true);
    EXPECT_EQ(systems[0]->main().startColor, Color(0, 1, 0, 0.1f));
    EXPECT_EQ(systems[0]->main().startColorMax, Color(0, 0, 1, 0.9f));

    // Keys only change a system whose start colour is a gradient.
    effect->SetGradient(Engine::Gradient());
    // The first call gave both systems a gradient. Removing it from one leaves a system with and a
    // system without, so the next call can be seen to affect only the former.
    systems[1]->main().startColorGradient.reset();
    effect->SetGradient({Color(1, 0, 0, 0.3f), Color(0, 1, 0, 0.4f), Color(0, 0, 1, 0.5f)}, {0.9f});
    ASSERT_TRUE(systems[0]->main().startColorGradient);
    EXPECT_FALSE(systems[1]->main().startColorGradient);
    const Engine::Gradient& g = *systems[0]->main().startColorGradient;
    ASSERT_EQ(g.colorKeys().size(), 3u);
    ASSERT_EQ(g.alphaKeys().size(), 3u);
    // Three colours are spread evenly, key k at k / 2. The single alpha passed, 0.9, replaces the
    // first colour's 0.3, and the other two keep their own 0.4 and 0.5.
    const float times[] = {0.0f, 0.5f, 1.0f}, alphas[] = {0.9f, 0.4f, 0.5f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(g.colorKeys()[k].time, times[k]);
        EXPECT_FLOAT_EQ(g.alphaKeys()[k].time, times[k]);
        EXPECT_FLOAT_EQ(g.alphaKeys()[k].alpha, alphas[k]) << "the given alpha first, then the colours' own";
    }
    // Time 0.25 is midway between the first two keys: red and green mix to (0.5, 0.5, 0), and the
    // alpha is (0.9 + 0.4) / 2 = 0.65.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.5f, 0, 0.65f));
    // New particles take their colour from the gradient.
    systems[0]->Emit(1);
    std::vector<Engine::Particle> born;
    systems[0]->GetParticles(born);
    ASSERT_EQ(born.size(), 1u);
    // Tests the sum because it holds at whichever point of the gradient the colour is taken:
    // between neighbouring keys one channel falls as much as the other rises, so the total stays
    // 1.
    EXPECT_NEAR(born[0].startColor.r + born[0].startColor.g + born[0].startColor.b, 1.0f, 1e-4f);
}

TEST_F(EffectComponentsTest, ScaleFollowsTheColliderAgainstTheDesignRadius) {
    auto* effect = ParticleEffect({{1.0f, 1.0f, true}});
    // Attached after the effect component was created, so its renderer has to be found later than
    // that.
    Engine::GameObject* glow = Engine::GameObject::Create("Glow");
    glow->transform()->SetParent(effect->transform(), false);
    auto* sprite = glow->AddComponent<Engine::SpriteRenderer>();
    effect->SetSortingOrder(7);
    EXPECT_EQ(sprite->sortingOrder(), 7) << "the renderers under the effect are found and sorted";

    effect->m_radius = 1.0f;
    Engine::GameObject* body = Engine::GameObject::Create("Body");
    auto* box = body->AddComponent<Engine::BoxCollider>();
    // The height is deliberately different and takes no part: (2 + 4) / 3 = 2, whereas including
    // it would give 7 / 3.
    box->SetSize({2.0f, 1.0f, 4.0f});
    effect->Scale(box);
    EXPECT_EQ(effect->transform()->localScale(), Vector3(2, 2, 2)) << "(2 + 4) / 3";
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    auto* sphere = ball->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(3.0f);
    effect->m_radius = 2.0f;
    // The sphere's radius over the design radius, 3 / 2 = 1.5. The result replaces the earlier
    // scale of 2; multiplying the two would give 3.
    effect->Scale(sphere);
    EXPECT_EQ(effect->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    // The cast gives the null pointer a definite type, so the call goes to a Scale() that accepts
    // a plain collider.
    effect->Scale(static_cast<const Engine::Collider*>(nullptr));
    EXPECT_EQ(effect->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f)) << "no collider: unchanged";
}

// Provides four motionless particles and a destination 10 units away along x. Only the effect
// moves the particles, so an x above 0 means that a particle has been launched.
class ParticleMoveTest : public EffectComponentsTest {
protected:
    void SetUp() override {
        EffectComponentsTest::SetUp();
        // The 100 s lifetime outlasts the tests, and with emission off the four particles emitted
        // by hand are the only ones.
        effect = ParticleEffect({{100.0f, 100.0f, false}});
        system = effect->GetParticleSystems()[0].Get();
        // No speed of their own, no emission shape and world space: the particles wait at the
        // origin, and their x can be compared directly with the destination's world position.
        system->main().startSpeed = 0.0f;
        system->main().simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
        system->shape().enabled = false;
        effect->mControllableParticle = system;
        system->Emit(4);
        destination = Engine::GameObject::Create("Target")->transform();
        destination->SetPosition({10.0f, 0.0f, 0.0f});
        // Reads `start` when it fires, not when it is added, so a test can reset the field for
        // another run and still log correct times.
        effect->onFinishedMovement.Add([this] { finishedAt.push_back(Engine::Time::time() - start); });
        effect->onFinishedMovementSeparately.Add([this] { arrivals.push_back(Engine::Time::time() - start); });
        start = Engine::Time::time();
    }
    std::vector<float> Xs() const {
        std::vector<Engine::Particle> live;
        system->GetParticles(live);
        std::vector<float> xs;
        for (const auto& p : live) xs.push_back(p.position.x);
        return xs;
    }
    CFX_ParticleComponent* effect = nullptr;
    Engine::ParticleSystem* system = nullptr;
    Engine::Transform* destination = nullptr;
    std::vector<float> finishedAt, arrivals;
    float start = 0.0f;
};

// Particle i leaves at 0.25 * i and flies for 1 s, so arrivals are due at 1, 1.25, 1.5 and 1.75 s,
// and the whole movement ends with the last.
TEST_F(ParticleMoveTest, OneByOneLaunchesEveryQuarterAndEndsAFullDurationAfterTheLast) {
    Zandu::TimerEventsInScene::Instance()->StartCoroutine(effect->IE_MoveEmitsSeparately(destination, 1.0f, 0.0f));
    // At 0.35 s the launches at 0 and 0.25 s have happened, and those at 0.5 and 0.75 s have not.
    Seconds(0.35f);
    std::vector<float> xs = Xs();
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_GT(xs[0], 0.0f);
    EXPECT_GT(xs[1], 0.0f) << "launched at 0.25 s";
    EXPECT_EQ(xs[2], 0.0f) << "not before 0.5 s";
    EXPECT_EQ(xs[3], 0.0f);
    // Brings the total to 1.95 s, past the last arrival at 1.75 s.
    Seconds(1.6f);
    ASSERT_EQ(arrivals.size(), 4u);
    const float expected[] = {1.0f, 1.25f, 1.5f, 1.75f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(arrivals[i], expected[i], 0.05f);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0], 1.75f, 0.05f);
    std::vector<Engine::Particle> live;
    system->GetParticles(live);
    for (const auto& p : live) {
        EXPECT_NEAR(p.position.x, 10.0f, 1e-3f);
        EXPECT_EQ(p.startColor, Color(0, 0, 0, 0)) << "an arrived particle turns transparent";
    }
}

// Both variants follow the same timetable: a 0.2 s delay and a 0.5 s flight, so the end is due at
// 0.7 s. The looks at 0.15, 0.45 and 0.85 s fall within the delay, in mid-flight and after the
// end.
TEST_F(ParticleMoveTest, TogetherTheyFollowAMovingTargetAndReportOnce) {
    struct Case {
        const char* name;
        bool eased;
    };
    for (const Case c : {Case{"linear", false}, Case{"eased", true}}) {
        SCOPED_TRACE(c.name);
        // The log, the particles, the destination and the start time are all reset, because the
        // run before leaves its particles at x -6 and one entry in the log.
        finishedAt.clear();
        system->Clear();
        system->Emit(4);
        destination->SetPosition({10.0f, 0.0f, 0.0f});
        start = Engine::Time::time();
        Zandu::TimerEventsInScene::Instance()->StartCoroutine(
            c.eased ? effect->IE_MoveEmitsEase(destination, 0.5f, 0.2f) : effect->IE_MoveEmits(destination, 0.5f, 0.2f));
        Seconds(0.15f);
        EXPECT_EQ(Xs()[0], 0.0f) << "the delay comes first";
        Seconds(0.3f);
        destination->SetPosition({-6.0f, 0.0f, 0.0f});
        Seconds(0.4f);
        for (float x : Xs()) EXPECT_NEAR(x, -6.0f, 1e-3f) << "the destination is read afresh each step";
        ASSERT_EQ(finishedAt.size(), 1u);
        EXPECT_NEAR(finishedAt[0], 0.7f, 0.05f);
    }

    // An index past the copy does nothing.
    effect->GetEmitsPosition();
    // Four particles give valid indices 0 to 3, so 4 is the first one out of range. A count of
    // zero tweens also shows that the runs above left none active.
    effect->MoveEmit(destination, 0.1f, 4);
    EXPECT_EQ(Sdk::Tween::Tweens::TotalActiveTweens(), 0);
}

} // namespace
