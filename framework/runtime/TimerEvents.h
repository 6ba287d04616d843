#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/Benchmark.h"
#include "framework/runtime/EventDispatcher.h"

namespace Zandu {

/// A parameterless test.
using ConditionalDelegate = std::function<bool()>;

/// A registrable countdown. Callers keep the shared handle and may change its public fields while it is
/// registered. Id 0 is anonymous; a non-zero id replaces the pending countdown with the same id.
class CountdownEvent {
public:
    /// 0 for an anonymous countdown, else its identity within its scheduler.
    int id = 0;
    /// Called at time-out with the overshoot (elapsed time beyond `waitTime`), in seconds.
    std::function<void(float)> onTimeOut;
    /// When present and true, the countdown ends without calling back.
    ConditionalDelegate breakCondition;
    /// The wait, in seconds.
    float waitTime = 0.0f;
    /// False: counts scaled frame time. True: unscaled frame time plus the pauses it was registered through.
    bool unscaledTime = false;
    /// After a time-out or break, start over instead of ending.
    bool autoRestart = false;

    /// An anonymous countdown (or one with id `pid`).
    explicit CountdownEvent(int pid = 0) : id(pid) {}
    virtual ~CountdownEvent() = default;

    /// Seconds counted so far.
    float Elapsed() const { return m_elapsed; }
    /// Whether `waitTime` has been reached.
    bool IsTimeOut() const { return waitTime <= m_elapsed; }
    /// Seconds left, never below 0.
    float RemainSeconds() const { return waitTime - m_elapsed > 0.0f ? waitTime - m_elapsed : 0.0f; }
    /// Adds `pValue` seconds.
    virtual void AddElapsedTime(float pValue) { m_elapsed += pValue; }
    /// Starts counting again from 0.
    void Restart() { m_elapsed = 0.0f; }
    /// Sets the id.
    void SetId(int pId) { id = pId; }
    /// Makes the countdown time out in the next countdown pass.
    void Stop() { waitTime = m_elapsed; }
    /// Copies id, callbacks, wait, time kind and elapsed time of `other` (not `autoRestart`).
    void Set(const CountdownEvent& other);

private:
    friend class TimerEvents;
    float m_elapsed = 0.0f;
};

/// A registrable condition wait: `onTrigger` once the test is true, `onUpdate` every frame before.
class ConditionEvent {
public:
    /// 0 for an anonymous wait, else its identity within its scheduler.
    int id = 0;
    /// The test, evaluated once per frame.
    ConditionalDelegate triggerCondition;
    /// Called once when the test is true; the wait then ends.
    std::function<void()> onTrigger;
    /// Called in every frame in which the test is false.
    std::function<void()> onUpdate;

    /// An anonymous wait (or one with id `pId`).
    explicit ConditionEvent(int pId = 0) : id(pId) {}
    /// Copies all four fields of `other`.
    void Set(const ConditionEvent& other) { *this = other; }
};

/// An event record to raise through the dispatcher after a delay; one per record type is pending.
class DelayableEvent {
public:
    /// The record's type name.
    std::string key;
    /// Seconds left (scaled time).
    float delay = 0.0f;
    /// Raises the record through `EventDispatcher::Raise`.
    std::function<void()> raise;

    /// Raises `e` after `pDelay` seconds.
    template <EventRecord T>
    DelayableEvent(const T& e, float pDelay)
        : key(T::EventTypeName), delay(pDelay), raise([e] { EventDispatcher::Raise(e); }) {}
};

/// Something whose completion can be polled: a task (`IsDone()`) or a load request (`isDone()`).
template <class T>
concept PollableTask = requires(const T& t) { { t.IsDone() } -> std::convertible_to<bool>; } ||
                       requires(const T& t) { { t.isDone() } -> std::convertible_to<bool>; };

/// The framework's frame-driven scheduler: countdowns, condition waits, delayed event raises and per-frame
/// updaters. Countdowns, condition waits and delayed events run in the late pass (after every Update);
/// updaters in the update pass. It switches itself off when nothing is pending and on again when work is
/// registered. Use `TimerEventsGlobal::Instance()` (kept across scene loads) or
/// `TimerEventsInScene::Instance()` (destroyed with its scene, pending work included).
///
/// Entries removed while a pass walks its list are skipped and dropped at the end of the pass. A callback
/// that throws is logged and its entry is handled as if the callback had returned.
class TimerEvents : public Engine::MonoBehaviour {
public:
    // --- countdowns ---
    /// Registers `pEvent` (replacing a pending countdown with the same non-zero id) and switches on.
    std::shared_ptr<CountdownEvent> WaitForSeconds(std::shared_ptr<CountdownEvent> pEvent);
    /// A new anonymous countdown of `pTime` scaled seconds calling `pDoSomething` with the overshoot.
    std::shared_ptr<CountdownEvent> WaitForSeconds(float pTime, std::function<void(float)> pDoSomething);
    /// The same; `onTimeOut` is called without the overshoot.
    std::shared_ptr<CountdownEvent> WaitForSeconds(float pTime, std::function<void()> onTimeOut);
    /// A new anonymous countdown of `pTime` seconds, unscaled when `pUnscaledTime`.
    std::shared_ptr<CountdownEvent> WaitForSeconds(float pTime, bool pUnscaledTime,
                                                   std::function<void(float)> pDoSomething);
    /// Removes the first registered countdown with `id` (with 0, the first anonymous one).
    void RemoveCountdownEvent(int id);
    /// Removes `pCounter`.
    void RemoveCountdownEvent(const std::shared_ptr<CountdownEvent>& pCounter);

    // --- condition waits ---
    /// Registers `pEvent` (replacing a pending wait with the same non-zero id; the same anonymous object
    /// registered twice stands twice) and switches on.
    std::shared_ptr<ConditionEvent> WaitForCondition(std::shared_ptr<ConditionEvent> pEvent);
    /// A new anonymous condition wait without `onUpdate`.
    std::shared_ptr<ConditionEvent> WaitForCondition(ConditionalDelegate pTriggerCondition,
                                                     std::function<void()> onTrigger);
    /// Removes the first registered condition wait with `id`.
    void RemoveConditionEvent(int id);
    /// Removes `pCounter`.
    void RemoveConditionEvent(const std::shared_ptr<ConditionEvent>& pCounter);
    /// A condition wait that calls `onTrigger` once `pTask` has completed; returns `pTask`.
    template <PollableTask TaskT>
    TaskT WaitTask(TaskT pTask, std::function<void()> onTrigger) {
        WaitForCondition(
            [pTask] {
                if constexpr (requires { pTask.IsDone(); }) return static_cast<bool>(pTask.IsDone());
                else return static_cast<bool>(pTask.isDone());
            },
            std::move(onTrigger));
        return pTask;
    }

    // --- updaters and delayed events ---
    /// Appends `pUpdater` unless it is registered already; switches on.
    std::shared_ptr<IUpdate> AddUpdate(std::shared_ptr<IUpdate> pUpdater);
    /// Removes `pUpdate`.
    void RemoveUpdate(const std::shared_ptr<IUpdate>& pUpdate);
    /// Queues `e`; a pending delayed event of the same record type takes `e`'s record and delay instead.
    void AddDelayableEvent(DelayableEvent e);
    /// Makes a `Benchmark` of `duration` seconds, keeps it in `benchmark` and adds it as an updater.
    void StartBenchmark(float duration, std::function<void(int, int, int)> onFinishedBenchmark);
    /// The last benchmark started.
    std::shared_ptr<Benchmark> benchmark;

    // --- state ---
    /// Drops every pending countdown, condition wait, delayed event and updater.
    void Clear();
    /// Whether any countdown, condition wait, updater or delayed event is pending.
    virtual bool CheckEnabled();
    /// Number of pending countdowns.
    int CountdownCount() const;
    /// Number of pending condition waits.
    int ConditionCount() const;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    /// Switches the scheduler on.
    void SwitchOn();

private:
    template <class T>
    struct Slot {
        std::shared_ptr<T> item;
        bool removed = false;
    };

    void CountdownPass();
    void ConditionPass();
    void DelayedEventPass();

    std::vector<Slot<CountdownEvent>> m_countdownEvents;
    std::vector<Slot<ConditionEvent>> m_ConditionEvents;
    std::vector<DelayableEvent> m_DelayableEvents;
    std::vector<std::shared_ptr<IUpdate>> m_updateActions;
    bool m_walkingCountdowns = false;
    bool m_walkingConditions = false;
    std::optional<double> m_timeBeforePause;  // real time at the last pause, until the resume
};

/// The scheduler kept across scene loads. It also drains a locked queue of actions on the main thread.
class TimerEventsGlobal : public TimerEvents {
public:
    /// The instance, made on first use on a new object "TimerEventsGlobal" kept across scene loads.
    static TimerEventsGlobal* Instance();
    /// Appends `action` to the queue run on the main thread in the next update pass; any thread.
    static void Enqueue(std::function<void()> action);
    bool CheckEnabled() override;

protected:
    void Update() override;
    void Awake() override;
};

/// The scheduler of the current scene, destroyed with it.
class TimerEventsInScene : public TimerEvents {
public:
    /// The instance, made on first use on a new object "TimerEventsInScene" in the active scene.
    static TimerEventsInScene* Instance();
};

}  // namespace Zandu
