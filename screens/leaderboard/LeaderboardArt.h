#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

/// The standings' pictures, drawn in code.
namespace LiveOps::UI::LeaderboardArt {

/// The medals of places 1, 2, 3 (gold, silver, bronze on ribbon tails, the place on the disc).
const std::vector<std::shared_ptr<Engine::Sprite>>& Medals();
/// A small gift box: the button that shows a place's reward.
const std::shared_ptr<Engine::Sprite>& GiftSprite();

} // namespace LiveOps::UI::LeaderboardArt
