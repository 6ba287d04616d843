#pragma once

#include "engine/math/Vector3.h"

#include <optional>

namespace Zandu {

/// Straight-shot intercepts and elevation angles. Distances in world units, speeds in world units per second,
/// times in seconds, angles in degrees. The forms without a gravity argument read the physics gravity.
class TrajectoryHelper {
public:
    /// Earliest positive time (seconds) at which a shot of shotSpeed from the origin meets a target at
    /// targetRelativePosition moving at targetRelativeVelocity; 0 when there is none or the target rests.
    static float CalcInterceptTime(float shotSpeed, Engine::Vector3 targetRelativePosition,
                                   Engine::Vector3 targetRelativeVelocity = Engine::Vector3::zero());
    /// Where the shot meets the target: targetPosition + relative velocity * intercept time.
    static Engine::Vector3 CalcInterceptPos(Engine::Vector3 shooterPosition, Engine::Vector3 shooterVelocity,
                                            float shotSpeed, Engine::Vector3 targetPosition,
                                            Engine::Vector3 targetVelocity);
    /// The five-argument form for a shooter at rest with a shot speed of 0.
    static Engine::Vector3 CalcInterceptPos(Engine::Vector3 shooterPosition, Engine::Vector3 targetPosition,
                                            Engine::Vector3 targetVelocity);
    /// Flat elevation (degrees) landing a projectile pTargetDistance away on level ground, with g the negated
    /// y of the physics gravity; absent when out of reach.
    static std::optional<float> CalcAngleOfElevation(float pTargetDistance, float pProjectileVelocity);
    /// Elevation (degrees, negative for an upward arc) that carries a projectile of the given speed from `from`
    /// to `to` under pGravity (a positive magnitude): the steeper arc with posAngle, else the flatter one;
    /// absent when the point is out of reach.
    static std::optional<float> CalcAngleOfElevation(Engine::Vector3 from, Engine::Vector3 to,
                                                     float pProjectileVelocity, float pGravity, bool posAngle = false);
    /// The same under the length of the physics gravity, flatter arc.
    static std::optional<float> CalcAngleOfElevation(Engine::Vector3 from, Engine::Vector3 to,
                                                     float pProjectileVelocity);
};

} // namespace Zandu
