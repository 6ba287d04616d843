/*
 * Checks the sizes and places that layout groups give to their children. Each test builds a small
 * tree under the fixture's canvas, runs a layout pass, either at once through
 * ForceRebuildLayoutImmediate or by stepping frames, and then reads the results back from the
 * children's RectTransforms. The pass is what writes the rects, so a setting changed on a group
 * shows up only after another pass. Places are measured from the parent's top-left corner with y
 * growing downwards, the opposite of the engine's y axis, so that expected values can be added up
 * from paddings, sizes and spacings.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class LayoutTest : public UITest::UIFixture {
protected:
    // The sizes go into a LayoutElement and not into the rect, so a group has to run before they
    // show. A flexible weight of -1 gives the child no share of spare space: Fixed in the vertical
    // test stays at 100 while its siblings grow.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH, float flexW = -1.0f,
                         float flexH = -1.0f) {
        RectTransform* rt = CreateUIObject(name, parent);
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        le->SetFlexibleWidth(flexW);
        le->SetFlexibleHeight(flexH);
        return rt;
    }
    /// Left and top edges of `rt` relative to its parent's top-left corner.
    static Vector2 TopLeft(const RectTransform* rt) {
        // Each rect is relative to its own pivot, so the child's local position is needed to bring
        // its edges into the parent's space. In a centred row 100 high, a child whose top lies at
        // 15 gives y = 50 - 15 = 35. Scale and rotation are not taken into account.
        Engine::Rect p = rt->parentRect();
        Engine::Rect r = rt->rect();
        Vector3 l = rt->localPosition();
        return {l.x + r.x - p.x, (p.y + p.height) - (l.y + r.y + r.height)};
    }
};

TEST_F(LayoutTest, HorizontalGroupWithPaddingSpacingAndAlignment) {
    RectTransform* row = Rect("Row", Vector2::zero(), Vector2(400.0f, 100.0f));
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. Left and right differ so that a swap would show: A
    // would then start at 20 + 120 = 140 instead of 130.
    h->padding = {10, 20, 5, 5};
    h->spacing = 10.0f;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Child(row, "A", 50.0f, 30.0f);
    RectTransform* b = Child(row, "B", 70.0f, 90.0f);
    // Wider than the row itself, so counting it by mistake would upset every horizontal number
    // below.
    RectTransform* hidden = Child(row, "Hidden", 500.0f, 10.0f);
    hidden->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Content 50 + 10 + 70 = 130 wide inside 400 - 30: centred, so it starts at 10 + (370 - 130) / 2.
    EXPECT_FLOAT_EQ(TopLeft(a).x, 130.0f);
    // A's left edge, its width and one spacing: 130 + 50 + 10.
    EXPECT_FLOAT_EQ(TopLeft(b).x, 190.0f);
    EXPECT_FLOAT_EQ(a->rect().width, 50.0f);
    // Heights: preferred, capped by the inner height (90), centred vertically in 100 - 10.
    EXPECT_FLOAT_EQ(a->rect().height, 30.0f);
    EXPECT_FLOAT_EQ(TopLeft(a).y, 5.0f + (90.0f - 30.0f) / 2.0f);
    EXPECT_FLOAT_EQ(b->rect().height, 90.0f);
    // Padding is part of the preferred width: 10 + 50 + 10 + 70 + 20. The inactive child adds
    // neither its 500 nor a second spacing.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 160.0f);
}

TEST_F(LayoutTest, VerticalGroupSharesExtraSpaceByFlexibleWeight) {
    RectTransform* column = Rect("Column", Vector2::zero(), Vector2(100.0f, 400.0f));
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With forced expansion off, spare height is shared by flexible weight alone, so Fixed gets
    // none.
    v->childForceExpandHeight = false;
    RectTransform* fixed = Child(column, "Fixed", 100.0f, 100.0f);
    RectTransform* one = Child(column, "One", 100.0f, 0.0f, -1.0f, 1.0f);
    RectTransform* three = Child(column, "Three", 100.0f, 0.0f, -1.0f, 3.0f);
    Frames(1); // the pass runs every frame
    EXPECT_FLOAT_EQ(fixed->rect().height, 100.0f);
    // The spare height is 400 - 100 = 300, shared 1 to 3: 75 and 225. Three therefore starts at
    // 100 + 75 = 175.
    EXPECT_FLOAT_EQ(one->rect().height, 75.0f);
    EXPECT_FLOAT_EQ(three->rect().height, 225.0f);
    EXPECT_FLOAT_EQ(TopLeft(three).y, 175.0f);
    EXPECT_FLOAT_EQ(fixed->rect().width, 100.0f); // force-expanded across
}

TEST_F(LayoutTest, GridPlacesCellsByConstraintAndCorner) {
    RectTransform* grid = Rect("Grid", Vector2::zero(), Vector2(300.0f, 300.0f));
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = Vector2(100.0f, 50.0f);
    g->spacing = Vector2(10.0f, 5.0f);
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<RectTransform*> cells;
    // Plain objects without a LayoutElement: their size comes from the grid's cellSize.
    for (int i = 0; i < 5; ++i) cells.push_back(CreateUIObject("Cell" + std::to_string(i), grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    struct Expect {
        int index;
        float x, y;
    };
    // One step is cell plus spacing: 110 across and 55 down. With two columns, index 4 falls in
    // column 0 of row 2, at (0, 110).
    for (const Expect& e : {Expect{0, 0, 0}, Expect{1, 110, 0}, Expect{2, 0, 55}, Expect{4, 0, 110}}) {
        EXPECT_FLOAT_EQ(TopLeft(cells[e.index]).x, e.x) << e.index;
        EXPECT_FLOAT_EQ(TopLeft(cells[e.index]).y, e.y) << e.index;
    }
    // Five cells in two columns need three rows, the last one half full.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 3 * 50.0f + 2 * 5.0f);
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The start corner reverses the columns inside the 210-wide block but leaves the block at the
    // left of the 300-wide grid, so the first cell moves to 110 and not to 200.
    EXPECT_FLOAT_EQ(TopLeft(cells[0]).x, 110.0f);
    EXPECT_FLOAT_EQ(cells[0]->rect().width, 100.0f);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithNestedGroups) {
    RectTransform* list = Rect("List", Vector2::zero(), Vector2(200.0f, 10.0f));
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 10, 10};
    v->spacing = 4.0f;
    v->childForceExpandHeight = false;
    // The group on the same object reports the preferred height and the fitter applies it to the
    // object's own rect, replacing the initial 10.
    auto* fit = list->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child(list, "A", 10.0f, 30.0f);
    RectTransform* row = CreateUIObject("Row", list); // a nested row measured from its own children
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandHeight = false;
    Child(row, "R1", 20.0f, 50.0f);
    Child(row, "R2", 20.0f, 70.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The row has no LayoutElement, so its height is that of its tallest child. It must be
    // measured before the list, whose total of 124 includes it.
    EXPECT_FLOAT_EQ(row->rect().height, 70.0f);
    EXPECT_FLOAT_EQ(list->rect().height, 10.0f + 30.0f + 4.0f + 70.0f + 10.0f);
}

TEST_F(LayoutTest, IgnoredAndUncontrolledChildren) {
    RectTransform* row = Rect("Row", Vector2::zero(), Vector2(300.0f, 100.0f));
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without control over the sizes the group only places its children, which keep the size delta
    // they were given.
    h->childControlWidth = false;
    h->childControlHeight = false;
    h->childForceExpandWidth = false;
    RectTransform* a = CreateUIObject("A", row);
    a->SetSizeDelta(Vector2(40.0f, 20.0f));
    RectTransform* free = CreateUIObject("Free", row);
    // Placed between A and B so that, if it were counted, B would not start right at A's right
    // edge, 40.
    free->gameObject()->AddComponent<LayoutElement>()->m_IgnoreLayout = true;
    free->SetAnchoredPosition(Vector2(7.0f, 7.0f));
    RectTransform* b = CreateUIObject("B", row);
    b->SetSizeDelta(Vector2(60.0f, 20.0f));
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(TopLeft(b).x, 40.0f);
    EXPECT_FLOAT_EQ(b->rect().width, 60.0f);
    EXPECT_EQ(free->anchoredPosition(), Vector2(7.0f, 7.0f));
}

// A text or a picture that changes its size marks its group for layout: the next frame places its siblings anew.
TEST_F(LayoutTest, AGroupLaysOutAgainWhenATextOrAPictureInItChangesSize) {
    RectTransform* row = Rect("Row", Vector2::zero(), Vector2(700.0f, 100.0f));
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    h->childForceExpandWidth = false;
    // Pinned to the left, growth of an earlier sibling moves Last to the right by the full amount;
    // centring would hide half of it.
    h->childAlignment = TextAnchor::MiddleLeft;
    auto* text = CreateUIObject("Text", row)->gameObject()->AddComponent<TextLabel>();
    text->settings.fontSize = 30.0f;
    // With wrapping on, the longer text could grow in height instead of width.
    text->settings.wordWrap = false;
    text->SetText("Hi");
    auto* picture = CreateUIObject("Picture", row)->gameObject()->AddComponent<Image>();
    picture->SetSprite(ShapePainter(20, 20).ToSprite("narrow"));
    RectTransform* last = Child(row, "Last", 40.0f, 20.0f);
    Frames(2);
    const float before = TopLeft(last).x;
    // The narrow picture alone takes 20, so anything above that shows the text was measured too.
    ASSERT_GT(before, 20.0f);

    text->SetText("Hi there, a longer line");
    // No rebuild is asked for here: the text itself has to mark the group.
    Frames(1);
    const float afterText = TopLeft(last).x;
    EXPECT_GT(afterText, before + 50.0f) << "the longer text pushes its siblings along";

    // The sprite is 100 pixels wider than before; the check asks for only half of that.
    picture->SetSprite(ShapePainter(120, 20).ToSprite("wide"));
    Frames(1);
    EXPECT_GT(TopLeft(last).x, afterText + 50.0f) << "the wider picture pushes its siblings along";
}

} // namespace
