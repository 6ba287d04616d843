/*
 * Checks where the arranger places its children, both at once and by tween. One helper builds a
 * ring with a given number of children, the test steps time, and another helper reads the children
 * back as angle and radius. The tween tests also cover the completion callback, a paused game and
 * a move that replaces a running one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ui/layout/UICircleArranger.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class CircleArrangerTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    // Children are parented before the arranger is added, so they are there when it first
    // arranges. A count of 0 gives it no targets.
    UICircleArranger* Arranger(int count) {
        Engine::RectTransform* box = Rect("Ring", {}, {100.0f, 100.0f});
        for (int i = 0; i < count; ++i) Rect("R" + std::to_string(i), {}, {50.0f, 50.0f}, box);
        return box->gameObject()->AddComponent<UICircleArranger>();
    }
    /// Angle in degrees and radius of each child's anchored position.
    static std::vector<std::pair<float, float>> Polar(const UICircleArranger* a) {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < a->transform()->childCount(); ++i) {
            auto* rt = dynamic_cast<Engine::RectTransform*>(a->transform()->GetChild(i));
            const Vector2 p = rt->anchoredPosition();
            out.emplace_back(std::atan2(p.y, p.x) * 180.0f / 3.14159265f, std::sqrt(p.x * p.x + p.y * p.y));
        }
        return out;
    }
};

TEST_F(CircleArrangerTest, RingSplitsAndAngles) {
    struct Case { int n; float maxDegree; std::vector<std::pair<float, float>> polar; };
    // Neighbours stand 30 degrees apart until the arc would pass 90, then the gap shrinks: 3
    // children span 60 to 120, while 5 stand 90 / 4 = 22.5 apart. With 7, the last two go to
    // radius 300.
    const std::vector<Case> cases = {
        {1, 90.0f, {{90, 500}}},
        {3, 90.0f, {{60, 500}, {90, 500}, {120, 500}}},
        {5, 90.0f, {{45, 500}, {67.5f, 500}, {90, 500}, {112.5f, 500}, {135, 500}}},
        {7, 90.0f, {{45, 500}, {67.5f, 500}, {90, 500}, {112.5f, 500}, {135, 500}, {75, 300}, {105, 300}}},
        {4, 0.0f, {{45, 500}, {75, 500}, {105, 500}, {135, 500}}},
    };
    for (const Case& c : cases) {
        auto* a = Arranger(c.n);
        a->maxDegree = c.maxDegree;
        Frames(1); // Start arranges
        const auto got = Polar(a);
        ASSERT_EQ(got.size(), c.polar.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.polar[i].first, 1e-3f) << c.n << " #" << i;
            EXPECT_NEAR(got[i].second, c.polar[i].second, 1e-2f) << c.n << " #" << i;
        }
        Engine::Object::DestroyImmediate(a->gameObject());
    }
    // Arrange is called directly, so no frame has to pass first.
    for (auto [n, outer] : std::vector<std::pair<int, int>>{{9, 6}, {10, 6}, {12, 8}}) {
        auto* a = Arranger(n);
        a->Arrange();
        int onOuter = 0;
        for (auto [deg, r] : Polar(a)) onOuter += std::abs(r - 500.0f) < 0.1f;
        EXPECT_EQ(onOuter, outer) << n;
        Engine::Object::DestroyImmediate(a->gameObject());
    }
}

TEST_F(CircleArrangerTest, FlightFromTheCentreCallsBackWhenTheLastLandsEvenPaused) {
    auto* a = Arranger(6);
    a->positionXOverMoveTime = Engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    a->positionYOverMoveTime = a->positionXOverMoveTime;
    a->scaleOverLifeTime = a->positionXOverMoveTime;
    Frames(1);
    Engine::Time::SetTimeScale(0.0f);
    int called = 0;
    a->ArrangeFromCenterWithTween([&] { ++called; });
    // The last of the six lands at 0.15 + 0.4 = 0.55 s, between the checks at 0.5 s and 0.6 s.
    Seconds(0.5f);
    EXPECT_EQ(called, 0) << "the last flight starts 0.15 s late and lasts 0.4 s";
    Seconds(0.1f);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(Polar(a)[0].second, 500.0f, 0.1f);
    EXPECT_EQ(a->transform()->GetChild(5)->localScale(), Vector3::one());
}

TEST_F(CircleArrangerTest, EmptyCurvesKeepChildrenAtTheCentreAndNoTargetsCallsBackAtOnce) {
    // The curves stay empty here, so even a finished flight leaves position and scale at zero.
    auto* a = Arranger(2);
    Frames(1);
    a->ArrangeFromCenterWithTween(nullptr);
    Seconds(0.6f);
    EXPECT_EQ(a->transform()->GetChild(1)->localPosition(), Vector3::zero());
    EXPECT_EQ(a->transform()->GetChild(1)->localScale(), Vector3::zero());

    auto* empty = Arranger(0);
    int called = 0;
    empty->ArrangeFromCenterWithTween([&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST_F(CircleArrangerTest, SecondRefreshTakesOverFromWhereChildrenStand) {
    auto* a = Arranger(1);
    Frames(1);
    auto* child = dynamic_cast<Engine::RectTransform*>(a->transform()->GetChild(0));
    child->SetAnchoredPosition(Vector2(0.0f, 0.0f));
    a->RefreshTargetPositionsWithTween();
    Seconds(0.2f);
    // The new radius gives the two moves different ends, y = 500 and y = 100, so a first tween
    // left running would pull the child off the expected value.
    a->radius = 100.0f;
    a->RefreshTargetPositionsWithTween();
    Seconds(0.45f);
    EXPECT_NEAR(child->anchoredPosition().y, 100.0f, 1e-3f) << "the first move was stopped";
}

} // namespace
