// The skeletal figure on a canvas: its clock, its bones' placement, its quads and skins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "sdk/skeletal/SkeletonBuilder.h"
#include "sdk/skeletal/SkeletonGraphic.h"
#include "tests/support/LogCollector.h"

namespace Sdk::Skeletal {
namespace {

using Engine::Vector2;
using Engine::Vector4;

// The picture has one flat colour, so a single pixel from the middle of its atlas region is enough
// to tell the red hand from the white pictures.
Engine::ShapePainter Square(Engine::Color c) {
    Engine::ShapePainter p(8);
    p.Fill(Engine::Shapes::Box(Vector2(4, 4), Vector2(4, 4)), c);
    return p;
}

/// An arm of two bones (the second 10 units along the first) with a square on each, a "red" skin for the
/// hand, and "wave" turning the arm 90 degrees over 1 s.
std::shared_ptr<const SkeletonData> Arm() {
    SkeletonBuilder b("arm", Vector2(100, 50));
    // The builder returns indices that the later calls take, and the tests use the order of
    // creation directly: bone 1 is the hand, and attachments 0, 1 and 2 are the arm, the hand and
    // the red hand. Adding one in between shifts those numbers.
    const int arm = b.Bone("arm", -1, Vector2(0, 0));
    const int hand = b.Bone("hand", arm, Vector2(10, 0));
    const int sArm = b.Slot("arm", arm);
    const int sHand = b.Slot("hand", hand, Engine::Color(1, 1, 1, 0.5f));
    b.Attach(sArm, "arm", Square(Engine::Color::white()), Vector2(4, 2));
    b.Attach(sHand, "hand", Square(Engine::Color::white()), Vector2(2, 2));
    // Shares the hand's slot but belongs to the skin "red". It is 6 units wide instead of 2, so a
    // swap shows in the quad's size as well as in its uv.
    b.Attach(sHand, "redHand", Square(Engine::Color(1, 0, 0, 1)), Vector2(6, 6), Vector2(0, 0), 0.0f, "red");
    const int wave = b.AddAnimation("wave", 1.0f);
    b.Key(wave, TimelineKind::Rotate, arm, 0.0f, Vector4(0, 0, 0, 0));
    b.Key(wave, TimelineKind::Rotate, arm, 1.0f, Vector4(90, 0, 0, 0));
    const int hide = b.AddAnimation("hide", 1.0f);
    b.Key(hide, TimelineKind::Color, sHand, 0.0f, Vector4(1, 1, 1, 0));
    return b.Build();
}

class SkeletonGraphicTest : public ::testing::Test {
protected:
    // The time scale is global and one test sets it to zero, so it is put back both here and in
    // TearDown. The collector starts after the figure is built, so only errors from the test body
    // count.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Screen::SetResolution(800, 600);
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        // 200 x 100: the 100 x 50 figure is drawn twice its size.
        Engine::RectTransform* rt = Engine::CreateUIObject("Figure", canvas, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 100));
        figure = rt->gameObject()->AddComponent<SkeletonGraphic>();
        figure->Initialize(Arm());
        logs.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        logs.Stop();
        Engine::Time::SetTimeScale(1.0f);
        Engine::PlayerLoop::Reset();
    }
    // Asks the figure for its quads directly, so no canvas has to be rendered.
    std::vector<Engine::UIQuad> Quads() const {
        std::vector<Engine::UIQuad> q;
        figure->OnPopulateMesh(q);
        return q;
    }
    // The mean of the four corners is the centre even when the quad is turned.
    static Vector2 Middle(const Engine::UIQuad& q) {
        Vector2 m;
        for (const auto& v : q.v) m += Vector2(v.position.x, v.position.y) * 0.25f;
        return m;
    }
    SkeletonGraphic* figure = nullptr;
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector logs{errors};
};

TEST_F(SkeletonGraphicTest, AdvancesOnGameTimeUnlessSetToRealTime) {
    figure->animationState().SetAnimation(0, "wave", true);
    Engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 6; ++i) Engine::PlayerLoop::Step(0.05f);
    EXPECT_FLOAT_EQ(figure->animationState().GetCurrent(0)->trackTime, 0.0f) << "paused game: the figure waits";
    figure->unscaledTime = true;
    for (int i = 0; i < 6; ++i) Engine::PlayerLoop::Step(0.05f);
    EXPECT_NEAR(figure->animationState().GetCurrent(0)->trackTime, 0.3f, 1e-4f);
    // The figure is still on real time here, so this shows that freeze stops that clock too: the
    // time stays at 6 * 0.05 = 0.3.
    figure->freeze = true;
    Engine::PlayerLoop::Step(0.05f);
    EXPECT_NEAR(figure->animationState().GetCurrent(0)->trackTime, 0.3f, 1e-4f);
}

TEST_F(SkeletonGraphicTest, ChildBonesFollowTheirParentsTurnAndQuadsFitTheRectangle) {
    figure->animationState().SetAnimation(0, "wave", false);
    figure->Advance(0.5f);
    // Half of the wave is 45 degrees, 0.7853982 in radians. The hand's own offset of (10, 0) is
    // turned with its parent to about (7.07, 7.07). WorldOf answers in the figure's units, before
    // the doubling that the quads get.
    const auto hand = figure->WorldOf(1);
    EXPECT_NEAR(hand.origin.x, 10.0f * std::cos(0.7853982f), 1e-4f);
    EXPECT_NEAR(hand.origin.y, 10.0f * std::sin(0.7853982f), 1e-4f);

    figure->Advance(0.5f); // 90 degrees: the hand stands 10 units above the arm's root
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // Twice the figure's size, around the rectangle's centre (the pivot: local origin).
    EXPECT_NEAR(Middle(quads[1]).x, 0.0f, 1e-3f);
    // The hand is at (0, 10) in the figure, and the 200 x 100 rectangle doubles the 100 x 50
    // figure.
    EXPECT_NEAR(Middle(quads[1]).y, 20.0f, 1e-3f);
    // The arm's 4 x 2 picture turned upright: 4 wide by 8 tall once doubled.
    EXPECT_NEAR(std::abs(quads[0].v[2].position.x - quads[0].v[0].position.x), 4.0f, 1e-3f);
    // Corners 0 and 2 lie diagonally opposite, so their differences are the width and height; the
    // turn can flip the sign, hence the absolute values.
    EXPECT_NEAR(std::abs(quads[0].v[2].position.y - quads[0].v[0].position.y), 8.0f, 1e-3f);
    EXPECT_EQ(quads[1].v[0].color.a, 128) << "the slot's half alpha";
}

TEST_F(SkeletonGraphicTest, ASkinSwapsOnlyTheSlotsItListsAndUnknownSkinsAreRefused) {
    const auto before = Quads();
    ASSERT_TRUE(figure->SetSkin("red"));
    const auto after = Quads();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].v[0].uv, before[0].v[0].uv) << "the arm keeps the default picture";
    EXPECT_NE(after[1].v[0].uv, before[1].v[0].uv);
    // 6 units doubled give 12, where the default hand would give 4. No absolute value is needed
    // because nothing turns the figure here.
    EXPECT_NEAR(after[1].v[2].position.x - after[1].v[0].position.x, 12.0f, 1e-3f) << "the red hand is 6 units";

    EXPECT_FALSE(figure->SetSkin("gold"));
    // A refused skin leaves the one before it in place and logs one error.
    EXPECT_EQ(figure->skin(), "red");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SkeletonGraphicTest, AKeyedTransparentSlotDrawsNothingAndTheAtlasHoldsEveryPicture) {
    figure->animationState().SetAnimation(0, "hide", false);
    figure->Advance(0.1f);
    // Only the arm's quad is left: a slot with zero alpha is skipped, not sent as an invisible
    // quad.
    EXPECT_EQ(Quads().size(), 1u);
    const auto& data = *figure->skeletonData();
    ASSERT_TRUE(data.atlas);
    // Each picture's region shows its own colour: the red hand's middle is red, the arm's white.
    const auto at = [&](const AttachmentData& a) {
        return data.atlas->GetPixel(static_cast<int>((a.uv.x + a.uv.z) * 0.5f * data.atlas->width()),
                                    static_cast<int>((a.uv.y + a.uv.w) * 0.5f * data.atlas->height()));
    };
    // Green separates the two colours: red and white both have a red part of 1, but only white has
    // green.
    EXPECT_FLOAT_EQ(at(data.attachments[2]).g, 0.0f);
    EXPECT_FLOAT_EQ(at(data.attachments[2]).r, 1.0f);
    EXPECT_FLOAT_EQ(at(data.attachments[0]).g, 1.0f);
}

} // namespace
} // namespace Sdk::Skeletal
