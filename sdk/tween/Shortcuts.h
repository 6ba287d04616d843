#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "sdk/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;
} // namespace Engine

namespace Sdk::Tween {

// One-call tweens of engine objects. Each targets the object it animates: `Tweens::Kill(object)` stops
// them, and they stop by themselves (without completing) once the object is destroyed.
// Durations are in seconds; the start value is read when the tween starts.

/// Moves to world position `end`.
Tween Move(Engine::Transform* target, Engine::Vector3 end, float duration);
/// Moves the world x to `end`.
Tween MoveX(Engine::Transform* target, float end, float duration);
/// Moves the world y to `end`.
Tween MoveY(Engine::Transform* target, float end, float duration);
/// Moves to local position `end`.
Tween LocalMove(Engine::Transform* target, Engine::Vector3 end, float duration);
/// Moves the local x to `end`.
Tween LocalMoveX(Engine::Transform* target, float end, float duration);
/// Moves the local y to `end`.
Tween LocalMoveY(Engine::Transform* target, float end, float duration);
/// Scales the local scale to `end`.
Tween Scale(Engine::Transform* target, Engine::Vector3 end, float duration);
/// Scales the local scale to (`end`, `end`, `end`).
Tween Scale(Engine::Transform* target, float end, float duration);
/// Turns the world rotation to Euler angles `endDegrees` (shortest way).
Tween Rotate(Engine::Transform* target, Engine::Vector3 endDegrees, float duration);
/// Turns the local rotation to Euler angles `endDegrees` (shortest way).
Tween LocalRotate(Engine::Transform* target, Engine::Vector3 endDegrees, float duration);
/// Moves the anchored position to `end` (canvas units).
Tween AnchoredMove(Engine::RectTransform* target, Engine::Vector2 end, float duration);
/// Moves the anchored x to `end`.
Tween AnchoredMoveX(Engine::RectTransform* target, float end, float duration);
/// Moves the anchored y to `end`.
Tween AnchoredMoveY(Engine::RectTransform* target, float end, float duration);
/// Changes the size delta to `end` (canvas units).
Tween SizeDelta(Engine::RectTransform* target, Engine::Vector2 end, float duration);
/// Fades a graphic's colour alpha to `end`.
Tween Fade(Engine::Graphic* target, float end, float duration);
/// Fades a canvas group's alpha to `end`.
Tween Fade(Engine::CanvasGroup* target, float end, float duration);
/// Changes a graphic's colour to `end` (all four channels).
Tween ColorTo(Engine::Graphic* target, Engine::Color end, float duration);
/// Changes an image's fill amount to `end`.
Tween FillAmount(Engine::Image* target, float end, float duration);

/// Punches the local scale by `punch` and back to where it was (read when the tween is made) in `duration`
/// seconds: `vibrato` ÷ 2 half-swings, out and in by turns, fading to rest; the inward ones are `elasticity`
/// (0 to 1) as deep as the outward ones. The swing is its own ease (the tween's stays linear); at its end the
/// scale is back where it began.
Tween PunchScale(Engine::Transform* target, Engine::Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
/// Moves the local position to `end` in `duration` seconds along one arc `power` high at its middle (negative
/// dips first), as a thrown object lands; starts from where the object is when the tween starts.
Tween LocalJump(Engine::Transform* target, Engine::Vector3 end, float power, float duration);

} // namespace Sdk::Tween
