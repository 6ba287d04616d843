#pragma once

#include <memory>

namespace Engine {
class Sprite;
class TextSpriteAsset;
} // namespace Engine

namespace Quenza::Gulmora::StageArt {

// Pictures of the stage screens, drawn once per process in the screens' look (ink outlines, bright fills).

/// The wheel's half dial: five zones from left to right, outer, middle, centre, middle, outer.
const std::shared_ptr<Engine::Sprite>& WheelSprite();
/// The wheel's pointer, pointing up from its pivot at the bottom centre.
const std::shared_ptr<Engine::Sprite>& PointerSprite();
/// A clock (time ran out).
const std::shared_ptr<Engine::Sprite>& ClockSprite();
/// A bomb (the hole exploded).
const std::shared_ptr<Engine::Sprite>& BombSprite();
/// A flame of win streak tier 1 to 3 (more tongues for a longer streak).
const std::shared_ptr<Engine::Sprite>& StreakSprite(int tier);
/// A four-pointed white sparkle (an earned star's shine).
const std::shared_ptr<Engine::Sprite>& SparkleSprite();
/// A small "AD" badge for rewarded-ad buttons.
const std::shared_ptr<Engine::Sprite>& AdBadgeSprite();
/// A speaker (sound), a note (music) and a phone (vibration) for the pause switches.
const std::shared_ptr<Engine::Sprite>& SoundSprite();
const std::shared_ptr<Engine::Sprite>& MusicSprite();
const std::shared_ptr<Engine::Sprite>& VibrationSprite();
/// Inline sprites for texts: "ic_coin".
const std::shared_ptr<Engine::TextSpriteAsset>& TextSprites();

} // namespace Quenza::Gulmora::StageArt
