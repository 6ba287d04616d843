/*
 * Checks the timing and the end states of show and hide effects on UI boxes, of a smoothed
 * follower and of a set of one-shot tween effects. A box is created inactive; activating it starts
 * its show, and Close() starts a hide that ends by deactivating it. Tests advance simulated time
 * in slices that fall before, during and after an animation, then look at position, alpha, scale
 * and active state. Some stop the game clock, to tell effects on real time from those on scaled
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/effects/SimpleTweenFX.h"
#include "framework/ui/effects/SmoothGraphic.h"
#include "framework/ui/effects/UIAppearFromSide.h"
#include "framework/ui/effects/UIEffect.h"
#include "framework/ui/effects/UIFadeUp.h"
#include "framework/ui/effects/UIZoom.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Fendrel::Runtime::UI;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class EffectsTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    /// An effect on a new, inactive box; activate it to show.
    template <class T>
    T* Box(const std::string& name, Vector2 at = {}) {
        Engine::RectTransform* rt = Rect(name, at, {100.0f, 100.0f});
        // Deactivated before the effect is added, so the show waits for the test, which can first
        // set options such as useFade or a curve.
        rt->gameObject()->SetActive(false);
        rt->gameObject()->AddComponent<Engine::Image>();
        return rt->gameObject()->AddComponent<T>();
    }
};

TEST_F(EffectsTest, AppearFromSideSlidesOutLeftFadesAndComesBackFromTheRight) {
    auto* effect = Box<UIAppearFromSide>("Box", {10.0f, 20.0f});
    effect->gameObject()->SetActive(true);
    // Read before a single frame has run: activation itself puts the box at its starting point,
    // home x 10 plus 1000.
    EXPECT_EQ(effect->rectTransform()->anchoredPosition(), Vector2(1010.0f, 20.0f)) << "in from 1000 units right";
    Seconds(0.6f);
    EXPECT_EQ(effect->rectTransform()->anchoredPosition(), Vector2(10.0f, 20.0f));
    auto* group = effect->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    effect->Close();
    // Lands in the middle of the hide, where the box has left home to the left and is partly
    // faded. The checks only compare directions, so they do not depend on the exact easing.
    Seconds(0.25f);
    EXPECT_LT(effect->rectTransform()->anchoredPosition().x, 10.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Seconds(0.35f);
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "the end of the hide deactivates it";
    EXPECT_EQ(effect->rectTransform()->anchoredPosition(), Vector2(10.0f, 20.0f)) << "back home";
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // Works because the hide put the position back: a box left where it slid out would not start
    // at 1010 again.
    effect->gameObject()->SetActive(true);
    EXPECT_EQ(effect->rectTransform()->anchoredPosition(), Vector2(1010.0f, 20.0f));
}

TEST_F(EffectsTest, AShowCancelsARunningHideAndLandsHome) {
    auto* effect = Box<UIAppearFromSide>("Box");
    effect->gameObject()->SetActive(true);
    Seconds(0.6f);
    bool ended = false;
    effect->HideEffect([&] { ended = true; }, 0.0f);
    Seconds(0.2f);
    effect->ShowEffect();
    // Long enough for the hide to have finished as well, had it gone on, so `ended` staying false
    // means that it was dropped and is not merely late.
    Seconds(0.7f);
    EXPECT_FALSE(ended) << "the show took over: the hide never ends";
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->rectTransform()->anchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(effect->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(EffectsTest, EveryHideCallsItsEndCallback) {
    // Table: each effect's Close(0.3) ends (and deactivates) by the given time; a bare effect at once.
    struct Case {
        const char* name;
        UIEffect* effect;
        float notBefore;
        float endsBy;
    };
    auto* bare = Box<UIEffect>("Bare");
    auto* fade = Box<UIFadeUp>("Fade");
    auto* zoom = Box<UIZoom>("Zoom");
    zoom->useFade = true;
    auto* side = Box<UIAppearFromSide>("Side");
    // The windows reach 0.05 s to either side of the expected end: 0.3 + 0.4 = 0.7 for the fade,
    // 0.5 for the zoom, which skips the delay, and 0.3 + 0.5 = 0.8 for the slide.
    const std::vector<Case> cases = {
        {"bare", bare, 0.0f, 0.0f},
        {"fade waits its delay", fade, 0.65f, 0.75f},
        {"zoom starts at once", zoom, 0.45f, 0.55f},
        {"side waits its delay", side, 0.75f, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.effect->gameObject()->SetActive(true);
        Seconds(0.7f);
        c.effect->Close(0.3f);
        // A zero endsBy skips the waiting, so the bare effect must have deactivated its box by the
        // time Close() returns.
        if (c.endsBy > 0.0f) {
            Seconds(c.notBefore);
            EXPECT_TRUE(c.effect->gameObject()->activeSelf());
            Seconds(c.endsBy - c.notBefore);
        }
        EXPECT_FALSE(c.effect->gameObject()->activeSelf());
    }

    // A second hide over a running one ends both.
    int ends = 0;
    zoom->gameObject()->SetActive(true);
    Seconds(0.6f);
    zoom->HideEffect([&] { ++ends; }, 0.0f);
    Seconds(0.1f);
    // Comes 0.1 s into the first hide. Unlike a show, which drops the callback of the hide it
    // replaces, a second hide lets both callbacks run, hence 2.
    zoom->HideEffect([&] { ++ends; }, 0.0f);
    Seconds(0.6f);
    EXPECT_EQ(ends, 2);
}

TEST_F(EffectsTest, ChildEffectsHideWithTheirParentAndItsDelay) {
    auto* parent = Box<UIZoom>("Parent");
    auto* child = Box<UIFadeUp>("Child");
    // This list is the only link between the two: Box() does not place the child under the parent.
    // Both are therefore activated separately, and the child stays active when the parent goes.
    parent->childEffects.push_back(child);
    parent->gameObject()->SetActive(true);
    child->gameObject()->SetActive(true);
    Seconds(0.6f);
    parent->Close(0.3f);
    // Still inside the 0.3 s delay, which holds back the child but not the zoom. The next wait
    // reaches 0.8 s, after the child's fade has ended at about 0.7 s.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(child->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f) << "the child waits the delay";
    EXPECT_LT(parent->transform()->localScale().x, 1.0f) << "the zoom itself does not";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(child->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_TRUE(child->gameObject()->activeSelf()) << "a child's hide has no end callback to deactivate it";
    EXPECT_FALSE(parent->gameObject()->activeSelf());
}

TEST_F(EffectsTest, ZoomWithACurveOnRealTimeKeepsAnimatingWhilePaused) {
    auto* zoom = Box<UIZoom>("Zoom");
    zoom->useCustomCurve = true;
    zoom->curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    zoom->deltaTimeIndependent = true;
    Engine::Time::SetTimeScale(0.0f);
    zoom->gameObject()->SetActive(true);
    EXPECT_EQ(zoom->transform()->localScale(), Vector3::zero());
    // Half of the 0.5 s show, where the straight curve gives a scale of 0.5 although the time
    // scale is 0.
    Seconds(0.25f);
    EXPECT_NEAR(zoom->transform()->localScale().x, 0.5f, 0.05f) << "linear by the curve, on real time";
    Seconds(0.3f);
    EXPECT_EQ(zoom->transform()->localScale(), Vector3::one());

    // The counterpart: with deltaTimeIndependent left alone, a fade makes no progress while the
    // time scale is 0.
    auto* scaled = Box<UIFadeUp>("Scaled");
    scaled->gameObject()->SetActive(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(scaled->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f) << "game time stands still";
}

TEST_F(EffectsTest, SmoothGraphicSnapsWithoutSmoothingAndLerpsOtherwise) {
    Engine::GameObject* leader = Engine::GameObject::Create("Leader");
    leader->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    Engine::GameObject* follower = Engine::GameObject::Create("Follower", leader->transform());
    follower->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto* smooth = follower->AddComponent<Fendrel::SmoothGraphic>();
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(5.0f, 0.0f, 0.0f)) << "exactly on the target, offset not applied";

    smooth->enableSmooth = true;
    // Detached with its world position kept, so the leader's next moves reach it only through the
    // component and not through the hierarchy.
    follower->transform()->SetParent(nullptr, true);
    smooth->ResetCurrentPosition();
    leader->transform()->SetPosition({15.0f, 0.0f, 0.0f});
    Frames(1, 0.05f);
    // The goal is the leader's position plus the follower's original offset, (15, 0) + (1, 2), and
    // 0.05 * 20 = 1 covers the whole way.
    EXPECT_EQ(follower->transform()->position(), Vector3(16.0f, 2.0f, 0.0f)) << "a 0.05 s frame at speed 20 blends fully";
    leader->transform()->SetPosition({25.0f, 0.0f, 0.0f});
    Frames(1, 0.025f);
    // The goal is now x 26 and the blend 0.025 * 20 = 0.5, so the follower goes from 16 to 21.
    EXPECT_NEAR(follower->transform()->position().x, 21.0f, 1e-3f) << "half of the way";
}

TEST_F(EffectsTest, TweenFxBubbleFadesAndShakeEndExactly) {
    auto* fx = Engine::GameObject::Create("FX")->AddComponent<Zandu::Mics::SimpleTweenFX>();
    Frames(1);
    ASSERT_EQ(Zandu::Mics::SimpleTweenFX::Instance(), fx);
    auto* second = Engine::GameObject::Create("FX2")->AddComponent<Zandu::Mics::SimpleTweenFX>();
    // A Ref turns false once its object is destroyed, whereas a raw pointer could not be tested
    // for that.
    const Engine::Ref<Zandu::Mics::SimpleTweenFX> secondRef(second);
    Frames(2);
    EXPECT_FALSE(secondRef) << "a later instance destroys its own object";
    Engine::Time::SetTimeScale(0.0f); // every effect runs on real time

    Engine::RectTransform* box = Rect("Box", {}, {50.0f, 50.0f});
    int finished = 0;
    fx->Bubble(box, Vector3::one(), 0.5f, [&] { ++finished; });
    // The extremes are passed on the way and not held at the end, so they are collected frame by
    // frame. Starting at 0 and 2, outside the expected range, lets the first sample replace both.
    float highest = 0.0f, lowest = 2.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, box->localScale().x);
        lowest = std::min(lowest, box->localScale().x);
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_EQ(box->localScale(), Vector3::one());
    EXPECT_EQ(finished, 1);

    // A second bubble stops the first where it is, without its end.
    fx->Bubble(box, Vector3::one(), 0.5f, [&] { finished += 10; });
    Frames(5);
    fx->Bubble(box, Vector3::one(), 0.5f, [&] { ++finished; });
    Seconds(0.6f);
    EXPECT_EQ(finished, 2);

    auto* image = box->gameObject()->AddComponent<Engine::Image>();
    image->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    bool fadeInEnded = false;
    fx->FadeIn(image, 1.0f, false, [&] { fadeInEnded = true; });
    Seconds(0.5f);
    EXPECT_GT(image->color().a, 0.5f);
    fx->FadeOut(image, 0.2f);
    Seconds(0.3f);
    EXPECT_FALSE(fadeInEnded) << "the fade-out stopped the fade-in";
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);

    // Rises and falls again within its 0.5 s: above 0.8 at 0.15 s and back to 0 when looked at
    // after 0.6 s.
    fx->SingleHighLight(image, 0.5f);
    Seconds(0.15f);
    EXPECT_GT(image->color().a, 0.8f);
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);

    box->SetPosition({100.0f, 100.0f, 0.0f});
    fx->Shake(box, 0.3f, 5.0f);
    Frames(5);
    EXPECT_NE(box->position(), Vector3(100.0f, 100.0f, 0.0f));
    Seconds(0.4f);
    // Compared without tolerance: the shake must put back the exact starting position and
    // rotation, not stop at its last offset.
    EXPECT_EQ(box->position(), Vector3(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(box->rotation(), Engine::Quaternion::identity());
}

} // namespace
