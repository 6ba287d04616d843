#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "engine/core/EngineInternal.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

namespace Engine {

/// Calls the protected hooks of scripts for the loop.
struct LoopAccess {
    static void Start(MonoBehaviour* b) { b->Start(); }
    static void FixedUpdate(MonoBehaviour* b) { b->FixedUpdate(); }
    static void Update(MonoBehaviour* b) { b->Update(); }
    static void LateUpdate(MonoBehaviour* b) { b->LateUpdate(); }
    static void Pause(MonoBehaviour* b, bool paused) { b->OnApplicationPause(paused); }
    static void Focus(MonoBehaviour* b, bool focused) { b->OnApplicationFocus(focused); }
    static void Quit(MonoBehaviour* b) { b->OnApplicationQuit(); }
    static bool Started(const MonoBehaviour* b) { return b->m_started; }
    static bool EnabledCalled(const MonoBehaviour* b) { return b->participating(); }
    static bool Awoken(const MonoBehaviour* b) { return b->awoken(); }
    static int& LoopIndex(MonoBehaviour* b) { return b->m_loopIndex; }
    static bool& StartQueued(MonoBehaviour* b) { return b->m_startQueued; }
    static bool& StartedRef(MonoBehaviour* b) { return b->m_started; }
};

namespace {

// Graphics is the last slot.
constexpr std::size_t kSlotCount = static_cast<std::size_t>(PlayerLoopSlot::Graphics) + 1;

// A slot left out here fails the build (-Wswitch).
constexpr PlayerLoopPhase PhaseOf(std::size_t slot) {
    switch (static_cast<PlayerLoopSlot>(slot)) {
    case PlayerLoopSlot::InputDevices: return PlayerLoopPhase::Input;
    case PlayerLoopSlot::Audio:
    case PlayerLoopSlot::HttpPoll:
    case PlayerLoopSlot::Assets:
    case PlayerLoopSlot::SavedCommits:
    case PlayerLoopSlot::Timers:
    case PlayerLoopSlot::EventSystem: return PlayerLoopPhase::PreUpdate;
    case PlayerLoopSlot::PhysicsSimulation: return PlayerLoopPhase::PhysicsStep;
    case PlayerLoopSlot::PhysicsInterpolation:
    case PlayerLoopSlot::Tweens:
    case PlayerLoopSlot::UILayout: return PlayerLoopPhase::LateUpdate;
    case PlayerLoopSlot::Graphics: return PlayerLoopPhase::Render;
    }
    return PlayerLoopPhase::Render;
}

// The header lists the slots phase by phase, in the phases' own order; a slot added out of place fails here.
constexpr bool SlotsFollowThePhases() {
    for (std::size_t slot = 1; slot < kSlotCount; ++slot)
        if (PhaseOf(slot) < PhaseOf(slot - 1)) return false;
    return true;
}
static_assert(SlotsFollowThePhases());

struct SystemEntry {
    int id = 0;
    std::function<void()> fn;
};

struct DeferredDestroy {
    Ref<Object> object;
    double at = 0.0;
};

struct LoopState {
    std::vector<MonoBehaviour*> behaviours;
    bool behavioursDirty = false;
    int passDepth = 0;
    std::vector<Ref<MonoBehaviour>> pendingStart;
    std::array<std::vector<SystemEntry>, kSlotCount> systems; ///< by slot, each in registration order
    bool systemsDirty = false;
    int lastSystemId = 0;
    std::vector<DeferredDestroy> destroys;
    std::function<double()> clock;
    double pauseStartedAt = 0.0;
    double lastTick = -1.0;
    bool inFrame = false;
    bool paused = false;
    bool quitRequested = false;
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

double Now() {
    auto& loop = Loop();
    if (loop.clock) return loop.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A throwing script or system is logged and the frame goes on: one broken hook must not stop the others.
template <class Fn>
void Guarded(const char* where, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        detail::LogHookException(where, std::current_exception());
    }
}

// Unregistering leaves a hole so a running pass keeps its indices; holes close once no pass runs.
void CompactBehaviours() {
    auto& loop = Loop();
    if (!loop.behavioursDirty || loop.passDepth > 0) return;
    auto& list = loop.behaviours;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        MonoBehaviour* b = list[i];
        if (b == nullptr) continue;
        LoopAccess::LoopIndex(b) = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
    loop.behavioursDirty = false;
}

template <class Hook>
void RunBehaviours(const char* where, Hook hook) {
    auto& loop = Loop();
    CompactBehaviours();
    ++loop.passDepth;
    // Scripts added during the pass join at the end and wait for the next pass; unstarted ones wait for Start.
    const std::size_t n = loop.behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = loop.behaviours[i];
        if (b == nullptr || !LoopAccess::Started(b)) continue;
        Guarded(where, [&] { hook(b); });
    }
    --loop.passDepth;
    CompactBehaviours();
}

// Rounds until none is pending: a script made in a Start starts too, before the pass that follows.
void RunStarts() {
    auto& loop = Loop();
    while (!loop.pendingStart.empty()) {
        std::vector<Ref<MonoBehaviour>> batch = std::move(loop.pendingStart);
        loop.pendingStart.clear();
        for (auto& ref : batch) {
            MonoBehaviour* b = ref.Get();
            if (b == nullptr) continue;
            LoopAccess::StartQueued(b) = false;
            if (!LoopAccess::EnabledCalled(b) || LoopAccess::Started(b)) continue;
            LoopAccess::StartedRef(b) = true;
            Guarded("Start", [&] { LoopAccess::Start(b); });
        }
    }
}

void RunSystems(PlayerLoopPhase phase) {
    auto& loop = Loop();
    // Counted before any runs: a system registered during its phase, in whatever slot, waits for the phase's
    // next run rather than running in a later slot of this one.
    std::array<std::size_t, kSlotCount> counts{};
    for (std::size_t slot = 0; slot < kSlotCount; ++slot)
        if (PhaseOf(slot) == phase) counts[slot] = loop.systems[slot].size();
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        auto& list = loop.systems[slot];
        // Indexed, not iterated: a system that registers another may grow the list under us.
        for (std::size_t i = 0; i < counts[slot]; ++i) {
            if (list[i].id == 0 || !list[i].fn) continue;
            auto fn = list[i].fn; // the system may remove itself
            Guarded("system", fn);
        }
    }
    // RemoveSystem only marks entries, so the indices above stay valid; marked ones are dropped here.
    if (loop.systemsDirty) {
        for (auto& l : loop.systems)
            l.erase(std::remove_if(l.begin(), l.end(), [](const SystemEntry& e) { return e.id == 0; }), l.end());
        loop.systemsDirty = false;
    }
}

// Application messages go to every awoken script on an active object, enabled or not.
template <class Fn>
void Broadcast(const char* where, Fn fn) {
    std::vector<Ref<MonoBehaviour>> targets;
    for (Component* c : detail::LiveComponents())
        if (auto* b = dynamic_cast<MonoBehaviour*>(c)) targets.emplace_back(b);
    for (auto& ref : targets) {
        MonoBehaviour* b = ref.Get();
        if (b == nullptr || !LoopAccess::Awoken(b) || !b->gameObject()->activeInHierarchy()) continue;
        Guarded(where, [&] { fn(b); });
    }
}

} // namespace

// --- behaviours and deferred destruction -------------------------------------------------------------

namespace detail {

void RegisterBehaviour(MonoBehaviour* behaviour) {
    auto& loop = Loop();
    int& index = LoopAccess::LoopIndex(behaviour);
    if (index < 0) {
        index = static_cast<int>(loop.behaviours.size());
        loop.behaviours.push_back(behaviour);
    }
    if (!LoopAccess::Started(behaviour) && !LoopAccess::StartQueued(behaviour)) {
        LoopAccess::StartQueued(behaviour) = true;
        loop.pendingStart.emplace_back(behaviour);
    }
}

void UnregisterBehaviour(MonoBehaviour* behaviour) {
    auto& loop = Loop();
    int& index = LoopAccess::LoopIndex(behaviour);
    if (index < 0) return;
    loop.behaviours[static_cast<std::size_t>(index)] = nullptr;
    loop.behavioursDirty = true;
    index = -1;
}

void QueueDestroy(Object* object, double at) { Loop().destroys.push_back({Ref<Object>(object), at}); }

void RunDeferredDestroys() {
    auto& loop = Loop();
    const double now = Clock().time;
    // A few rounds, so objects destroyed from OnDestroy go in the same frame.
    for (int round = 0; round < 8 && !loop.destroys.empty(); ++round) {
        std::vector<DeferredDestroy> due;
        std::vector<DeferredDestroy> later;
        for (auto& d : loop.destroys) (d.at <= now ? due : later).push_back(std::move(d));
        loop.destroys = std::move(later);
        if (due.empty()) break;
        std::vector<Object*> batch;
        batch.reserve(due.size());
        for (auto& d : due)
            if (Object* o = d.object.Get()) batch.push_back(o);
        ObjectLifecycle::DestroyManyNow(batch);
    }
}

void ClearDeferredDestroys() { Loop().destroys.clear(); }

} // namespace detail

// --- frames ----------------------------------------------------------------------------------------

void PlayerLoop::Step(float realDeltaSeconds) {
    auto& loop = Loop();
    if (loop.inFrame) {
        detail::LogError("PlayerLoop::Step called from inside a frame");
        return;
    }
    // A negative or NaN delta (a clock that went back) counts as no time.
    if (!(realDeltaSeconds >= 0.0f)) realDeltaSeconds = 0.0f;
    struct FrameScope {
        LoopState& l;
        explicit FrameScope(LoopState& s) : l(s) { l.inFrame = true; }
        ~FrameScope() { l.inFrame = false; }
    } frame(loop);
    auto& c = detail::Clock();

    // 1. Time, input and polled services, scene operations.
    ++c.frameCount;
    c.unscaledDeltaTime = realDeltaSeconds;
    c.unscaledTime += realDeltaSeconds;
    c.realtime += realDeltaSeconds;
    c.deltaTime = std::min(realDeltaSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    RunSystems(PlayerLoopPhase::Input);
    RunSystems(PlayerLoopPhase::PreUpdate);
    detail::UpdateSceneOperations();

    // 2. Fixed steps. Scripts created since the last frame start before their first FixedUpdate; the 1e-6 s
    // of slack keeps float sums of the fixed delta from dropping a step that is due.
    RunStarts();
    const double fixedStep = c.fixedDeltaTime;
    int steps = 0;
    while (c.fixedTime + fixedStep <= c.time + 1e-6) {
        if (++steps > 1000) { // never spiral: drop the backlog
            c.fixedTime = c.time;
            break;
        }
        c.fixedTime += fixedStep;
        c.inFixedStep = true;
        RunBehaviours("FixedUpdate", [](MonoBehaviour* b) { LoopAccess::FixedUpdate(b); });
        RunSystems(PlayerLoopPhase::PhysicsStep);
        detail::RunRoutines(detail::RoutinePass::FixedUpdate);
        c.inFixedStep = false;
    }

    // 3. Update, routines, tasks. Scripts created by the fixed steps start before Update.
    RunStarts();
    RunBehaviours("Update", [](MonoBehaviour* b) { LoopAccess::Update(b); });
    detail::RunRoutines(detail::RoutinePass::Update);
    detail::RunTaskWaits();

    // 4. Late update.
    RunBehaviours("LateUpdate", [](MonoBehaviour* b) { LoopAccess::LateUpdate(b); });
    RunSystems(PlayerLoopPhase::LateUpdate);

    // 5. Destruction and scene loads asked for during the frame.
    detail::RunDeferredDestroys();
    detail::RunPendingSceneLoads();

    // 6. Render, end of frame.
    RunSystems(PlayerLoopPhase::Render);
    detail::RunRoutines(detail::RoutinePass::EndOfFrame);
    detail::RunDeferredDestroys();
}

void PlayerLoop::Tick() {
    auto& loop = Loop();
    if (loop.paused) return;
    const double now = Now();
    // The first tick after a start or a clock change has nothing to measure from: a frame of no time.
    const double delta = loop.lastTick < 0.0 ? 0.0 : std::max(0.0, now - loop.lastTick);
    loop.lastTick = now;
    Step(static_cast<float>(delta));
}

bool PlayerLoop::inFrame() { return Loop().inFrame; }

// --- systems ---------------------------------------------------------------------------------------

SystemHandle PlayerLoop::AddSystem(PlayerLoopSlot slot, std::function<void()> system) {
    auto& loop = Loop();
    const auto index = static_cast<std::size_t>(slot);
    if (index >= kSlotCount) {
        detail::LogError("PlayerLoop::AddSystem: unknown slot " + std::to_string(index) +
                         "; the system is not registered");
        return {};
    }
    const int id = ++loop.lastSystemId;
    loop.systems[index].push_back({id, std::move(system)});
    return SystemHandle{id};
}

void PlayerLoop::RemoveSystem(SystemHandle handle) {
    if (handle.id == 0) return;
    auto& loop = Loop();
    for (auto& list : loop.systems)
        for (auto& e : list)
            if (e.id == handle.id) {
                e.id = 0;
                e.fn = nullptr;
                loop.systemsDirty = true;
            }
}

// --- clock and application state ---------------------------------------------------------------------

void PlayerLoop::SetClock(std::function<double()> secondsNow) {
    auto& loop = Loop();
    loop.clock = std::move(secondsNow);
    loop.lastTick = -1.0;
    if (loop.paused) loop.pauseStartedAt = Now();
}

void PlayerLoop::SetPaused(bool paused) {
    auto& loop = Loop();
    if (loop.paused == paused) return;
    loop.paused = paused;
    if (paused) {
        loop.pauseStartedAt = Now();
    } else {
        const double now = Now();
        detail::Clock().realtime += std::max(0.0, now - loop.pauseStartedAt);
        loop.lastTick = now; // the paused span is not a frame
    }
    Broadcast("OnApplicationPause", [paused](MonoBehaviour* b) { LoopAccess::Pause(b, paused); });
}

bool PlayerLoop::paused() { return Loop().paused; }

void PlayerLoop::SetFocus(bool focused) {
    Broadcast("OnApplicationFocus", [focused](MonoBehaviour* b) { LoopAccess::Focus(b, focused); });
}

void PlayerLoop::Quit() {
    auto& loop = Loop();
    if (loop.quitRequested) return;
    loop.quitRequested = true;
    Broadcast("OnApplicationQuit", [](MonoBehaviour* b) { LoopAccess::Quit(b); });
}

bool PlayerLoop::quitRequested() { return Loop().quitRequested; }

// --- teardown ----------------------------------------------------------------------------------------

void PlayerLoop::Reset() {
    auto& loop = Loop();
    // Waiting tasks resume as cancelled while their objects still exist, so their cleanup finds them; then
    // every object goes, and destruction queued by OnDestroy during the teardown is dropped with the rest.
    detail::CancelTaskWaits();
    detail::ClearDeferredDestroys();
    detail::ResetScenes();
    detail::ClearRoutinesAndTasks();
    detail::ClearDeferredDestroys();
    loop.pendingStart.clear();
    CompactBehaviours();
    for (auto& list : loop.systems) list.clear();
    loop.systemsDirty = false;
    loop.clock = nullptr;
    loop.lastTick = -1.0;
    loop.pauseStartedAt = 0.0;
    loop.paused = false;
    loop.quitRequested = false;
    loop.inFrame = false;
    detail::Clock() = detail::TimeState{};
    LayerMask::ResetLayerNames();
    SceneManager::SetAsyncLoadFrames(1);
}

} // namespace Engine
