/*
 * Checks keyframe curves against values worked out by hand, and steps an animator through a
 * triggered state and back. The curves are evaluated directly, without a running loop. The
 * animator moves on when PlayerLoop::Step is called, so its checks depend on the sum of the steps
 * so far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Animator.h"

using namespace Engine;

namespace {

TEST(AnimationCurveTest, HermiteEvaluationClampedOutsideTheKeys) {
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve flat({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)}); // zero tangents: smoothstep
    struct Case {
        float t, v;
    };
    // With flat tangents the value is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The
    // times -1 and 2 take the value of the nearest key.
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f},
                          Case{2.0f, 1.0f}})
        EXPECT_NEAR(flat.Evaluate(c.t), c.v, 1e-6f) << c.t;
    AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    // The slope is (6 - 2) / 2 = 2, so 0.5 gives 2 + 1 = 3 and 1.5 gives 2 + 3 = 5.
    EXPECT_NEAR(line.Evaluate(0.5f), 3.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 5.0f, 1e-5f);
    // Tangents scale with the segment's length: up at slope 2, back down at slope -2, over length 2:
    // h10(0.5) * 2 * 2 + h11(0.5) * 2 * (-2) = 0.125 * 4 + 0.125 * 4.
    AnimationCurve sloped({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 0.0f, -2.0f, 0.0f)});
    EXPECT_NEAR(sloped.Evaluate(1.0f), 1.0f, 1e-5f);
    float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent holds the left key's value until the next key; put through the Hermite
    // formula it would give infinity or NaN.
    AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f, inf, 0.0f)});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1.0f);
    AnimationCurve bubble({Keyframe(0, 1), Keyframe(0.25f, 1.1f), Keyframe(0.5f, 1), Keyframe(0.75f, 0.9f), Keyframe(1, 1)});
    EXPECT_FLOAT_EQ(bubble.Evaluate(0.25f), 1.1f);
    EXPECT_EQ(bubble.AddKey(0.25f, 5.0f), -1); // a key already sits there
    // The result is the new key's index: 0.1 falls between the keys at 0 and 0.25.
    EXPECT_EQ(bubble.AddKey(0.1f, 5.0f), 1);
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerLoop::Reset(); }
    void TearDown() override { PlayerLoop::Reset(); }
};

TEST_F(AnimationTest, AnimatorTriggersStatesEventsAndUnscaledTime) {
    Animator* anim = GameObject::Create("Panel")->AddComponent<Animator>();
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Open", 0.5f, false);
    anim->AddParameter("open", AnimatorControllerParameterType::Trigger);
    anim->AddParameter("count", AnimatorControllerParameterType::Int);
    anim->AddTransition({"", "Open", {{"open", AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    // This one has no condition and waits for the exit time, a full pass through Open, which lasts
    // 0.5 seconds.
    anim->AddTransition({"Open", "Idle", {}, true, 1.0f});
    int events = 0;
    anim->AddEvent("Open", {0.25f, "Halfway", [&] { ++events; }});
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    EXPECT_TRUE(anim->HasParameter("open"));
    EXPECT_FALSE(anim->HasParameter("close"));
    EXPECT_TRUE(anim->HasParameter(Animator::StringToHash("count")));

    // Scaled time now stands still, so progress from here on proves that the animator runs on
    // unscaled time.
    Time::SetTimeScale(0.0f);
    anim->SetTrigger("open");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle")); // taken on the next update
    PlayerLoop::Step(0.1f);
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // The step that takes the transition also counts in full for the new state: 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);
    // Open goes from 0.1 to 0.3 seconds, or 0.2 to 0.6 of its length, which passes the event at
    // 0.25.
    PlayerLoop::Step(0.2f);
    EXPECT_EQ(events, 1);
    // This brings Open to 0.6 seconds, past its end; the next step leaves a further update for the
    // move to Idle.
    PlayerLoop::Step(0.3f);
    PlayerLoop::Step(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle")); // exit time reached
    anim->SetInteger("count", 3);
    EXPECT_EQ(anim->GetInteger("count"), 3);
    // The time scale is global, so it is put back for later tests. The checks above are EXPECTs,
    // which do not leave the test early.
    Time::SetTimeScale(1.0f);
}

} // namespace
