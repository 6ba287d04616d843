#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// --- yield instructions -----------------------------------------------------------------------------
// A routine yields one of these with `co_yield`; `co_yield nullptr` waits for the next frame.

// GCC 12 destroys a closure made inside a co_yield operand twice. A condition that captures an owning value
// (a shared_ptr, a string, a function) must be a named local before the co_yield; by reference, a pointer or
// `this`, it may be written in place.

/// Waits `seconds` of scaled time (stands still while the time scale is 0).
struct WaitForSeconds {
    /// Scaled seconds to wait.
    float seconds = 0.0f;
    /// A wait of `s` scaled seconds.
    explicit WaitForSeconds(float s) : seconds(s) {}
};
/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    /// Real seconds to wait.
    float seconds = 0.0f;
    /// A wait of `s` real seconds.
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
/// Waits until the end of the frame, after rendering.
struct WaitForEndOfFrame {};
/// Waits until after the next fixed step's physics.
struct WaitForFixedUpdate {};
/// Waits until `predicate` answers true (tested once per frame, after Update).
struct WaitUntil {
    /// The test.
    std::function<bool()> predicate;
    /// A wait for `p` to hold.
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
/// Waits while `predicate` answers true (tested once per frame, after Update).
struct WaitWhile {
    /// The test.
    std::function<bool()> predicate;
    /// A wait for `p` to stop holding.
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

/// Anything with `bool IsDone() const` can be yielded or awaited: asset load handles, tasks, operations.
template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

/// Handle of a started routine, for `StopCoroutine` or to be yielded by another routine to wait for it.
struct Coroutine {
    /// Identifier of the routine (0: none).
    std::uint64_t id = 0;
    /// Whether it names a routine.
    explicit operator bool() const { return id != 0; }
};

class IEnumerator;

namespace detail {
/// What a suspended routine waits for.
struct CoroutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Child, Routine };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::coroutine_handle<> child;
    std::uint64_t routine = 0;
};
} // namespace detail

/// A routine run by `MonoBehaviour::StartCoroutine`: a C++20 coroutine returning IEnumerator.
///
///     Engine::IEnumerator Blink() {
///         for (;;) { Toggle(); co_yield Engine::WaitForSeconds(0.5f); }
///     }
///
/// Its first step runs inside StartCoroutine; `co_yield` another IEnumerator to run it as a nested
/// routine (its first step runs at once; the caller goes on when it ends).
class IEnumerator {
public:
    /// The coroutine machinery of a routine; routines never use it directly.
    struct promise_type {
        /// What the routine waits for after its latest step.
        detail::CoroutineWait wait;
        /// An exception that escaped the routine, if any.
        std::exception_ptr exception;

        /// The routine object handed to StartCoroutine.
        IEnumerator get_return_object() {
            return IEnumerator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        /// A routine waits for StartCoroutine before its first step.
        std::suspend_always initial_suspend() noexcept { return {}; }
        /// The scheduler frees the frame once it has ended.
        std::suspend_always final_suspend() noexcept { return {}; }
        /// The routine ended.
        void return_void() {}
        /// Keeps the exception for the scheduler, which logs it and stops the routine.
        void unhandled_exception() { exception = std::current_exception(); }

        /// `co_yield nullptr`: the next frame.
        std::suspend_always yield_value(std::nullptr_t) { return Set(detail::CoroutineWait::Kind::NextFrame); }
        /// Scaled seconds.
        std::suspend_always yield_value(WaitForSeconds w);
        /// Real seconds.
        std::suspend_always yield_value(WaitForSecondsRealtime w);
        /// The end of the frame.
        std::suspend_always yield_value(WaitForEndOfFrame) { return Set(detail::CoroutineWait::Kind::EndOfFrame); }
        /// The next fixed step.
        std::suspend_always yield_value(WaitForFixedUpdate) { return Set(detail::CoroutineWait::Kind::FixedUpdate); }
        /// A condition to hold.
        std::suspend_always yield_value(WaitUntil w) {
            wait.predicate = std::move(w.predicate);
            return Set(detail::CoroutineWait::Kind::Until);
        }
        /// A condition to stop holding.
        std::suspend_always yield_value(WaitWhile w) {
            wait.predicate = std::move(w.predicate);
            return Set(detail::CoroutineWait::Kind::While);
        }
        /// A nested routine, run to its end.
        std::suspend_always yield_value(IEnumerator child) {
            wait.child = child.Release();
            return Set(detail::CoroutineWait::Kind::Child);
        }
        /// Another started routine, until it ends.
        std::suspend_always yield_value(Coroutine routine) {
            wait.routine = routine.id;
            return Set(detail::CoroutineWait::Kind::Routine);
        }
        // The yielded object lives until the routine resumes (it belongs to the co_yield expression).
        template <Completable T>
        std::suspend_always yield_value(const T& awaited) {
            wait.predicate = [a = &awaited] { return static_cast<bool>(a->IsDone()); };
            return Set(detail::CoroutineWait::Kind::Until);
        }

    private:
        std::suspend_always Set(detail::CoroutineWait::Kind kind) {
            wait.kind = kind;
            return {};
        }
    };

    /// Takes over the routine of `other`.
    IEnumerator(IEnumerator&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    /// Takes over the routine of `other`, freeing its own.
    IEnumerator& operator=(IEnumerator&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    IEnumerator(const IEnumerator&) = delete;
    IEnumerator& operator=(const IEnumerator&) = delete;
    /// Frees a routine that was never started.
    ~IEnumerator() {
        if (m_handle) m_handle.destroy();
    }

    /// Hands the coroutine frame over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_handle, {}); }

private:
    explicit IEnumerator(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    std::coroutine_handle<promise_type> m_handle;
};

} // namespace Engine
