#pragma once

// Template part of EventDispatcher.h.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Zandu {

template <EventRecord T, class Target, class Method>
void EventDispatcher::AddMember(Target* target, Method method) {
    static_assert(std::is_base_of_v<Engine::Object, Target> || std::is_base_of_v<EventReceiver, Target>,
                  "an event listener's target must be an engine object or an EventReceiver");
    Call call = [target, method](const void* e) { (target->*method)(*static_cast<const T*>(e)); };
    if constexpr (std::is_base_of_v<Engine::Object, Target>) {
        Engine::Ref<Engine::Object> ref(static_cast<const Engine::Object*>(target));
        AddImpl(EventKey<T>(), typeid(T), MakeIdentity(target, method), std::move(call), nullptr,
                [ref] { return ref.Get() != nullptr; });
    } else {
        AddImpl(EventKey<T>(), typeid(T), MakeIdentity(target, method), std::move(call),
                static_cast<const EventReceiver*>(target), {});
    }
}

}  // namespace Zandu
