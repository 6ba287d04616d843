#include "engine/core/Coroutine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/EngineInternal.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"

namespace Engine {

std::suspend_always IEnumerator::promise_type::yield_value(WaitForSeconds w) {
    wait.until = Time::timeAsDouble() + w.seconds;
    return Set(detail::CoroutineWait::Kind::Seconds);
}

std::suspend_always IEnumerator::promise_type::yield_value(WaitForSecondsRealtime w) {
    wait.until = Time::realtimeAsDouble() + w.seconds;
    return Set(detail::CoroutineWait::Kind::Realtime);
}

/// Reaches the routine counter of a script.
struct RoutineAccess {
    static int& Count(MonoBehaviour* b) { return b->m_coroutineCount; }
    static bool Live(MonoBehaviour* b) {
        GameObject* go = b->gameObject();
        return go != nullptr && go->activeInHierarchy() && !go->isPrefab() && !b->IsBeingDestroyed();
    }
};

namespace detail {

namespace {

using Kind = CoroutineWait::Kind;
using Handle = std::coroutine_handle<IEnumerator::promise_type>;

std::vector<std::unique_ptr<CoroutineState>> g_routines;
std::uint64_t g_lastRoutineId = 0;
int g_passCounter = 0;
int g_iterating = 0;

void Finish(CoroutineState& s) {
    if (s.stopped) return;
    s.stopped = true;
    if (s.host != nullptr) --RoutineAccess::Count(s.host);
    s.host = nullptr;
}

void Cleanup() {
    if (g_iterating > 0) return;
    g_routines.erase(std::remove_if(g_routines.begin(), g_routines.end(),
                                    [](const auto& s) { return s->stopped && !s->running; }),
                     g_routines.end());
}

bool Satisfied(CoroutineState& s) {
    switch (s.wait.kind) {
    case Kind::Until: return s.wait.predicate && s.wait.predicate();
    case Kind::While: return !s.wait.predicate || !s.wait.predicate();
    case Kind::Routine: return !RoutineAlive(s.wait.routine);
    default: return false;
    }
}

// Runs the routine until it waits, ends or fails.
void Advance(CoroutineState& s) {
    s.running = true;
    while (!s.stopped && !s.stack.empty()) {
        Handle h = s.stack.back();
        h.promise().wait = {};
        h.resume();
        if (s.stopped) break;
        auto& p = h.promise();
        if (p.exception) {
            LogHookException("Coroutine", p.exception);
            Finish(s);
            break;
        }
        if (h.done()) {
            h.destroy();
            s.stack.pop_back();
            continue; // the caller of a nested routine goes on at once
        }
        if (p.wait.kind == Kind::Child) {
            s.stack.push_back(Handle::from_address(p.wait.child.address()));
            continue; // a nested routine's first step runs at once
        }
        s.wait = std::move(p.wait);
        s.yieldFrame = Clock().frameCount;
        s.yieldPass = g_passCounter;
        if (s.wait.kind == Kind::Until || s.wait.kind == Kind::While || s.wait.kind == Kind::Routine) {
            bool ready = false;
            try {
                ready = Satisfied(s);
            } catch (...) {
                LogHookException("Coroutine wait", std::current_exception());
                Finish(s);
                break;
            }
            if (ready) continue; // already satisfied: go on in the same step
        }
        break;
    }
    if (s.stack.empty()) Finish(s);
    s.running = false;
}

bool Due(CoroutineState& s, RoutinePass pass, int currentPass) {
    const auto& c = Clock();
    switch (s.wait.kind) {
    case Kind::FixedUpdate: return pass == RoutinePass::FixedUpdate && s.yieldPass < currentPass;
    case Kind::EndOfFrame: return pass == RoutinePass::EndOfFrame && s.yieldPass < currentPass;
    default: break;
    }
    if (pass != RoutinePass::Update) return false;
    switch (s.wait.kind) {
    case Kind::NextFrame: return c.frameCount > s.yieldFrame;
    case Kind::Seconds: return c.frameCount > s.yieldFrame && c.time >= s.wait.until;
    case Kind::Realtime: return c.frameCount > s.yieldFrame && c.realtime >= s.wait.until;
    case Kind::Until:
    case Kind::While:
    case Kind::Routine: return Satisfied(s);
    default: return false;
    }
}

} // namespace

CoroutineState::~CoroutineState() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

Coroutine StartRoutine(MonoBehaviour* host, IEnumerator routine) {
    if (host == nullptr || !RoutineAccess::Live(host)) {
        LogError("Coroutine couldn't be started because the game object '" +
                 (host != nullptr ? host->name() : std::string("null")) + "' is inactive");
        return {};
    }
    Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<CoroutineState>();
    state->id = ++g_lastRoutineId;
    state->host = host;
    state->stack.push_back(h);
    ++RoutineAccess::Count(host);
    CoroutineState* raw = state.get();
    g_routines.push_back(std::move(state));
    const Coroutine handle{raw->id};
    ++g_iterating;
    Advance(*raw);
    --g_iterating;
    Cleanup();
    return handle;
}

void StopRoutine(MonoBehaviour* host, std::uint64_t id) {
    for (auto& s : g_routines)
        if (s->id == id && s->host == host) Finish(*s);
    Cleanup();
}

void StopRoutinesOf(MonoBehaviour* host) {
    for (auto& s : g_routines)
        if (s->host == host) Finish(*s);
    Cleanup();
}

bool RoutineAlive(std::uint64_t id) {
    for (auto& s : g_routines)
        if (s->id == id) return !s->stopped;
    return false;
}

void RunRoutines(RoutinePass pass) {
    if (g_routines.empty()) return;
    const int currentPass = ++g_passCounter;
    ++g_iterating;
    const std::size_t n = g_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineState* s = g_routines[i].get();
        if (s->stopped || s->running) continue;
        bool due = false;
        try {
            due = Due(*s, pass, currentPass);
        } catch (...) {
            LogHookException("Coroutine wait", std::current_exception());
            Finish(*s);
            continue;
        }
        if (due) Advance(*s);
    }
    --g_iterating;
    Cleanup();
}

void ClearRoutinesAndTasks() {
    for (auto& s : g_routines) Finish(*s);
    g_routines.clear();
    ClearTaskWaitList();
}

} // namespace detail
} // namespace Engine
