/*
 * Keeps each listener in two places: a look-up by identity, used to refuse duplicates and to
 * remove, and a per-event chain, used to call listeners in order. Both share the same `Listener`
 * object. Adding and removing build a new chain, so a raise can walk its own while listeners
 * register or unregister. The `dead` flag reaches into such a running raise and stops calls that
 * the old chain would still make. Debounced raises wait in a coroutine, with one cancellation
 * source per event type.
 */
#include "framework/runtime/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/log/Log.h"

namespace Zandu {

namespace {

// Shared by the look-up, the current chain and any older chain a raise still holds, so setting
// `dead` through one is seen by all of them.
struct Listener {
    std::int32_t key = 0;
    const std::type_info* type = nullptr;
    std::function<void(const void*)> call;
    const EventReceiver* receiver = nullptr;
    std::function<bool()> alive;  // engine-object targets: false once the object is destroyed
    bool dead = false;            // never called again, also not by a raise already under way

    bool Callable() const { return !dead && (!alive || alive()); }
};

using Chain = std::vector<std::shared_ptr<Listener>>;

struct Registry {
    // Chains are replaced, never changed in place: a raise keeps the chain it started with.
    std::unordered_map<std::int32_t, std::shared_ptr<const Chain>> delegates;
    // Member listeners are told apart by target, method type and method bytes, with token 0.
    // Subscriptions have a null target and no method, so their unique token alone separates them.
    std::map<std::tuple<const void*, const std::type_info*, std::string, std::uint64_t>, std::shared_ptr<Listener>>
        delegateLookup;
    std::unordered_map<std::type_index, std::shared_ptr<Engine::CancellationTokenSource>> debounceTokens;
    // Starts at 1 because 0 marks a member listener here and an inactive `EventSubscription`.
    std::uint64_t nextToken = 1;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

// Works on a copy: removing B from [A, B, C] stores [A, C], while a raise under way still walks
// [A, B, C] and passes over B only if it is marked dead. An emptied chain is dropped along with
// its key.
void RemoveFromChain(Registry& reg, const std::shared_ptr<Listener>& listener) {
    auto it = reg.delegates.find(listener->key);
    if (it == reg.delegates.end()) return;
    auto chain = std::make_shared<Chain>(*it->second);
    chain->erase(std::remove(chain->begin(), chain->end(), listener), chain->end());
    if (chain->empty()) {
        reg.delegates.erase(it);
    } else {
        it->second = std::move(chain);
    }
}

template <class Pred>
void RemoveWhere(Pred pred) {
    Registry& reg = Reg();
    for (auto it = reg.delegateLookup.begin(); it != reg.delegateLookup.end();) {
        if (pred(*it->second)) {
            it->second->dead = true;
            // `RemoveFromChain` takes the listener by reference to the pointer inside this look-up
            // entry, so the entry may be erased only afterwards.
            RemoveFromChain(reg, it->second);
            it = reg.delegateLookup.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

EventReceiver::~EventReceiver() { EventDispatcher::RemoveReceiver(this); }

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    // Without this test, assigning a subscription to itself would remove its own listener in
    // `Reset`.
    if (this != &other) {
        Reset();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void EventSubscription::Reset() {
    if (m_id == 0) return;
    // The id is cleared as it is handed over, so a second `Reset` or the destructor finds 0 and
    // returns.
    EventDispatcher::RemoveToken(std::exchange(m_id, 0));
}

std::uint64_t EventDispatcher::NextToken() { return Reg().nextToken++; }

void EventDispatcher::AddImpl(std::int32_t key, const std::type_info& type, Identity identity, Call call,
                              const EventReceiver* receiver, AliveTest alive) {
    Registry& reg = Reg();
    auto lookupKey = std::make_tuple(identity.target, identity.methodType, std::move(identity.methodBytes),
                                     identity.token);
    auto found = reg.delegateLookup.find(lookupKey);
    if (found != reg.delegateLookup.end()) {
        // A duplicate keeps its existing place in the chain, and the new `call` is discarded.
        if (found->second->Callable()) return;  // registered already
        // A destroyed object whose address was reused: forget the stale entry.
        found->second->dead = true;
        RemoveFromChain(reg, found->second);
        reg.delegateLookup.erase(found);
    }
    auto listener = std::make_shared<Listener>();
    listener->key = key;
    listener->type = &type;
    listener->call = std::move(call);
    listener->receiver = receiver;
    listener->alive = std::move(alive);
    // The look-up takes its copy of the pointer here, before `listener` is moved into the chain
    // below.
    reg.delegateLookup.emplace(std::move(lookupKey), listener);

    // Searched only now, since dropping a stale entry above may have replaced or erased this
    // chain. The listener goes into a new chain, so a raise already under way does not call it.
    auto it = reg.delegates.find(key);
    auto chain = it == reg.delegates.end() ? std::make_shared<Chain>() : std::make_shared<Chain>(*it->second);
    chain->push_back(std::move(listener));
    reg.delegates[key] = std::move(chain);
}

// Leaves `dead` unset, unlike the other removals, so a chain already being walked can still call
// the listener.
void EventDispatcher::RemoveImpl(std::int32_t key, const Identity& identity) {
    Registry& reg = Reg();
    auto found = reg.delegateLookup.find(
        std::make_tuple(identity.target, identity.methodType, identity.methodBytes, identity.token));
    if (found == reg.delegateLookup.end() || found->second->key != key) return;
    RemoveFromChain(reg, found->second);
    reg.delegateLookup.erase(found);
}

// Tokens are not the leading part of the look-up key, hence the linear scan. It stops at the first
// match because each subscription has its own token.
void EventDispatcher::RemoveToken(std::uint64_t token) {
    Registry& reg = Reg();
    for (auto it = reg.delegateLookup.begin(); it != reg.delegateLookup.end(); ++it) {
        if (std::get<3>(it->first) == token) {
            it->second->dead = true;
            RemoveFromChain(reg, it->second);
            reg.delegateLookup.erase(it);
            return;
        }
    }
}

// Compares the `EventReceiver` base pointer, not the identity's target: with multiple inheritance
// the two addresses of one object can differ.
void EventDispatcher::RemoveReceiver(const EventReceiver* receiver) {
    RemoveWhere([receiver](const Listener& l) { return l.receiver == receiver; });
}

void EventDispatcher::RaiseImpl(std::int32_t key, const std::type_info& type, std::string_view name,
                                const void* e) {
    Registry& reg = Reg();
    auto it = reg.delegates.find(key);
    if (it == reg.delegates.end()) return;
    // This owning copy keeps the chain alive when a listener adds or removes listeners and the
    // registry lets go of it.
    const std::shared_ptr<const Chain> chain = it->second;
    bool sawDestroyed = false;
    for (const auto& listener : *chain) {
        // Tested just before each call, because an earlier listener of this same raise may have
        // removed or destroyed a later one.
        if (listener->dead) continue;
        if (listener->alive && !listener->alive()) {
            sawDestroyed = true;
            continue;
        }
        // The key is a hash of a name, so two types can share it. Calling on would cast `e` to the
        // wrong record type.
        if (*listener->type != type) {
            Engine::Log::Error("EventDispatcher: two event types share the name " + std::string(name));
            continue;
        }
        try {
            listener->call(e);
        } catch (const std::exception& ex) {
            Engine::Log::Exception("EventDispatcher: a listener of " + std::string(name) + " threw: " + ex.what());
        } catch (...) {
            Engine::Log::Exception("EventDispatcher: a listener of " + std::string(name) + " threw");
        }
    }
    if (sawDestroyed) {
        // Runs after the loop and covers the listeners of all events, not just this key. The full
        // scan is paid for only when a destroyed target was met.
        RemoveWhere([](const Listener& l) { return l.alive && !l.alive(); });
    }
}

// Includes listeners of destroyed engine objects until a raise that meets one purges them or the
// same identity registers again.
int EventDispatcher::DelegateLookupCount() { return static_cast<int>(Reg().delegateLookup.size()); }

namespace {

// Parameters are taken by value so that they live in the coroutine's own frame; references would
// dangle once the caller returns during the wait.
Engine::Task<> DebouncedRaise(float delay, std::function<void()> raise, Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(delay, false, token);
    raise();
}

}  // namespace

void EventDispatcher::DebounceImpl(std::type_index type, float delay, std::function<void()> raise) {
    auto& tokens = Reg().debounceTokens;
    auto& source = tokens[type];
    // Cancelling comes before the delay test, so a negative delay also drops the pending raise.
    // With a raise due in 0.5 s and another call 0.3 s later, also for 0.5 s, only the second goes
    // out, 0.8 s after the first call.
    if (source) source->Cancel();
    source = std::make_shared<Engine::CancellationTokenSource>();
    if (delay < 0.0f) return;  // the wait refuses a negative delay: nothing is raised
    DebouncedRaise(delay, std::move(raise), source->Token()).Forget();
}

}  // namespace Zandu
