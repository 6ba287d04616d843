// Tracks, queues, loops and end callbacks of the skeletal animation state, and the pose they give.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "sdk/skeletal/SkeletonAnimation.h"
#include "tests/support/LogCollector.h"

namespace Sdk::Skeletal {
namespace {

// Builds the one-bone figure that the state tests share. "a" lasts 1 s, turns the bone from 0 to
// 90 degrees and has events at 0 and 0.5 s. "b" lasts 0.5 s and holds an offset of 4 in y and a
// turn of -30. "zero" has no length and no timelines.
std::shared_ptr<SkeletonData> Figure() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "test";
    // The setup rotation of 5 is not zero on purpose of the sums below: keyed values are added to
    // the setup, so -30 gives -25, and a timeline that replaced the setup would give -30.
    d->bones.push_back(BoneData{"root", -1, Engine::Vector2(10, 0), 5.0f, Engine::Vector2(1, 1)});
    d->slots.push_back(SlotData{"body", 0, Engine::Color::white()});
    Animation a{"a", 1.0f, {}, {EventKey{0.0f, "start"}, EventKey{0.5f, "half"}}};
    a.timelines.push_back(Timeline{TimelineKind::Rotate, 0, {Key{0.0f, {0, 0, 0, 0}}, Key{1.0f, {90, 0, 0, 0}}}});
    Animation b{"b", 0.5f, {}, {}};
    b.timelines.push_back(Timeline{TimelineKind::Translate, 0, {Key{0.0f, {0, 4, 0, 0}}}});
    b.timelines.push_back(Timeline{TimelineKind::Rotate, 0, {Key{0.0f, {-30, 0, 0, 0}}}});
    d->animations = {a, b, Animation{"zero", 0.0f, {}, {}}};
    return d;
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { logs.Start(Engine::LogLevel::Error); }
    void TearDown() override { logs.Stop(); }
    AnimationState state{Figure()};
    // Declared above `logs`, which is initialised from it.
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector logs{errors};
};

TEST_F(SkeletonAnimationTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    int completes = 0;
    // The callback is attached to the entry before the first Update, so no end can pass unheard.
    // The steps bring the track to 0.6, 1.2 and 6.2 s: the end at 1.0 is crossed once, and
    // afterwards the animation time stays clamped there.
    state.SetAnimation(0, "a", false)->Complete = [&](TrackEntry&) { ++completes; };
    state.Update(0.6f);
    EXPECT_EQ(completes, 0);
    state.Update(0.6f);
    state.Update(5.0f);
    EXPECT_EQ(completes, 1);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 1.0f);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationEnd(), 1.0f);
}

TEST_F(SkeletonAnimationTest, LoopCompletesAtEveryEndAndWraps) {
    int completes = 0;
    state.SetAnimation(0, "a", true)->Complete = [&](TrackEntry&) { ++completes; };
    // One step crosses the ends at 1.0 and 2.0, so Complete has to run twice within it; the
    // remaining 0.5 s is the wrapped time.
    state.Update(2.5f);
    EXPECT_EQ(completes, 2);
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 0.5f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, EventsFireOncePerPassAndOncePerLoop) {
    struct Case {
        const char* what;
        bool loop;
        std::vector<float> steps;
        std::vector<std::string> expect;
    };
    // A step includes its end but not its start, except that the first step also fires events at
    // time 0. So 0.5 then 0.1 gives "half" once. In 2.6 s of looping "start" falls at 0, 1 and 2
    // and "half" at 0.5, 1.5 and 2.5. Four steps of 0.4 reach 1.6, with the second "start" in the
    // third step and the second "half" in the fourth.
    const Case cases[] = {
        {"a one-shot in small steps", false, {0.25f, 0.25f, 0.25f, 0.5f, 2.0f}, {"start", "half"}},
        {"a one-shot in one big step", false, {3.0f}, {"start", "half"}},
        {"an event at the step's end fires then, not again", false, {0.5f, 0.1f}, {"start", "half"}},
        {"a loop over two and a half loops", true, {2.6f}, {"start", "half", "start", "half", "start", "half"}},
        {"a loop in frames", true, {0.4f, 0.4f, 0.4f, 0.4f}, {"start", "half", "start", "half"}},
    };
    for (const Case& c : cases) {
        AnimationState s(Figure());
        std::vector<std::string> heard;
        s.Event = [&](TrackEntry&, const std::string& name) { heard.push_back(name); };
        s.SetAnimation(0, "a", c.loop);
        for (float step : c.steps) s.Update(step);
        EXPECT_EQ(heard, c.expect) << c.what;
    }
}

TEST_F(SkeletonAnimationTest, AnEventHandlerThatChangesTheTrackStopsThatEntrysEvents) {
    std::vector<std::string> heard;
    state.Event = [&](TrackEntry&, const std::string& name) {
        heard.push_back(name);
        if (name == "start") state.SetAnimation(0, "b", false);
    };
    state.SetAnimation(0, "a", false);
    // This single step spans both events of "a". The handler replaces the entry during the first,
    // so Update has to check after each callback whether the entry is still current.
    state.Update(1.0f);
    EXPECT_EQ(heard, std::vector<std::string>{"start"}) << "the half-way event of the replaced entry never fires";
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "b");
}

TEST_F(SkeletonAnimationTest, QueuedEntriesTakeOverWithTheLeftoverTime) {
    struct Case {
        const char* what;
        bool loopFirst;
        float before;  // played before the queueing
        float delay;
        float step;    // then one step of this
        const char* expect;
        float expectTime;
    };
    // The delay counts from the end of the entry before, and the new entry starts with the time
    // left over: 1.2 - 1.0 = 0.2, and 1.4 - (1.0 + 0.3) = 0.1. An entry already held at its end
    // hands over at once, so "b" gets the step's 0.1 and none of the 2 s spent holding. A loop at
    // 2.3 ends at 3.0, and 2.3 + 0.8 leaves 0.1; one at 0.3 reaches only 0.8 and stays.
    const Case cases[] = {
        {"after a one-shot", false, 0.0f, 0.0f, 1.2f, "b", 0.2f},
        {"after a one-shot already held", false, 3.0f, 0.0f, 0.1f, "b", 0.1f},
        {"after the delay past the end", false, 0.0f, 0.3f, 1.4f, "b", 0.1f},
        {"at the end of the loop in progress", true, 2.3f, 0.0f, 0.8f, "b", 0.1f},
        {"not before the loop ends", true, 0.3f, 0.0f, 0.5f, "a", 0.8f},
    };
    for (const Case& c : cases) {
        AnimationState s(Figure());
        s.SetAnimation(0, "a", c.loopFirst);
        s.Update(c.before);
        ASSERT_NE(s.AddAnimation(0, "b", false, c.delay), nullptr);
        s.Update(c.step);
        const TrackEntry* now = s.GetCurrent(0);
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_EQ(now->animation->name, c.expect) << c.what;
        EXPECT_NEAR(now->trackTime, c.expectTime, 1e-4f) << c.what;
    }
}

TEST_F(SkeletonAnimationTest, AddOnAnEmptyTrackWaitsItsDelayBeforePosing) {
    TrackEntry* e = state.AddAnimation(2, "b", false, 0.25f);
    // With nothing to wait behind, the entry is current at once, though it poses nothing until its
    // delay is over. After 0.2 + 0.1 s it has played 0.3 - 0.25 = 0.05 s.
    ASSERT_EQ(state.GetCurrent(2), e);
    Pose pose = Pose::Setup(*state.Data());
    state.Update(0.2f);
    state.Apply(pose);
    EXPECT_FLOAT_EQ(pose.bones[0].rotation, 5.0f) << "still waiting";
    state.Update(0.1f);
    state.Apply(pose);
    EXPECT_NEAR(e->trackTime, 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(pose.bones[0].rotation, -25.0f);
}

TEST_F(SkeletonAnimationTest, UnknownNamesAreLoggedAndLeaveTheTrackAsItWas) {
    TrackEntry* a = state.SetAnimation(0, "a", true);
    EXPECT_EQ(state.SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "missing", false, 0.0f), nullptr);
    EXPECT_EQ(state.GetCurrent(0), a);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("missing"), std::string::npos);
    // A state without skeleton data answers null too. The errors were counted before this, so the
    // test does not settle whether that case is logged.
    AnimationState none;
    EXPECT_EQ(none.SetAnimation(0, "a", false), nullptr);
}

TEST_F(SkeletonAnimationTest, ACompleteHandlerMaySetOrClearTheTrack) {
    // Setting an animation from the handler also drops the queue, so "zero", which was due at the
    // same end, must not take over afterwards.
    state.SetAnimation(0, "a", false)->Complete = [&](TrackEntry&) { state.SetAnimation(0, "b", true); };
    state.AddAnimation(0, "zero", false, 0.0f);
    state.Update(1.5f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "b") << "the handler's choice wins over the queue";

    // The handler clears the very entry it is stored in, so Update has to keep the running
    // callback alive until it returns.
    state.GetCurrent(0)->Complete = [&](TrackEntry&) {
        state.ClearTrack(0);
        state.SetAnimation(5, "a", false); // a new track while the tracks are walked
    };
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NE(state.GetCurrent(5), nullptr);
}

TEST_F(SkeletonAnimationTest, ZeroLengthAnimationsCompleteOnceAndHandOver) {
    int completes = 0;
    state.SetAnimation(0, "zero", false)->Complete = [&](TrackEntry&) { ++completes; };
    state.Update(0.1f);
    state.Update(0.1f);
    EXPECT_EQ(completes, 1);
    int loops = 0;
    // A looping animation without length would have endless ends in any step, so it is limited to
    // one per Update.
    state.SetAnimation(1, "zero", true)->Complete = [&](TrackEntry&) { ++loops; };
    state.Update(0.1f);
    EXPECT_EQ(loops, 1) << "a zero-length loop ends once a step";
    state.AddAnimation(1, "a", false, 0.0f);
    // The zero-length loop ends immediately, so the queued "a" receives the full 0.25 s of the
    // step.
    state.Update(0.25f);
    EXPECT_EQ(state.GetCurrent(1)->animation->name, "a");
    EXPECT_NEAR(state.GetCurrent(1)->trackTime, 0.25f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, ClearTrackDropsTheQueueAndTimeScaleSpeedsUp) {
    state.SetAnimation(0, "a", false);
    state.AddAnimation(0, "b", false, 0.0f);
    state.ClearTrack(0);
    state.Update(2.0f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);

    state.timeScale = 2.0f;
    state.SetAnimation(0, "a", false);
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime, 0.5f);
}

TEST_F(SkeletonAnimationTest, HigherTracksOverrideWhatLowerOnesKeyOverTheSetup) {
    state.SetAnimation(0, "a", false);
    state.SetAnimation(1, "b", false);
    state.Update(0.5f);
    Pose pose = Pose::Setup(*state.Data());
    state.Apply(pose);
    // At 0.5 s track 0 alone would give 5 + 45 = 50. Track 1 replaces that offset instead of
    // adding to it: 5 - 30 = -25, not 20. The x of 10 is the setup's, since "b" moves only y.
    EXPECT_FLOAT_EQ(pose.bones[0].rotation, -25.0f) << "track 1's rotation over the setup 5";
    EXPECT_FLOAT_EQ(pose.bones[0].position.y, 4.0f);
    EXPECT_FLOAT_EQ(pose.bones[0].position.x, 10.0f);
    state.ClearTrack(1);
    // Starts again from the setup pose, so that nothing track 1 wrote earlier can remain in the
    // result.
    pose = Pose::Setup(*state.Data());
    state.Apply(pose);
    EXPECT_FLOAT_EQ(pose.bones[0].rotation, 50.0f) << "track 0 alone: 5 + 45";
}

TEST(SkeletonTimelineTest, KeysHoldOutsideAndEaseBetween) {
    // The curve of a key shapes the stretch up to the next key. At 1.5 the linear stretch gives
    // 15, at 2.5 the stepped key still holds 20, and at 3.5 the ease-out has covered 1 - 0.5 * 0.5
    // = 0.75 of the way to 100. Before the first key and after the last one the nearest key's
    // value holds.
    Timeline line{TimelineKind::Rotate, 0,
                  {Key{1.0f, {10, 0, 0, 0}, KeyCurve::Linear}, Key{2.0f, {20, 0, 0, 0}, KeyCurve::Stepped},
                   Key{3.0f, {0, 0, 0, 0}, KeyCurve::EaseOut}, Key{4.0f, {100, 0, 0, 0}}}};
    const std::pair<float, float> cases[] = {{0.0f, 10.0f}, {1.0f, 10.0f}, {1.5f, 15.0f}, {2.5f, 20.0f},
                                             {3.0f, 0.0f},  {3.5f, 75.0f}, {4.0f, 100.0f}, {9.0f, 100.0f}};
    for (const auto& [t, v] : cases) EXPECT_NEAR(line.Evaluate(t).x, v, 1e-4f) << "at " << t;
    // A timeline without keys answers zero instead of reading a first key that does not exist.
    EXPECT_FLOAT_EQ(Timeline{}.Evaluate(1.0f).x, 0.0f);
}

} // namespace
} // namespace Sdk::Skeletal
