/*
 * Drives the timers frame by frame with chosen step lengths, so results depend on simulated time
 * and not on how fast the tests run. Work is registered on a global or a scene scheduler,
 * PlayerLoop::Step advances it, and callbacks write to local variables that are checked between
 * steps. Covered are countdowns, condition waits, delayed events, queued actions, pauses, frozen
 * time and the scheduler's switching itself off. Step counts often go slightly beyond the exact
 * time because float sums of 0.1 or 0.3 are not exact. Two small helpers, a frame-rate benchmark
 * and a manually updated timer, are tested at the end.
 */
#include "framework/runtime/TimerEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/runtime/TimedAction.h"

namespace {

using namespace Zandu;
using Engine::PlayerLoop;

struct RoundStartedEvent : BaseEvent {
    ZANDU_EVENT(RoundStartedEvent)
    int round = 0;
};

class TimerEventsTest : public ::testing::Test {
protected:
    // The loop is static state shared by the tests, so it is reset on both sides to keep one
    // test's frames and clock out of the next.
    void SetUp() override { PlayerLoop::Reset(); }
    void TearDown() override { PlayerLoop::Reset(); }

    static void Steps(int count, float delta) {
        for (int i = 0; i < count; ++i) PlayerLoop::Step(delta);
    }
};

TEST_F(TimerEventsTest, CountdownsCallBackInTheLatePassWithTheOvershoot) {
    TimerEvents* timers = TimerEventsGlobal::Instance();
    std::vector<float> overshoots;
    std::vector<int> frames;
    timers->WaitForSeconds(1.0f, [&](float over) {
        overshoots.push_back(over);
        frames.push_back(Engine::Time::frameCount());
    });
    // Three steps reach 0.9 s, short of the wait. The fourth reaches 1.2 s, so the callback gets
    // 0.2.
    Steps(3, 0.3f);
    EXPECT_TRUE(overshoots.empty());
    Steps(1, 0.3f);
    ASSERT_EQ(overshoots.size(), 1u);
    EXPECT_NEAR(overshoots[0], 0.2f, 1e-5f);

    float zeroOvershoot = -1.0f;
    // A wait of zero does not call back at registration; it waits for the next pass, whose whole
    // length is then overshoot.
    timers->WaitForSeconds(0.0f, [&](float over) { zeroOvershoot = over; });
    Steps(1, 0.25f);
    EXPECT_NEAR(zeroOvershoot, 0.25f, 1e-6f);

    // Restarting drops the overshoot: calls at 1.2 s, 2.4 s, 3.6 s.
    auto repeating = std::make_shared<CountdownEvent>();
    repeating->waitTime = 1.0f;
    repeating->autoRestart = true;
    int step = 0;
    std::vector<int> callSteps;
    repeating->onTimeOut = [&](float) { callSteps.push_back(step); };
    timers->WaitForSeconds(repeating);
    // The callback reads the loop counter through its reference. If the 0.2 s overshoot were
    // carried over, the second call would come in step 7, at 2.1 s, instead of step 8.
    for (step = 1; step <= 12; ++step) PlayerLoop::Step(0.3f);
    EXPECT_EQ(callSteps, (std::vector<int>{4, 8, 12}));
}

TEST_F(TimerEventsTest, BreakConditionsIdsAndDuplicateRegistrations) {
    TimerEvents* timers = TimerEventsGlobal::Instance();
    bool breakNow = false;
    int broken = 0;
    auto breaking = std::make_shared<CountdownEvent>();
    breaking->waitTime = 0.5f;
    breaking->breakCondition = [&] { return breakNow; };
    breaking->onTimeOut = [&](float) { ++broken; };
    auto restarting = std::make_shared<CountdownEvent>();
    restarting->waitTime = 0.5f;
    restarting->autoRestart = true;
    restarting->breakCondition = [&] { return breakNow; };
    restarting->onTimeOut = [&](float) { ++broken; };
    timers->WaitForSeconds(breaking);
    timers->WaitForSeconds(restarting);
    // With the break condition true, neither countdown calls back when its 0.5 s are up. The plain
    // one is taken off the list, while the restarting one is kept for when the condition turns
    // false.
    breakNow = true;
    Steps(3, 0.3f);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(timers->CountdownCount(), 1);  // the restarting one stays, held at 0
    EXPECT_EQ(restarting->Elapsed(), 0.0f);
    // It would never leave by itself, and its lambdas refer to local variables of this test.
    timers->RemoveCountdownEvent(restarting);

    // A non-zero id replaces the pending countdown: only B calls back, after its own full wait.
    std::vector<char> fired;
    auto a = std::make_shared<CountdownEvent>(7);
    a->waitTime = 0.5f;
    a->onTimeOut = [&](float) { fired.push_back('A'); };
    auto b = std::make_shared<CountdownEvent>(7);
    b->waitTime = 0.5f;
    b->onTimeOut = [&](float) { fired.push_back('B'); };
    timers->WaitForSeconds(a);
    Steps(1, 0.3f);
    timers->WaitForSeconds(b);
    // Countdown a would have reached 0.6 s here and fired. Its replacement has only 0.3 s behind
    // it and needs one more step.
    Steps(1, 0.3f);
    EXPECT_TRUE(fired.empty());
    Steps(1, 0.3f);
    EXPECT_EQ(fired, std::vector<char>{'B'});

    // The same anonymous countdown twice stands once; the same anonymous condition wait twice stands twice.
    auto once = std::make_shared<CountdownEvent>();
    once->waitTime = 0.1f;
    int onceCalls = 0;
    once->onTimeOut = [&](float) { ++onceCalls; };
    timers->WaitForSeconds(once);
    timers->WaitForSeconds(once);
    auto twice = std::make_shared<ConditionEvent>();
    int twiceCalls = 0;
    twice->triggerCondition = [] { return true; };
    twice->onTrigger = [&] { ++twiceCalls; };
    timers->WaitForCondition(twice);
    timers->WaitForCondition(twice);
    Steps(1, 0.2f);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(twiceCalls, 2);

    // Stop makes a countdown time out in the next pass.
    bool stopped = false;
    auto longOne = timers->WaitForSeconds(100.0f, [&] { stopped = true; });
    Steps(1, 0.1f);
    // Stop ends the wait early but still calls back. To drop a countdown without a call, use
    // RemoveCountdownEvent.
    longOne->Stop();
    Steps(1, 0.1f);
    EXPECT_TRUE(stopped);
}

TEST_F(TimerEventsTest, ConditionWaitsUpdateUntilTheirTestHolds) {
    TimerEvents* timers = TimerEventsInScene::Instance();
    int updates = 0;
    int triggers = 0;
    bool ready = false;
    auto wait = std::make_shared<ConditionEvent>();
    wait->triggerCondition = [&] { return ready; };
    wait->onTrigger = [&] { ++triggers; };
    wait->onUpdate = [&] { ++updates; };
    timers->WaitForCondition(wait);
    // Each pass in which the test fails calls onUpdate. The fourth pass triggers without an
    // update, and the wait is then gone, so the fifth adds nothing.
    Steps(3, 0.1f);
    ready = true;
    Steps(2, 0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(triggers, 1);
}

TEST_F(TimerEventsTest, PausedSecondsGoToUnscaledCountdownsOnly) {
    double clock = 0.0;
    PlayerLoop::SetClock([&] { return clock; });
    TimerEvents* timers = TimerEventsGlobal::Instance();
    float unscaledOver = -1.0f;
    bool scaledFired = false;
    timers->WaitForSeconds(10.0f, true, [&](float over) { unscaledOver = over; });
    timers->WaitForSeconds(10.0f, false, [&](float) { scaledFired = true; });
    Steps(2, 1.0f);
    PlayerLoop::SetPaused(true);
    // The loop measures the pause with this clock. No step runs meanwhile, so the 30 s can reach a
    // countdown only as a credit.
    clock += 30.0;
    PlayerLoop::SetPaused(false);
    // Resuming does not call back by itself; the credit takes effect in the next pass.
    EXPECT_LT(unscaledOver, 0.0f);
    Steps(1, 0.1f);
    // 2 s of frames, 30 s of pause and 0.1 s make 32.1 s, which is 22.1 past the wait. The scaled
    // countdown has seen only 2.1 s.
    EXPECT_NEAR(unscaledOver, 22.1f, 1e-3f);
    EXPECT_FALSE(scaledFired);
}

TEST_F(TimerEventsTest, APauseIsNotCreditedToCountdownsRegisteredAfterIt) {
    // Idle: the scheduler has switched itself off. Busy: a condition wait keeps it on.
    for (const bool busy : {false, true}) {
        PlayerLoop::Reset();
        double clock = 0.0;
        PlayerLoop::SetClock([&] { return clock; });
        TimerEvents* timers = TimerEventsGlobal::Instance();
        // A condition that never holds keeps the scheduler enabled through the pause, the state in
        // which an unused credit could linger.
        if (busy) timers->WaitForCondition([] { return false; }, [] {});
        Steps(2, 1.0f);
        PlayerLoop::SetPaused(true);
        clock += 3600.0;
        PlayerLoop::SetPaused(false);
        int fired = 0;
        timers->WaitForSeconds(10.0f, true, [&](float) { ++fired; });
        // 99 steps make 9.9 s, just short of the wait; with the hour credited the countdown would
        // fire in the first of them. The two steps after that leave room for rounding.
        Steps(99, 0.1f);
        EXPECT_EQ(fired, 0) << (busy ? "busy" : "idle");
        Steps(2, 0.1f);
        EXPECT_EQ(fired, 1) << (busy ? "busy" : "idle");
    }
}

TEST_F(TimerEventsTest, FrozenTimeStopsScaledWorkButNotUnscaledCountdowns) {
    TimerEvents* timers = TimerEventsGlobal::Instance();
    bool scaled = false;
    bool unscaled = false;
    int raised = 0;
    auto sub = EventDispatcher::Subscribe<RoundStartedEvent>([&](const RoundStartedEvent&) { ++raised; });
    timers->WaitForSeconds(0.5f, false, [&](float) { scaled = true; });
    timers->WaitForSeconds(0.5f, true, [&](float) { unscaled = true; });
    // The empty braces initialise the BaseEvent part, and 1 goes to round.
    timers->AddDelayableEvent(DelayableEvent(RoundStartedEvent{{}, 1}, 0.5f));
    Engine::Time::SetTimeScale(0.0f);
    // One unscaled second passes, twice the wait, while the scaled time of these steps is 0.
    // Delayed events run on scaled time, so none is raised.
    Steps(10, 0.1f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    EXPECT_EQ(raised, 0);
    Engine::Time::SetTimeScale(1.0f);
    Steps(6, 0.1f);
    EXPECT_TRUE(scaled);
    EXPECT_EQ(raised, 1);
}

TEST_F(TimerEventsTest, DelayedEventsOfOneTypeRaiseOnceWithTheLastRecord) {
    TimerEvents* timers = TimerEventsGlobal::Instance();
    std::vector<int> rounds;
    auto sub = EventDispatcher::Subscribe<RoundStartedEvent>([&](const RoundStartedEvent& e) { rounds.push_back(e.round); });
    timers->AddDelayableEvent(DelayableEvent(RoundStartedEvent{{}, 1}, 0.5f));
    Steps(3, 0.1f);
    // The second event replaces the record and also restarts the delay. Without the restart it
    // would be raised 0.5 s after the first, within the next four steps; instead it comes after
    // 0.5 s of its own.
    timers->AddDelayableEvent(DelayableEvent(RoundStartedEvent{{}, 2}, 0.5f));
    Steps(4, 0.1f);
    EXPECT_TRUE(rounds.empty());
    Steps(2, 0.1f);
    EXPECT_EQ(rounds, std::vector<int>{2});
}

TEST_F(TimerEventsTest, SchedulerSwitchesOffWhenIdleAndOnAtRegistration) {
    TimerEvents* timers = TimerEventsGlobal::Instance();
    Steps(1, 0.1f);
    EXPECT_FALSE(timers->enabled());
    bool fired = false;
    timers->WaitForSeconds(0.1f, [&] { fired = true; });
    EXPECT_TRUE(timers->enabled());
    Steps(1, 0.1f);
    EXPECT_TRUE(fired);
    // The scheduler switches off in the same step that ran its last piece of work, not one step
    // later.
    EXPECT_FALSE(timers->enabled());
}

TEST_F(TimerEventsTest, QueuedActionsRunInOrderOnTheMainThreadInTheNextUpdatePass) {
    // The instance is created on the main thread, before the worker uses it.
    TimerEventsGlobal::Instance();
    Steps(1, 0.1f);  // idle: switched off
    std::vector<int> order;
    // The worker only queues the actions. They run in Step on the main thread after the join, so
    // order needs no lock.
    std::thread worker([&] {
        TimerEventsGlobal::Enqueue([&] { order.push_back(1); });
        TimerEventsGlobal::Enqueue([&] {
            order.push_back(2);
            TimerEventsGlobal::Enqueue([&] { order.push_back(3); });  // same drain
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    Steps(1, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimerEventsTest, SceneTimerDiesWithItsSceneAndTheGlobalOneSurvives) {
    Engine::SceneManager::RegisterScene("first", [](Engine::Scene) {});
    Engine::SceneManager::RegisterScene("second", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("first");
    bool sceneFired = false;
    bool globalFired = false;
    TimerEventsInScene* sceneTimers = TimerEventsInScene::Instance();
    // The Ref tells whether the object still exists; the raw pointer beside it must not be used
    // once the second scene has loaded.
    Engine::Ref<TimerEventsInScene> sceneRef(sceneTimers);
    sceneTimers->WaitForSeconds(0.5f, [&] { sceneFired = true; });
    TimerEventsGlobal::Instance()->WaitForSeconds(0.5f, [&] { globalFired = true; });
    Engine::SceneManager::LoadScene("second");
    Steps(10, 0.1f);
    EXPECT_FALSE(sceneFired);
    EXPECT_TRUE(globalFired);
    EXPECT_FALSE(sceneRef);
    // The scene scheduler is not gone for good: asking again after the change gives one for the
    // new scene.
    EXPECT_NE(TimerEventsInScene::Instance(), nullptr);
}

TEST_F(TimerEventsTest, CallbacksMayRemoveOthersOrThrowWithoutBreakingThePass) {
    Engine::LogCapture capture;
    TimerEvents* timers = TimerEventsGlobal::Instance();
    std::vector<char> fired;
    std::shared_ptr<CountdownEvent> victim;
    timers->WaitForSeconds(0.1f, [&] { fired.push_back('v'); });
    victim = timers->WaitForSeconds(0.1f, [&] { fired.push_back('x'); });
    timers->WaitForSeconds(0.1f, [&]() -> void { throw std::runtime_error("bad countdown"); });
    // Registered last, this one runs first and removes the victim, which is due in the same pass
    // and must not be called any more. The throwing callback comes next: its exception is logged,
    // its countdown still leaves the list, and the walk goes on to 'v'.
    timers->WaitForSeconds(0.1f, [&] {
        fired.push_back('k');
        timers->RemoveCountdownEvent(victim);
    });
    Steps(1, 0.1f);
    EXPECT_EQ(fired, (std::vector<char>{'k', 'v'}));  // walked from the last registered to the first
    EXPECT_EQ(timers->CountdownCount(), 0);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Exception).size(), 1u);
}

TEST_F(TimerEventsTest, BenchmarkReportsOnceAndCapsAtTheTargetRate) {
    TimerEvents* timers = TimerEventsGlobal::Instance();
    std::vector<int> report;
    // Frame rates are counted over whole seconds. This run ends at 0.5 s, so it has no figure yet
    // and reports zeros.
    timers->StartBenchmark(0.5f, [&](int fps, int minFps, int maxFps) { report = {fps, minFps, maxFps}; });
    Steps(10, 0.1f);
    EXPECT_EQ(report, (std::vector<int>{0, 0, 0}));  // reported before the first whole second

    Engine::Application::SetTargetFrameRate(60);
    Benchmark fast(3.0f, nullptr);
    // One step more than the 75 that make a second, in case their float sum falls just short.
    // Update is passed 0, so the elapsed time does not come from its argument. The measured fps
    // stays 75, while the minimum and maximum are held to the target of 60.
    for (int i = 0; i < 76; ++i) {
        PlayerLoop::Step(1.0f / 75.0f);
        fast.Update(0.0f);
    }
    EXPECT_EQ(fast.fps, 75);
    EXPECT_EQ(fast.maxFps, 60);
    EXPECT_EQ(fast.minFps, 60);
    Engine::Application::SetTargetFrameRate(-1);
}

TEST(TimedActionTest, FinishesOnlyStrictlyPastItsTarget) {
    TimedAction action;
    int finished = 0;
    action.onFinished = [&] { ++finished; };
    action.Start(2.0f);
    action.Update(1.0f);
    // The sum is now exactly 2.0, equal to the target, and the action still runs. After another
    // 0.01 it is over, and the remaining time is 0 rather than -0.01.
    action.Update(1.0f);
    EXPECT_TRUE(action.IsRunning());
    action.Update(0.01f);
    EXPECT_FALSE(action.IsRunning());
    EXPECT_EQ(action.RemainTime(), 0.0f);
    EXPECT_EQ(finished, 1);

    // A target of zero is finished at once, but without onFinished, so the count stays at 1.
    action.Start(0.0f);
    EXPECT_TRUE(action.IsFinished());
    EXPECT_EQ(finished, 1);

    TimedAction never;
    never.onFinished = [&] { ++finished; };
    // Finish calls onFinished even on an action that was never started.
    never.Finish();
    EXPECT_EQ(finished, 2);
}

}  // namespace
