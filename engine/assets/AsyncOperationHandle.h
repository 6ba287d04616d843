#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class GameObject;

/// How an asset operation ended.
enum class AsyncOperationStatus {
    None,      ///< still running (or the handle is invalid)
    Succeeded, ///< the result is ready
    Failed,    ///< the operation failed; `OperationException` says why
};

namespace detail {

/// The shared state of one asset operation: every handle copy, typed or converted, points at it.
struct AssetOperation : std::enable_shared_from_this<AssetOperation> {
    /// Identifier, unique for the run (never 0).
    std::uint64_t id = 0;
    /// What the operation is, for log lines ("load 'ui/Popup'").
    std::string description;
    /// Whether it has ended.
    bool done = false;
    /// How it ended.
    AsyncOperationStatus status = AsyncOperationStatus::None;
    /// Progress 0..1.
    float percent = 0.0f;
    /// Why it failed; empty when it did not.
    std::string error;
    /// Object result (asset, template, instance), when the result is an engine object.
    Ref<Object> object;
    /// Value result (sizes, lists, scene instances), when it is not.
    std::any value;
    /// Released: handles read invalid afterwards.
    bool released = false;
    /// Frame in which it was started; it ends at the earliest in a later frame.
    int startFrame = 0;
    /// Runs the work once the operation is due; sets status and result, or leaves `done` false and sets
    /// `poll` when the work goes on over further frames.
    std::function<void(AssetOperation&)> execute;
    /// Tests, once per frame, whether work handed to another system has ended (sets the result itself).
    std::function<bool(AssetOperation&)> poll;
    /// Undoes what the operation holds (asset reference counts) when it is released.
    std::function<void(AssetOperation&)> onRelease;
    /// Completion handlers, called once, in the order added.
    std::vector<std::pair<int, std::function<void(AssetOperation&)>>> completed;
    /// Last token handed out for a completion handler.
    int lastToken = 0;
    /// Whether `execute` has run.
    bool started = false;
};

/// Completes `op` now: runs its work (and its polling) until it has ended, where the work allows it.
void CompleteOperationNow(AssetOperation& op);
/// Marks `op` ended with `status` and calls its completion handlers.
void FinishOperation(AssetOperation& op, AsyncOperationStatus status, std::string error = {});
/// Releases `op`: its reference counts are given back and every handle of it reads invalid.
void ReleaseOperation(AssetOperation& op);

} // namespace detail

/// A handle to an asset operation of the address-based asset system (`Addressables`): a load, an
/// instantiation, a scene load or a catalogue query. Copies share one operation. It ends on a later frame,
/// driven by the player loop; `WaitForCompletion` ends it at once. `T` is the result: an engine object type
/// (the result is a pointer to it), a value type, or void.
///
/// A handle can be yielded by a routine (`co_yield handle`) or awaited by a task (`co_await handle`): both
/// resume once `IsDone()`.
template <class T = void>
class AsyncOperationHandle {
public:
    /// True when the result is an engine object (read as a pointer).
    static constexpr bool kIsObject = std::is_base_of_v<Object, T>;
    /// What `Result()` answers.
    using ResultType = std::conditional_t<kIsObject, T*, T>;

    /// An invalid handle.
    AsyncOperationHandle() = default;
    /// A handle of the operation `op`.
    explicit AsyncOperationHandle(std::shared_ptr<detail::AssetOperation> op) : m_op(std::move(op)) {}

    /// Whether the handle names an operation that has not been released.
    bool IsValid() const { return m_op && !m_op->released; }
    /// Whether the operation has ended (an invalid handle counts as done, so waits never hang).
    bool IsDone() const { return !IsValid() || m_op->done; }
    /// How the operation stands; None while running or when invalid.
    AsyncOperationStatus Status() const { return IsValid() ? m_op->status : AsyncOperationStatus::None; }
    /// Progress from 0 to 1.
    float PercentComplete() const { return IsValid() ? m_op->percent : 0.0f; }
    /// Why the operation failed; empty when it did not (or is still running).
    std::string OperationException() const { return IsValid() ? m_op->error : std::string(); }
    /// The result; null (or a default value) while running, after a failure or when invalid.
    ResultType Result() const {
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (kIsObject) {
            if (!IsValid()) return nullptr;
            return dynamic_cast<T*>(m_op->object.Get());
        } else {
            if (!IsValid()) return T{};
            if (const T* v = std::any_cast<T>(&m_op->value)) return *v;
            return T{};
        }
    }
    /// Ends the operation now (loads are read at once) and answers its result. Work that runs in another
    /// system (a scene load) cannot be forced and answers what it has.
    ResultType WaitForCompletion() {
        if (IsValid()) detail::CompleteOperationNow(*m_op);
        return Result();
    }

    /// Adds a completion handler, called once with this handle when the operation ends; at once when it has
    /// ended already. Answers the token that removes it.
    int Completed(std::function<void(AsyncOperationHandle)> handler) {
        if (!IsValid() || !handler) return 0;
        if (m_op->done) {
            handler(*this);
            return 0;
        }
        const int token = ++m_op->lastToken;
        m_op->completed.emplace_back(token, [handler = std::move(handler)](detail::AssetOperation& op) {
            handler(AsyncOperationHandle(op.shared_from_this()));
        });
        return token;
    }
    /// Removes the completion handler added under `token`; unknown tokens are ignored.
    void RemoveCompleted(int token) {
        if (!m_op) return;
        auto& list = m_op->completed;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->first == token) {
                list.erase(it);
                return;
            }
    }

    /// The same operation viewed with another result type.
    template <class U>
    AsyncOperationHandle<U> Convert() const { return AsyncOperationHandle<U>(m_op); }
    /// The same operation without a result type.
    AsyncOperationHandle<> Untyped() const { return AsyncOperationHandle<>(m_op); }

    /// The shared operation (for the asset system and its wrappers).
    const std::shared_ptr<detail::AssetOperation>& Operation() const { return m_op; }
    /// Two handles are equal when they share one operation.
    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) { return a.m_op == b.m_op; }

private:
    std::shared_ptr<detail::AssetOperation> m_op;
};

} // namespace Engine
