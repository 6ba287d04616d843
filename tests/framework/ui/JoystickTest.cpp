/*
 * Feeds pointer events by hand to a joystick area and checks the stick it controls. The area shows
 * and places the stick on a press, passes drags on to it and hides it on release. The stick turns
 * the thumb's offset into a direction and reports through its drag and drag-end events, which the
 * fixture records.
 */
#include <gtest/gtest.h>

#include "framework/ui/widgets/Joystick.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class JoystickTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::RectTransform* areaRect = Rect("Area", {}, {800.0f, 600.0f});
        Engine::RectTransform* base = Rect("Stick", {}, {120.0f, 120.0f}, areaRect);
        Engine::RectTransform* knob = Rect("Thumb", {}, {40.0f, 40.0f}, base);
        stick = base->gameObject()->AddComponent<Joystick>();
        stick->thumb = knob;
        area = areaRect->gameObject()->AddComponent<JoystickArea>();
        area->joystick = stick;
        area->SetCanvas(canvas);
        stick->onDrag.Add([this](Vector3 v) { drags.push_back(v); });
        stick->onDragEnd.Add([this] { ++ends; });
        Frames(1);
    }
    // The default id of -1 is accepted as the controlling pointer in these tests, while id 1 plays
    // the second finger.
    Engine::PointerEventData At(Vector2 screen, int id = -1) {
        Engine::PointerEventData e;
        e.pointerId = id;
        e.position = screen;
        return e;
    }
    Joystick* stick = nullptr;
    JoystickArea* area = nullptr;
    std::vector<Vector3> drags;
    int ends = 0;
};

TEST_F(JoystickTest, DirectionIsTheThumbOffsetOverTheRadiusClampedToIt) {
    struct Case { float radius; Vector2 offset; Vector2 expected; };
    // An offset of (30, 40) has length 50, so a radius of 50 gives (0.6, 0.8). The offset (300,
    // 400) is clamped to the same point. At radii 2 and 1.5 the expected direction is zero,
    // however far the finger moves.
    for (const Case& c : {Case{50.0f, {30, 40}, {0.6f, 0.8f}}, Case{50.0f, {300, 400}, {0.6f, 0.8f}},
                          Case{2.0f, {30, 40}, {0, 0}}, Case{1.5f, {30, 40}, {0, 0}}}) {
        stick->radius = c.radius;
        auto down = At(Vector2(200.0f, 300.0f));
        area->OnPointerDown(down);
        auto drag = At(Vector2(200.0f, 300.0f) + c.offset);
        area->OnBeginDrag(drag);
        area->OnDrag(drag);
        EXPECT_NEAR(stick->position.x, c.expected.x, 1e-5f) << c.radius;
        EXPECT_NEAR(stick->position.y, c.expected.y, 1e-5f) << c.radius;
        EXPECT_LE(stick->thumb->localPosition().magnitude(), c.radius + 1e-3f);
        // Reports made during the drag calls are dropped, so what arrives in the next three frames
        // comes from a finger held still.
        drags.clear();
        Frames(3);
        EXPECT_EQ(drags.empty(), c.expected == Vector2::zero()) << "reported every physics step while off centre";
        // The gesture is finished so that the next case starts from a released stick.
        area->OnEndDrag(drag);
        area->OnPointerUp(drag);
    }
}

TEST_F(JoystickTest, AreaShowsMovesAndHidesTheStickAndReportsTheEndOnce) {
    EXPECT_FALSE(stick->gameObject()->activeSelf()) << "hidden until a finger is down";
    auto second = At(Vector2(100.0f, 100.0f), 1);
    area->OnPointerDown(second);
    EXPECT_FALSE(stick->gameObject()->activeSelf()) << "a second finger is ignored";

    auto down = At(Vector2(200.0f, 300.0f));
    area->OnPointerDown(down);
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    EXPECT_EQ(stick->transform()->position(), Vector3(200.0f, 300.0f, 0.0f));
    auto drag = At(Vector2(260.0f, 300.0f));
    area->OnBeginDrag(drag);
    area->OnDrag(drag);
    // The release comes before the end of the drag on purpose: hiding the stick already ends its
    // drag, and the later OnEndDrag must not raise a second report.
    area->OnPointerUp(drag);
    // The stick was pressed at x 200 and now stands at the last pointer position, 260, so its base
    // does not stay where the finger first landed.
    EXPECT_EQ(stick->transform()->position(), Vector3(260.0f, 300.0f, 0.0f));
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    area->OnEndDrag(drag);
    EXPECT_EQ(ends, 1) << "hiding the stick and the end of the drag make one report";
    EXPECT_EQ(stick->position, Vector2::zero());
    EXPECT_EQ(stick->thumb->position(), stick->transform()->position()) << "the thumb re-centres";
}

} // namespace
