/*
 * Parks suspended coroutines in one global list and resumes them from a pass over it. An awaiter
 * keeps its wait inside the coroutine frame and puts a raw pointer to it in g_waits; RunTaskWaits
 * then resumes the waits that are ready, cancelled or failed. At teardown CancelTaskWaits wakes
 * the waiters with cancellation, and ClearTaskWaitList drops what remains.
 */
#include "engine/core/Task.h"

#include <vector>

#include "engine/core/EngineInternal.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Engine {

// --- cancellation ------------------------------------------------------------------------------------

void CancellationToken::Register(std::function<void()> callback) const {
    if (!callback || !m_state) return;
    if (m_state->canceled) {
        callback();
        return;
    }
    m_state->callbacks.push_back(std::move(callback));
}

void CancellationTokenSource::Cancel() {
    if (m_state->canceled) return;
    // Set before the callbacks run, so a function registered on this state from inside a callback
    // runs at once instead of being queued.
    m_state->canceled = true;
    auto callbacks = std::move(m_state->callbacks);
    m_state->callbacks.clear();
    for (auto& cb : callbacks) {
        try {
            cb();
        } catch (...) {
            detail::LogHookException("Cancellation callback", std::current_exception());
        }
    }
}

namespace detail {

namespace {
std::vector<TaskWait*> g_waits;

bool Ready(TaskWait& w) {
    const auto& c = Clock();
    switch (w.kind) {
    // A wait begun in frame 10 is ready in frame 11 at the earliest.
    case TaskWait::Kind::NextFrame: return c.frameCount > w.frame;
    case TaskWait::Kind::Scaled: return c.frameCount > w.frame && c.time >= w.until;
    case TaskWait::Kind::Unscaled: return c.frameCount > w.frame && c.unscaledTime >= w.until;
    case TaskWait::Kind::Until: return w.predicate && w.predicate();
    }
    return false;
}
} // namespace

void LogEscapedTaskException(std::exception_ptr exception) { LogHookException("Task", exception); }

void ScheduleTaskWait(TaskWait* wait) { g_waits.push_back(wait); }

int CurrentFrame() { return Clock().frameCount; }

void RunTaskWaits() {
    if (g_waits.empty()) return;
    // Taking the list out first lets resumed tasks append to g_waits without disturbing this loop;
    // their new waits are first tested in the next pass.
    std::vector<TaskWait*> waits = std::move(g_waits);
    g_waits.clear();
    std::vector<TaskWait*> kept;
    for (TaskWait* w : waits) {
        bool resume = false;
        if (w->token.IsCancellationRequested()) {
            w->canceled = true;
            resume = true;
        } else {
            try {
                resume = Ready(*w);
            } catch (...) {
                // A throwing predicate must not end the pass, so its exception is stored and
                // await_resume rethrows it inside the waiting task.
                w->error = std::current_exception();
                resume = true;
            }
        }
        // The wait lives in the resumed coroutine's frame, so w must not be touched after this
        // call.
        if (resume) w->handle.resume(); // may schedule new waits into g_waits
        else kept.push_back(w);
    }
    kept.insert(kept.end(), g_waits.begin(), g_waits.end());
    g_waits = std::move(kept);
}

void CancelTaskWaits() {
    // A task may catch the cancellation and wait again, hence the repeated rounds; the limit stops
    // one that does so forever.
    for (int round = 0; round < 64 && !g_waits.empty(); ++round) {
        std::vector<TaskWait*> waits = std::move(g_waits);
        g_waits.clear();
        for (TaskWait* w : waits) {
            w->canceled = true;
            w->handle.resume();
        }
    }
}

void ClearTaskWaitList() {
    if (!g_waits.empty()) Log::Error("Tasks still waiting after teardown: " + std::to_string(g_waits.size()));
    g_waits.clear();
}

} // namespace detail

// --- waits --------------------------------------------------------------------------------------------

namespace Tasks {

Task<> Delay(float seconds, bool ignoreTimeScale, CancellationToken token) {
    detail::TaskWaitAwaiter a;
    a.wait.kind = ignoreTimeScale ? detail::TaskWait::Kind::Unscaled : detail::TaskWait::Kind::Scaled;
    // Reads the same clock that Ready compares: 0.5 s asked for at time 10.0 ends in the first
    // later frame whose time is at least 10.5.
    a.wait.until = (ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds;
    a.wait.token = std::move(token);
    co_await a;
}

Task<> Yield(CancellationToken token) {
    detail::TaskWaitAwaiter a;
    a.wait.kind = detail::TaskWait::Kind::NextFrame;
    a.wait.token = std::move(token);
    co_await a;
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (predicate && predicate()) co_return;
    detail::TaskWaitAwaiter a;
    a.wait.kind = detail::TaskWait::Kind::Until;
    a.wait.predicate = std::move(predicate);
    a.wait.token = std::move(token);
    co_await a;
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    // An empty predicate ends this wait at once, whereas an empty one in WaitUntil leaves only
    // cancellation to end it.
    return WaitUntil([p = std::move(predicate)] { return !p || !p(); }, std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // Tasks start running when created, so awaiting them in turn does not serialise their work.
    for (auto& t : tasks) co_await t;
}

} // namespace Tasks
} // namespace Engine
