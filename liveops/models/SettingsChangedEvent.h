#pragma once

#include "framework/runtime/BaseEvent.h"

namespace LiveOps::Config {

/// The player's sound, music or vibration setting (`sfxOn`, `musicOn`, `hapticOn`) was changed in the
/// player record; the audio managers apply it at once.
struct SettingsChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(SettingsChangedEvent)
};

}  // namespace LiveOps::Config
