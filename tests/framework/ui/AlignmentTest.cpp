/*
 * Checks the row and column layouts by reading back where they put their children. A test builds a
 * box of children with Row, sets fields on the layout component, calls Align or AlignByTweener,
 * and compares the local positions that Xs or Ys return in child order. Align takes effect at
 * once, while a tween moves only when Frames or Seconds step the frame loop, so the tween tests
 * check partway states between those steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ui/layout/Alignment.h"
#include "framework/ui/layout/ITweenItem.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu;
using namespace Zandu::UI;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class TweenProbe : public Engine::Cloneable<TweenProbe, Engine::MonoBehaviour>, public ITweenItem {
public:
    int starts = 0, finishes = 0;
    void OnStart() override { ++starts; }
    void OnFinish() override { ++finishes; }
};

::testing::AssertionResult Near(const std::vector<float>& got, const std::vector<float>& want) {
    bool same = got.size() == want.size();
    // same is tested first, so lists of different length are never indexed.
    for (std::size_t i = 0; same && i < got.size(); ++i) same = std::abs(got[i] - want[i]) < 1e-3f;
    if (same) return ::testing::AssertionSuccess();
    std::string text = "got";
    for (float v : got) text += " " + std::to_string(v);
    return ::testing::AssertionFailure() << text;
}

class AlignmentTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    template <class T>
    T* Row(int count, Engine::Vector2 childAt = {}) {
        Engine::RectTransform* box = Rect("Row", {}, {600.0f, 100.0f});
        for (int i = 0; i < count; ++i) Rect("C" + std::to_string(i), childAt, {50.0f, 50.0f}, box);
        return box->gameObject()->AddComponent<T>();
    }
    // Inactive children are read too, so an index here matches GetChild.
    static std::vector<float> Xs(const Engine::Component* c) {
        std::vector<float> out;
        for (int i = 0; i < c->transform()->childCount(); ++i) out.push_back(c->transform()->GetChild(i)->localPosition().x);
        return out;
    }
    static std::vector<float> Ys(const Engine::Component* c) {
        std::vector<float> out;
        for (int i = 0; i < c->transform()->childCount(); ++i) out.push_back(c->transform()->GetChild(i)->localPosition().y);
        return out;
    }
};

TEST_F(AlignmentTest, RowsAndColumnsOfZeroOneAndManyItems) {
    struct Case { int n; HorizontalAlignment::Alignment a; std::vector<float> xs; };
    using A = HorizontalAlignment::Alignment;
    // Left holds the first child at 0 and Right the last. Center spreads around 0: three children
    // 100 apart start at -(3 - 1) × 100 / 2 = -100.
    const std::vector<Case> cases = {
        {0, A::Left, {}},
        {1, A::Left, {0}}, {1, A::Right, {0}}, {1, A::Center, {0}},
        {3, A::Left, {0, 100, 200}}, {3, A::Right, {-200, -100, 0}}, {3, A::Center, {-100, 0, 100}},
    };
    for (const Case& c : cases) {
        // The children start at (7, 7), so a 0 in the result was set by Align.
        auto* row = Row<HorizontalAlignment>(c.n, {7.0f, 7.0f});
        row->cellDistance = 100.0f;
        row->alignmentType = c.a;
        row->Align();
        EXPECT_TRUE(Near(Xs(row), c.xs)) << c.n << " " << static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(row->lerp, 1.0f);
        Engine::Object::DestroyImmediate(row->gameObject());
    }
    auto* col = Row<VerticalAlignmentUI>(3);
    col->rowDistance = -50.0f;
    // Bottom holds the last child at 0, so the first stands at -2 × -50 = 100; centred, the first
    // stands at 50.
    col->alignmentType = VerticalAlignmentUI::Alignment::Bottom;
    col->Align();
    EXPECT_TRUE(Near(Ys(col), (std::vector<float>{100, 50, 0}))) << "the sign of the distance decides the direction";
    col->alignmentType = VerticalAlignmentUI::Alignment::Center;
    col->Align();
    EXPECT_TRUE(Near(Ys(col), (std::vector<float>{50, 0, -50})));
}

TEST_F(AlignmentTest, SecondAxisStepsAndTheCentredRowsOneIndexShift) {
    auto* row = Row<HorizontalAlignment>(3);
    row->cellDistance = 10.0f;
    row->yOffset = 10.0f;
    row->Align();
    EXPECT_TRUE(Near(Ys(row), (std::vector<float>{0, 10, 20})));
    // Centred rows count the second-axis steps from 1: the first child gets 1 × 10 and the third 3
    // × 10.
    row->alignmentType = HorizontalAlignment::Alignment::Center;
    row->Align();
    EXPECT_TRUE(Near(Ys(row), (std::vector<float>{10, 20, 30})));
}

TEST_F(AlignmentTest, InactiveChildrenNeitherMoveNorCount) {
    auto* row = Row<HorizontalAlignmentUI>(4, {33.0f, 0.0f});
    row->cellDistance = 100.0f;
    row->alignmentType = HorizontalAlignmentUI::Alignment::Center;
    row->transform()->GetChild(1)->gameObject()->SetActive(false);
    row->Align();
    // The inactive child keeps its 33; the other three are spread as a row of three.
    EXPECT_TRUE(Near(Xs(row), (std::vector<float>{-100, 33, 0, 100})));
}

TEST_F(AlignmentTest, WidthLimitSqueezesOnlyThatLayout) {
    auto* row = Row<HorizontalAlignmentUI>(5);
    row->cellDistance = 100.0f;
    row->maxContainerWidth = 300.0f;
    row->Align();
    // Five cells of 100 need 500, over the limit of 300, so the step becomes 300 / 5 = 60.
    EXPECT_TRUE(Near(Xs(row), (std::vector<float>{0, 60, 120, 180, 240})));
    EXPECT_FLOAT_EQ(row->cellDistance, 100.0f) << "the setting is kept";
    // Two active children need 200, so the step returns to 100; it would stay 60 if the squeeze
    // had been written to cellDistance.
    for (int i = 2; i < 5; ++i) row->transform()->GetChild(i)->gameObject()->SetActive(false);
    row->Align();
    EXPECT_FLOAT_EQ(row->transform()->GetChild(1)->localPosition().x, 100.0f) << "two children fit unsqueezed";
}

TEST_F(AlignmentTest, HeightArcUsesTheMiddleForShortRowsAndNegativeHeightsFlat) {
    Engine::AnimationCurve arc({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    struct Case { int n; float height; std::vector<float> ys; };
    // With two children both sample the curve at its middle, 1 × 40. Three sample it at 0, 0.5 and
    // 1. A negative height skips the curve and is used as it is.
    for (const Case& c : {Case{2, 40.0f, {40, 40}}, Case{3, 40.0f, {0, 40, 0}}, Case{3, -20.0f, {-20, -20, -20}}}) {
        auto* row = Row<HorizontalAlignmentUI>(c.n);
        row->cellDistance = 10.0f;
        row->height = c.height;
        row->heightCurve = arc;
        row->Align();
        const std::vector<float> ys = Ys(row);
        ASSERT_EQ(ys.size(), c.ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-4f) << c.n << " " << c.height;
        Engine::Object::DestroyImmediate(row->gameObject());
    }
}

TEST_F(AlignmentTest, TweenRunsOnUnscaledTimeFromRootAndTellsItems) {
    auto* row = Row<HorizontalAlignmentUI>(2, {300.0f, 0.0f});
    row->cellDistance = 100.0f;
    row->moveFromRoot = true;
    auto* probe = row->transform()->GetChild(1)->gameObject()->AddComponent<TweenProbe>();
    // A tween on scaled time would stand still from here on.
    Engine::Time::SetTimeScale(0.0f);
    int done = 0;
    row->AlignByTweener([&] { ++done; });
    EXPECT_EQ(probe->starts, 1);
    Frames(1);
    // Starting from its own position the child would still be near 300.
    EXPECT_LT(row->transform()->GetChild(1)->localPosition().x, 10.0f) << "out from the origin, quintic ease-in";
    Seconds(0.35f);
    EXPECT_TRUE(Near(Xs(row), (std::vector<float>{0, 100})));
    EXPECT_EQ(probe->finishes, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(AlignmentTest, ASecondTweenTakesOverAndOnlyItReportsItsEnd) {
    auto* row = Row<HorizontalAlignment>(2, {0.0f, 0.0f});
    row->cellDistance = 200.0f;
    int first = 0, second = 0;
    row->AlignByTweener([&] { ++first; });
    Seconds(0.15f);
    const float midway = row->transform()->GetChild(1)->localPosition().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 200.0f);
    row->cellDistance = -200.0f;
    row->AlignByTweener([&] { ++second; });
    Frames(1);
    EXPECT_LE(row->transform()->GetChild(1)->localPosition().x, midway) << "starts from where the child stands";
    // Long enough for the first tween to have ended too, so its count of 0 shows it was dropped.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(row->transform()->GetChild(1)->localPosition().x, -200.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

} // namespace
