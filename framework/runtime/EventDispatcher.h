#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "framework/runtime/BaseEvent.h"

namespace Zandu {

/// A typed listener: takes one event record.
template <EventRecord T>
using EventDelegate = std::function<void(const T&)>;

class EventDispatcher;

/// Base of a plain (non-engine) object whose member functions listen to events. Its destructor removes
/// every listener registered on it, so a destroyed listener is never called, not even by a raise
/// already under way.
class EventReceiver {
public:
    EventReceiver() = default;
    /// A copy starts without registrations.
    EventReceiver(const EventReceiver&) noexcept {}
    /// Assignment keeps this object's own registrations.
    EventReceiver& operator=(const EventReceiver&) noexcept { return *this; }

protected:
    /// Removes every listener registered on this object.
    ~EventReceiver();
};

/// Ownership of one listener added with `EventDispatcher::Subscribe`: ending it (destruction, `Reset`
/// or assignment) removes the listener, which is then never called again, not even by a raise under way.
class [[nodiscard]] EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventSubscription&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    /// Removes the listener.
    ~EventSubscription() { Reset(); }

    /// Removes the listener now; does nothing when it was removed already.
    void Reset();
    /// Whether the listener is still registered.
    bool Active() const { return m_id != 0; }

private:
    friend class EventDispatcher;
    explicit EventSubscription(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

/// The process-wide typed publish-and-subscribe hub. Listeners register per event type and are called in
/// order of registration; the key of a type is the stable hash of its simple name. Main thread only.
///
/// Listeners are member functions of an engine object (called only while the object is alive), member
/// functions of an `EventReceiver` (removed when it is destroyed), or callbacks owned by an
/// `EventSubscription`. A listener that throws is logged and the remaining listeners still get the event.
class EventDispatcher {
public:
    // --- listeners ---------------------------------------------------------------------------------------
    /// Registers `method` of `target` for events of type T, unless that pair is registered already.
    /// `Target` must be an engine object or an `EventReceiver`.
    template <class Target, EventRecord T>
    static void AddListener(Target* target, void (Target::*method)(const T&)) {
        AddMember<T>(target, method);
    }
    /// Same, for a method taking the record by value.
    template <class Target, EventRecord T>
    static void AddListener(Target* target, void (Target::*method)(T)) {
        AddMember<T>(target, method);
    }
    /// Unregisters `method` of `target`; unknown pairs are ignored. A raise under way still calls it when it
    /// stands later in that raise's chain.
    template <class Target, EventRecord T>
    static void RemoveListener(Target* target, void (Target::*method)(const T&)) {
        RemoveImpl(EventKey<T>(), MakeIdentity(target, method));
    }
    /// Same, for a method taking the record by value.
    template <class Target, EventRecord T>
    static void RemoveListener(Target* target, void (Target::*method)(T)) {
        RemoveImpl(EventKey<T>(), MakeIdentity(target, method));
    }
    /// Registers a callback for events of type T; the listener lives as long as the returned subscription.
    template <EventRecord T>
    static EventSubscription Subscribe(EventDelegate<T> listener) {
        Identity identity;
        identity.token = NextToken();
        const std::uint64_t token = identity.token;
        AddImpl(EventKey<T>(), typeid(T), std::move(identity),
                [listener = std::move(listener)](const void* e) { listener(*static_cast<const T*>(e)); },
                nullptr, {});
        return EventSubscription(token);
    }

    // --- raising -----------------------------------------------------------------------------------------
    /// Calls every listener of the record's type now, first registered first, over the chain as it stood
    /// when the raise began.
    template <EventRecord T>
    static void Raise(const T& e) {
        RaiseImpl(EventKey<T>(), typeid(T), T::EventTypeName, &e);
    }
    /// Raises `e` after `pDeBounce` seconds of scaled frame time (a loop-driven wait that ends in the frame's
    /// task pass, never within this call), unless a newer debounced raise of the same type replaces it first.
    /// A negative delay drops the pending raise of the type and raises nothing.
    template <EventRecord T>
    static void RaiseDeBounce(const T& e, float pDeBounce) {
        DebounceImpl(typeid(T), pDeBounce, [e] { Raise(e); });
    }

    // --- queries -----------------------------------------------------------------------------------------
    /// Number of registered listeners over all event types.
    static int DelegateLookupCount();

private:
    friend class EventReceiver;
    friend class EventSubscription;

    struct Identity {
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        std::string methodBytes;
        std::uint64_t token = 0;
    };
    using Call = std::function<void(const void*)>;
    using AliveTest = std::function<bool()>;

    template <class Target, class Method>
    static Identity MakeIdentity(Target* target, Method method) {
        Identity identity;
        identity.target = static_cast<const void*>(target);
        identity.methodType = &typeid(Method);
        identity.methodBytes.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return identity;
    }

    template <EventRecord T, class Target, class Method>
    static void AddMember(Target* target, Method method);

    static void AddImpl(std::int32_t key, const std::type_info& type, Identity identity, Call call,
                        const EventReceiver* receiver, AliveTest alive);
    static void RemoveImpl(std::int32_t key, const Identity& identity);
    static void RemoveToken(std::uint64_t token);
    static void RemoveReceiver(const EventReceiver* receiver);
    static void RaiseImpl(std::int32_t key, const std::type_info& type, std::string_view name, const void* e);
    static void DebounceImpl(std::type_index type, float delay, std::function<void()> raise);
    static std::uint64_t NextToken();
};

}  // namespace Zandu

#include "framework/runtime/EventDispatcher.inl"
