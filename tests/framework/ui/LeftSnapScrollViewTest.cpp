/*
 * Checks where a horizontal view comes to rest when it aligns an item's left edge with its own.
 * The tests play the finger: they announce a drag, move the content a fixed step per frame and
 * release it. From the distance dragged, the speed and the position, the view then decides whether
 * to snap and to which item, and time is stepped until it has settled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/LeftSnapScrollView.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;

namespace {

/// Three 300 wide items with left edges at 0, 300 and 600 in a 400 wide viewport; the scroll rectangle
/// neither coasts nor clamps, so the tests move the content themselves.
class LeftSnapScrollViewTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    LeftSnapScrollView* View() {
        Engine::RectTransform* view = Rect("Scroll", {}, {400.0f, 100.0f});
        // The object is inactive while it is put together, so the snap component is enabled only
        // after its scroll view and all three items are in place.
        view->gameObject()->SetActive(false);
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        content = Rect("Content", {}, {900.0f, 100.0f}, view);
        scroll->content = content;
        for (int i = 0; i < 3; ++i) Rect("I" + std::to_string(i), {150.0f + 300.0f * i, 0.0f}, {300.0f, 100.0f}, content);
        auto* snap = view->gameObject()->AddComponent<LeftSnapScrollView>();
        snap->m_scrollView = scroll;
        view->gameObject()->SetActive(true);
        // Gives the view time to do its first refresh; the bounds are read only after that.
        Seconds(0.1f);
        return snap;
    }
    /// A drag from where the content stands to x, `step` units a frame, then a release.
    void Drag(LeftSnapScrollView* snap, float x, float step) {
        Engine::PointerEventData e;
        snap->OnBeginDrag(e);
        float at = content->anchoredPosition().x;
        while (std::abs(x - at) > 1e-3f) {
            // The last step is cut to the distance left, so the content lands on x without
            // swinging around it.
            at += std::clamp(x - at, -step, step);
            content->SetAnchoredPosition(Vector2(at, 0.0f));
            Frames(1);
        }
        snap->OnEndDrag(e);
    }
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(LeftSnapScrollViewTest, BoundsAndRestingPlaceAfterTheRefresh) {
    auto* snap = View();
    EXPECT_FLOAT_EQ(snap->xMax(), 0.0f);
    // The content is 900 wide and the view 400, so it can move 500 to the left. Item 2 would need
    // -600 and is therefore held at -500.
    EXPECT_FLOAT_EQ(snap->xMin(), -500.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    snap->MoveToItem(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300.0f);
    snap->MoveToItem(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -500.0f) << "an unrestricted view keeps to its bounds";
}

TEST_F(LeftSnapScrollViewTest, GesturesSettleOnTheNearestItemByTheRulesEvenWhilePaused) {
    struct Case { const char* name; float from, to, step, settles; };
    // The steps of 4 a frame are slow enough to snap at the release. A drag of 40 is too short to
    // change item and one of 60 is enough, even from -300 to -240 where item 1 is still the nearer
    // one. At -490, close to the limit of -500, the content stays put.
    const Case cases[] = {
        {"short drag left falls back", 0.0f, -40.0f, 4.0f, 0.0f},
        {"60 left passes the reaction length", 0.0f, -60.0f, 4.0f, -300.0f},
        {"nearer the next item", 0.0f, -200.0f, 4.0f, -300.0f},
        {"60 right steps back an item", -300.0f, -240.0f, 4.0f, 0.0f},
        {"near the far end no snap", -300.0f, -490.0f, 4.0f, -490.0f},
    };
    for (const Case& c : cases) {
        auto* snap = View();
        snap->MoveToItem(c.from == 0.0f ? 0 : 1);
        Frames(1);
        // With the game's time stopped the snap still has to finish, so it must run on unscaled
        // time. The scale is put back at the end of each case, before the next view is built.
        Engine::Time::SetTimeScale(0.0f);
        Drag(snap, c.to, c.step);
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, c.settles) << c.name;
        EXPECT_FALSE(snap->isSnapping()) << c.name;
        Engine::Time::SetTimeScale(1.0f);
        Engine::Object::DestroyImmediate(snap->gameObject());
    }
}

TEST_F(LeftSnapScrollViewTest, AFastReleaseSnapsOnceTheContentSlowsInsideAWindow) {
    auto* snap = View();
    Drag(snap, -250.0f, 25.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -250.0f) << "released at 25 a frame: no snap at the release";
    // The content now moves 8 a frame, slow enough to snap, but it must not do so on the way.
    // Seven steps lead from -250 to -306, and from there the snap pulls it back to -300.
    while (content->anchoredPosition().x > -300.0f) {
        EXPECT_FALSE(snap->isSnapping()) << "outside every item's window";
        content->SetAnchoredPosition(content->anchoredPosition() - Vector2(8.0f, 0.0f));
        Frames(1);
    }
    Frames(1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300.0f) << "slowed below 10 a frame inside item 1's window";
}

TEST_F(LeftSnapScrollViewTest, NoActiveItemsHidesTheView) {
    auto* snap = View();
    for (int i = 0; i < 3; ++i) content->GetChild(i)->gameObject()->SetActive(false);
    // The refresh looks at active items only, so three inactive ones count as none.
    snap->Refresh();
    EXPECT_FALSE(snap->gameObject()->activeSelf());
}

} // namespace
