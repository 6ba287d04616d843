/*
 * Checks coroutine tasks by starting them, stepping the engine by hand with Frames and reading
 * their status between steps. A task runs inside the call that creates it until its first wait, so
 * statuses before the first Frames call already count. Later progress depends on the number of
 * frames, their length and the time scale, which the tests choose so that a wait is clearly over
 * or clearly not.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

Task<int> DelayedValue(float seconds, bool unscaled, int value, CancellationToken token = {}) {
    co_await Tasks::Delay(seconds, unscaled, token);
    co_return value;
}

// The log is held by reference across the wait, so the caller's vector must outlive the task.
// Rethrowing matters: swallowing the exception would let the task end normally instead of as
// Canceled.
Task<> Chain(std::vector<std::string>& log, CancellationToken token) {
    log.push_back("start");
    try {
        co_await DelayedValue(1.0f, false, 0, token);
        log.push_back("not reached");
    } catch (const OperationCanceledException&) {
        log.push_back("caught");
        throw;
    }
}

class TaskTest : public CoreTest {};

TEST_F(TaskTest, DelayRunsOnScaledOrUnscaledTime) {
    Task<int> scaled = DelayedValue(0.5f, false, 1);
    Task<int> unscaled = DelayedValue(0.5f, true, 2);
    EXPECT_EQ(scaled.Status(), TaskStatus::Pending);
    Time::SetTimeScale(0.0f);
    // 30 frames of 0.02 s make 0.6 s, past the 0.5 s wait in unscaled time, while scaled time
    // gains nothing. The 26 frames below add 0.52 s of scaled time.
    Frames(30, 0.02f);
    EXPECT_EQ(unscaled.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(unscaled.Result(), 2);
    EXPECT_FALSE(scaled.IsDone()) << "scaled time stands still";
    Time::SetTimeScale(1.0f);
    Frames(26, 0.02f);
    EXPECT_EQ(scaled.Result(), 1);
}

TEST_F(TaskTest, YieldAndWaitUntilResumeInLaterFrames) {
    bool ready = false;
    int steps = 0;
    // Both variables are parameters, not captures: the lambda object is a temporary that dies with
    // this statement, and the coroutine frame keeps its parameters but not the lambda's captures.
    auto t = [](bool& r, int& s) -> Task<> {
        ++s;
        co_await Tasks::Yield();
        ++s;
        co_await Tasks::WaitUntil([&r] { return r; });
        ++s;
    }(ready, steps);
    EXPECT_EQ(steps, 1) << "a task runs at once up to its first wait";
    Frames(3);
    EXPECT_EQ(steps, 2);
    ready = true;
    Frames(1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsListOrder) {
    Task<std::vector<int>> all =
        Tasks::WhenAll(std::vector<Task<int>>{DelayedValue(0.3f, false, 3), DelayedValue(0.1f, false, 1)});
    Task<> none = Tasks::WhenAll(std::vector<Task<>>{});
    EXPECT_TRUE(none.IsDone());
    // After 0.2 s just the 0.1 s task is over; after 0.4 s both are. The result is {3, 1}, by
    // place in the list, although 1 finished first.
    Frames(10, 0.02f);
    EXPECT_FALSE(all.IsDone());
    Frames(10, 0.02f);
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(all.Result(), (std::vector<int>{3, 1}));
}

TEST_F(TaskTest, CancellationEndsTheWaitAndTheTasksAsCancelled) {
    CancellationTokenSource cts;
    std::vector<std::string> log;
    Task<> chain = Chain(log, cts.Token());
    Task<> waiting = Tasks::WaitUntil([] { return false; }, cts.Token());
    Frames(5);
    cts.Cancel();
    Frames(1);
    EXPECT_EQ(chain.Status(), TaskStatus::Canceled);
    EXPECT_EQ(waiting.Status(), TaskStatus::Canceled);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "caught"}));
    EXPECT_THROW(chain.Result(), OperationCanceledException);

    Task<> already = Tasks::Delay(1.0f, false, cts.Token());
    EXPECT_TRUE(already.IsCanceled()) << "an already cancelled token ends the wait at once";
}

TEST_F(TaskTest, ForgetLogsAnEscapedExceptionButNotACancellation) {
    LogCapture log;
    CancellationTokenSource cts;
    [](CancellationToken token) -> Task<> {
        co_await Tasks::Delay(1.0f, false, token);
    }(cts.Token()).Forget();
    []() -> Task<> {
        co_await Tasks::Yield();
        throw std::runtime_error("lost in the background");
    }().Forget();
    cts.Cancel();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "lost in the background"));
    // Exactly one entry proves that the cancelled first task logged no exception.
    EXPECT_EQ(log.Messages(LogLevel::Exception).size(), 1u);
}

TEST_F(TaskTest, AwaitsAnythingWithIsDoneAndTeardownCancelsPendingTasks) {
    SceneManager::RegisterScene("Next", [](Scene) {});
    auto op = SceneManager::LoadSceneAsync("Next");
    // Taking the shared pointer by value keeps the operation alive in the coroutine frame while it
    // is awaited.
    auto t = [](std::shared_ptr<AsyncOperation> o) -> Task<float> {
        co_await *o;
        co_return o->progress();
    }(op);
    Frames(2);
    ASSERT_TRUE(t.IsDone());
    EXPECT_FLOAT_EQ(t.Result(), 1.0f);

    Task<> pending = Tasks::Delay(100.0f);
    PlayerLoop::Reset();
    EXPECT_TRUE(pending.IsCanceled()) << "nothing is left suspended after teardown";
}

} // namespace
} // namespace Engine::Testing
