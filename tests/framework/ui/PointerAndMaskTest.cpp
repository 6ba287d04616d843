/*
 * Builds small canvases in code, drives the tutorial-style widgets on them and checks the geometry
 * they end up with. The hint tests place an arrow and a message box around a target, the mask
 * tests frame a target with a hole and four side strips, and the notification tests reach both
 * widgets through a messages layer. Expected positions are worked out by hand from half sizes plus
 * an offset, in canvas units from the centre. Time moves when a test calls Frames or Seconds, so a
 * check placed before such a call sees what the widget did at once, and one placed after it sees
 * the per-frame work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/widgets/HoledLayerMask.h"
#include "framework/ui/widgets/MessageWithPointer.h"
#include "framework/ui/widgets/MessagesHUD.h"
#include "framework/utilities/Debug.h"
#include "sdk/tween/Tween.h"
#include "tests/framework/ui/UIFrameworkFixture.h"
#include "tests/support/LogCollector.h"

using namespace Zandu::UI;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Compares each component within 0.001, because placements pass through float transforms. The
// checks are non-fatal, so a loop over cases goes on after a mismatch and `what` tells which case
// failed.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Shares the hint builder. The notification fixture derives from this class to fill its pool with
// the same kind of hint.
class PointerTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    /// A hint with a 40 x 40 arrow and a message box under `parent` (the canvas by default).
    MessageWithPointer* Hint(Engine::Transform* parent = nullptr) {
        // The root has no size and sits at the canvas centre by default, so the anchored positions
        // of arrow and box can be compared directly with canvas coordinates.
        Engine::RectTransform* root = Rect("Hint", {}, {0.0f, 0.0f}, parent);
        auto* hint = root->gameObject()->AddComponent<MessageWithPointer>();
        hint->m_rectPointer = Rect("Arrow", {}, {40.0f, 40.0f}, root);
        hint->m_rectMessage = Rect("Box", {}, {10.0f, 10.0f}, root);
        // The label hangs under the box, not the root, so it moves and hides together with the
        // box.
        hint->m_txtMessage = Rect("Text", {}, {10.0f, 10.0f}, hint->m_rectMessage.Get())
                                 ->gameObject()
                                 ->AddComponent<Engine::TextLabel>();
        return hint;
    }
};

TEST_F(PointerTest, ArrowSitsOnEachSideAndPointsAtTheTarget) {
    Engine::RectTransform* target = Rect("Target", {}, {100.0f, 100.0f});
    MessageWithPointer* hint = Hint();
    Engine::RectTransform* arrow = hint->RectPointer();
    struct Case {
        // Passed on to the hint unchanged; its integer value also labels the failure messages.
        PointerAlignment side;
        Vector2 at;    // offset 0: 50 of the target's half plus 20 of the arrow's
        float degrees; // about z; the arrow points down at 0
    };
    // An angle d turns the arrow's down direction (0, -1) into (sin d, -cos d). TopLeft at 45
    // gives (0.71, -0.71), right and down, which is the way from (-70, 70) to the centre. BotLeft
    // at -225 gives (0.71, 0.71), up and right from (-70, -70).
    const Case cases[] = {
        {PointerAlignment::TopLeft, {-70, 70}, 45},     {PointerAlignment::Top, {0, 70}, 0},
        {PointerAlignment::TopRight, {70, 70}, -45},    {PointerAlignment::Left, {-70, 0}, 90},
        {PointerAlignment::Right, {70, 0}, -90},        {PointerAlignment::BotLeft, {-70, -70}, -225},
        {PointerAlignment::Bot, {0, -70}, 180},         {PointerAlignment::BotRight, {70, -70}, 225},
    };
    for (const Case& c : cases) {
        const std::string what = "side " + std::to_string(static_cast<int>(c.side));
        // The same hint is reused for all eight sides, so each call must replace the rotation and
        // position left by the one before instead of adding to them.
        hint->PointToTarget(target, c.side, 0.0f, false);
        EXPECT_TRUE(arrow->gameObject()->activeSelf());
        ExpectNear(arrow->anchoredPosition(), c.at, what);
        // Directions are compared rather than quaternions, since q and -q are the same rotation
        // and angles a full turn apart, such as -225 and 135, must count as equal.
        const Vector3 want = Engine::Quaternion::Euler(0, 0, c.degrees) * Vector3(0, -1, 0);
        const Vector3 got = arrow->rotation() * Vector3(0, -1, 0);
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        // Every arrow points straight at the target's centre (corners along the diagonal).
        const Vector2 toTarget = Vector2(-c.at.x, -c.at.y).normalized();
        // This second check does not use the angle table, so a wrong angle in the table cannot
        // hide a wrong arrow.
        EXPECT_NEAR(got.x, toTarget.x, 1e-4f) << what << ": points at the target";
        EXPECT_NEAR(got.y, toTarget.y, 1e-4f) << what << ": points at the target";
    }

    // Center keeps the rotation it had and sits on the target.
    const Engine::Quaternion before = arrow->rotation();
    // The loop ended on BotRight, so the arrow is still turned by 225 degrees here; a Center
    // placement that reset the rotation to identity would fail the comparison below.
    hint->PointToTarget(target, PointerAlignment::Center, 0.0f, false);
    ExpectNear(arrow->anchoredPosition(), {0, 0}, "center");
    EXPECT_EQ(arrow->rotation(), before);
    hint->PointToTarget(target, static_cast<PointerAlignment>(42), 0.0f, false);
    ExpectNear(arrow->anchoredPosition(), {0, 0}, "a value outside the nine is placed like Center");

    // Half the target, half the arrow and the offset add up to 50 + 20 + 10 = 80, to the left.
    hint->PointToTarget(target, PointerAlignment::Left, 10.0f, false);
    ExpectNear(arrow->anchoredPosition(), {-80, 0}, "the offset moves away from the target");
}

TEST_F(PointerTest, PlacementCentresOnTheTargetRectWhateverItsPivot) {
    Engine::RectTransform* target = Rect("Target", {50.0f, 20.0f}, {200.0f, 100.0f});
    target->SetPivot({0.0f, 0.0f}); // its rectangle now spans (50, 20) to (250, 120)
    // Set again after the pivot so that the bottom-left corner, now the pivot, lies exactly at
    // (50, 20). The centre is then (150, 70), and an arrow on top stands at 70 + 50 + 20 = 140.
    target->SetAnchoredPosition({50.0f, 20.0f});
    MessageWithPointer* hint = Hint();
    hint->PointToTarget(target, PointerAlignment::Top, 0.0f, false);
    ExpectNear(hint->RectPointer()->anchoredPosition(), {150, 140}, "arrow above the rect's centre");

    Engine::RectTransform* square = Rect("Square", {}, {100.0f, 100.0f});
    // The box was built 10 x 10 and becomes 300 x 120 in this call. Below the square it must stand
    // at 50 + 60 + 30 = 140; placing it before resizing would give 50 + 5 + 30 = 85.
    hint->MessageToTarget(square, "Tap here", PointerAlignment::Bot, {300.0f, 120.0f}, 30.0f, false);
    ExpectNear(hint->RectMessage()->anchoredPosition(), {0, -140}, "box below, by its new size and the offset");
    EXPECT_EQ(hint->RectMessage()->sizeDelta(), Vector2(300.0f, 120.0f));
    EXPECT_EQ(hint->m_txtMessage->text(), "Tap here");
    // The box stays upright on the Bot side, where the arrow would be turned by 180 degrees, so
    // the text remains readable.
    EXPECT_EQ(hint->RectMessage()->rotation(), Engine::Quaternion::identity());

    // Moves the box off the origin first, so the zero position checked below has to come from the
    // call. Without a target the alignment and the 30 offset have no effect either.
    hint->RectMessage()->SetAnchoredPosition({77.0f, 77.0f});
    hint->MessageToTarget(nullptr, "Hello", PointerAlignment::Top, {200.0f, 80.0f}, 30.0f, false);
    ExpectNear(hint->RectMessage()->anchoredPosition(), {0, 0}, "no target: the origin");
}

TEST_F(PointerTest, PostValidationFollowsTheTargetForExactlyFiveFrames) {
    Engine::RectTransform* target = Rect("Target", {}, {100.0f, 100.0f});
    MessageWithPointer* hint = Hint();
    // Arrow and box each start their own run of repetitions, and the loop below follows both side
    // by side.
    hint->PointToTarget(target, PointerAlignment::Top, 0.0f, true);
    hint->MessageToTarget(target, "Hi", PointerAlignment::Bot, {100.0f, 40.0f}, 0.0f, true);
    hint->gameObject()->SetActive(false); // the repetitions run on the scene's timer, hidden or not
    for (int frame = 1; frame <= 7; ++frame) {
        // The target moves before the frame runs, so a repetition in that frame already sees the
        // new place. Frames 1 to 5 give x = 10 to 50; on frames 6 and 7 the target goes on to 70
        // while arrow and box stay at 50.
        target->SetAnchoredPosition({10.0f * static_cast<float>(frame), 0.0f});
        Frames(1);
        const float followed = 10.0f * static_cast<float>(std::min(frame, 5));
        EXPECT_NEAR(hint->RectPointer()->anchoredPosition().x, followed, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(hint->RectMessage()->anchoredPosition().x, followed, 1e-3f) << "frame " << frame;
    }

    // Without post-validation nothing follows.
    hint->PointToTarget(target, PointerAlignment::Top, 0.0f, false);
    target->SetAnchoredPosition({-100.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(hint->RectPointer()->anchoredPosition().x, 70.0f, 1e-3f);
}

TEST_F(PointerTest, ATargetDestroyedDuringPostValidationEndsTheRepetitionsQuietly) {
    Engine::RectTransform* target = Rect("Target", {}, {100.0f, 100.0f});
    MessageWithPointer* hint = Hint();
    hint->PointToTarget(target, PointerAlignment::Top, 0.0f, true);
    // With a zero offset the box stands at y = -(50 + 20) = -70. That differs from the origin, the
    // place used for a null target, so the last check can tell the two cases apart.
    hint->MessageToTarget(target, "Hi", PointerAlignment::Bot, {100.0f, 40.0f}, 0.0f, true);
    Frames(1);
    Engine::Object::Destroy(target->gameObject());
    const Vector2 box = hint->RectMessage()->anchoredPosition();
    // Six frames outlast the five repetitions, one of which ran before the target was destroyed.
    Frames(6);
    EXPECT_EQ(hint->RectMessage()->anchoredPosition(), box) << "a gone target is not taken for no target";
}

// --- holed mask -----------------------------------------------------------------------------------------

class HoledMaskTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    // The container is assigned before CreateComponents so that it is known when the hole and side
    // images are made. Error logs are gathered from here on, after the set-up itself.
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::RectTransform* root = Rect("Mask", {}, {800.0f, 600.0f});
        mask = root->gameObject()->AddComponent<HoledLayerMask>();
        mask->rectContainer = root;
        mask->CreateComponents();
        Zandu::Debug::SetEnabled(true);
        logs.Start(Engine::LogLevel::Error);
    }
    // Undoes SetUp in reverse. The debug switch is static and would otherwise stay on for the
    // tests that follow.
    void TearDown() override {
        logs.Stop();
        Zandu::Debug::SetEnabled(false);
        UIFrameworkFixture::TearDown();
    }
    Engine::RectTransform* Hole() const { return mask->GetHoleTransform(); }
    Vector2 SizeOf(const Engine::Ref<Engine::Image>& image) const { return image->rectTransform()->sizeDelta(); }

    HoledLayerMask* mask = nullptr;
    std::vector<std::string> errors;
    // Declared after `errors` because it is built with a reference to that vector. Members are
    // destroyed in reverse order, so the vector outlives the collector.
    Gulmora::Test::LogCollector logs{errors};
};

TEST_F(HoledMaskTest, StartsOffThenFramesAPivotedTargetWithTheSidesAroundIt) {
    EXPECT_FALSE(mask->enabled()) << "no drawing until a focus asks for it";
    Engine::RectTransform* target = Rect("Target", {}, {200.0f, 100.0f});
    target->SetPivot({0.0f, 0.0f});
    target->SetAnchoredPosition({50.0f, 20.0f}); // the rectangle spans (50, 20) to (250, 120)
    // A time of 0 takes the path without a zoom, so position and size are final when the call
    // returns and can be checked before a frame runs.
    mask->FocusToTarget(target, 0.0f);
    EXPECT_TRUE(mask->enabled());
    ExpectNear(Hole()->anchoredPosition(), {150, 70}, "the hole is on the rect's centre, not its pivot");
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(200.0f, 100.0f));
    EXPECT_FALSE(mask->imgHole->raycastTarget) << "touches pass through the hole";
    EXPECT_FALSE(Sdk::Tween::Tweens::IsTweening(mask->imgHole->gameObject())) << "no tween for a time of 0";
    // The strips are read after a frame of the mask's own step. The left one reaches from the
    // container's edge to the target: 50 - (-400) = 450 wide, and as high as the hole.
    Frames(1);
    // The container spans -400..400 by -300..300.
    EXPECT_EQ(SizeOf(mask->imgLeft), Vector2(450.0f, 100.0f));
    // The right strip takes 400 - 250 = 150. Top and bottom span the full width with heights 300 -
    // 120 = 180 and 20 - (-300) = 320; with the hole's 100 they fill the 600 exactly, leaving
    // neither gap nor overlap.
    EXPECT_EQ(SizeOf(mask->imgRight), Vector2(150.0f, 100.0f));
    EXPECT_EQ(SizeOf(mask->imgTop), Vector2(800.0f, 180.0f));
    EXPECT_EQ(SizeOf(mask->imgBot), Vector2(800.0f, 320.0f));
    EXPECT_FLOAT_EQ(mask->imgLeft->rectTransform()->anchoredPosition().y, 70.0f) << "the strips take the hole's y";
    EXPECT_FLOAT_EQ(mask->imgRight->rectTransform()->anchoredPosition().y, 70.0f);

    // The per-frame step sizes the hole by the target's scale; the focus itself used the unscaled size.
    target->SetLocalScale({0.5f, 0.5f, 1.0f});
    Frames(1);
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(100.0f, 50.0f));
    // Shows the two sizes in turn: the frame gave 200 x 100 times 0.5 = 100 x 50, and a new focus
    // goes back to the plain 200 x 100 until the next frame.
    mask->FocusToTargetImmediately(target, false);
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(200.0f, 100.0f));

    // Closing disables the component, empties the hole and switches off all five image objects, so
    // no strip stays behind to dim the screen or take touches.
    mask->Active(false);
    EXPECT_FALSE(mask->enabled());
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(0.0f, 0.0f));
    for (const auto* image : {&mask->imgHole, &mask->imgLeft, &mask->imgRight, &mask->imgTop, &mask->imgBot})
        EXPECT_FALSE((*image)->gameObject()->activeSelf());
}

TEST_F(HoledMaskTest, AZoomShrinksOnRealTimeBlocksTouchesAndIsReplacedByALaterFocus) {
    Engine::RectTransform* target = Rect("Target", {}, {100.0f, 60.0f});
    // With a time scale of 0 a zoom on scaled time would never advance, so the smaller size seen
    // halfway proves that it uses real time.
    Engine::Time::SetTimeScale(0.0f); // the zoom runs on real time
    mask->FocusToTarget(target, 0.5f);
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(1000.0f, 600.0f)) << "starts at ten times the target";
    EXPECT_TRUE(mask->imgHole->raycastTarget) << "touches are blocked during the zoom";
    EXPECT_TRUE(mask->tweening());
    // Scaled in mid-zoom on purpose: if the per-frame step also sized the hole now, it would drop
    // to 50 x 30 and fail the lower bound of 100.
    target->SetLocalScale({0.5f, 0.5f, 1.0f});
    Seconds(0.25f);
    const Vector2 mid = Hole()->sizeDelta();
    EXPECT_LT(mid.x, 1000.0f);
    EXPECT_GT(mid.x, 100.0f) << "the per-frame step leaves the hole to the zoom";
    // 0.25 + 0.3 seconds passes the 0.5 second end. One more frame then lets the per-frame step,
    // no longer held back by the zoom, apply the target's scale.
    Seconds(0.3f);
    EXPECT_FALSE(mask->tweening());
    EXPECT_FALSE(mask->imgHole->raycastTarget);
    Frames(1);
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(50.0f, 30.0f)) << "after the zoom the hole follows the scaled target";

    // A second focus during a zoom kills the first: one tween, ending on the second target.
    Engine::RectTransform* other = Rect("Other", {200.0f, 0.0f}, {40.0f, 40.0f});
    mask->FocusToTarget(target, 0.5f);
    Seconds(0.1f);
    // Arrives 0.1 seconds into the first zoom. Ending the old tween must not reset the tweening
    // flag that now belongs to the new one, or the per-frame step would cut the new zoom short.
    mask->FocusToTarget(other, 0.5f);
    EXPECT_TRUE(mask->tweening()) << "the killed zoom does not clear the new one's flag";
    EXPECT_EQ(Sdk::Tween::Tweens::TotalActiveTweens(), 1);
    Seconds(0.6f);
    Frames(1);
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(40.0f, 40.0f));
    ExpectNear(Hole()->anchoredPosition(), {200, 0}, "on the second target");

    // An immediate focus stops a running zoom too, so the zoom cannot resize it afterwards.
    mask->FocusToTarget(target, 0.5f);
    mask->FocusToTargetImmediately(other, false);
    EXPECT_FALSE(mask->tweening());
    // Waits past the 0.5 seconds the stopped zoom would have taken, so a late update or completion
    // from it would show in the size.
    Seconds(0.6f);
    EXPECT_EQ(Hole()->sizeDelta(), Vector2(40.0f, 40.0f));
}

TEST_F(HoledMaskTest, PostValidationRefocusesOnExactlyFiveFrames) {
    Engine::RectTransform* target = Rect("Target", {}, {100.0f, 100.0f});
    mask->FocusToTargetImmediately(target, true);
    for (int frame = 1; frame <= 7; ++frame) {
        // The hole's y follows 10 to 50 and then stays at 50, although the mask is still open on
        // this target. The repeated focus is what moves the hole; the step that runs afterwards
        // does not.
        target->SetAnchoredPosition({0.0f, 10.0f * static_cast<float>(frame)});
        Frames(1);
        EXPECT_NEAR(Hole()->anchoredPosition().y, 10.0f * static_cast<float>(std::min(frame, 5)), 1e-3f)
            << "frame " << frame;
    }

    // A newer focus ends the repetitions of the last, and so does closing the mask.
    Engine::RectTransform* other = Rect("Other", {-200.0f, 0.0f}, {50.0f, 50.0f});
    mask->FocusToTargetImmediately(target, true);
    Frames(1);
    // One of the five repetitions has run, so four would remain. The three frames that follow lie
    // within them, and a surviving repetition would pull the hole back to the earlier target at
    // (0, 70).
    mask->FocusToTargetImmediately(other, false);
    Frames(3);
    ExpectNear(Hole()->anchoredPosition(), {-200, 0}, "not pulled back to the earlier target");
    mask->FocusToTargetImmediately(target, true);
    // Closed before a single repetition has run. Each repetition is a focus, and a focus enables
    // the mask, so a leftover one would open it again.
    mask->Active(false);
    Frames(3);
    EXPECT_FALSE(mask->enabled()) << "a closed mask stays closed";
    EXPECT_FALSE(mask->imgHole->gameObject()->activeSelf());
}

TEST_F(HoledMaskTest, AWorldSpriteIsFramedAsTheOrthographicCameraSeesIt) {
    Engine::GameObject* eye = Engine::GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    // Half the view height is 5 world units, so 10 units fill the 600 canvas units: 60 canvas
    // units for each world unit.
    camera->orthographicSize = 5.0f;
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    Engine::GameObject* thing = Engine::GameObject::Create("Thing");
    thing->transform()->SetPosition({1.0f, 0.0f, 0.0f}); // 60 canvas units right of the centre on 800 x 600
    thing->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* renderer = thing->AddComponent<Engine::SpriteRenderer>();
    // 100 x 50 pixels at 100 per unit, pivot at the bottom-left corner.
    renderer->SetSprite(Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 100, 50), {0.0f, 0.0f}, 100.0f));

    Engine::RectTransform* control = Rect("Control", {}, {30.0f, 30.0f});
    // Focuses a control first so that there is a current target to drop. If the sprite focus kept
    // it, the next frame would size the hole to the control's 30 x 30 instead of leaving it at 144
    // x 72.
    mask->FocusToTargetImmediately(control, false);
    mask->FocusToTargetImmediately(renderer, canvasRect, camera);
    EXPECT_EQ(mask->currentTarget(), nullptr) << "no control: the per-frame step leaves the size alone";
    // The centre: the pivot's point moved by half the scaled sprite; the size: 3.6 units per world unit over
    // the orthographic size.
    ExpectNear(Hole()->anchoredPosition(), {60.0f + 2.0f * 0.5f * 100.0f, 2.0f * 0.5f * 50.0f}, "centre");
    // In numbers, the centre is (60 + 100, 50) = (160, 50) and the size is 200 x 0.72 = 144 by 100
    // x 0.72 = 72. The sprite measures 1 x 0.5 world units before its scale of 2.
    ExpectNear(Hole()->sizeDelta(), {2.0f * 1.0f * 100.0f * 3.6f / 5.0f, 2.0f * 0.5f * 100.0f * 3.6f / 5.0f}, "size");
    Frames(1);
    ExpectNear(Hole()->sizeDelta(), {144.0f, 72.0f}, "kept");
    EXPECT_FALSE(mask->imgHole->raycastTarget);
}

/// A 4 x 2 texture whose left half is opaque, as a sprite over all of it.
std::shared_ptr<Engine::Sprite> HalfOpaque(Engine::Vector4 border = Engine::Vector4::zero(), float alpha = 1.0f) {
    // Filled row by row, so indices 0 and 1 are opaque and 2 and 3 are clear in the first row. The
    // tests rely on this order when they read single pixels back.
    std::vector<Engine::Color32> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) pixels.emplace_back(Engine::Color(1, 0, 0, x < 2 ? alpha : 0.0f));
    auto texture = Engine::UITexture::FromPixels(4, 2, pixels);
    // The pivot is a fraction here, while the sprite reports pixels: 0.25 of 4 and 0.5 of 2 both
    // make 1.
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 2), {0.25f, 0.5f}, 100.0f, border);
}

TEST_F(HoledMaskTest, ASpriteHoleIsCutInOneTextureAtATime) {
    // Set before the hole is cut, because the hole takes its tint from the side images at that
    // moment.
    mask->imgLeft->SetColor(Engine::Color(0, 0, 0, 0.7f));
    mask->CreateHoleFromSprite(HalfOpaque());
    // Held weakly so that the test does not keep the texture alive itself. It expires once the
    // mask and the hole's sprite have both let go of it.
    std::weak_ptr<Engine::UITexture> first = mask->holeTexture();
    ASSERT_FALSE(first.expired());
    const Engine::Image& hole = *mask->imgHole;
    ASSERT_TRUE(hole.sprite());
    EXPECT_EQ(hole.sprite()->texture(), first.lock());
    const std::vector<Engine::Color> cut = first.lock()->GetPixels();
    // Fatal, because the checks below index into the vector: 4 x 2 pixels make 8.
    ASSERT_EQ(cut.size(), 8u);
    EXPECT_EQ(cut[0], Engine::Color(0, 0, 0, 0)) << "opaque in the sprite: clear in the hole";
    EXPECT_EQ(cut[3], Engine::Color(1, 1, 1, 1)) << "clear in the sprite: dimmed";
    EXPECT_FLOAT_EQ(hole.sprite()->pivot().x, 1.0f) << "the source's pivot (a quarter of 4 pixels)";
    EXPECT_EQ(hole.color(), Engine::Color(0, 0, 0, 0.7f)) << "tinted like the sides";
    EXPECT_EQ(hole.type, Engine::Image::Type::Simple);

    // Same pixels, but with a border of 1 on one side, which is enough to switch the hole from
    // Simple to Sliced.
    mask->CreateHoleFromSprite(HalfOpaque({1, 0, 0, 0}));
    EXPECT_TRUE(first.expired()) << "the first texture is freed before the second is made";
    EXPECT_EQ(mask->imgHole->type, Engine::Image::Type::Sliced) << "a border slices";

    mask->CreateHoleFromSprite(HalfOpaque(Engine::Vector4::zero(), 0.0f));
    for (const Engine::Color& c : mask->holeTexture()->GetPixels())
        EXPECT_EQ(c, Engine::Color(1, 1, 1, 1)) << "a transparent sprite dims everywhere";

    std::weak_ptr<Engine::UITexture> last = mask->holeTexture();
    // Clearing drops the texture and the sprite and also makes the colour fully transparent, since
    // an image without a sprite would otherwise still draw its tint as a plain rectangle.
    mask->ClearSpriteMask();
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(mask->imgHole->sprite(), nullptr);
    EXPECT_EQ(mask->imgHole->color(), Engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(errors.empty());
}

TEST_F(HoledMaskTest, AnUnreadableSpriteLeavesTheHoleClearAndSaysWhy) {
    // Cuts a working hole first, so the checks below prove that a failed attempt removes the
    // earlier result rather than leaving it on screen.
    mask->CreateHoleFromSprite(HalfOpaque());
    std::weak_ptr<Engine::UITexture> made = mask->holeTexture();
    auto target = Engine::UITexture::CreateRenderTarget(8, 8);
    target->name = "CameraView";
    mask->CreateHoleFromSprite(Engine::Sprite::Create(target, Engine::Rect(0, 0, 8, 8)));
    EXPECT_TRUE(made.expired());
    EXPECT_EQ(mask->imgHole->sprite(), nullptr);
    EXPECT_EQ(mask->imgHole->color(), Engine::Color(0, 0, 0, 0));
    // Fatal, so that errors[0] is not read from an empty list. The single message has to contain
    // the texture's name, which leads a maintainer to the asset.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CameraView"), std::string::npos) << errors[0];
}

// --- notifications through the messages layer -------------------------------------------------------------

class NotificationTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        layer = Rect("Messages", {}, {800.0f, 600.0f});
        hud = layer->gameObject()->AddComponent<MessagesHUD>();
        // The pool starts with one entry. Further entries are made by the layer itself when this
        // one is in use.
        hud->mNotifications = {Hint(layer)};
        Engine::RectTransform* maskRect = Rect("Mask", {}, {800.0f, 600.0f}, layer);
        auto* mask = maskRect->gameObject()->AddComponent<HoledLayerMask>();
        mask->rectContainer = maskRect;
        mask->CreateComponents();
        hud->m_HoledLayerMask = mask;
        // Pool and mask are assigned before this first frame, so the layer finds them in place
        // when it starts running.
        Frames(1);
    }
    // Each note is 200 x 80 and sits on top of its target, so the tests vary just the id, target,
    // text and arrow. An empty message or a false `arrow` leaves out that part of the hint.
    MessagesHUD::Notification Note(int id, Engine::RectTransform* target, std::string message, bool arrow) {
        MessagesHUD::Notification n(id);
        n.target = target;
        n.message = std::move(message);
        n.size = {200.0f, 80.0f};
        n.alignment = PointerAlignment::Top;
        n.displayArrow = arrow;
        return n;
    }
    Engine::RectTransform* layer = nullptr;
    MessagesHUD* hud = nullptr;
};

TEST_F(NotificationTest, ShowReusesTheEntryOfAnIdAndHideFreesIt) {
    EXPECT_FALSE(hud->mNotifications[0]->gameObject()->activeSelf()) << "the pool starts free";
    Engine::RectTransform* button = Rect("Button", {100.0f, 0.0f}, {100.0f, 100.0f});
    // The button's centre is at x = 400 + 100 = 500 in world space, as the 800 x 600 canvas has
    // its centre at (400, 300). The box is checked at y = 300 + 50 + 40 + 30 = 420.
    MessageWithPointer* a = hud->ShowNotification(Note(7, button, "Tap", true));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 7);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), button) << "it rides with its target";
    EXPECT_TRUE(a->RectPointer()->gameObject()->activeSelf());
    EXPECT_TRUE(a->RectMessage()->gameObject()->activeSelf());
    EXPECT_NEAR(a->RectMessage()->position().y, 300.0f + 50.0f + 40.0f + 30.0f, 1e-3f) << "30 units above";
    EXPECT_NEAR(a->RectPointer()->position().x, 500.0f, 1e-3f);

    EXPECT_EQ(hud->ShowNotification(Note(7, button, "Again", true)), a) << "the same id, the same entry";
    EXPECT_EQ(hud->mNotifications.size(), 1u);
    // Id 7 still holds the only entry, so a new id makes the pool grow to two, and id 9 below
    // makes it three.
    MessageWithPointer* b = hud->ShowNotification(Note(8, button, "", true));
    EXPECT_NE(b, a);
    EXPECT_EQ(hud->mNotifications.size(), 2u);
    EXPECT_TRUE(b->RectPointer()->gameObject()->activeSelf());
    EXPECT_FALSE(b->RectMessage()->gameObject()->activeSelf()) << "no message: the arrow only";
    MessageWithPointer* c = hud->ShowNotification(Note(9, button, "Box only", false));
    EXPECT_FALSE(c->RectPointer()->gameObject()->activeSelf());
    EXPECT_TRUE(c->RectMessage()->gameObject()->activeSelf());

    hud->HideNotification(7);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    hud->HideNotification(12345); // nothing shown under that id
    // A null target also tests the parent: this entry was last attached to the button and has to
    // return to the layer. The pool stays at three because nothing new is made.
    MessageWithPointer* reused = hud->ShowNotification(Note(10, nullptr, "Centre", false));
    EXPECT_EQ(reused, a) << "a freed entry is taken before a new copy is made";
    EXPECT_EQ(reused->transform()->parent(), layer) << "taken back under the layer";
    EXPECT_EQ(hud->mNotifications.size(), 3u);
}

TEST_F(NotificationTest, FocusToOpensTheMaskOnTheTargetAndFollowsIt) {
    Engine::RectTransform* button = Rect("Button", {-100.0f, 50.0f}, {120.0f, 60.0f});
    hud->FocusTo(button);
    HoledLayerMask* mask = hud->m_HoledLayerMask.Get();
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(mask->currentTarget(), button);
    ExpectNear(mask->GetHoleTransform()->anchoredPosition(), {-100, 50}, "on the button");
    // Moves the button after the focus; the hole has to reach y = 80 within one frame without a
    // second call to FocusTo.
    button->SetAnchoredPosition({-100.0f, 80.0f});
    Frames(1);
    ExpectNear(mask->GetHoleTransform()->anchoredPosition(), {-100, 80}, "followed while its layout settles");
}

// Uses the plain pointer fixture because the notification fixture would already have filled the
// pool and set the mask.
TEST_F(PointerTest, AMessagesLayerWithoutAPoolOrMaskRefusesPlainly) {
    Engine::RectTransform* layer = Rect("Bare", {}, {800.0f, 600.0f});
    auto* bare = layer->gameObject()->AddComponent<MessagesHUD>();
    Frames(1);
    std::vector<std::string> errors;
    Gulmora::Test::LogCollector logs(errors);
    Zandu::Debug::SetEnabled(true);
    logs.Start(Engine::LogLevel::Error);
    MessagesHUD::Notification n(1);
    // Both calls must return normally and report the problem: a null entry here, and two errors in
    // total once FocusTo has run without a mask.
    EXPECT_EQ(bare->ShowNotification(n), nullptr);
    bare->FocusTo(Rect("T", {}, {10.0f, 10.0f}));
    logs.Stop();
    Zandu::Debug::SetEnabled(false);
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
