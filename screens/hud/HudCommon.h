#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "sdk/tween/Tween.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora::Hud {

/// `value` rounded half to even, clamped to the int range (NaN reads 0).
int RoundToInt(float value);

/// Activates or deactivates `go` (nothing for null or when already so).
void SetActive(Engine::GameObject* go, bool active);

/// Places `rect` (under a screen-space canvas) over the world point `world` as the main camera sees it;
/// answers false (leaving it where it is) without a main camera.
bool PlaceAtScreenPointOf(Engine::RectTransform* rect, Engine::Vector3 world);

/// The graphics quality level in use (2 without a graphics manager).
int QualityLevel();

// --- pictures of the HUD, drawn once per process in the screens' palette -----------------------------------
/// The countdown's fill: a rounded bar in `colour` with a light top band (one per third of the time).
const std::shared_ptr<Engine::Sprite>& BarFillSprite(Engine::Color colour, const char* name);
/// A clock face for the countdown box.
const std::shared_ptr<Engine::Sprite>& ClockSprite();
/// A snowflake for the freeze overlay.
const std::shared_ptr<Engine::Sprite>& SnowflakeSprite();
/// A soft white dot (collect particles).
const std::shared_ptr<Engine::Sprite>& SparkSprite();
/// A white ring (booster duration rings; tint it).
const std::shared_ptr<Engine::Sprite>& RingSprite();
/// A collection box seen from the front: the lid (part 0), the body (1) and the ribbon band (2) of `tier` 1..3.
const std::shared_ptr<Engine::Sprite>& BlindBoxSprite(int tier, int part);
/// A pause sign on a disc.
const std::shared_ptr<Engine::Sprite>& PauseSprite();

} // namespace Quenza::Gulmora::Hud
