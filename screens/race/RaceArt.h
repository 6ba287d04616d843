#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace LiveOps::UI::RaceArt {

/// The racing car seen from the side, facing right: red for the player, blue for the opponents.
const std::shared_ptr<Engine::Sprite>& CarSprite(bool player);
/// The name plate under a car: gold for the player, white for the opponents (sliced).
const std::shared_ptr<Engine::Sprite>& NamePlateSprite(bool player);
/// One lane's track: asphalt with kerbs along both edges and a dashed middle line (sliced).
const std::shared_ptr<Engine::Sprite>& LaneSprite();
/// The start line: a white bar across the lane.
const std::shared_ptr<Engine::Sprite>& StartLineSprite();
/// The goal line: a chequered band across the lane.
const std::shared_ptr<Engine::Sprite>& GoalLineSprite();
/// The laurel badges of places 1, 2 and 3 (gold, silver, bronze with the place on them).
const std::vector<std::shared_ptr<Engine::Sprite>>& RankSprites();
/// The chests of places 1, 2 and 3.
const std::vector<std::shared_ptr<Engine::Sprite>>& ChestSprites();
/// The reward slot's background on the player's lane and on the others (sliced).
const std::shared_ptr<Engine::Sprite>& RewardBgSprite(bool player);
/// A chequered flag: the race button's icon; in grey for the locked button.
const std::shared_ptr<Engine::Sprite>& FlagSprite(bool grey = false);
/// Registers the rich-text gradient presets the race messages name ("GoldenVertical").
void RegisterTextGradients();

} // namespace LiveOps::UI::RaceArt
