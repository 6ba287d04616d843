#pragma once

#include <string>

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class PopupReward;
class PopupRewardChest;

/// Builds the plain reward popup under `parent` (the hub's object), hidden: a dimmer that takes the tap, a
/// "Rewards!" ribbon, a burst, the views spread from the middle and the tap hint.
PopupReward* BuildPopupReward(Engine::Transform* parent);

/// Builds a chest reward popup named `name` under `parent`, hidden, with the chest in the look of `skin`
/// ("default", "star", "gold", "silver"), opening by itself after `autoOpenAfter` seconds (0: never): the
/// chest figure, the views spread above it, the tap hint, the close, x2 and skip buttons.
PopupRewardChest* BuildPopupRewardChest(Engine::Transform* parent, const std::string& name, const std::string& skin,
                                        float autoOpenAfter);

} // namespace LiveOps::UI
