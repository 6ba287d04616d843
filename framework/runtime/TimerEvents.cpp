/*
 * Runs countdowns, condition waits, delayed event raises and per-frame updaters from the engine's
 * Update and LateUpdate calls. Registering work puts it into one of four lists and switches the
 * component on; the late pass ends by switching it off when CheckEnabled finds nothing pending.
 * Callbacks may change the lists while a pass walks them, so passes go from back to front and
 * either mark slots for later removal or check their index again. The global scheduler adds a
 * queue that other threads fill under a lock, and a player-loop hook wakes it when something waits
 * there.
 */
#include "framework/runtime/TimerEvents.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Zandu {

namespace {

// Runs `call` and logs whatever it throws. An exception that left a pass would skip the remaining
// entries and leave the walking flag set, so later removals would only mark slots.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Log::Exception(std::string("TimerEvents: a ") + what + " threw: " + e.what());
    } catch (...) {
        Engine::Log::Exception(std::string("TimerEvents: a ") + what + " threw");
    }
}

// A test that throws counts as false: a countdown with a failing break condition runs on, and a
// failing trigger condition keeps waiting.
template <class T>
bool Test(const std::function<T>& f) {
    bool result = false;
    Guarded("condition", [&] { result = f(); });
    return result;
}

// Erasing shifts the indices, so this runs only after a walk has ended.
template <class SlotList>
void Compact(SlotList& slots) {
    std::erase_if(slots, [](const auto& slot) { return slot.removed; });
}

// The lock is recursive because queued actions run while it is held and may themselves call
// Enqueue. `waiting` lets the per-frame hook look for work without taking the lock.
struct GlobalQueue {
    std::recursive_mutex lock;
    std::deque<std::function<void()>> actions;
    std::atomic<bool> waiting{false};
};

// Built on first use, so any thread can enqueue before a scheduler exists; such actions stay
// queued until an instance has been made.
GlobalQueue& Queue() {
    static GlobalQueue queue;
    return queue;
}

Engine::Ref<TimerEventsGlobal>& GlobalRef() {
    static Engine::Ref<TimerEventsGlobal> ref;
    return ref;
}

Engine::Ref<TimerEventsInScene>& SceneRef() {
    static Engine::Ref<TimerEventsInScene> ref;
    return ref;
}

Engine::SystemHandle& QueueWatch() {
    static Engine::SystemHandle handle;
    return handle;
}

}  // namespace

// --- CountdownEvent ----------------------------------------------------------------------------------

void CountdownEvent::Set(const CountdownEvent& other) {
    id = other.id;
    onTimeOut = other.onTimeOut;
    breakCondition = other.breakCondition;
    waitTime = other.waitTime;
    unscaledTime = other.unscaledTime;
    // The copy continues where `other` stands: with 2 of 5 seconds counted, it has 3 left.
    m_elapsed = other.m_elapsed;
}

// --- registration ------------------------------------------------------------------------------------

void TimerEvents::SwitchOn() {
    if (!enabled()) SetEnabled(true);
}

std::shared_ptr<CountdownEvent> TimerEvents::WaitForSeconds(std::shared_ptr<CountdownEvent> pEvent) {
    if (!pEvent) return pEvent;
    bool placed = false;
    for (auto& slot : m_countdownEvents) {
        if (slot.removed) continue;
        // A non-zero id matches by id, an anonymous countdown only by being the same object, so
        // registering one handle twice does not make it count twice as fast.
        if (pEvent->id != 0 ? slot.item->id == pEvent->id : slot.item == pEvent) {
            // The slot keeps its place in the list, but counting goes on from the new object's own
            // elapsed time.
            slot.item = pEvent;
            placed = true;
            break;
        }
    }
    if (!placed) m_countdownEvents.push_back({pEvent});
    SwitchOn();
    return pEvent;
}

std::shared_ptr<CountdownEvent> TimerEvents::WaitForSeconds(float pTime, std::function<void(float)> pDoSomething) {
    return WaitForSeconds(pTime, false, std::move(pDoSomething));
}

std::shared_ptr<CountdownEvent> TimerEvents::WaitForSeconds(float pTime, std::function<void()> onTimeOut) {
    // The wrapper itself is never empty, so the pass cannot see that `onTimeOut` is missing; the
    // check inside keeps an empty one from throwing at time-out.
    return WaitForSeconds(pTime, false, [onTimeOut = std::move(onTimeOut)](float) {
        if (onTimeOut) onTimeOut();
    });
}

std::shared_ptr<CountdownEvent> TimerEvents::WaitForSeconds(float pTime, bool pUnscaledTime,
                                                            std::function<void(float)> pDoSomething) {
    auto countdown = std::make_shared<CountdownEvent>();
    countdown->waitTime = pTime;
    countdown->unscaledTime = pUnscaledTime;
    countdown->onTimeOut = std::move(pDoSomething);
    return WaitForSeconds(std::move(countdown));
}

void TimerEvents::RemoveCountdownEvent(int id) {
    for (std::size_t i = 0; i < m_countdownEvents.size(); ++i) {
        auto& slot = m_countdownEvents[i];
        if (slot.removed || slot.item->id != id) continue;
        // During the countdown pass an erase would shift the entries still to be visited, so the
        // slot is only marked and Compact drops it afterwards.
        if (m_walkingCountdowns) slot.removed = true;
        else m_countdownEvents.erase(m_countdownEvents.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void TimerEvents::RemoveCountdownEvent(const std::shared_ptr<CountdownEvent>& pCounter) {
    for (std::size_t i = 0; i < m_countdownEvents.size(); ++i) {
        auto& slot = m_countdownEvents[i];
        if (slot.removed || slot.item != pCounter) continue;
        if (m_walkingCountdowns) slot.removed = true;
        else m_countdownEvents.erase(m_countdownEvents.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

std::shared_ptr<ConditionEvent> TimerEvents::WaitForCondition(std::shared_ptr<ConditionEvent> pEvent) {
    if (!pEvent) return pEvent;
    bool placed = false;
    if (pEvent->id != 0) {
        for (auto& slot : m_ConditionEvents) {
            // Marked slots are passed over: an object placed in one would be dropped with it at
            // the end of the pass.
            if (!slot.removed && slot.item->id == pEvent->id) {
                slot.item = pEvent;
                placed = true;
                break;
            }
        }
    }
    if (!placed) m_ConditionEvents.push_back({pEvent});
    SwitchOn();
    return pEvent;
}

std::shared_ptr<ConditionEvent> TimerEvents::WaitForCondition(ConditionalDelegate pTriggerCondition,
                                                              std::function<void()> onTrigger) {
    auto wait = std::make_shared<ConditionEvent>();
    wait->triggerCondition = std::move(pTriggerCondition);
    wait->onTrigger = std::move(onTrigger);
    return WaitForCondition(std::move(wait));
}

void TimerEvents::RemoveConditionEvent(int id) {
    for (std::size_t i = 0; i < m_ConditionEvents.size(); ++i) {
        auto& slot = m_ConditionEvents[i];
        if (slot.removed || slot.item->id != id) continue;
        if (m_walkingConditions) slot.removed = true;
        else m_ConditionEvents.erase(m_ConditionEvents.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void TimerEvents::RemoveConditionEvent(const std::shared_ptr<ConditionEvent>& pCounter) {
    for (std::size_t i = 0; i < m_ConditionEvents.size(); ++i) {
        auto& slot = m_ConditionEvents[i];
        if (slot.removed || slot.item != pCounter) continue;
        if (m_walkingConditions) slot.removed = true;
        else m_ConditionEvents.erase(m_ConditionEvents.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

std::shared_ptr<IUpdate> TimerEvents::AddUpdate(std::shared_ptr<IUpdate> pUpdater) {
    if (pUpdater && std::find(m_updateActions.begin(), m_updateActions.end(), pUpdater) == m_updateActions.end()) {
        m_updateActions.push_back(pUpdater);
    }
    SwitchOn();
    return pUpdater;
}

void TimerEvents::RemoveUpdate(const std::shared_ptr<IUpdate>& pUpdate) { std::erase(m_updateActions, pUpdate); }

void TimerEvents::AddDelayableEvent(DelayableEvent e) {
    auto it = std::find_if(m_DelayableEvents.begin(), m_DelayableEvents.end(),
                           [&](const DelayableEvent& pending) { return pending.key == e.key; });
    if (it != m_DelayableEvents.end()) {
        // The delay starts over with the newer record: if 0.2 s were left and `e` asks for 1 s,
        // the raise comes 1 s from now, and the earlier record is never raised.
        it->raise = std::move(e.raise);
        it->delay = e.delay;
    } else {
        m_DelayableEvents.push_back(std::move(e));
    }
    SwitchOn();
}

void TimerEvents::StartBenchmark(float duration, std::function<void(int, int, int)> onFinishedBenchmark) {
    benchmark = std::make_shared<Benchmark>(duration, std::move(onFinishedBenchmark));
    AddUpdate(benchmark);
}

void TimerEvents::Clear() {
    // Each list has its own flag, so a countdown callback that clears the scheduler marks the
    // countdowns but empties the condition list at once.
    if (m_walkingCountdowns) {
        for (auto& slot : m_countdownEvents) slot.removed = true;
    } else {
        m_countdownEvents.clear();
    }
    if (m_walkingConditions) {
        for (auto& slot : m_ConditionEvents) slot.removed = true;
    } else {
        m_ConditionEvents.clear();
    }
    m_DelayableEvents.clear();
    m_updateActions.clear();
}

bool TimerEvents::CheckEnabled() {
    // Marked slots don't count as pending, which keeps the answer right even when a callback asks
    // in the middle of a pass.
    const auto live = [](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return !slot.removed; });
    };
    return live(m_countdownEvents) || live(m_ConditionEvents) || !m_updateActions.empty() ||
           !m_DelayableEvents.empty();
}

int TimerEvents::CountdownCount() const {
    return static_cast<int>(std::count_if(m_countdownEvents.begin(), m_countdownEvents.end(),
                                          [](const auto& slot) { return !slot.removed; }));
}

int TimerEvents::ConditionCount() const {
    return static_cast<int>(std::count_if(m_ConditionEvents.begin(), m_ConditionEvents.end(),
                                          [](const auto& slot) { return !slot.removed; }));
}

// --- passes ------------------------------------------------------------------------------------------

void TimerEvents::Update() {
    const float delta = Engine::Time::deltaTime();
    for (std::size_t i = m_updateActions.size(); i-- > 0;) {
        // An updater may have removed others or cleared the list, leaving this index past the end.
        if (i >= m_updateActions.size()) continue;
        // A copy of the handle keeps the updater alive if its own Update removes it from the list.
        std::shared_ptr<IUpdate> updater = m_updateActions[i];
        Guarded("per-frame updater", [&] { updater->Update(delta); });
        // Asked after the update, so even an updater that stops at once gets one call. It is
        // searched for again because its index may have changed meanwhile.
        if (updater->stop()) {
            auto it = std::find(m_updateActions.begin(), m_updateActions.end(), updater);
            if (it != m_updateActions.end()) m_updateActions.erase(it);
        }
    }
}

void TimerEvents::LateUpdate() {
    CountdownPass();
    ConditionPass();
    DelayedEventPass();
    if (!CheckEnabled()) SetEnabled(false);
}

void TimerEvents::CountdownPass() {
    const float scaled = Engine::Time::deltaTime();
    const float unscaled = Engine::Time::unscaledDeltaTime();
    m_walkingCountdowns = true;
    // Going backwards leaves countdowns appended by a callback unvisited until the next frame, so
    // they are not charged with time from before they were registered. Slots are indexed afresh
    // after each callback, since an append can move the vector's storage.
    for (std::size_t i = m_countdownEvents.size(); i-- > 0;) {
        if (m_countdownEvents[i].removed) continue;
        CountdownEvent* countdown = m_countdownEvents[i].item.get();
        countdown->AddElapsedTime(countdown->unscaledTime ? unscaled : scaled);

        const bool hasBreak = static_cast<bool>(countdown->breakCondition);
        // Without a break condition there is nothing to do before time-out; with one, the test is
        // needed every frame.
        if (!hasBreak && countdown->m_elapsed < countdown->waitTime) continue;

        // Callbacks may replace or remove entries: keep this one alive and compare before removing it.
        const std::shared_ptr<CountdownEvent> keep = m_countdownEvents[i].item;
        // Tested ahead of the time-out, so a countdown that breaks in the frame it runs out ends
        // without `onTimeOut`.
        if (hasBreak && Test(countdown->breakCondition)) {
            if (countdown->autoRestart) {
                countdown->m_elapsed = 0.0f;
            } else if (m_countdownEvents[i].item == keep) {
                m_countdownEvents[i].removed = true;
            }
            continue;
        }
        if (countdown->m_elapsed >= countdown->waitTime) {
            // With a wait of 1 s and 1.03 s counted, the callback receives about 0.03. It is taken
            // before the call, which may change either field.
            const float overshoot = countdown->m_elapsed - countdown->waitTime;
            if (countdown->onTimeOut) Guarded("countdown", [&] { countdown->onTimeOut(overshoot); });
            // Read after the callback, which can thus end a repeating countdown by clearing the
            // flag. A restart begins at 0, without the overshoot.
            if (countdown->autoRestart) {
                countdown->m_elapsed = 0.0f;
            } else if (m_countdownEvents[i].item == keep) {
                m_countdownEvents[i].removed = true;
            }
        }
    }
    m_walkingCountdowns = false;
    Compact(m_countdownEvents);
}

void TimerEvents::ConditionPass() {
    m_walkingConditions = true;
    for (std::size_t i = m_ConditionEvents.size(); i-- > 0;) {
        if (m_ConditionEvents[i].removed) continue;
        std::shared_ptr<ConditionEvent> wait = m_ConditionEvents[i].item;
        if (!wait->triggerCondition) {  // can never trigger
            m_ConditionEvents[i].removed = true;
            continue;
        }
        if (Test(wait->triggerCondition)) {
            if (wait->onTrigger) Guarded("condition wait", [&] { wait->onTrigger(); });
            // If the callback put another wait with the same id into this slot, that one must stay
            // registered.
            if (m_ConditionEvents[i].item == wait) m_ConditionEvents[i].removed = true;
        } else if (wait->onUpdate) {
            Guarded("condition update", [&] { wait->onUpdate(); });
        }
    }
    m_walkingConditions = false;
    Compact(m_ConditionEvents);
}

void TimerEvents::DelayedEventPass() {
    const float delta = Engine::Time::deltaTime();
    for (std::size_t i = m_DelayableEvents.size(); i-- > 0;) {
        // A raise may have cleared the list.
        if (i >= m_DelayableEvents.size()) continue;
        m_DelayableEvents[i].delay -= delta;
        if (m_DelayableEvents[i].delay > 0.0f) continue;
        // Taken out and erased before the call: a handler that delays the same record type again
        // then gets a new entry, instead of overwriting the one being raised.
        std::function<void()> raise = std::move(m_DelayableEvents[i].raise);
        m_DelayableEvents.erase(m_DelayableEvents.begin() + static_cast<std::ptrdiff_t>(i));
        if (raise) Guarded("delayed event", raise);
    }
}

void TimerEvents::OnApplicationPause(bool paused) {
    const double now = Engine::Time::realtimeAsDouble();
    if (paused) {
        m_timeBeforePause = now;
        return;
    }
    if (!m_timeBeforePause) return;
    // The pause goes straight to the unscaled countdowns pending now. Held back for the next pass, it would
    // also reach a countdown registered after the resume, or long after it while the scheduler sat idle.
    const float pauseSeconds = static_cast<float>(now - *m_timeBeforePause);
    // Forgetting the start makes a second resume without a pause add nothing.
    m_timeBeforePause.reset();
    for (auto& slot : m_countdownEvents) {
        // Only adds time: paused at 100 s and resumed at 130 s gives 30 s more. Countdowns that
        // are now due call back in the next countdown pass.
        if (!slot.removed && slot.item->unscaledTime) slot.item->AddElapsedTime(pauseSeconds);
    }
}

// --- TimerEventsGlobal -------------------------------------------------------------------------------

TimerEventsGlobal* TimerEventsGlobal::Instance() {
    auto& ref = GlobalRef();
    if (TimerEventsGlobal* live = ref.Get()) return live;
    Engine::GameObject* host = Engine::GameObject::Create("TimerEventsGlobal");
    Engine::Object::DontDestroyOnLoad(host);
    TimerEventsGlobal* instance = host->AddComponent<TimerEventsGlobal>();
    ref = Engine::Ref<TimerEventsGlobal>(instance);
    return instance;
}

void TimerEventsGlobal::Awake() {
    // An action queued from another thread switches the scheduler on from the main thread.
    Engine::PlayerLoop::RemoveSystem(QueueWatch());
    // The hook runs apart from the component, whose own Update cannot notice the queue while it is
    // switched off. It also covers an action queued just after LateUpdate found the queue empty.
    QueueWatch() = Engine::PlayerLoop::AddSystem(Engine::PlayerLoopSlot::Timers, [] {
        if (!Queue().waiting.load()) return;
        if (TimerEventsGlobal* live = GlobalRef().Get()) live->SwitchOn();
    });
}

void TimerEventsGlobal::Enqueue(std::function<void()> action) {
    GlobalQueue& queue = Queue();
    std::lock_guard lock(queue.lock);
    queue.actions.push_back(std::move(action));
    queue.waiting = true;
}

bool TimerEventsGlobal::CheckEnabled() {
    GlobalQueue& queue = Queue();
    std::lock_guard lock(queue.lock);
    return TimerEvents::CheckEnabled() || !queue.actions.empty();
}

// Updaters run first, then the queue until it is empty, including actions that the running ones
// add. The lock is held throughout, so Enqueue on another thread blocks until the drain ends.
void TimerEventsGlobal::Update() {
    TimerEvents::Update();
    GlobalQueue& queue = Queue();
    std::lock_guard lock(queue.lock);
    while (!queue.actions.empty()) {
        std::function<void()> action = std::move(queue.actions.front());
        queue.actions.pop_front();
        if (action) Guarded("queued action", action);
    }
    // Cleared while still locked; otherwise an action enqueued between the last empty check and
    // this line would lose its wake-up.
    queue.waiting = false;
}

// --- TimerEventsInScene ------------------------------------------------------------------------------

TimerEventsInScene* TimerEventsInScene::Instance() {
    auto& ref = SceneRef();
    if (TimerEventsInScene* live = ref.Get()) return live;
    Engine::GameObject* host = Engine::GameObject::Create("TimerEventsInScene");
    // The host is not marked to survive scene loads, so it goes with its scene; a later call that
    // finds the reference empty builds a new one.
    TimerEventsInScene* instance = host->AddComponent<TimerEventsInScene>();
    ref = Engine::Ref<TimerEventsInScene>(instance);
    return instance;
}

}  // namespace Zandu
