#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

/// A 100 x 100 vertical view over content 400 high, anchored to the view's top.
class ScrollRectTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Image* view = ImageAt("View", Vector2::zero(), Vector2(100.0f, 100.0f));
        view->gameObject()->AddComponent<RectMask2D>();
        content = CreateUIObject("Content", view->transform());
        content->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        content->SetSizeDelta(Vector2(0.0f, 400.0f));
        content->SetAnchoredPosition(Vector2::zero());
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Add([this](Vector2) { ++changes; });
    }
    float y() const { return content->anchoredPosition().y; }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int changes = 0;
};

TEST_F(ScrollRectTest, DragMovesContentThenInertiaDecays) {
    const float dt = 1.0f / 60.0f;
    ScriptedInput::Drag(Screen(0.0f, -40.0f), Screen(0.0f, 40.0f), 8, true); // 80 pixels up, 10 per frame
    Frames(9, dt);
    EXPECT_NEAR(y(), 80.0f - 10.0f, 0.01f); // the drag begins after the first 10 pixels and tracks from there
    Frames(1, dt); // release
    float atRelease = y();
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 100.0f);
    Frames(1, dt);
    // One frame of inertia: v *= 0.135^dt, then p += v dt.
    float expectedSpeed = speed * std::pow(0.135f, dt);
    EXPECT_NEAR(scroll->velocity().y, expectedSpeed, 0.01f);
    EXPECT_NEAR(y(), atRelease + expectedSpeed * dt, 0.01f);
    Frames(600, dt);
    EXPECT_EQ(scroll->velocity(), Vector2::zero()); // below 1 unit per second it stops
    EXPECT_GT(changes, 0);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ScriptedInput::Drag(Screen(0.0f, -45.0f), Screen(0.0f, 45.0f), 3, true);
    ScriptedInput::Drag(Screen(0.0f, -45.0f), Screen(0.0f, 45.0f), 3, true);
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_GE(y(), 0.0f);
        EXPECT_LE(y(), 300.0f);
    }
    Frames(60);
    scroll->SetVerticalNormalizedPosition(1.0f); // at the top, then pulled further down
    EXPECT_FLOAT_EQ(y(), 0.0f);
    ScriptedInput::Drag(Screen(0.0f, 0.0f), Screen(0.0f, -45.0f), 3, true);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(y(), 0.0f);
    }
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterOverscroll) {
    ScriptedInput::Drag(Screen(0.0f, 45.0f), Screen(0.0f, -45.0f), 3, true); // pull down past the top
    Frames(4);
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -90.0f + 10.0f); // rubber band: less than the pointer moved
    Frames(1);
    Frames(60);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionAndStopMovement) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f); // at the top
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 300.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 150.0f, 0.01f);
    scroll->SetVelocity(Vector2(0.0f, 500.0f));
    scroll->StopMovement();
    Frames(5);
    EXPECT_NEAR(y(), 150.0f, 0.01f);

    ScriptedInput::MouseMove(Screen(0.0f, 0.0f));
    ScriptedInput::Scroll(Vector2(0.0f, 1.0f)); // wheel up: towards the top
    scroll->scrollSensitivity = 20.0f;
    Frames(1);
    EXPECT_NEAR(y(), 130.0f, 0.01f);
}

} // namespace
