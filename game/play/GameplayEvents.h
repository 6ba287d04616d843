#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/runtime/BaseEvent.h"
#include "game/core/GameSettings.h"

namespace Quenza::Gulmora {

class Edible;

/// An edible was swallowed (the last step of every swallow).
struct EdibleEatenEvent : Zandu::BaseEvent {
    ZANDU_EVENT(EdibleEatenEvent)
    Engine::Ref<Edible> edible; ///< the swallowed edible
};

/// The hole gained experience (or was created: type POWER_UP with nothing added).
struct PlayerAddExpEvent : Zandu::BaseEvent {
    ZANDU_EVENT(PlayerAddExpEvent)
    int32_t level = 0;            ///< the hole's level before the gain
    float exp = 0.0f;             ///< experience just added
    float currentExp = 0.0f;      ///< experience inside the level before the gain
    float expToNextLevel = 0.0f;  ///< experience of the level
    GameSettings::FallingItemSetType type = GameSettings::FallingItemSetType::ASIAN_FOOD; ///< source's item set
};

/// A change of the hole's health (nothing in the game raises it).
struct PlayerChangeHealthEvent : Zandu::BaseEvent {
    ZANDU_EVENT(PlayerChangeHealthEvent)
    int32_t Value = 0; ///< the new value
};

/// A skin preview request (nothing in the game raises it).
struct PreviewSkinEvent : Zandu::BaseEvent {
    ZANDU_EVENT(PreviewSkinEvent)
    int32_t id = 0;       ///< skin id
    std::string idString; ///< skin id as text
    std::string anim;     ///< animation name
};

} // namespace Quenza::Gulmora
