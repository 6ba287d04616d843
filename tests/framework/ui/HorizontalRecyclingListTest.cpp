/*
 * Drives two recycling scroll lists through real frames and checks them against plain geometry. A
 * list keeps a small set of views and hands them on to other entries as the container moves, so
 * the tests ask three things: which entries have an active view, where those views stand, and how
 * many redraws a move cost. The fixture builds the viewport, container and prefab; a test then
 * initialises the list, moves the container and steps a frame before reading the result. Redraws
 * reach the fixture's map through a static pointer that is set only while a test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/OptimizedHorizontalScrollView.h"
#include "framework/ui/scroll/OptimizedScrollView.h"
#include "framework/utilities/Debug.h"
#include "tests/framework/ui/UIFrameworkFixture.h"
#include "tests/support/LogCollector.h"

using namespace Zandu::UI;
using Engine::Vector2;

namespace {

/// Counts its redraws per entry.
class Cell : public Engine::Cloneable<Cell, OptimizedScrollItem> {
public:
    // Static because the lists make their own cells from the prefab, so a test has no chance to
    // hand each one a counter. Null switches the counting off.
    static inline std::map<int, int>* draws = nullptr;

protected:
    // Index() is the entry this view stands for at the moment, so one view handed from entry 0 to
    // entry 7 adds to two different counters.
    void OnUpdateContent() override {
        if (draws) ++(*draws)[Index()];
    }
};

/// A 500 x 100 viewport at the canvas centre scrolling a centred container; cells 100 wide, 10 apart
/// (pitch 110): 5 cells reach into the view and 7 views are used.
class HorizontalRecyclingListTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Cell::draws = &draws;
    }
    void TearDown() override {
        // Cleared before the base teardown: the map is a member of the fixture, and a cell that
        // redraws later must not write to it once it is gone.
        Cell::draws = nullptr;
        UIFrameworkFixture::TearDown();
    }
    // Builds everything except the entries; the caller still has to call Init and step a frame.
    // Inertia is off and movement is clamped, so the container rests where a test puts it as long
    // as that lies within the row.
    OptimizedHorizontalScrollView* List(float borderLeftWidth = 0.0f) {
        Engine::RectTransform* view = Rect("Scroll", {}, {500.0f, 100.0f});
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        box = Rect("Content", {}, {100.0f, 100.0f}, view);
        scroll->content = box;
        // The item is a live object under the viewport, not under the container, so it would show
        // beside the cells if the list did not deactivate it; the first test checks that it does.
        auto* item = Rect("Item", {}, {100.0f, 100.0f}, view)->gameObject()->AddComponent<Cell>();
        auto* list = view->gameObject()->AddComponent<OptimizedHorizontalScrollView>();
        list->scrollView = scroll;
        list->container = box;
        list->prefab = item;
        list->spacing = 10.0f;
        // The left piece exists only for a positive width; otherwise borderLeft keeps its default
        // and the cells begin at the container's left edge.
        if (borderLeftWidth > 0.0f) list->borderLeft = Rect("Left", {}, {borderLeftWidth, 100.0f}, box);
        return list;
    }
    // A template because both list classes are passed in. The result is sorted since views are
    // recycled in no useful order and the callers search it with binary_search.
    template <class List>
    static std::vector<int> Shown(const List* list) {
        std::vector<int> out;
        for (const auto& v : list->GetListItem())
            if (v->gameObject()->activeSelf()) out.push_back(v->Index());
        std::sort(out.begin(), out.end());
        return out;
    }
    /// Entries whose cell overlaps the viewport, by geometry alone, from where the container stands.
    std::set<int> ExpectedVisible(int total, float border = 0.0f) const {
        // The container is centred on its anchor, so its left edge is the anchored x less half the
        // width. With 1000 entries at the start of the row that is 54750 - 55000 = -250, the left
        // edge of the 500 wide view.
        const float rowLeft = box->anchoredPosition().x - box->rect().width / 2.0f + border;
        std::set<int> out;
        for (int k = 0; k < total; ++k) {
            const float left = rowLeft + 110.0f * k, right = left + 100.0f;
            // Strict comparisons, so a cell that merely touches an edge does not count. From
            // rowLeft -250, entry 4 starts at 190 and is in, while entry 5 starts at 300 and is
            // out.
            if (right > -250.0f && left < 250.0f) out.insert(k);
        }
        return out;
    }
    /// Every visible entry has an active view standing at its cell.
    void ExpectWindowCovers(const OptimizedHorizontalScrollView* list, int total, const char* at) {
        const std::vector<int> shown = Shown(list);
        for (int k : ExpectedVisible(total)) {
            EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), k)) << k << " " << at;
        }
        // Spare views beyond the visible entries are checked as well: an active view must stand
        // for a real entry and sit exactly at that entry's cell, or it would be drawn in the wrong
        // place.
        for (const auto& v : list->GetListItem()) {
            if (!v->gameObject()->activeSelf()) continue;
            EXPECT_GE(v->Index(), 0) << at;
            EXPECT_LT(v->Index(), total) << at;
            auto* rt = dynamic_cast<Engine::RectTransform*>(v->transform());
            EXPECT_FLOAT_EQ(rt->anchoredPosition().x, list->CellPosition(v->Index()).x) << at;
        }
    }

    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* box = nullptr;
    std::map<int, int> draws;
};

TEST_F(HorizontalRecyclingListTest, BuildSizesTheRowAndShowsItsStart) {
    auto* list = List();
    list->Init(1000, false);
    Frames(1);
    EXPECT_FLOAT_EQ(list->cellSizeX(), 110.0f);
    EXPECT_EQ(list->optimizedTotal(), 7);
    EXPECT_FLOAT_EQ(box->rect().width, 110000.0f);
    // The row is 110000 wide around its centre, so it begins at -55000, and the centre of cell 0
    // lies half a cell, 50, further in.
    EXPECT_FLOAT_EQ(list->CellPosition(0).x, -55000.0f + 50.0f);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ExpectedVisible(1000), (std::set<int>{0, 1, 2, 3, 4})) << "the row's start at the view's left edge";
    EXPECT_EQ(draws.size(), 7u);
    EXPECT_FALSE(list->prefab->gameObject()->activeSelf());
    // With the row at its start, cell 3 ends at -250 + 330 + 100 = 180, inside the view, while
    // cell 4 ends at 290 and is cut off by the edge at 250.
    EXPECT_EQ(list->TotalFullCellVisible(), 4);
}

TEST_F(HorizontalRecyclingListTest, ScrollingKeepsEveryVisibleCellBackedWithSevenViews) {
    auto* list = List();
    list->Init(1000, false);
    Frames(1);
    // Covers both ends, jumps far longer than the window, and a move shorter than one pitch:
    // 0.0004 of the 109500 units of travel is about 44.
    for (float n : {0.0f, 0.0004f, 0.25f, 0.5f, 0.77777f, 0.9999f, 1.0f}) {
        scroll->SetHorizontalNormalizedPosition(n);
        Frames(1);
        ExpectWindowCovers(list, 1000, "scrolled");
        EXPECT_EQ(Shown(list).size(), 7u) << n;
        EXPECT_EQ(list->GetListItem().size(), 7u) << "no views are made while scrolling";
    }
    // One cell further redraws only the view that left the window.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // The jump to the middle is settled and its redraws are dropped first, so the count below
    // belongs to the one-cell move alone.
    Frames(1);
    draws.clear();
    box->SetAnchoredPosition(box->anchoredPosition() - Vector2(110.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(draws.size(), 1u);
}

TEST_F(HorizontalRecyclingListTest, ExpandMakesTheViewsTheWiderWindowNeeds) {
    auto* list = List();
    // Six entries are fewer than the seven views a full window uses, so just six are made. The row
    // is 660 wide and leaves 160 units of travel, enough for the 50 moved below without meeting
    // the clamp.
    list->Init(6, false);
    Frames(1);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    box->SetAnchoredPosition(box->anchoredPosition() - Vector2(50.0f, 0.0f));
    Frames(1);
    const float firstLeft = box->anchoredPosition().x - box->rect().width / 2.0f;

    // The width grows from 660 to 5500 around the centre, so the container must shift to hold its
    // left edge. That edge stood at 30 - 330 = -300, which puts the new anchored x at 2750 - 300 =
    // 2450.
    list->Expand(44);
    Frames(1);
    EXPECT_EQ(list->optimizedTotal(), 7);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "views are made as the total grows";
    EXPECT_FLOAT_EQ(box->anchoredPosition().x - box->rect().width / 2.0f, firstLeft) << "the row's start stays put";
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Frames(1);
    ExpectWindowCovers(list, 50, "grown, at the end");

    // A negative amount removes entries: 50 - 48 leaves 2. The five views without an entry stay in
    // the list, inactive, ready for the next growth.
    list->Expand(-48);
    Frames(1);
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1})) << "shrinking hides, never destroys";
    EXPECT_EQ(list->GetListItem().size(), 7u);
    ExpectWindowCovers(list, 2, "shrunk");

    draws.clear();
    list->Init(2, false);
    Frames(1);
    EXPECT_TRUE(draws.empty()) << "an unchanged count without force does nothing";
    // With force set, an equal count is no reason to skip the work. Each of the two cells is
    // redrawn once, and the five spare views must stay silent.
    list->Init(list->prefab.Get(), 2, true);
    Frames(1);
    EXPECT_EQ(draws, (std::map<int, int>{{0, 1}, {1, 1}})) << "re-initialising shows and redraws the cells";
    EXPECT_EQ(Shown(list), (std::vector<int>{0, 1}));
}

// The end piece is 50 wide, so the row measures 20 * 110 + 50 = 2250 and the first cell's centre
// lies 100 from the left edge: 50 for the piece and 50 for half a cell.
TEST_F(HorizontalRecyclingListTest, ALeftEndPieceShiftsTheCellsAndCountsInTheWidth) {
    auto* list = List(50.0f);
    list->Init(20, false);
    Frames(1);
    EXPECT_FLOAT_EQ(list->CellPosition(0).x, -box->rect().width / 2.0f + 50.0f + 50.0f);
    EXPECT_FLOAT_EQ(box->rect().width, 20 * 110.0f + 50.0f);
    EXPECT_FLOAT_EQ(list->leftBarOffset(), 50.0f / (20 * 110.0f + 50.0f));
    list->ScrollToTarget(6);
    Frames(1);
    // The border is added so that rowLeft is where cell 0 begins, not where the container begins.
    // Entry 6 starts 660 further on, which puts rowLeft at -910 when that entry meets the view's
    // left edge.
    const float rowLeft = box->anchoredPosition().x - box->rect().width / 2.0f + 50.0f;
    EXPECT_FLOAT_EQ(rowLeft + 6 * 110.0f, -250.0f) << "entry 6 at the view's left edge";
}

TEST_F(HorizontalRecyclingListTest, TargetAndCentreMovesStayWithinTheRow) {
    auto* list = List();
    list->Init(20, false);
    Frames(1);
    const float rowLeft0 = -box->rect().width / 2.0f;
    // The moves in this test are read back without stepping a frame, so they must take effect
    // within the call. The row starts at -1100, so entry 4 at the left edge needs an anchored x of
    // 1100 - 440 - 250 = 410.
    list->ScrollToTarget(4);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x + rowLeft0 + 4 * 110.0f, -250.0f);
    // Cell 7 has its centre at -1100 + 770 + 50 = -280, so the container has to stand at 280.
    list->CenterChild(7);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x + list->CellPosition(7).x, 0.0f) << "entry 7's centre on the anchor";
    Frames(1);
    ExpectWindowCovers(list, 20, "centred");
    // Targets outside the row end at its limits. The row is 2200 wide and the view 500, so the
    // anchored x stays between -850 and 850.
    list->ScrollToTarget(99);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, -(box->rect().width / 2.0f - 250.0f)) << "the row's end at the view's right";
    list->ScrollToTarget(-5);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, box->rect().width / 2.0f - 250.0f) << "the row's start at the view's left";
}

TEST_F(HorizontalRecyclingListTest, AnEmptyRowLogsWhenAskedToReposition) {
    auto* list = List();
    list->Init(0, true);
    std::vector<std::string> logged;
    Gulmora::Test::LogCollector collector(logged);
    const bool wasEnabled = Zandu::Debug::Enabled();
    Zandu::Debug::SetEnabled(true);
    // Collecting starts after Init, so the single expected message can only come from the two
    // calls below. The debug switch is turned on for them and put back, since it outlives the
    // test.
    collector.Start(Engine::LogLevel::Error);
    list->RefreshScrollBar();
    list->Reposition();
    collector.Stop();
    Zandu::Debug::SetEnabled(wasEnabled);
    EXPECT_TRUE(Shown(list).empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("m_OptimizedTotal should not be Zero"), std::string::npos);
}

TEST_F(HorizontalRecyclingListTest, TheSingleAxisListCoversItsViewOnEitherAxis) {
    // The same checks run for a row and then for a column; axis picks x or y wherever a position
    // or size is read.
    for (ScrollDirection dir : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        const bool row = dir == ScrollDirection::Horizontal;
        const int axis = row ? 0 : 1;
        Engine::RectTransform* view = Rect("Scroll", {}, row ? Vector2(500.0f, 100.0f) : Vector2(100.0f, 500.0f));
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->horizontal = row;
        scroll->vertical = !row;
        scroll->inertia = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        box = Rect("Content", {}, {100.0f, 100.0f}, view);
        scroll->content = box;
        auto* list = view->gameObject()->AddComponent<OptimizedScrollView>();
        list->scrollView = scroll;
        list->container = box;
        list->prefab = Rect("Item", {}, {100.0f, 100.0f}, view)->gameObject()->AddComponent<Cell>();
        list->spacing = 10.0f;
        list->Direction = dir;
        Frames(1);
        // A first call with a count of 1 must still build. If the list took it for an unchanged
        // count, no cell would appear.
        list->Initialize(1);
        Frames(1);
        EXPECT_EQ(Shown(list), std::vector<int>{0}) << "a fresh list builds for its default count too";

        list->Initialize(200);
        Frames(1);
        EXPECT_FLOAT_EQ(list->prefabSize(), 110.0f);
        EXPECT_EQ(list->optimizedTotal(), 7);
        EXPECT_FLOAT_EQ(box->RectSize(axis), 200 * 110.0f);
        // Cell 0 at the line's start: the left end of a row, the top of a column.
        EXPECT_FLOAT_EQ(list->CellPosition(0)[axis], row ? -10950.0f : 10950.0f);
        for (float n : {0.0f, 0.3f, 0.5f, 0.987f, 1.0f}) {
            // Both components get the same n, so one loop drives whichever axis is enabled.
            scroll->SetNormalizedPosition(Vector2(n, n));
            Frames(1);
            const std::vector<int> shown = Shown(list);
            EXPECT_EQ(shown.size(), 7u);
            for (int k = 0; k < 200; ++k) {
                // The cell's centre in the view's space; it reaches into the view when within 250 + 50.
                const float c = box->anchoredPosition()[axis] + list->CellPosition(k)[axis];
                if (std::abs(c) < 300.0f) {
                    EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), k)) << k << " at " << n << (row ? " row" : " column");
                }
            }
        }
        draws.clear();
        list->Initialize(200);
        Frames(1);
        EXPECT_TRUE(draws.empty()) << "the same count builds nothing";
        // The row's objects go before the column is built, so the two do not share the canvas
        // centre, nor the draws map, in the second pass.
        Engine::Object::DestroyImmediate(view->gameObject());
    }
}

} // namespace
