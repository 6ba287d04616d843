/*
 * Checks a vertical list that shows thousands of rows through a handful of reused views. A helper
 * builds a scroll rectangle, its content and an item template, then the tests call Init, move the
 * content and step frames so the list can react. What the views report is compared with row
 * positions worked out by plain arithmetic. A map of redraws per entry, filled by the items
 * through a static pointer, shows which views were refreshed and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/OptimizedVerticalScrollView.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;
using Engine::Vector3;

namespace {

/// Counts its redraws per entry.
class CountingItem : public Engine::Cloneable<CountingItem, OptimizedScrollItem> {
public:
    // Static because the list clones the template, so every clone has to reach the same map. It
    // points into the running fixture and must not outlive it.
    static inline std::map<int, int>* draws = nullptr;

protected:
    void OnUpdateContent() override {
        // The check lets an item that redraws while no test map is attached do nothing instead of
        // following a null pointer.
        if (draws) ++(*draws)[Index()];
    }
};

class RecyclingListTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        CountingItem::draws = &draws;
    }
    void TearDown() override {
        // Detached before the base fixture tears down, so items still alive at that point can no
        // longer write to the map.
        CountingItem::draws = nullptr;
        UIFrameworkFixture::TearDown();
    }

    /// A 300 x 500 viewport scrolling a centred container; items 200 x 100.
    OptimizedVerticalScrollView* List(float spacing = 10.0f, int columns = 1) {
        Engine::RectTransform* view = Rect("Scroll", {}, {300.0f, 500.0f});
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        // Sideways movement and inertia are off, so the content stays where a test puts it and the
        // frame that follows adds no drift.
        scroll->horizontal = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        Engine::RectTransform* box = Rect("Content", {}, {300.0f, 100.0f}, view);
        scroll->content = box;
        // The template is a child of the viewport and not of the content, so it takes no place
        // among the rows.
        Engine::RectTransform* tpl = Rect("Item", {}, {200.0f, 100.0f}, view);
        auto* item = tpl->gameObject()->AddComponent<CountingItem>();
        auto* list = view->gameObject()->AddComponent<OptimizedVerticalScrollView>();
        list->scrollView = scroll;
        list->container = box;
        list->prefab = item;
        list->spacing = spacing;
        list->totalCellOnRow = columns;
        return list;
    }
    /// Entries of the active views, sorted.
    static std::vector<int> Shown(const OptimizedVerticalScrollView* list) {
        std::vector<int> out;
        for (const auto& v : list->GetListItem())
            if (v->gameObject()->activeSelf()) out.push_back(v->Index());
        // Views are reused for other rows, so their order in the list need not follow the entries.
        // Callers rely on the sorting for front(), back() and binary search.
        std::sort(out.begin(), out.end());
        return out;
    }
    /// Entries whose view overlaps the viewport.
    static std::set<int> Visible(const OptimizedVerticalScrollView* list) {
        std::set<int> out;
        for (const auto& v : list->GetListItem())
            if (v->gameObject()->activeSelf() && v->visible()) out.insert(v->Index());
        return out;
    }
    /// Entries that overlap the viewport by geometry alone (items of pitch 110, list top at the viewport top).
    static std::set<int> ExpectedVisible(float scrolled, int total) {
        std::set<int> out;
        for (int k = 0; k < total; ++k) {
            const float top = k * 110.0f, bottom = top + 100.0f;
            // Both comparisons are strict, so a row that only touches an edge does not count. With
            // scrolled = 0, row 4 (top 440) is in and row 5 (top 550) is out, which gives 0 to 4.
            if (bottom > scrolled && top < scrolled + 500.0f) out.insert(k);
        }
        return out;
    }

    Engine::ScrollRect* scroll = nullptr;
    std::map<int, int> draws;
};

TEST_F(RecyclingListTest, BuildSizesTheContainerAndUsesOnlyTheWindowsViews) {
    auto* list = List();
    list->Init(1000, false);
    Frames(1);
    EXPECT_FLOAT_EQ(list->cellSizeY(), 110.0f);
    // The pitch is 100 + 10 = 110, and 500 / 110 is about 4.5, rounded up to 5 rows. Two spare
    // views bring the total to 7.
    EXPECT_EQ(list->totalVisible(), 5);
    EXPECT_EQ(list->optimizedTotal(), 7);
    // 1000 x 110: the spacing after the last row is counted as well.
    EXPECT_FLOAT_EQ(list->container->rect().height, 110000.0f);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The map's size is the number of different entries drawn, not the number of redraws.
    EXPECT_EQ(draws.size(), 7u);
    EXPECT_EQ(Visible(list), ExpectedVisible(0.0f, 1000)) << "the list's top sits at the viewport's top";
    EXPECT_FALSE(list->prefab->gameObject()->activeSelf()) << "the template is hidden";
}

TEST_F(RecyclingListTest, TenThousandRowsKeepEveryVisibleRowBackedWhileScrolling) {
    auto* list = List();
    list->Init(10000, false);
    Frames(1);
    // The distance the content can travel is its height less the viewport's, here 1,099,500 units.
    const float range = 10000 * 110.0f - 500.0f;
    for (float n : {1.0f, 0.9999f, 0.75f, 0.5f, 0.123f, 0.00013f, 0.0f}) {
        scroll->SetVerticalNormalizedPosition(n);
        Frames(1);
        // Normalized position 1 is the top and 0 the bottom, hence 1 - n. At n = 0.5 the list is
        // scrolled by 549,750, so rows 4997 to 5002 overlap the viewport: six rows, still within
        // the seven views.
        const std::set<int> expected = ExpectedVisible((1.0f - n) * range, 10000);
        EXPECT_EQ(Visible(list), expected) << "at " << n;
        const std::vector<int> shown = Shown(list);
        EXPECT_EQ(shown.size(), 7u);
        for (int k : expected) EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), k)) << k << " at " << n;
        EXPECT_LE(list->GetListItem().size(), 7u) << "no views are made while scrolling";
    }
}

TEST_F(RecyclingListTest, AOneRowStepMovesAndRedrawsExactlyOneView) {
    auto* list = List();
    list->Init(1000, false);
    Frames(1);
    // Moves three rows down first, so the window has left the start of the list and a further step
    // of one row has to recycle a view.
    scroll->content->SetAnchoredPosition(scroll->content->anchoredPosition() + Vector2(0.0f, 330.0f));
    Frames(1);
    // Cleared after the first move has been handled, so that only the redraws of the single step
    // are counted.
    draws.clear();
    const std::vector<int> before = Shown(list);
    scroll->content->SetAnchoredPosition(scroll->content->anchoredPosition() + Vector2(0.0f, 110.0f));
    Frames(1);
    const std::vector<int> after = Shown(list);
    EXPECT_EQ(after.front(), before.front() + 1);
    EXPECT_EQ(after.back(), before.back() + 1);
    // This has to be an ASSERT, because the next check reads the first element of the map.
    ASSERT_EQ(draws.size(), 1u) << "only the view that left the window is redrawn";
    EXPECT_EQ(draws.begin()->first, before.back() + 1);
}

// Three rows take 330 of the 500 units and need fewer than the seven views of a full window, so no
// position may change which entries are shown.
TEST_F(RecyclingListTest, ShortListNeverRecycles) {
    auto* list = List();
    list->Init(3, false);
    Frames(1);
    for (float n : {1.0f, 0.5f, 0.0f}) {
        scroll->SetVerticalNormalizedPosition(n);
        Frames(1);
        EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(RecyclingListTest, GrowthShrinkAndSameCountReinit) {
    auto* list = List();
    list->Init(3, false);
    Frames(1);
    // The changed count alone causes the rebuild, without the force flag.
    list->Init(50, false);
    Frames(1);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "views are made as the total grows";
    EXPECT_EQ(list->GetListItem().size(), 7u);
    list->Init(2, false);
    Frames(1);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1})) << "shrinking hides, never destroys";
    EXPECT_EQ(list->GetListItem().size(), 7u);

    draws.clear();
    list->Init(2, false);
    Frames(1);
    EXPECT_TRUE(draws.empty()) << "an unchanged count without force does nothing";
    list->Init(2, true);
    Frames(1);
    // Five more views exist but are hidden. The exact map proves that they are not redrawn.
    EXPECT_EQ(draws, (std::map<int, int>{{0, 1}, {1, 1}})) << "a forced rebuild redraws every view once";

    draws.clear();
    // Passing the template again rebuilds the rows even without force, unlike the overload that
    // takes only a count.
    list->Init(list->prefab.Get(), 2, false);
    Frames(1);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1})) << "re-initialising with the same count shows the rows";
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(RecyclingListTest, ThreeColumnsAreCentredWithASixCellBuffer) {
    auto* list = List(10.0f, 3);
    list->Init(30, false);
    Frames(1);
    // The buffer is counted in cells: six cells in three columns are two spare rows.
    EXPECT_EQ(list->totalBuffer(), 6);
    EXPECT_FLOAT_EQ(list->prefabSizeX(), 210.0f);
    // Columns are 200 + 10 = 210 apart and centred on x = 0, which puts their middles at -210, 0
    // and 210. Cell 3 wraps to the next row, one pitch lower.
    EXPECT_FLOAT_EQ(list->CellPosition(0).x, -210.0f);
    EXPECT_FLOAT_EQ(list->CellPosition(1).x, 0.0f);
    EXPECT_FLOAT_EQ(list->CellPosition(2).x, 210.0f);
    EXPECT_FLOAT_EQ(list->CellPosition(3).y, list->CellPosition(0).y - 110.0f);
}

TEST_F(RecyclingListTest, AutoMatchHeightKeepsToItsLimits) {
    struct Case { int total; float minH, maxH, expected; };
    // A limit of 0 does not bind: a maximum of 0 leaves the 400 minimum in force, and with both at
    // 0 two rows get their own height of 240. Twenty rows are cut to the maximum of 150.
    for (const Case& c : {Case{2, 400.0f, 0.0f, 400.0f}, Case{20, 0.0f, 150.0f, 150.0f}, Case{2, 0.0f, 0.0f, 240.0f}}) {
        auto* list = List();
        list->autoMatchHeight = true;
        list->minViewHeight = c.minH;
        list->maxViewHeight = c.maxH;
        list->Init(c.total, true);
        // Read without stepping a frame, so the height has to be set within Init itself.
        EXPECT_FLOAT_EQ(scroll->viewRect()->rect().height, c.expected) << c.total;
        Engine::Object::DestroyImmediate(list->gameObject());
    }
}

TEST_F(RecyclingListTest, ScrollToIndexLandsTheRowAtTheTopExactly) {
    auto* list = List();
    list->Init(1000, false);
    Frames(1);
    list->ScrollToIndex(40, false);
    Frames(1);
    // Row 40 starts at 40 x 110 = 4400, so rows 40 to 44 are visible and row 39, which ends at
    // 4390, is not.
    EXPECT_EQ(Visible(list), ExpectedVisible(4400.0f, 1000));
    EXPECT_TRUE(list->CheckIndexInsideViewPort(40));

    list->ScrollToIndex(999, false);
    Frames(1);
    // Row 999 starts at 109,890, but the content can scroll no further than 109,500. Rows 995 to
    // 999 are then in view.
    EXPECT_EQ(Visible(list), ExpectedVisible(110000.0f - 500.0f, 1000)) << "the last page is not overshot";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

    list->ScrollToIndex(0, false);
    Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(RecyclingListTest, TweenedScrollTakesItsDistanceAt5000PerSecondWithinLimits) {
    // (index, seconds the tween may not yet be done at, seconds by which it lands)
    struct Case { int index; float before, by; };
    // Row 40 is 4400 units away, which would take 0.88 s at 5000 per second, so landing by 0.42 s
    // shows the upper limit at work. Row 1 needs 110 / 5000 = 0.022 s and has no early check.
    for (const Case& c : {Case{40, 0.35f, 0.42f}, Case{1, 0.0f, 0.05f}}) {
        auto* list = List();
        list->Init(1000, false);
        Frames(1);
        // Distances are measured from the starting position, so the test does not depend on where
        // the content rests at the top.
        const float y0 = scroll->content->anchoredPosition().y;
        list->ScrollToIndex(c.index, true);
        if (c.before > 0.0f) {
            Seconds(c.before);
            EXPECT_LT(scroll->content->anchoredPosition().y - y0, c.index * 110.0f - 1.0f) << c.index;
        }
        Seconds(c.by - c.before);
        EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y - y0, c.index * 110.0f) << c.index;
        Engine::Object::DestroyImmediate(list->gameObject());
        Frames(1);
    }
}

} // namespace
