/*
 * Steps four small screen components frame by frame and compares their motion with numbers worked
 * out by hand: a spinner, a wandering background, a looping conveyor and a sequence of skeleton
 * animations. Each test makes its own nodes under the canvas, adds the component, sets its public
 * fields and then lets frames run at 60 a second. The last three are also started without what
 * they need, where each has to log its own message.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/widgets/HorizontalLoopScroll.h"
#include "screens/widgets/MoveUIBackground.h"
#include "screens/widgets/Rotate2D.h"
#include "screens/widgets/SpineAnimTransition.h"
#include "sdk/skeletal/SkeletonGraphic.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::HorizontalLoopScroll;
using LiveOps::UI::MoveUIBackground;
using LiveOps::UI::SpineAnimTransition;

class WidgetsTest : public ItemScreenTest {
protected:
    // Without a parent the node hangs under the canvas. The size of 100 x 100 matters to the
    // conveyor test, whose wrap positions use half an item's width.
    Engine::RectTransform* Node(const std::string& name, Engine::Transform* parent = nullptr) {
        return Engine::CreateUIObject(name, parent ? parent : canvasRect, {0.5f, 0.5f}, {0, 0}, {100, 100});
    }
};

TEST_F(WidgetsTest, TheSpinnerTurnsByItsSpeedOnGameTimeAndTheOtherWayWhenReversed) {
    struct Case {
        float speed;
        bool reversed;
        float timeScale;
        float expected; // degrees after one second of frames, anticlockwise positive
    };
    // The expected angle is speed x time scale over one second, negative when reversed: 100 x 0.5
    // gives 50, and a scale of 0 stops the spinner.
    const Case cases[] = {{100.0f, false, 1.0f, 100.0f}, {90.0f, true, 1.0f, -90.0f}, {100.0f, false, 0.5f, 50.0f}, {100.0f, false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Engine::RectTransform* node = Node("Spinner");
        auto* spinner = node->gameObject()->AddComponent<LiveOps::Rotate2D>();
        spinner->rotationSpeed = c.speed;
        spinner->reversed = c.reversed;
        time->SetTimeScale(c.timeScale); // the game's time manager sets the engine's scale each frame
        Frames(60);
        // The scale goes back to 1 before the checks, so that it does not reach the next case or
        // anything stepped after the loop.
        time->SetTimeScale(1.0f);
        float z = node->localEulerAngles().z;
        // Euler angles read from 0 to 360, so a turn of -90 comes back as 270 and is brought back
        // by 270 - 360 = -90.
        if (z > 180.0f) z -= 360.0f;
        // At 100 degrees a second one frame turns about 1.7 degrees, so the tolerance of 2 allows
        // for one frame more or less.
        EXPECT_NEAR(z, c.expected, 2.0f) << c.speed << (c.reversed ? " reversed" : "") << " at time scale " << c.timeScale;
        Engine::Object::Destroy(node->gameObject());
    }
}

TEST_F(WidgetsTest, TheBackgroundWandersToTargetsWithinItsRangeAtItsSpeed) {
    // A fixed seed makes the targets the same in each run.
    Engine::Random::InitState(7);
    Engine::RectTransform* holder = Node("Holder");
    Engine::RectTransform* back = Node("Back", holder);
    auto* wander = holder->gameObject()->AddComponent<MoveUIBackground>();
    wander->background = back;
    wander->moveSpeed = 60.0f;
    wander->moveRange = 40.0f;
    // The first frame lets the component choose a target, which starts the list.
    Frames(1);
    std::vector<Engine::Vector2> targets{wander->TargetPosition()};
    Engine::Vector2 last = back->anchoredPosition();
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const Engine::Vector2 at = back->anchoredPosition();
        EXPECT_LE((at - last).magnitude(), 60.0f / 60.0f + 1e-3f) << "one frame's step at most";
        last = at;
        if (wander->TargetPosition() != targets.back()) targets.push_back(wander->TargetPosition());
    }
    // At 1 unit a frame the loop allows 600 units of travel. Two targets within 40 of the middle
    // on both axes are at most about 113 apart, so the three arrivals needed for a fourth target
    // fit well within that.
    EXPECT_GE(targets.size(), 4u) << "a new target on each arrival";
    for (const Engine::Vector2& t : targets) {
        EXPECT_LE(std::abs(t.x), 40.0f);
        EXPECT_LE(std::abs(t.y), 40.0f);
    }

    // Without a background it says so and stands still.
    errors.clear();
    auto* lost = Node("Lost")->gameObject()->AddComponent<MoveUIBackground>();
    Frames(2);
    EXPECT_TRUE(Logged(MoveUIBackground::kNoBackground));
    EXPECT_EQ(lost->TargetPosition(), Engine::Vector2::zero());
}

TEST_F(WidgetsTest, TheConveyorLaysOutAroundTheMiddleAndWrapsAnItemByItsOvershoot) {
    Engine::RectTransform* belt = Node("Belt");
    std::vector<Engine::RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(Node("Item" + std::to_string(i), belt));
    auto* conveyor = belt->gameObject()->AddComponent<HorizontalLoopScroll>();
    // A speed of zero keeps the items where the layout puts them, so the first frame shows the
    // bare layout.
    conveyor->m_scrollSpeed = 0.0f;
    conveyor->ValidateSettings();
    ASSERT_EQ(conveyor->m_items.size(), 3u) << "the active children fill an empty list";
    Frames(1);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition().x, -110.0f);
    EXPECT_FLOAT_EQ(items[1]->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(items[2]->anchoredPosition().x, 110.0f);

    // 30 units a frame: the last item goes 110, 140, then 170, 10 past the right end (110 + 100 / 2), so it
    // comes back 10 to the left of the left end's outer edge (-110 - 50).
    conveyor->m_scrollSpeed = 1800.0f;
    Frames(1);
    EXPECT_NEAR(items[2]->anchoredPosition().x, 140.0f, 0.01f);
    Frames(1);
    EXPECT_NEAR(items[0]->anchoredPosition().x, -50.0f, 0.01f);
    EXPECT_NEAR(items[1]->anchoredPosition().x, 60.0f, 0.01f);
    EXPECT_NEAR(items[2]->anchoredPosition().x, -170.0f, 0.01f) << "wrapped by its overshoot";
    EXPECT_FLOAT_EQ(items[2]->anchoredPosition().y, 0.0f);

    errors.clear();
    Node("Empty")->gameObject()->AddComponent<HorizontalLoopScroll>();
    Frames(1);
    EXPECT_TRUE(Logged(HorizontalLoopScroll::kNoItems));
}

TEST_F(WidgetsTest, TheSequencePlaysEachEntryForItsTimeAndALoopedOneForItsLengthThenStartsOver) {
    Engine::RectTransform* node = Node("Figure");
    auto* figure = node->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
    figure->Initialize(Art::LoadingSlime());
    auto* sequence = node->gameObject()->AddComponent<SpineAnimTransition>();
    sequence->m_skeletonGraphic = figure;
    // "idle" for 2 s, then "end" (0.5 s long) looped for its own length, then "idle" again.
    sequence->m_animations = {{"idle", 2.0f}, {"end", 0.0f}};
    // The entry on track 0 may be missing, which reads as an empty name and matches neither
    // animation.
    const auto playing = [figure]() -> std::string {
        const auto* entry = figure->animationState().GetCurrent(0);
        return entry && entry->animation ? entry->animation->name : "";
    };
    Frames(1);
    EXPECT_EQ(playing(), "idle");
    // The index already names the entry to play next, not the one now playing.
    EXPECT_EQ(sequence->m_currentAnimationIndex, 1);
    Seconds(1.9f);
    EXPECT_EQ(playing(), "idle");
    // Now just past 2 s, so the first entry's time is over and "end" has run for about a tenth of
    // a second.
    Seconds(0.2f);
    EXPECT_EQ(playing(), "end");
    EXPECT_TRUE(figure->animationState().GetCurrent(0)->loop) << "no duration: looped";
    EXPECT_EQ(sequence->m_currentAnimationIndex, 0) << "the sequence wraps";
    // "end" has now had about 0.7 s, more than its length of 0.5 s, so the sequence has moved on
    // although the entry itself is looped.
    Seconds(0.6f);
    EXPECT_EQ(playing(), "idle") << "after the loop's own length the sequence starts over";

    errors.clear();
    Node("Bare")->gameObject()->AddComponent<SpineAnimTransition>();
    Frames(1);
    EXPECT_TRUE(Logged(SpineAnimTransition::kNotAssigned));
}

} // namespace
} // namespace Quenza::Gulmora::Testing
