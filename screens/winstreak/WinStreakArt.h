#pragma once

#include <memory>

#include "engine/render/Sprite.h"

/// The win-streak race's pictures, drawn in code.
namespace LiveOps::UI::WinStreakArt {

/// A wooden step of the ladder, sliced so it stretches to the level's width.
const std::shared_ptr<Engine::Sprite>& StepSprite();
/// The goal's golden step at the top of the ladder, sliced.
const std::shared_ptr<Engine::Sprite>& GoalStepSprite();
/// A pool seen from above: the hole an avatar that lost sinks into.
const std::shared_ptr<Engine::Sprite>& PoolSprite();
/// The splash of a sinking avatar: drops thrown up around a ring.
const std::shared_ptr<Engine::Sprite>& SplashSprite();
/// A trophy cup: the goal's mark and the reward popup's crown.
const std::shared_ptr<Engine::Sprite>& TrophySprite();
/// A person's bust: the count of participants still in the race.
const std::shared_ptr<Engine::Sprite>& PlayersSprite();
/// A flame: the streak's mark on the button and the banners.
const std::shared_ptr<Engine::Sprite>& FlameSprite();
/// A grey flame: the button's icon while the race is locked.
const std::shared_ptr<Engine::Sprite>& GreyFlameSprite();
/// A broken flame: the banner of a lost streak.
const std::shared_ptr<Engine::Sprite>& BrokenFlameSprite();

} // namespace LiveOps::UI::WinStreakArt
