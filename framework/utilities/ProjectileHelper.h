#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Zandu {

/// Launch angles, speeds, flight times and arcs of projectiles in a vertical plane. Distances in world units,
/// speeds in world units per second, times in seconds; gravity is a positive magnitude. The forms without a
/// gravity argument read the physics gravity (the length of the 3D vector; GetPoint uses the 2D one).
class ProjectileHelper {
public:
    /// Steeper (angle) and flatter (lowAngle) launch angles in radians reaching `distance` away and yOffset
    /// above; false with both 0 when out of range.
    static bool CalcLaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle,
                                float& lowAngle);
    /// The same under the physics gravity.
    static bool CalcLaunchAngle(float speed, float distance, float yOffset, float& angle, float& lowAngle);
    /// Speed that carries a projectile launched at pAngleInDeg over distance to a point yOffset below the
    /// launch point; NaN when no speed does.
    static float CalcLaunchSpeed(float distance, float yOffset, float gravity, float pAngleInDeg);
    /// The same under the physics gravity.
    static float CalcLaunchSpeed(float distance, float yOffset, float pAngleInDeg);
    /// Time until a projectile launched yOffset above the landing level comes down to it.
    static float CalcTimeOfFlight(float speed, float angleInDeg, float yOffset, float gravity);
    /// The same under the physics gravity.
    static float CalcTimeOfFlight(float speed, float angleInDeg, float yOffset);
    /// iterations + 1 points (x horizontal from startPoint.x, y height) of the arc over `distance`, toward +x
    /// for direction 1 and -x for -1. Empty for a negative iterations.
    static std::vector<Engine::Vector2> CalcProjectileArcPoints(Engine::Vector3 startPoint, float distance,
                                                                int32_t direction, int32_t iterations, float speed,
                                                                float gravity, float angleInDeg);
    /// The same under the physics gravity.
    static std::vector<Engine::Vector2> CalcProjectileArcPoints(Engine::Vector3 startPoint, float distance,
                                                                int32_t direction, int32_t iterations, float speed,
                                                                float angleInDeg);
    /// The arc from startPoint toward endPoint (distance = the full 3D distance) under the physics gravity.
    static std::vector<Engine::Vector2> CalcProjectileArcPoints(Engine::Vector3 startPoint, Engine::Vector3 endPoint,
                                                                int32_t iterations, float speed, float angleInDeg);
    /// Position (horizontal, height) at `time` seconds after launch.
    static Engine::Vector2 GetPoint(Engine::Vector3 startPoint, int32_t direction, float time, float speed,
                                    float angleInDeg, float gravity);
    /// The same under the 2D physics gravity.
    static Engine::Vector2 GetPoint(Engine::Vector3 startPoint, int32_t direction, float time, float speed,
                                    float angleInDeg);
    /// Launch velocity that carries a projectile launched at elevation pAngleInDeg from pStartPos to pTargetPos
    /// under the physics gravity.
    static Engine::Vector3 CalcProjectileVelocity(Engine::Vector3 pStartPos, Engine::Vector3 pTargetPos,
                                                  float pAngleInDeg);
    /// The same under an explicit gravity magnitude.
    static Engine::Vector3 CalcProjectileVelocity(Engine::Vector3 pStartPos, Engine::Vector3 pTargetPos,
                                                  float pAngleInDeg, float gravity);
};

} // namespace Zandu
