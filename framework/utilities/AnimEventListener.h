#pragma once

#include "engine/core/MonoBehaviour.h"

#include <functional>
#include <string>

namespace Zandu {

/// Relays animation events to callbacks. Animation clips call Callback and EventCallback by name at their
/// event frames; the owner sets the callback fields beforehand (setting one replaces the earlier callback).
class AnimEventListener : public Engine::Cloneable<AnimEventListener, Engine::MonoBehaviour> {
public:
    /// Called by events without an argument; may be empty.
    std::function<void()> noParamEvent;
    /// Called by events with a text argument; may be empty.
    std::function<void(const std::string&)> stringParamEvent;

    /// Invokes noParamEvent when it is set.
    void Callback() {
        if (noParamEvent)
            noParamEvent();
    }
    /// Invokes stringParamEvent with pEvent when it is set.
    void EventCallback(const std::string& pEvent) {
        if (stringParamEvent)
            stringParamEvent(pEvent);
    }
};

} // namespace Zandu
