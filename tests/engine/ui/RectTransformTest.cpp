/*
 * Checks how anchors, pivot, size delta and anchored position turn into rects, local positions and
 * world corners, and how canvases scale, sort and map screen points onto rects. The tests set
 * these inputs on objects under the fixture's canvas and compare the results with numbers worked
 * out by hand. Rects are relative to the object's own pivot with y pointing up, local positions
 * are relative to the parent's pivot, and world corners on the screen canvas are pixels from the
 * bottom-left of the screen. Most expected values are sums across these three spaces.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class RectTransformTest : public UITest::UIFixture {};

// Here x and y are the bottom-left corner seen from the pivot, so a centred 100 x 50 rect starts
// at (-50, -25). The checks are not fatal, so one run reports every component that is off.
void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(RectTransformTest, PointAndStretchAnchorsAgainstHandComputedCases) {
    // Parent 400 x 300 centred on the canvas: its rect spans (-200, -150) .. (200, 150).
    RectTransform* parent = Rect("Parent", Vector2::zero(), Vector2(400.0f, 300.0f));
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        float rx, ry, rw, rh; // expected rect
        float lx, ly;         // expected local position
    };
    // The size is the anchor span plus the size delta, and the local position is the pivot's place
    // within that span plus the anchored position. In the last case the anchors span 0.25 to 0.75
    // of 400, so the width is 200 + 10 = 210, and the pivot at the left end gives x = -100 + 5 =
    // -95.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, -50, -25, 100, 50, 10, 20},
        {"top-right corner, pivot 0,0", {1, 1}, {1, 1}, {0, 0}, {100, 50}, {-110, -60}, 0, 0, 100, 50, 90, 90},
        {"bottom-left, pivot 1,1", {0, 0}, {0, 0}, {1, 1}, {40, 30}, {50, 40}, -40, -30, 40, 30, -150, -110},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, -190, -145, 380, 290, 0, 0},
        {"stretch across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -5}, -200, -60, 400, 60, 0, 145},
        {"stretch, pivot 0,0", {0.25f, 0}, {0.75f, 1}, {0, 0}, {10, 0}, {5, 0}, 0, 0, 210, 300, -95, -150},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure, including those reported from inside ExpectRect.
        SCOPED_TRACE(c.name);
        RectTransform* rt = CreateUIObject(c.name, parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        // Size and position are set after the anchors and pivot, so the case's own numbers are the
        // ones that count in the end.
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(rt->rect(), c.rx, c.ry, c.rw, c.rh);
        EXPECT_FLOAT_EQ(rt->localPosition().x, c.lx);
        EXPECT_FLOAT_EQ(rt->localPosition().y, c.ly);
        EXPECT_EQ(rt->anchoredPosition(), c.anchored);
        // offsetMin/offsetMax are the corners relative to their anchors.
        Vector2 omin = rt->offsetMin(), omax = rt->offsetMax();
        Engine::Rect pr = parent->rect();
        // Both sides are the same edge in the parent's space, once from the anchor and once from
        // the pivot. For the last case the left edge is -200 + 100 + 5 = -95 + 0.
        EXPECT_FLOAT_EQ(pr.x + c.anchorMin.x * pr.width + omin.x, c.lx + c.rx);
        EXPECT_FLOAT_EQ(pr.y + c.anchorMax.y * pr.height + omax.y, c.ly + c.ry + c.rh);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform* parent = Rect("Parent", Vector2::zero(), Vector2(400.0f, 300.0f));
    RectTransform* rt = CreateUIObject("Child", parent);
    rt->SetAnchors(Vector2::zero(), Vector2::one());
    rt->SetOffsetMin(Vector2(10.0f, 20.0f));
    rt->SetOffsetMax(Vector2(-30.0f, -40.0f));
    // Stretched over 400 x 300, the offsets take 10 + 30 from the width and 20 + 40 from the
    // height, leaving 360 x 240 around a centred pivot.
    ExpectRect(rt->rect(), -180.0f, -120.0f, 360.0f, 240.0f);
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Canvas centre is the screen centre (400, 300); parent's bottom-left is at (200, 150).
    EXPECT_EQ(c[0], Vector3(210.0f, 170.0f, 0.0f)); // bottom-left
    EXPECT_EQ(c[1], Vector3(210.0f, 410.0f, 0.0f)); // top-left
    EXPECT_EQ(c[2], Vector3(570.0f, 410.0f, 0.0f)); // top-right
    EXPECT_EQ(c[3], Vector3(570.0f, 170.0f, 0.0f)); // bottom-right
    // Moving one corner has to change size and position together: the size delta goes from (-40,
    // -60) to (-30, -40) while the top-right corner stays where it was.
    rt->SetOffsetMin(Vector2::zero());
    EXPECT_EQ(rt->offsetMax(), Vector2(-30.0f, -40.0f));
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlacesWhenTheParentChanges) {
    RectTransform* parent = Rect("Parent", Vector2::zero(), Vector2(400.0f, 300.0f));
    RectTransform* corner = CreateUIObject("Corner", parent); // pinned to the top-right corner
    corner->SetAnchors(Vector2::one(), Vector2::one());
    corner->SetSizeDelta(Vector2(20.0f, 20.0f));
    corner->SetAnchoredPosition(Vector2(-10.0f, -10.0f));
    RectTransform* fill = CreateUIObject("Fill", parent); // stretched with a 5-unit margin
    fill->SetAnchors(Vector2::zero(), Vector2::one());
    fill->SetSizeDelta(Vector2(-10.0f, -10.0f));
    RectTransform* inner = CreateUIObject("Inner", fill); // pinned to the fill's left edge
    inner->SetAnchors(Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f));
    inner->SetSizeDelta(Vector2(10.0f, 10.0f));
    inner->SetAnchoredPosition(Vector2(5.0f, 0.0f));

    // Only the parent is touched. The change has to reach Fill and, through Fill's new rect, Inner
    // as well.
    parent->SetSizeDelta(Vector2(600.0f, 200.0f));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10.0f, -10.0f));
    // The parent's top-right corner is now at (300, 100), less 10 on each axis.
    EXPECT_EQ(corner->localPosition(), Vector3(290.0f, 90.0f, 0.0f));
    ExpectRect(fill->rect(), -295.0f, -95.0f, 590.0f, 190.0f);
    // Fill's left edge is at -295, and Inner's centre lies 5 to the right of it.
    EXPECT_EQ(inner->localPosition(), Vector3(-290.0f, 0.0f, 0.0f));

    parent->SetPivot(Vector2(0.0f, 0.0f)); // the parent moves around its pivot; children follow its rect
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10.0f, -10.0f));
    Vector3 w[4];
    corner->GetWorldCorners(w);
    Vector3 pw[4];
    parent->GetWorldCorners(pw);
    // Index 2 is the top-right corner. Corner's centre is 10 inside the parent's corner and its
    // half size is 10, so the two points coincide wherever the parent went.
    EXPECT_EQ(w[2], pw[2] - Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(RectTransformTest, SizeAlongAxisAndInsetFromEdge) {
    RectTransform* parent = Rect("Parent", Vector2::zero(), Vector2(400.0f, 300.0f));
    RectTransform* rt = CreateUIObject("Child", parent);
    rt->SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.5f, 1.0f));
    // The anchors span half of the parent's 400, so a width of 150 is stored as a size delta of
    // 150 - 200 = -50.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150.0f);
    EXPECT_FLOAT_EQ(rt->rect().width, 150.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -50.0f);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10.0f, 40.0f);
    Vector3 c[4];
    rt->GetLocalCorners(c);
    // Local corners are relative to the pivot, so the local position is added to get the top edge
    // in the parent's space, where the parent's own top is at 150.
    Vector3 top = rt->localPosition() + c[1];
    EXPECT_FLOAT_EQ(top.y, 150.0f - 10.0f);
    EXPECT_FLOAT_EQ(rt->rect().height, 40.0f);
    // The left edge is measured from the parent's left side at -200, so an inset of 20 puts it at
    // -180.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20.0f, 60.0f);
    EXPECT_FLOAT_EQ(rt->localPosition().x + rt->rect().x, -200.0f + 20.0f);
}

TEST_F(RectTransformTest, CanvasScalerModes) {
    // Used on its own without a canvas, as ComputeScale is given the screen size directly.
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(500.0f, 1000.0f);
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    // Screen 1000 x 1000: twice the reference width, the same height.
    for (const Case& c : {Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
                          Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
                          Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
                          Case{CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.0f},
                          Case{CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f}}) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScale(1000.0f, 1000.0f, 96.0f), c.expected, 1e-5f);
    }
}

TEST_F(RectTransformTest, ScaledCanvasCoversTheScreenInReferenceUnits) {
    Screen::SetResolution(540, 960);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1080.0f, 1920.0f);
    // Both axes have the ratio 0.5 here, so the match value does not affect the scale.
    scaler->matchWidthOrHeight = 0.5f;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The rect is in reference units, the screen size divided by the scale: 540 / 0.5 and 960 /
    // 0.5.
    ExpectRect(canvasRect->rect(), -540.0f, -960.0f, 1080.0f, 1920.0f);
    RectTransform* full = CreateUIObject("Full", canvasRect);
    full->SetAnchors(Vector2::zero(), Vector2::one());
    full->SetSizeDelta(Vector2::zero());
    RectTransform* button = Rect("Button", Vector2(100.0f, 200.0f), Vector2(200.0f, 100.0f));
    auto c = full->GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(c[2], Vector3(540.0f, 960.0f, 0.0f));
    auto b = button->GetWorldCorners(); // 200 x 100 units at (100, 200) from the centre: half that in pixels
    // In units the button spans x 0 to 200 and y 150 to 250 from the centre. Halved and added to
    // the screen centre (270, 480), its bottom-left is (270, 555).
    EXPECT_EQ(b[0], Vector3(270.0f + 0.0f, 480.0f + 75.0f, 0.0f));
    EXPECT_EQ(b[2], Vector3(270.0f + 100.0f, 480.0f + 125.0f, 0.0f));
    EXPECT_EQ(canvas->pixelRect(), Engine::Rect(0.0f, 0.0f, 540.0f, 960.0f));
}

TEST_F(RectTransformTest, ScreenPointTestsWithAndWithoutCamera) {
    RectTransform* rt = Rect("Box", Vector2(-250.0f, -150.0f), Vector2(100.0f, 100.0f)); // screen (100..200, 100..200)
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The left and bottom edges belong to the rect and the right edge does not, so two boxes side
    // by side do not both claim a point on their shared edge.
    for (const Case& c : {Case{{150, 150}, true}, Case{{100, 100}, true}, Case{{200, 150}, false}, Case{{150, 99.9f}, false},
                          Case{{250, 150}, false}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.point, nullptr), c.inside)
            << c.point.x << "," << c.point.y;
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Vector2(175.0f, 110.0f), nullptr, local));
    // The result is relative to the pivot at (150, 150): 175 - 150 and 110 - 150.
    EXPECT_EQ(local, Vector2(25.0f, -40.0f));

    // A world canvas seen by a camera that shows world units at 10 pixels each, origin at the screen centre.
    RectTransform* worldRoot = CreateUIObject("World");
    Canvas* world = worldRoot->gameObject()->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    GameObject* cameraObject = GameObject::Create("Camera");
    world->worldCamera = cameraObject->transform();
    worldRoot->SetSizeDelta(Vector2(20.0f, 10.0f));
    // The canvas spans x -5 to 15 and y -5 to 5, ten units in front of the plane where the
    // camera's rays start.
    worldRoot->SetLocalPosition(Vector3(5.0f, 0.0f, 10.0f));
    // The first function maps world to screen and the second turns a screen point into a ray. They
    // must be inverses of each other in x and y, or the hit tests and WorldToScreenPoint would
    // disagree.
    UICamera::Install(
        [](const Component*, Vector3 w) { return Vector3(400.0f + w.x * 10.0f, 300.0f + w.y * 10.0f, w.z); },
        [](const Component*, Vector2 s, Vector3& origin, Vector3& direction) {
            origin = Vector3((s.x - 400.0f) / 10.0f, (s.y - 300.0f) / 10.0f, 0.0f);
            direction = Vector3::forward();
        });
    const Component* cam = world->eventCamera();
    ASSERT_NE(cam, nullptr);
    // The ray runs straight forward, so x and y stay the same down to the canvas: screen x 450
    // gives world x 5, inside the span, and screen x 300 gives -10, outside it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(worldRoot, Vector2(450.0f, 300.0f), cam)); // world (5, 0)
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(worldRoot, Vector2(300.0f, 300.0f), cam)); // world (-5, 0)
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(cam, Vector3(1.0f, 2.0f, 0.0f)), Vector2(410.0f, 320.0f));
    // Install is not tied to an object of this test, so the mapping has to be taken out
    // explicitly.
    UICamera::Uninstall();
}

TEST_F(RectTransformTest, NestedCanvasFollowsItsRootAndSortsOnRequest) {
    RectTransform* panel = Rect("Panel", Vector2::zero(), Vector2(200.0f, 200.0f));
    Canvas* nested = panel->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    // Until overrideSorting is set, the nested canvas is drawn as part of its root.
    EXPECT_FALSE(nested->drawsSeparately());
    ExpectRect(panel->rect(), -100.0f, -100.0f, 200.0f, 200.0f); // a nested canvas is not driven to the screen
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    auto order = UISystem::DrawOrder();
    // Fatal, because back() on an empty list is undefined. The nested canvas comes last, so it is
    // drawn over the root.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), nested);
}

} // namespace
