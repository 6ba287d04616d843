#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/layout/TableAlignment.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using Engine::Vector2;
using Engine::Vector3;
using Zandu::TableAlignment;
using Zandu::TableShape;
using Zandu::UI::TableAlignmentUI;

namespace {

class TableAlignmentTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    /// A grid object with n 40 x 40 children, spaced 100 both ways.
    TableAlignmentUI* Grid(int n) {
        Engine::RectTransform* box = Rect("Grid", {}, {10.0f, 10.0f});
        kids.clear();
        for (int i = 0; i < n; ++i) kids.push_back(Rect("C" + std::to_string(i), {7.0f, 7.0f}, {40.0f, 40.0f}, box));
        auto* grid = box->gameObject()->AddComponent<TableAlignmentUI>();
        grid->columnDistance = 100.0f;
        grid->rowDistance = 100.0f;
        return grid;
    }
    std::vector<Vector2> Places() const {
        std::vector<Vector2> out;
        for (auto* k : kids) out.push_back(k->anchoredPosition());
        return out;
    }
    std::vector<Engine::RectTransform*> kids;
};

TEST_F(TableAlignmentTest, ShapeCountsRowsAndColumnsFromTheGroupCount) {
    struct Case { int n, per; bool rows; int groups, r, c; };
    for (const Case& k : {Case{5, 4, true, 2, 2, 3}, Case{7, 3, false, 3, 3, 3}, Case{0, 3, true, 0, 0, 0},
                          Case{1, 3, false, 1, 1, 1}, Case{8, 4, true, 2, 2, 4}}) {
        const TableShape s = TableShape::Of(k.n, k.per, k.rows);
        EXPECT_EQ(s.groups, k.groups) << k.n << "/" << k.per;
        EXPECT_EQ(s.rows, k.r) << k.n << "/" << k.per;
        EXPECT_EQ(s.columns, k.c) << k.n << "/" << k.per;
    }
}

TEST_F(TableAlignmentTest, AlignPlacesEveryLayoutByItsTable) {
    using H = TableAlignmentUI::AlignmentHorizontal;
    using V = TableAlignmentUI::AlignmentVertical;
    using L = TableAlignmentUI::TableLayoutType;
    struct Case { const char* name; L layout; H h; V v; bool reverseY; int n, max; std::vector<Vector2> places; };
    const std::vector<Case> cases = {
        {"rows left, 5 in rows of 4", L::Horizontal, H::Left, V::Top, true, 5, 4,
         {{0, 50}, {100, 50}, {200, 50}, {300, 50}, {0, -50}}},
        {"rows centred, 5 in rows of 4", L::Horizontal, H::Center, V::Top, true, 5, 4,
         {{-150, 50}, {-50, 50}, {50, 50}, {150, 50}, {0, -50}}},
        {"rows right, upwards", L::Horizontal, H::Right, V::Top, false, 3, 2, {{-100, -50}, {0, -50}, {0, 50}}},
        {"centre-top hangs from the origin", L::Horizontal, H::CenterTop, V::Top, true, 3, 1, {{0, 0}, {0, -100}, {0, -200}}},
        {"centre-bot stands on the origin", L::Horizontal, H::CenterBot, V::Top, true, 2, 1, {{0, 100}, {0, 0}}},
        {"columns centred, the short last keeps the rows", L::Vertical, H::Left, V::Center, true, 5, 3,
         {{-50, -100}, {-50, 0}, {-50, 100}, {50, -100}, {50, 0}}},
        {"a single short column is centred on itself", L::Vertical, H::Left, V::Center, true, 2, 3, {{0, -50}, {0, 50}}},
        {"columns top", L::Vertical, H::Left, V::Top, true, 4, 2, {{-50, -100}, {-50, 0}, {50, -100}, {50, 0}}},
        {"columns bottom", L::Vertical, H::Left, V::Bottom, true, 3, 2, {{-50, 0}, {-50, 100}, {50, 0}}},
        {"one child", L::Horizontal, H::Center, V::Top, true, 1, 3, {{0, 0}}},
    };
    for (const Case& c : cases) {
        auto* grid = Grid(c.n);
        grid->tableLayoutType = c.layout;
        grid->horizontalLayout = c.h;
        grid->verticalLayout = c.v;
        grid->reverseY = c.reverseY;
        (c.layout == L::Horizontal ? grid->maxColumn : grid->maxRow) = c.max;
        grid->Align();
        EXPECT_EQ(Places(), c.places) << c.name;
        Engine::Object::DestroyImmediate(grid->gameObject());
    }
}

TEST_F(TableAlignmentTest, ZeroMaximumBecomesOneAndEmptyGridsPlaceNothing) {
    auto* grid = Grid(3);
    grid->maxColumn = 0;
    grid->horizontalLayout = TableAlignmentUI::AlignmentHorizontal::Left;
    grid->Align();
    EXPECT_EQ(grid->maxColumn, 1) << "stored in the setting";
    EXPECT_EQ(grid->childrenGroup().size(), 3u);
    EXPECT_EQ(Places(), (std::vector<Vector2>{{0, 100}, {0, 0}, {0, -100}}));
    Engine::Object::DestroyImmediate(grid->gameObject());

    grid = Grid(0);
    grid->maxColumn = 3;
    grid->Align();
    EXPECT_TRUE(grid->childrenGroup().empty());
    EXPECT_FLOAT_EQ(grid->width(), -100.0f);
    EXPECT_FLOAT_EQ(grid->height(), -100.0f);
}

TEST_F(TableAlignmentTest, IgnoredAndInactiveChildrenKeepTheirPlacesAndDoNotCount) {
    auto* grid = Grid(4);
    grid->maxColumn = 2;
    grid->horizontalLayout = TableAlignmentUI::AlignmentHorizontal::Left;
    grid->m_IgnoredObjects.emplace_back(kids[1]);
    kids[2]->gameObject()->SetActive(false);
    grid->Align();
    EXPECT_EQ(Places(), (std::vector<Vector2>{{0, 0}, {7, 7}, {7, 7}, {100, 0}}));
    EXPECT_EQ(grid->lastGroupIndex(), 0);
}

TEST_F(TableAlignmentTest, AutoResizeGrowsWithTheChildrenUntilReenabled) {
    auto* grid = Grid(4);
    grid->maxColumn = 2;
    grid->horizontalLayout = TableAlignmentUI::AlignmentHorizontal::Left;
    grid->m_AutoResizeContentX = true;
    grid->m_AutoResizeContentY = true;
    grid->m_ContentSizeBonus = Vector2(10.0f, 20.0f);
    grid->Align();
    // Children centred at x 0 and 100, y 50 and -50, 40 wide: x from -20 to 120, y from -70 to 70.
    auto* self = dynamic_cast<Engine::RectTransform*>(grid->transform());
    EXPECT_EQ(self->sizeDelta(), Vector2(150.0f, 160.0f));

    kids[2]->gameObject()->SetActive(false);
    kids[3]->gameObject()->SetActive(false);
    grid->Align();
    EXPECT_EQ(self->sizeDelta(), Vector2(150.0f, 160.0f)) << "the bounds only grow until the next enabling";

    grid->SetEnabled(false);
    grid->SetEnabled(true);
    EXPECT_EQ(self->sizeDelta(), Vector2(10.0f, 20.0f)) << "enabling shrinks to the bonus";
    grid->Align();
    // One row of two at y 0: x from -20 to 120, y from -20 to 20.
    EXPECT_EQ(self->sizeDelta(), Vector2(150.0f, 60.0f));
}

TEST_F(TableAlignmentTest, TheTweenFollowsScaledTimeReversesColumnsAndOnlyTheLastRunFinishes) {
    auto* grid = Grid(3);
    grid->tableLayoutType = TableAlignmentUI::TableLayoutType::Vertical;
    grid->verticalLayout = TableAlignmentUI::AlignmentVertical::Top;
    grid->maxRow = 3;
    int first = 0, second = 0;
    grid->AlignByTweener([&] { ++first; });
    Frames(2);
    grid->AlignByTweener([&] { ++second; });
    Engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(second, 0) << "scaled time stands still at time scale 0";
    Engine::Time::SetTimeScale(1.0f);
    Seconds(0.3f);
    EXPECT_EQ(first, 0) << "a stopped run never finishes";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Places(), (std::vector<Vector2>{{0, 0}, {0, 100}, {0, 200}})) << "tweened Top stacks upwards";
}

TEST_F(TableAlignmentTest, TransformTableTweensOneGroupAfterAnother) {
    Engine::GameObject* go = Engine::GameObject::Create("Table");
    std::vector<Engine::Transform*> items;
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* child = Engine::GameObject::Create("T" + std::to_string(i));
        child->transform()->SetParent(go->transform(), false);
        child->transform()->SetLocalPosition(Vector3(5.0f, 5.0f, 5.0f));
        items.push_back(child->transform());
    }
    auto* table = go->AddComponent<TableAlignment>();
    table->tableLayoutType = TableAlignment::TableLayoutType::Vertical;
    table->alignmentType = TableAlignment::Alignment::Top;
    table->maxRow = 2;
    table->columnDistance = 10.0f;
    table->rowDistance = 20.0f;
    table->Align();
    // Immediate Top: the last child of each column on y 0, the others below; z always 0.
    EXPECT_EQ(items[0]->localPosition(), Vector3(-5.0f, -20.0f, 0.0f));
    EXPECT_EQ(items[1]->localPosition(), Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(items[3]->localPosition(), Vector3(5.0f, 0.0f, 0.0f));

    int finished = 0;
    table->AlignByTweener([&] { ++finished; });
    Engine::Time::SetTimeScale(0.0f); // unscaled: runs on regardless
    Seconds(0.2f);
    EXPECT_GT(items[1]->localPosition().y, 0.0f) << "the first column is on its way";
    EXPECT_EQ(items[3]->localPosition(), Vector3(5.0f, 0.0f, 0.0f)) << "the second column waits for the first";
    EXPECT_EQ(finished, 0);
    Seconds(0.4f);
    EXPECT_EQ(items[0]->localPosition(), Vector3(-5.0f, 0.0f, 0.0f)) << "tweened Top: the first child on 0, the rest above";
    EXPECT_EQ(items[1]->localPosition(), Vector3(-5.0f, 20.0f, 0.0f));
    EXPECT_EQ(items[3]->localPosition(), Vector3(5.0f, 20.0f, 0.0f));
    EXPECT_EQ(finished, 1);

    table->alignmentType = TableAlignment::Alignment::Left; // belongs to rows only
    items[0]->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    table->Align();
    EXPECT_EQ(items[0]->localPosition(), Vector3(1.0f, 2.0f, 3.0f)) << "a foreign alignment leaves the children";
}

} // namespace
