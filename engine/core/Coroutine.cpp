#include "engine/core/Coroutine.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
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

// Every routine in start order (the order a pass resumes them); a stopped one stays as an empty shell until
// the list is compacted. Two indexes keep stopping and look-ups from scanning the list: one by id, one by
// host, so destroying N objects with routines costs O(N), not O(N²).
std::vector<std::unique_ptr<CoroutineState>> g_routines;
std::unordered_map<std::uint64_t, CoroutineState*> g_byId;
std::unordered_map<MonoBehaviour*, std::vector<CoroutineState*>> g_byHost;
std::size_t g_stoppedInList = 0;
std::uint64_t g_lastRoutineId = 0;
int g_passCounter = 0;
int g_iterating = 0;

void Index(CoroutineState& s) {
    g_byId.emplace(s.id, &s);
    auto& mine = g_byHost[s.host];
    s.hostSlot = mine.size();
    mine.push_back(&s);
}

// Takes `s` out of its host's list by swapping the last one into its place.
void UnindexHost(CoroutineState& s) {
    auto it = g_byHost.find(s.host);
    if (it == g_byHost.end()) return; // the host's list was taken whole (StopRoutinesOf)
    auto& mine = it->second;
    if (s.hostSlot < mine.size() && mine[s.hostSlot] == &s) {
        CoroutineState* last = mine.back();
        mine[s.hostSlot] = last;
        last->hostSlot = s.hostSlot;
        mine.pop_back();
    }
    if (mine.empty()) g_byHost.erase(it);
}

// Frees the coroutine frames of a stopped routine that is not on the call stack; their locals end here.
void ReleaseFrames(CoroutineState& s) {
    auto frames = std::move(s.stack);
    s.stack.clear();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
}

// Marks `s` stopped and takes it from its host; its frames stay for the caller to release.
void Detach(CoroutineState& s) {
    if (s.stopped) return;
    s.stopped = true;
    ++g_stoppedInList;
    g_byId.erase(s.id);
    if (s.host != nullptr) {
        --RoutineAccess::Count(s.host);
        UnindexHost(s);
    }
    s.host = nullptr;
}

void Finish(CoroutineState& s) {
    if (s.stopped) return;
    Detach(s);
    if (!s.running) ReleaseFrames(s);
}

// Drops the shells of stopped routines in one pass, once they are half the list (so the cost per stop stays
// constant) or when `always`; never while a pass walks the list.
void Compact(bool always) {
    if (g_iterating > 0 || g_stoppedInList == 0) return;
    if (!always && g_stoppedInList * 2 < g_routines.size()) return;
    g_routines.erase(std::remove_if(g_routines.begin(), g_routines.end(),
                                    [](const auto& s) { return s->stopped && !s->running; }),
                     g_routines.end());
    g_stoppedInList = 0;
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
    if (s.stopped) ReleaseFrames(s); // stopped during its own step: its frames were kept until now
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
    Index(*raw);
    const Coroutine handle{raw->id};
    ++g_iterating;
    Advance(*raw);
    --g_iterating;
    Compact(false);
    return handle;
}

void StopRoutine(MonoBehaviour* host, std::uint64_t id) {
    auto it = g_byId.find(id);
    if (it == g_byId.end() || it->second->host != host) return;
    ++g_iterating; // a frame's locals may stop or start routines as they end
    Finish(*it->second);
    --g_iterating;
    Compact(false);
}

void StopRoutinesOf(MonoBehaviour* host) {
    auto it = g_byHost.find(host);
    if (it == g_byHost.end()) return;
    const std::vector<CoroutineState*> mine = std::move(it->second);
    g_byHost.erase(it);
    ++g_iterating;
    // All of them leave the host before any frame ends: a frame's locals may destroy the host.
    for (CoroutineState* s : mine) Detach(*s);
    for (CoroutineState* s : mine)
        if (!s->running) ReleaseFrames(*s);
    --g_iterating;
    Compact(false);
}

bool RoutineAlive(std::uint64_t id) { return g_byId.contains(id); }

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
    Compact(true);
}

void ClearRoutinesAndTasks() {
    ++g_iterating;
    for (std::size_t i = 0; i < g_routines.size(); ++i) Finish(*g_routines[i]);
    --g_iterating;
    g_routines.clear();
    g_byId.clear();
    g_byHost.clear();
    g_stoppedInList = 0;
    ClearTaskWaitList();
}

} // namespace detail
} // namespace Engine
