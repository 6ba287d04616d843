/*
 * Checks scroll views that come to rest on whole pages, one horizontal and one vertical. Each
 * fixture builds a strip of items whose resting positions follow a simple formula, then moves it
 * by scripted touches, by direct drag calls or by asking for an item. After enough frames the
 * tests compare the focused index and the content's position with that formula, and for the
 * horizontal view also which pages are shown. Validation and the first placement happen in the
 * frame after building, so fields and listeners have to be set before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/HorizontalSnapScrollView.h"
#include "framework/ui/scroll/VerticalSnapScrollView.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::ScriptedInput;
using Engine::Vector2;

namespace {

/// Counts its redraws.
class Page : public Engine::Cloneable<Page, SnapScrollItem> {
public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

/// Five 240 wide pages side by side on a 1200 wide content in a 240 wide viewport at the canvas centre:
/// page i rests at content x = 480 - 240 i, the bounds are [-480, 480] and the automatic reaction is 12.
class SnapScrollViewTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    // Builds the strip and runs the first frame, so callers get a view that is already validated
    // and resting on startIndex. Page pointers are replaced on each call, while the recorded
    // indices and counts keep growing.
    HorizontalSnapScrollView* View(int startIndex = 0, bool inertia = true,
                                   Engine::ScrollRect::MovementType movement = Engine::ScrollRect::MovementType::Elastic) {
        Engine::RectTransform* view = Rect("Scroll", {}, {240.0f, 200.0f});
        view->gameObject()->AddComponent<Engine::Image>();
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = inertia;
        scroll->movementType = movement;
        content = Rect("Content", {}, {1200.0f, 200.0f}, view);
        scroll->content = content;
        pages.clear();
        for (int i = 0; i < 5; ++i) {
            // Pages are made 100 wide but placed 240 apart; the view widens them to the viewport's
            // width when it validates.
            Engine::RectTransform* rt = Rect("Page" + std::to_string(i), {-480.0f + 240.0f * i, 0.0f}, {100.0f, 200.0f}, content);
            auto* page = rt->gameObject()->AddComponent<Page>();
            page->m_Main = Rect("Main", {}, {100.0f, 100.0f}, rt);
            pages.push_back(page);
        }
        snap = view->gameObject()->AddComponent<HorizontalSnapScrollView>();
        snap->m_ScrollView = scroll;
        snap->m_StartIndex = startIndex;
        // Attached before the first frame, otherwise the events of the initial placement would be
        // missed.
        snap->onIndexChanged.Add([this](int i) { indices.push_back(i); });
        snap->onScrollStart.Add([this] { ++starts; });
        snap->onScrollEnd.Add([this] { ++ends; });
        Frames(1);
        return snap;
    }
    float X() const { return content->anchoredPosition().x; }
    // Where the content rests with page i centred: 480 for page 0, 0 for page 2 and -480 for page
    // 4. Later pages lie further left.
    static float Rest(int i) { return 480.0f - 240.0f * i; }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            if (pages[static_cast<std::size_t>(i)]->Showing()) out.push_back(i);
        return out;
    }
    // Building the view already raises events, so tests that count only their own actions call
    // this first.
    void ClearCounts() {
        indices.clear();
        starts = ends = 0;
    }
    /// A finger drag across the viewport: `frames` moves of `step` pixels, `hold` still frames, a release.
    static void FingerDrag(float step, int frames, int hold) {
        float x = 0.0f;
        const int id = ScriptedInput::TouchDown(Screen(x, 0.0f));
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            x += step;
            ScriptedInput::TouchMove(id, Screen(x, 0.0f));
            Frames(1);
        }
        Frames(hold);
        ScriptedInput::TouchUp(id, Screen(x, 0.0f));
        Frames(1);
    }

    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    HorizontalSnapScrollView* snap = nullptr;
    std::vector<Page*> pages;
    std::vector<int> indices;
    int starts = 0, ends = 0;
};

TEST_F(SnapScrollViewTest, StartRestsOnTheStartPageAndShowsOnlyIt) {
    View(2);
    EXPECT_EQ(indices, (std::vector<int>{2})) << "one focus change, from -1";
    EXPECT_EQ(ends, 2) << "one immediate move from validation, one from the start step";
    EXPECT_FLOAT_EQ(X(), Rest(2));
    EXPECT_EQ(Shown(), (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(snap->ContentAnchoredXMax(), 480.0f);
    // The bounds are half of what the content exceeds the viewport by, on either side: (1200 -
    // 240) / 2 = 480.
    EXPECT_FLOAT_EQ(snap->ContentAnchoredXMin(), -480.0f);
    EXPECT_FLOAT_EQ(pages[0]->rectTransform()->rect().width, 240.0f) << "pages take the viewport's width";
    // Half a second of idling shows that the resting page does not set off another snap.
    Frames(30);
    EXPECT_EQ(starts, 0) << "a page at rest starts no snap";
    EXPECT_FLOAT_EQ(X(), Rest(2));
}

TEST_F(SnapScrollViewTest, FingerGesturesSettleOnThePageTheRulesPick) {
    struct Case { const char* name; int from; float step; int frames, hold; int settles; };
    // Step times frames is the finger's path, of which the first 20 or so are used up by the drag
    // threshold. A slow drag of 100 pixels moves the content about 80, well short of half a page
    // (120) but past the reaction of 12, so the neighbour is chosen. Zero frames selects the
    // out-and-back path below.
    const Case cases[] = {
        {"slow drag left past the reaction", 2, -4.0f, 25, 10, 3},
        {"slow drag right past the reaction", 2, 4.0f, 25, 10, 1},
        {"drag left then back", 2, -4.0f, 0, 0, 2},
        {"drag left most of a page", 2, -8.0f, 25, 10, 3},
        {"long flick left runs into the end", 2, -30.0f, 12, 0, 4},
        {"long flick right runs into the start", 2, 30.0f, 12, 0, 0},
        {"drag left off the last page springs back", 4, -6.0f, 20, 10, 4},
    };
    // At time scale 0 the game is paused, yet the pages must settle just the same, so snapping may
    // not depend on scaled time.
    for (float timeScale : {1.0f, 0.0f}) {
        for (const Case& c : cases) {
            View(c.from);
            // Set after View, so that building and the first placement run at normal speed in both
            // passes.
            Engine::Time::SetTimeScale(timeScale);
            if (c.frames == 0) {
                // Out and back: the drag starts 20 out (the drag threshold), so the content ends 4 left of where
                // it began, inside the reaction distance.
                const int id = ScriptedInput::TouchDown(Screen(0.0f, 0.0f));
                Frames(1);
                for (float x : {-20.0f, -40.0f, -60.0f, -40.0f, -25.0f, -24.0f}) {
                    ScriptedInput::TouchMove(id, Screen(x, 0.0f));
                    Frames(1);
                }
                // Still frames before the release, so that the last moves do not turn into a
                // flick.
                Frames(10);
                ScriptedInput::TouchUp(id, Screen(-24.0f, 0.0f));
                Frames(1);
            } else {
                FingerDrag(c.step, c.frames, c.hold);
            }
            Seconds(3.0f);
            const std::string at = std::string(c.name) + (timeScale == 0.0f ? " at time scale 0" : "");
            EXPECT_EQ(snap->FocusedItemIndex(), c.settles) << at;
            EXPECT_NEAR(X(), Rest(c.settles), 1e-3f) << at;
            EXPECT_FALSE(snap->IsSnapping()) << at;
            EXPECT_EQ(Shown(), (std::vector<int>{c.settles})) << at;
            EXPECT_EQ(snap->PreviousItemIndex(), c.settles) << at;
            // The time scale is global and has to be back at 1 before the next view is built.
            Engine::Time::SetTimeScale(1.0f);
            Engine::Object::DestroyImmediate(snap->gameObject());
        }
    }
}

TEST_F(SnapScrollViewTest, TheReactionDistanceDecidesBetweenTheNearestPageAndTheNext) {
    // The content coasts at 5 units a frame and stands `past` right of page 3 after a drag to the right.
    struct Case { float past; bool reverse; int settles; };
    // Moving right leads to lower pages. At 13 past page 3 the reaction of 12 is exceeded and page
    // 2 is taken; exactly 12 is not enough, so page 3 stays. The reversed list goes to page 4
    // instead. At -13 the content has not yet reached page 3, which is then the target.
    for (const Case& c : {Case{13.0f, false, 2}, Case{12.0f, false, 3}, Case{13.0f, true, 4}, Case{-13.0f, false, 3}}) {
        // Without inertia or edge limits the scroll rectangle adds no movement of its own, so the
        // positions set below are the only motion the view sees.
        View(4, false, Engine::ScrollRect::MovementType::Unrestricted);
        snap->m_ReverseList = c.reverse;
        Engine::PointerEventData e;
        snap->OnBeginDrag(e);
        // Placed 5 units short and moved the rest after a frame, so that the view measures a slow
        // coast to the right across the release.
        content->SetAnchoredPosition(Vector2(Rest(3) + c.past - 5.0f, 0.0f));
        Frames(1);
        snap->OnEndDrag(e);
        content->SetAnchoredPosition(Vector2(Rest(3) + c.past, 0.0f));
        Frames(1);
        // Longer than the one second a snap may take at most.
        Seconds(1.2f);
        EXPECT_EQ(snap->FocusedItemIndex(), c.settles) << c.past << (c.reverse ? " reversed" : "");
        EXPECT_FLOAT_EQ(X(), Rest(c.settles)) << c.past;
        Engine::Object::DestroyImmediate(snap->gameObject());
    }
}

TEST_F(SnapScrollViewTest, ASnapToAPageShowsTheSpanWhileSlidingAndRaisesStartThenEnd) {
    View(0);
    ClearCounts();
    snap->MoveToItem(pages[3], false);
    // The focus changes at once, before the content has moved at all.
    EXPECT_EQ(indices, (std::vector<int>{3}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(starts, 0) << "raised when the tween starts, on the next frame";
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(snap->IsSnapping());
    // Redrawing waits one more frame after the pages are marked, so a page that has just been
    // shown is not refreshed yet.
    EXPECT_EQ(pages[2]->refreshes, 0);
    Frames(1);
    EXPECT_EQ(pages[2]->refreshes, 1) << "every active page redraws once after the marking";
    EXPECT_FALSE(pages[2]->enabled()) << "then stops receiving frames";
    // 720 units at 15 a frame is 0.8 s, within [0.5, 1].
    Seconds(0.7f);
    EXPECT_EQ(ends, 0);
    // The content travels left towards -240 and must still be on its way here.
    EXPECT_GT(X(), Rest(3));
    Seconds(0.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(X(), Rest(3));
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    Seconds(0.5f);
    EXPECT_EQ(starts, 1) << "landing exactly starts no second snap";
    EXPECT_EQ(ends, 1);
}

TEST_F(SnapScrollViewTest, AContentPulledPastTheEndKeepsTheSpanShownOnItsWayBack) {
    // Elastic movement with inertia off: only the edge spring carries the content back after the
    // release.
    View(2, false);
    Engine::PointerEventData e;
    snap->OnBeginDrag(e);
    content->SetAnchoredPosition(Vector2(Rest(4) - 80.0f, 0.0f)); // past the last page's resting place
    snap->OnEndDrag(e);
    // The snap takes over once the spring is slow enough, which takes an unstated number of
    // frames, so the loop waits for it with a limit of 60.
    for (int i = 0; i < 60 && !snap->IsSnapping(); ++i) Frames(1);
    ASSERT_TRUE(snap->IsSnapping()) << "the edge spring slows below the threshold";
    // The release was at -480 - 80 = -560, so the content is still left of the target when the
    // snap begins.
    EXPECT_LT(X(), Rest(4)) << "the content comes back from beyond the target";
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4})) << "the pages between the old and the new place stay shown";
    Seconds(1.2f);
    EXPECT_EQ(Shown(), (std::vector<int>{4}));
    EXPECT_FLOAT_EQ(X(), Rest(4));
}

TEST_F(SnapScrollViewTest, MovesOutsideTheListAreIgnored) {
    View(1);
    // A valid page, but a child of the root and not of the content, so it is not among the view's
    // items.
    Page* stranger = Rect("Stranger", {}, {10.0f, 10.0f})->gameObject()->AddComponent<Page>();
    ClearCounts();
    snap->MoveToItem(-1, true);
    snap->MoveToItem(5, false);
    snap->MoveToItem(stranger, true);
    snap->MoveToItem(nullptr, true);
    // A full second, so that a snap started by mistake, which would begin only on a later frame,
    // would have shown itself.
    Frames(60);
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(X(), Rest(1));
}

TEST_F(SnapScrollViewTest, DraggingRevealsTheNeighbourAndADragDuringASnapLetsItRunOn) {
    View(2, false, Engine::ScrollRect::MovementType::Unrestricted);
    Engine::PointerEventData e;
    snap->OnBeginDrag(e);
    content->SetAnchoredPosition(Vector2(30.0f, 0.0f));
    snap->OnDrag(e);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2})) << "dragging right brings page 1 in";
    content->SetAnchoredPosition(Vector2(-30.0f, 0.0f));
    snap->OnDrag(e);
    // Page 1 stays shown although the drag has turned round; pages revealed during a drag are not
    // hidden while it lasts.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3})) << "dragging left brings page 3 in";
    snap->OnEndDrag(e);
    // Put back on page 2's resting place, so that the first drag settles there and the next part
    // starts from a known page.
    content->SetAnchoredPosition(Vector2(0.0f, 0.0f));
    Seconds(1.2f);

    snap->MoveToItem(0, false);
    // The tween starts one frame after the request, so a single step would be the earliest moment
    // to find it running.
    Frames(2);
    ASSERT_TRUE(snap->IsSnapping());
    // The first drag and the snap have raised events already; only those of the second drag matter
    // below.
    ClearCounts();
    snap->OnBeginDrag(e);
    EXPECT_EQ(starts, 0) << "a begin drag during a snap is ignored";
    snap->OnDrag(e);
    EXPECT_EQ(starts, 1) << "the first drag event starts the drag";
    EXPECT_TRUE(snap->IsSnapping());
    // The release does not choose a new target either: page 0 is still where the content ends.
    snap->OnEndDrag(e);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(X(), Rest(0)) << "the snap ran on";
}

TEST_F(SnapScrollViewTest, EquallyNearPagesFocusTheLowerIndex) {
    View(2, false, Engine::ScrollRect::MovementType::Unrestricted);
    Engine::PointerEventData e;
    snap->OnBeginDrag(e);
    // Page 2 rests at 0 and page 3 at -240, so both are exactly 120 away.
    content->SetAnchoredPosition(Vector2(-120.0f, 0.0f)); // halfway between pages 2 and 3
    snap->OnDrag(e);
    EXPECT_EQ(snap->FocusedItemIndex(), 2);
}

TEST_F(SnapScrollViewTest, ValidateFollowsPagesSwitchedOffAndTheLayoutsWidth) {
    Engine::RectTransform* view = Rect("Scroll", {}, {240.0f, 200.0f});
    scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->vertical = false;
    content = Rect("Content", {}, {0.0f, 200.0f}, view);
    // With the pivot at the left end the content's x is the position of its left edge, so the
    // bounds are no longer symmetrical about 0.
    content->SetPivot(Vector2(0.0f, 0.5f));
    auto* group = content->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->padding.right = 20;
    group->spacing = 5.0f;
    // The layout group only places the pages and leaves their width to the scroll view, which sets
    // it to 240.
    group->childControlWidth = false;
    group->childForceExpandWidth = false;
    auto* fitter = content->gameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    std::vector<Page*> offers;
    for (int i = 0; i < 3; ++i) offers.push_back(Rect("Offer" + std::to_string(i), {}, {100.0f, 200.0f}, content)->gameObject()->AddComponent<Page>());
    snap = view->gameObject()->AddComponent<HorizontalSnapScrollView>();
    snap->m_ScrollView = scroll;
    Frames(2);
    // W = 10 + 20 + 3 x 240 + 2 x 5 = 760 with the pivot at the left end.
    EXPECT_EQ(snap->TotalItems(), 3);
    // The viewport spans -120 to 120. The content's left edge may go no further right than -120,
    // and its right edge no further left than 120, which is x = 120 - 760 = -640.
    EXPECT_FLOAT_EQ(snap->ContentAnchoredXMax(), -120.0f);
    EXPECT_FLOAT_EQ(snap->ContentAnchoredXMin(), 120.0f - 760.0f);

    offers[1]->gameObject()->SetActive(false);
    snap->Validate();
    EXPECT_EQ(snap->TotalItems(), 2);
    // Inactive pages are left out and the rest close up, so offer 2 now has index 1.
    EXPECT_EQ(snap->Items()[1].Get(), offers[2]);
    // One page and one gap less: 10 + 20 + 2 x 240 + 5 = 515.
    EXPECT_FLOAT_EQ(snap->ContentAnchoredXMin(), 120.0f - 515.0f);
    snap->MoveToItem(offers[2], true); // in the same frame, before the layout pass
    EXPECT_EQ(snap->FocusedItemIndex(), 1);
    // The middle of 255 to 495 is 375, and the content moves left by that much. The old layout
    // would have placed the page 245 further right, so the move must use refreshed positions.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -375.0f) << "offer 2 now sits at 255..495";
}

/// Five 100 high items stacked downwards on a 500 high content in a 100 high viewport: item i rests at
/// content y = 100 i - 200; the automatic reaction is 5.
class VerticalSnapScrollViewTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    // Runs no frame, unlike the horizontal fixture's helper, so tests can act before validation.
    // The items are plain rectangles handed over in a list instead of page components.
    VerticalSnapScrollView* View() {
        Engine::RectTransform* view = Rect("Scroll", {}, {200.0f, 100.0f});
        view->gameObject()->AddComponent<Engine::Image>();
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->horizontal = false;
        content = Rect("Content", {}, {200.0f, 500.0f}, view);
        scroll->content = content;
        std::vector<Engine::Ref<Engine::RectTransform>> items;
        for (int i = 0; i < 5; ++i) items.emplace_back(Rect("Item" + std::to_string(i), {0.0f, 200.0f - 100.0f * i}, {200.0f, 100.0f}, content));
        snap = view->gameObject()->AddComponent<VerticalSnapScrollView>();
        snap->m_ScrollView = scroll;
        snap->m_Items = items;
        snap->onIndexChanged.Add([this](int i) { indices.push_back(i); });
        return snap;
    }
    float Y() const { return content->anchoredPosition().y; }
    // Items further down need the content higher: item 0 rests at -200, item 2 at 0 and item 4 at
    // 200.
    static float Rest(int i) { return 100.0f * i - 200.0f; }
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    VerticalSnapScrollView* snap = nullptr;
    std::vector<int> indices;
};

TEST_F(VerticalSnapScrollViewTest, AMoveAskedBeforeValidationWaitsForIt) {
    View();
    snap->MoveToItem(3, true);
    EXPECT_FALSE(snap->Validated());
    EXPECT_TRUE(indices.empty());
    Frames(1);
    EXPECT_TRUE(snap->Validated());
    // A single entry: the waiting move decides the first focus, and no start item is reported
    // before it.
    EXPECT_EQ(indices, std::vector<int>{3});
    EXPECT_FLOAT_EQ(Y(), Rest(3));
    EXPECT_FLOAT_EQ(snap->ContentAnchoredYMax(), 200.0f);
    EXPECT_FLOAT_EQ(snap->ContentAnchoredYMin(), -200.0f);
    snap->MoveToItem(7, true);
    EXPECT_FLOAT_EQ(Y(), Rest(3)) << "an index outside the list is ignored";
}

TEST_F(VerticalSnapScrollViewTest, FingerDragsSettleByTheDragsDirectionEvenWhilePaused) {
    // (from, finger step per frame: positive pushes the content up, towards the next items)
    struct Case { int from; float step; int settles; };
    for (float timeScale : {1.0f, 0.0f}) {
        // Twelve steps of 3 are 36 pixels, of which about 16 remain after the drag threshold. That
        // is past the reaction of 5 but far from half an item, so the direction decides. At items
        // 0 and 4 there is no further item, and the view returns to the same one.
        for (const Case& c : {Case{2, 3.0f, 3}, Case{2, -3.0f, 1}, Case{0, -3.0f, 0}, Case{4, 3.0f, 4}}) {
            View();
            // The view is not validated yet, so this move takes effect in the frame that follows,
            // still at normal time scale.
            snap->MoveToItem(c.from, true);
            Frames(1);
            Engine::Time::SetTimeScale(timeScale);
            const int id = ScriptedInput::TouchDown(Screen(0.0f, 0.0f));
            Frames(1);
            for (int i = 1; i <= 12; ++i) {
                ScriptedInput::TouchMove(id, Screen(0.0f, c.step * i));
                Frames(1);
            }
            Frames(10);
            ScriptedInput::TouchUp(id, Screen(0.0f, c.step * 12));
            Seconds(2.0f);
            EXPECT_EQ(snap->CurrentIndex(), c.settles) << c.from << " " << c.step << " at " << timeScale;
            EXPECT_NEAR(Y(), Rest(c.settles), 1e-3f) << c.from << " " << c.step << " at " << timeScale;
            Engine::Time::SetTimeScale(1.0f);
            Engine::Object::DestroyImmediate(snap->gameObject());
        }
    }
}

TEST_F(VerticalSnapScrollViewTest, ADragThatBeginsDuringASnapStopsIt) {
    View();
    snap->MoveToItem(4, true);
    Frames(1);
    snap->MoveToItem(0, false);
    // Enough frames for the tween to start and to move the content a little, but not to finish.
    Frames(3);
    ASSERT_TRUE(snap->IsSnapping());
    Engine::PointerEventData e;
    snap->OnBeginDrag(e);
    // The horizontal view differs here: it ignores a drag begun during a snap and lets the snap
    // run on.
    EXPECT_FALSE(snap->IsSnapping());
    const float held = Y();
    // The drag is never ended, so nothing picks a new target, and a snap that was still running
    // would show as movement.
    Frames(30);
    EXPECT_FLOAT_EQ(Y(), held) << "the snap no longer moves the content";
    // Shows that the content was stopped on its way and had not already arrived at item 0.
    EXPECT_GT(held, Rest(0));
}

} // namespace
