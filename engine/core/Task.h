#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Coroutine.h"

namespace Engine {

/// How a task ended.
enum class TaskStatus {
    Pending,   ///< still running
    Succeeded, ///< returned normally
    Faulted,   ///< an exception escaped it
    Canceled,  ///< an OperationCanceledException escaped it (a cancelled wait)
};

namespace detail {
struct TaskStateBase {
    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr exception;
    std::coroutine_handle<> continuation;
    bool forgotten = false;
};
template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

/// Logs an exception that escaped a forgotten task.
void LogEscapedTaskException(std::exception_ptr exception);

/// A wait that the player loop resumes in its task pass.
struct TaskWait {
    enum class Kind { NextFrame, Scaled, Unscaled, Until };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
    CancellationToken token;
    int frame = 0;
    std::coroutine_handle<> handle;
    bool canceled = false;
    std::exception_ptr error;
};
/// Hands a suspended wait to the player loop.
void ScheduleTaskWait(TaskWait* wait);
/// The current frame number, for waits.
int CurrentFrame();

/// The awaiter of a loop-driven wait.
struct TaskWaitAwaiter {
    TaskWait wait;
    bool await_ready() const { return wait.token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        wait.handle = h;
        wait.frame = CurrentFrame();
        ScheduleTaskWait(&wait);
    }
    void await_resume() const {
        if (wait.error) std::rethrow_exception(wait.error);
        if (wait.canceled || wait.token.IsCancellationRequested()) throw OperationCanceledException();
    }
};

template <class A>
concept DirectAwaiter = requires(A a) { a.await_ready(); };

/// Ends a task's frame: frees it and resumes the awaiting coroutine, if any.
template <class T>
struct TaskFinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        std::shared_ptr<TaskState<T>> s = h.promise().state;
        h.destroy();
        if (s->continuation) return std::exchange(s->continuation, {});
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return TaskFinalAwaiter<T>{}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceledException&) {
            state->status = TaskStatus::Canceled;
            state->exception = std::current_exception();
        } catch (...) {
            state->status = TaskStatus::Faulted;
            state->exception = std::current_exception();
            if (state->forgotten) LogEscapedTaskException(state->exception);
        }
    }
    /// Awaiters pass through; anything with IsDone() is waited for by the loop.
    template <class A>
    decltype(auto) await_transform(A&& a) {
        if constexpr (DirectAwaiter<std::remove_cvref_t<A>>) {
            return std::forward<A>(a);
        } else {
            static_assert(Completable<std::remove_cvref_t<A>>, "co_await needs an awaiter or an object with IsDone()");
            TaskWaitAwaiter w;
            w.wait.kind = TaskWait::Kind::Until;
            // The awaited object lives until the task resumes (it belongs to the co_await expression).
            w.wait.predicate = [c = &a] { return static_cast<bool>(c->IsDone()); };
            return w;
        }
    }
};
} // namespace detail

/// An asynchronous operation on the main thread: a C++20 coroutine returning Task<T>. It runs at once
/// up to its first wait; the player loop resumes its waits (Delay, Yield, WaitUntil) in the task pass.
/// `co_await` a task to get its result (its exception, or OperationCanceledException, is thrown there).
/// A task may be awaited by one caller; `Forget()` lets it run alone and logs an exception that escapes.
template <class T = void>
class Task {
public:
    /// The coroutine machinery of a task.
    struct promise_type : detail::TaskPromiseBase<T> {
        /// The task handed to the caller.
        Task get_return_object() { return Task(this->state); }
        /// Stores the result.
        template <class U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
            this->state->status = TaskStatus::Succeeded;
        }
    };

    /// A task that has already succeeded with `value`.
    static Task FromResult(T value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->value.emplace(std::move(value));
        s->status = TaskStatus::Succeeded;
        return Task(s);
    }

    /// How the task stands.
    TaskStatus Status() const { return m_state->status; }
    /// Whether it has ended, in any way.
    bool IsDone() const { return m_state->status != TaskStatus::Pending; }
    /// Whether it ended cancelled.
    bool IsCanceled() const { return m_state->status == TaskStatus::Canceled; }
    /// Whether it ended with an exception.
    bool IsFaulted() const { return m_state->status == TaskStatus::Faulted; }
    /// Its result; rethrows its exception; throws std::logic_error while it is pending.
    T Result() const {
        Check();
        return *m_state->value;
    }
    /// Lets the task run on its own; an exception that escapes it (cancellation aside) is logged.
    void Forget() const {
        m_state->forgotten = true;
        if (m_state->status == TaskStatus::Faulted) detail::LogEscapedTaskException(m_state->exception);
    }

    /// Awaiting: ready when ended.
    bool await_ready() const noexcept { return IsDone(); }
    /// Awaiting: the awaiting coroutine goes on when this task ends.
    void await_suspend(std::coroutine_handle<> h) const { m_state->continuation = h; }
    /// Awaiting: the result, or the task's exception.
    T await_resume() const { return Result(); }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : m_state(std::move(s)) {}
    void Check() const {
        if (m_state->status == TaskStatus::Pending) throw std::logic_error("Task result read while pending");
        if (m_state->exception) std::rethrow_exception(m_state->exception);
    }
    std::shared_ptr<detail::TaskState<T>> m_state;
};

/// A task without a result.
template <>
class Task<void> {
public:
    /// The coroutine machinery of a task.
    struct promise_type : detail::TaskPromiseBase<void> {
        /// The task handed to the caller.
        Task get_return_object() { return Task(this->state); }
        /// Marks success.
        void return_void() { this->state->status = TaskStatus::Succeeded; }
    };

    /// A task that has already succeeded.
    static Task CompletedTask() {
        auto s = std::make_shared<detail::TaskState<void>>();
        s->status = TaskStatus::Succeeded;
        return Task(s);
    }

    /// How the task stands.
    TaskStatus Status() const { return m_state->status; }
    /// Whether it has ended, in any way.
    bool IsDone() const { return m_state->status != TaskStatus::Pending; }
    /// Whether it ended cancelled.
    bool IsCanceled() const { return m_state->status == TaskStatus::Canceled; }
    /// Whether it ended with an exception.
    bool IsFaulted() const { return m_state->status == TaskStatus::Faulted; }
    /// Rethrows its exception; throws std::logic_error while it is pending.
    void Result() const { Check(); }
    /// Lets the task run on its own; an exception that escapes it (cancellation aside) is logged.
    void Forget() const {
        m_state->forgotten = true;
        if (m_state->status == TaskStatus::Faulted) detail::LogEscapedTaskException(m_state->exception);
    }

    /// Awaiting: ready when ended.
    bool await_ready() const noexcept { return IsDone(); }
    /// Awaiting: the awaiting coroutine goes on when this task ends.
    void await_suspend(std::coroutine_handle<> h) const { m_state->continuation = h; }
    /// Awaiting: rethrows the task's exception.
    void await_resume() const { Result(); }

private:
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : m_state(std::move(s)) {}
    void Check() const {
        if (m_state->status == TaskStatus::Pending) throw std::logic_error("Task result read while pending");
        if (m_state->exception) std::rethrow_exception(m_state->exception);
    }
    std::shared_ptr<detail::TaskState<void>> m_state;
};

/// Waits and combinators for tasks, resumed by the player loop.
namespace Tasks {
/// Waits `seconds` of scaled time, or of unscaled time when `ignoreTimeScale`; cancellable.
Task<> Delay(float seconds, bool ignoreTimeScale = false, CancellationToken token = {});
/// Waits for the next frame's task pass; cancellable.
Task<> Yield(CancellationToken token = {});
/// Waits until `predicate` answers true (tested once per frame); cancellable.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
/// Waits while `predicate` answers true (tested once per frame); cancellable.
Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
/// Ends when every task has ended; the first failure or cancellation, in list order, is passed on.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Ends when every task has ended, with their results in list order.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(co_await t);
    co_return results;
}
} // namespace Tasks

} // namespace Engine
