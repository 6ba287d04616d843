/*
 * Checks the tween library by stepping PlayerLoop with fixed frame times and comparing the
 * animated values with ones worked out by hand. A tween reads its start through a getter, writes
 * through a setter and moves only while frames are stepped, so the tests build tweens, step frames
 * and then read values and callback counts. The returned handle chains the settings and can later
 * pause, restart or complete the tween. Tweens, player loop and time scale are shared by the whole
 * process, so the fixture resets them around each test. The ease functions are plain functions of
 * progress and are tested without any frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "sdk/tween/Tween.h"

using namespace Sdk::Tween;
using Engine::PlayerLoop;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        Tweens::Reset();
    }
    // The tweens go first, because their getters and setters refer to the fixture and to locals of
    // a test body that has already returned; none of them may run again.
    void TearDown() override {
        Tweens::Reset();
        Engine::Time::SetTimeScale(1.0f);
        PlayerLoop::Reset();
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) PlayerLoop::Step(dt);
    }
    float value = 0.0f;
    // The ease is set to linear so that expected values follow from elapsed time alone: start +
    // (end - start) * time / duration.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, LinearTweenReachesEachPointAndCompletesOnce) {
    int completed = 0, killed = 0;
    Tween t = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    std::vector<float> seen;
    // The fourth step reaches the end at 1.0 s. The fifth shows that the finished tween neither
    // moves the value further nor completes again.
    for (int i = 0; i < 5; ++i) {
        PlayerLoop::Step(0.25f);
        seen.push_back(value);
    }
    EXPECT_FLOAT_EQ(seen[0], 2.5f);
    EXPECT_FLOAT_EQ(seen[1], 5.0f);
    EXPECT_FLOAT_EQ(seen[3], 10.0f);
    EXPECT_FLOAT_EQ(seen[4], 10.0f);
    EXPECT_EQ(completed, 1);
    // Completing kills a tween by default, so OnKill runs as well and the handle is no longer
    // active.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayPostponesStartAndStartValueIsReadWhenTheDelayEnds) {
    int started = 0;
    FloatTo(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(4); // 0.4 s: still waiting
    EXPECT_EQ(started, 0);
    value = 5.0f; // changed during the delay: the tween starts from here
    Frames(2); // 0.6 s: 0.1 s into the tween
    EXPECT_EQ(started, 1);
    // The tween goes from 5 to 10, and the 0.1 s past the delay is already used: 5 + 5 * 0.1 =
    // 5.5. A start value read at creation would give 1.
    EXPECT_NEAR(value, 5.5f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float atHalfOfSecondLoop;
        float atEnd;
    };
    // At 1.5 s, halfway through the second loop, Restart runs 0 to 10 again and is at 5, Yoyo is
    // on its way from 10 to 0 and also at 5, and Incremental runs 10 to 20 and is at 15. They end
    // at 10, 0 and 20.
    for (const Case& c : {Case{LoopType::Restart, 5.0f, 10.0f}, Case{LoopType::Yoyo, 5.0f, 0.0f},
                          Case{LoopType::Incremental, 15.0f, 20.0f}}) {
        Tweens::Reset();
        value = 0.0f;
        int steps = 0, completes = 0;
        FloatTo(10.0f, 1.0f).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Frames(4, 0.25f);
        // Exactly at 1.0 s the value already belongs to the second loop, so Restart has jumped
        // back to 0. Yoyo and Incremental begin that loop at 10.
        EXPECT_FLOAT_EQ(value, c.type == LoopType::Yoyo ? 10.0f : (c.type == LoopType::Incremental ? 10.0f : 0.0f))
            << static_cast<int>(c.type);
        Frames(2, 0.25f);
        EXPECT_NEAR(value, c.atHalfOfSecondLoop, 1e-4f) << static_cast<int>(c.type);
        // These frames run to 2.5 s, past the end at 2.0, so the counts below also show that
        // nothing fires after completion.
        Frames(4, 0.25f);
        EXPECT_NEAR(value, c.atEnd, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepRunningUntilKilled) {
    Tween t = FloatTo(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(50);
    EXPECT_TRUE(t.IsPlaying());
    // 50 frames of 0.1 s are 5 s, or ten loops of 0.5 s. The count is even, so the yoyo is moving
    // forward again and the Complete below ends at 1.
    EXPECT_EQ(t.CompletedLoops(), 10);
    int completes = 0;
    t.OnComplete([&] { ++completes; });
    t.Complete(); // an endless tween ends its current (forward) loop
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnItsTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> log;
    // The target is captured by reference, so it has to outlive the tween. The name is copied into
    // the callbacks because they run long after this helper has returned.
    auto tw = [&](float& target, float duration, std::string name) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnStart([&log, name] { log.push_back(name + " start"); })
            .OnComplete([&log, name] { log.push_back(name + " end"); });
    };
    Sequence s = Tweens::NewSequence();
    s.Append(tw(a, 1.0f, "a"));
    s.Join(tw(b, 0.5f, "b"));        // starts with a
    s.AppendInterval(0.5f);           // 1.0 .. 1.5
    s.AppendCallback([&] { log.push_back("callback"); });
    s.Append(tw(c, 0.5f, "c"));       // 1.5 .. 2.0
    s.OnComplete([&] { log.push_back("sequence end"); });
    // 1.0 + 0.5 + 0.5 = 2.0. The joined "b" runs beside "a" and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    Frames(5); // 0.5 s
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Frames(12); // 1.7 s
    // At 1.7 s "c" is 0.2 s into its 0.5 s, which is 0.4 of the way.
    EXPECT_NEAR(c, 0.4f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(c, 1.0f);
    // "b" ends before "a" because it is shorter. The callback and the start of "c" both fall at
    // 1.5 s, and there the order in which they were added decides.
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "b end", "a end", "callback", "c start", "c end",
                                              "sequence end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependAndInsertShiftTheTimeline) {
    float a = 0.0f, b = 0.0f;
    auto tw = [](float& target, float duration) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    };
    Sequence s = Tweens::NewSequence();
    s.Append(tw(a, 1.0f));
    s.Prepend(tw(b, 0.5f));           // b at 0 .. 0.5, a moves to 0.5 .. 1.5
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // At 0.5 s "a" is only about to begin, having been shifted by the length of the prepended
    // tween.
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(a, 0.5f, 1e-4f);

    float c = 0.0f;
    Sequence s2 = Tweens::NewSequence();
    // Inserting past the end of an empty sequence keeps the gap: the duration is 2.0 + 1.0.
    s2.Insert(2.0f, tw(c, 1.0f));
    EXPECT_FLOAT_EQ(s2.Duration(), 3.0f);
}

TEST_F(TweenTest, KillByIdOrTargetSkipsCompletionUnlessAsked) {
    int completes = 0, kills = 0;
    FloatTo(1.0f, 1.0f).SetId(7).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    FloatTo(1.0f, 1.0f).SetId(std::string("fade")).OnComplete([&] { ++completes; });
    Frames(2);
    // Kill answers how many tweens it stopped. Without the second argument OnComplete is skipped,
    // but OnKill still runs.
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(Tweens::IsTweening(7));

    // Passing true completes the tween before it is removed. The id was set as a string and is
    // found through a view with equal text.
    EXPECT_EQ(Tweens::Kill(std::string_view("fade"), true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 1.0f); // completing jumps to the end value

    Engine::GameObject* go = Engine::GameObject::Create("Target");
    FloatTo(5.0f, 1.0f).SetTarget(go);
    EXPECT_TRUE(Tweens::IsTweening(go));
    EXPECT_EQ(Tweens::Kill(go), 1);
    EXPECT_EQ(Tweens::Kill(99), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsFrozen) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Stops game time only; the tween with SetUpdate(true) goes on with the real frame time.
    Engine::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);

    Tweens::SetTimeScale(2.0f); // the library's own scale applies to both kinds
    Frames(2);
    // Two frames of 0.1 s at double speed add 0.4 to the 0.5 reached before. The other tween's
    // time is still multiplied by the game's zero.
    EXPECT_NEAR(unscaled, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, PauseRestartAndCompleteControlTheTween) {
    // Without auto-kill the completed tween stays registered, which is what lets Restart use the
    // same handle below.
    Tween t = FloatTo(10.0f, 1.0f).SetAutoKill(false);
    Frames(3);
    t.Pause();
    Frames(3);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    t.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(t.IsActive()); // not auto-killed
    t.Restart();
    // Restart writes the start value straight away, without waiting for a frame, and leaves the
    // tween playing.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

// Holds the field that a tween writes through a raw pointer, so that destroying its object while
// the tween runs can be tested.
class Mover : public Engine::MonoBehaviour {
public:
    float x = 0.0f;
};

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    Engine::GameObject* go = Engine::GameObject::Create("Mover");
    Mover* mover = go->AddComponent<Mover>();
    int completes = 0;
    // The target is the component, while the test destroys its GameObject: the tween has to notice
    // that the target went with its owner. A tween stopped this way does not count as completed.
    Tween t = Tweens::To([mover] { return mover->x; }, [mover](float v) { mover->x = v; }, 1.0f, 1.0f)
                  .SetTarget(mover)
                  .OnComplete([&] { ++completes; });
    Frames(2);
    Engine::Object::Destroy(go);
    Frames(20); // would write through a dangling pointer if the tween kept running
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}

// The tween is created inside a component's Update. If it took the time of that same frame as
// well, it would already be at 0.2 after the first step; the value has to stay 0 until the next
// one.
TEST_F(TweenTest, TweenStartedDuringAFrameFirstMovesOnTheNextFrame) {
    class Starter : public Engine::MonoBehaviour {
    public:
        float* target = nullptr;
        bool done = false;
        void Update() override {
            // Update runs on each frame, so without this guard every frame would start another
            // tween on the same value.
            if (done) return;
            done = true;
            Tweens::To([this] { return *target; }, [this](float v) { *target = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
        }
    };
    Engine::GameObject::Create("Starter")->AddComponent<Starter>()->target = &value;
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number from Linear to InOutBounce, so an ease declared outside that range
    // is not checked here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    struct Mid {
        Ease ease;
        float expected;
    };
    // The midpoints follow from the formulas: 0.5 cubed is 0.125 for InCubic, its mirror 1 - 0.125
    // is 0.875 for OutCubic, and InExpo gives 2 to the power of -5, 0.03125. The InOut eases pass
    // through 0.5 by symmetry.
    for (const Mid& m : {Mid{Ease::Linear, 0.5f}, Mid{Ease::OutQuad, 0.75f}, Mid{Ease::InQuad, 0.25f},
                         Mid{Ease::InCubic, 0.125f}, Mid{Ease::OutCubic, 0.875f}, Mid{Ease::InOutSine, 0.5f},
                         Mid{Ease::InOutQuint, 0.5f}, Mid{Ease::InExpo, 0.03125f}, Mid{Ease::OutBounce, 0.765625f}})
        EXPECT_NEAR(Evaluate(m.ease, 0.5f), m.expected, 1e-5f) << static_cast<int>(m.ease);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);  // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f); // overshoots
}

TEST_F(TweenTest, CurveEaseDrivesProgress) {
    // The curve rises to 1 at half time and falls back to 0. The value therefore peaks at the end
    // value 2 and finishes at 0: completing applies the curve's last key and does not force the
    // end value.
    Engine::AnimationCurve curve({Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(0.5f, 1.0f), Engine::Keyframe(1.0f, 0.0f)});
    int completes = 0;
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f)
        .SetEase(curve)
        .OnComplete([&] { ++completes; });
    Frames(5);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_EQ(completes, 1);
}

} // namespace

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/tween/Shortcuts.h"

namespace {

TEST_F(TweenTest, ShortcutsAnimateEngineObjectsAndStopWithThem) {
    Engine::RectTransform* root = Engine::CreateUIObject("Root");
    Engine::RectTransform* panel = Engine::CreateUIObject("Panel", root);
    auto* group = panel->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* image = panel->gameObject()->AddComponent<Engine::Image>();
    AnchoredMove(panel, Engine::Vector2(100.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    FillAmount(image, 0.5f, 1.0f).SetEase(Ease::Linear);
    SizeDelta(panel, Engine::Vector2(50.0f, 50.0f), 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Halfway, each value is midway between what it was and its target: x from 0 to 100 is 50,
    // alpha from 1 to 0 is 0.5, the fill from 1 to 0.5 is 0.75, and the width from 100 to 50 is
    // 75.
    Frames(5);
    EXPECT_NEAR(panel->anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4f);
    EXPECT_NEAR(panel->sizeDelta().x, 75.0f, 1e-3f);

    // The count is 1 because each shortcut takes the object it animates as its target; the move
    // and the resize belong to the panel and the fill to the image, so they run on.
    EXPECT_EQ(Tweens::Kill(group), 1); // by target, without completing
    Frames(1);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);

    Scale(root, 2.0f, 1.0f);
    // The fill's target is a component on this object, so it has to stop along with the tweens of
    // the panel itself.
    Engine::Object::Destroy(panel->gameObject());
    Frames(10); // the panel's tweens stop silently; the root's runs on
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_FLOAT_EQ(root->localScale().x, 2.0f);
}

TEST_F(TweenTest, APunchSwingsAroundTheScaleItFoundAndEndsThere) {
    Engine::RectTransform* icon = Engine::CreateUIObject("Icon");
    icon->SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
    PunchScale(icon, Engine::Vector3(0.5f, 0.5f, 0.5f), 1.0f, 4, 0.5f);
    // Start values beyond the range the scale can reach, so the first frame replaces both.
    float highest = 0.0f, lowest = 10.0f;
    for (int i = 0; i < 20; ++i) {
        PlayerLoop::Step(0.05f);
        highest = std::max(highest, icon->localScale().x);
        lowest = std::min(lowest, icon->localScale().x);
    }
    // Two half-swings: out first (up to under the full punch, the envelope falling), then in, half as deep.
    EXPECT_GT(highest, 2.2f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_LT(lowest, 2.0f);
    // The inward swing is at most half of the 0.5 punch, so the scale stays at or above 1.75.
    EXPECT_GE(lowest, 2.0f - 0.5f * 0.5f);
    // Twenty steps of 0.05 can add up to slightly less than 1 in floating point; one more frame
    // makes sure the punch has ended.
    PlayerLoop::Step(0.05f);
    EXPECT_FLOAT_EQ(icon->localScale().x, 2.0f) << "back where it began";
}

TEST_F(TweenTest, AJumpArcsAbovetheStraightWayFromWhereTheObjectIsWhenItStarts) {
    Engine::RectTransform* item = Engine::CreateUIObject("Item");
    item->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    LocalJump(item, Engine::Vector3(100.0f, 0.0f, 0.0f), 40.0f, 1.0f).SetDelay(0.5f);
    item->SetLocalPosition(Engine::Vector3(-100.0f, 0.0f, 0.0f)); // moved before the jump starts
    Frames(5);                                                     // the delay
    Frames(5);                                                     // half of the jump
    // Halfway between -100 and 100 is 0. A start taken when the jump was created would give 50.
    EXPECT_NEAR(item->localPosition().x, 0.0f, 1e-3f) << "half-way from where it stood when the jump began";
    EXPECT_NEAR(item->localPosition().y, 40.0f, 1e-3f) << "the arc's top, `power` high";
    // Five frames finish the jump and the sixth is spare for rounding in the summed frame times.
    Frames(6);
    EXPECT_NEAR(item->localPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(item->localPosition().y, 0.0f, 1e-3f);
}

} // namespace

namespace {

TEST_F(TweenTest, EveryValueKindInterpolates) {
    int i = 0;
    Engine::Vector2 v2;
    Engine::Vector3 v3;
    Engine::Color c = Engine::Color::black();
    Engine::Quaternion q = Engine::Quaternion::identity();
    // The type the getter returns selects the interpolation. The setter takes the same type, so
    // the integer is rounded before it is written.
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 5, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Engine::Vector2 x) { v2 = x; }, Engine::Vector2(2.0f, -2.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Engine::Vector3 x) { v3 = x; }, Engine::Vector3(0.0f, 0.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Engine::Color x) { c = x; }, Engine::Color::white(), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](Engine::Quaternion x) { q = x; }, Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(i, 2); // 2.5 rounds to even
    EXPECT_EQ(v2, Engine::Vector2(1.0f, -1.0f));
    EXPECT_EQ(v3, Engine::Vector3(0.0f, 0.0f, 2.0f));
    // Black and white are both opaque, so alpha stays 1 while the three colour parts meet in the
    // middle.
    EXPECT_EQ(c, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
    Frames(5);
    // However the steps in between were rounded, the end value is reached exactly.
    EXPECT_EQ(i, 5);
}

} // namespace
