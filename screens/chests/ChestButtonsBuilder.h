#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class LevelChestButton;
class PopupRewardChest;
class StarChestButton;

/// The two chest buttons of the home screen and their popups, as one builder makes them.
struct ChestButtons {
    LevelChestButton* level = nullptr;
    StarChestButton* star = nullptr;
};

/// Builds the level and star chest buttons under `home` (the home UI), at `levelAt` and `starAt` from its top
/// corners (left and right), each with its info popup and chest reward popup under `hub` (the hub's object,
/// hidden until pushed): a chest icon over a fill bar, a glow, a notice dot and an "OPEN!" look when full.
ChestButtons BuildChestButtons(Engine::Transform* home, Engine::Transform* hub, Engine::Vector2 levelAt, Engine::Vector2 starAt);

} // namespace LiveOps::UI
