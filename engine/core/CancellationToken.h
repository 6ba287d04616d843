#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// Thrown out of an awaited wait whose token was cancelled; a task that lets it escape ends as cancelled.
class OperationCanceledException : public std::exception {
public:
    /// "The operation was canceled."
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct CancellationState {
    bool canceled = false;
    std::vector<std::function<void()>> callbacks;
};
} // namespace detail

/// A read-only view of a cancellation request. The default token is never cancelled.
class CancellationToken {
public:
    /// A token that is never cancelled.
    CancellationToken() = default;
    /// A token that is never cancelled.
    static CancellationToken None() { return {}; }
    /// Whether cancellation has been asked for.
    bool IsCancellationRequested() const { return m_state && m_state->canceled; }
    /// Whether this token can ever be cancelled.
    bool CanBeCanceled() const { return m_state != nullptr; }
    /// Throws OperationCanceledException when cancellation has been asked for.
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    /// Calls `callback` on cancellation (at once when already cancelled).
    void Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> m_state;
};

/// The owner side of a cancellation: hands out tokens and cancels them all at once.
class CancellationTokenSource {
public:
    /// A source that has not been cancelled.
    CancellationTokenSource() : m_state(std::make_shared<detail::CancellationState>()) {}
    /// A token observing this source.
    CancellationToken Token() const { return CancellationToken(m_state); }
    /// Cancels every token of this source (once; later calls do nothing).
    void Cancel();
    /// Whether Cancel has been called.
    bool IsCancellationRequested() const { return m_state->canceled; }

private:
    std::shared_ptr<detail::CancellationState> m_state;
};

} // namespace Engine
