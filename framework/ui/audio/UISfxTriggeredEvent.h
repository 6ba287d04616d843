#pragma once

#include <string>
#include <utility>

#include "framework/runtime/BaseEvent.h"

namespace Zandu::Audio {

/// Raised by every button on press and by every toggle after a tap changed its value; the audio managers
/// play the effect clip it names (compared without regard to case).
struct UISfxTriggeredEvent : Zandu::BaseEvent {
    ZANDU_EVENT(UISfxTriggeredEvent)
    std::string sfx;

    UISfxTriggeredEvent() = default;
    explicit UISfxTriggeredEvent(std::string name) : sfx(std::move(name)) {}
};

}  // namespace Zandu::Audio
