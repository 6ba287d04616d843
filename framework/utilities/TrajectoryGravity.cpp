// The ballistic forms that read the physics gravity.
#include "framework/utilities/ProjectileHelper.h"
#include "framework/utilities/TrajectoryHelper.h"

#include "engine/physics/Physics.h"

#include <cmath>

namespace Zandu {

using Engine::Vector2;
using Engine::Vector3;

namespace {

float Gravity3D() { return Engine::Physics::gravity().magnitude(); }

/// The engine simulates in 3D only; the 2D gravity is the 3D one seen in the XY plane.
float Gravity2D() {
    const Vector3 g = Engine::Physics::gravity();
    return Vector2(g.x, g.y).magnitude();
}

} // namespace

std::optional<float> TrajectoryHelper::CalcAngleOfElevation(float pTargetDistance, float pProjectileVelocity) {
    // Only the vertical component counts here, negated so that downward gravity becomes positive;
    // the other forms use the vector's length.
    const float g = -Engine::Physics::gravity().y;
    // On level ground the range is v^2 * sin(2 * angle) / g, so this is the sine of the doubled
    // angle. With g = 10, distance 5 and speed 10 it is 0.5, giving 15 degrees, the flatter of the
    // two solutions.
    const float s = g * pTargetDistance / (pProjectileVelocity * pProjectileVelocity);
    // Out of asin's domain the target is beyond reach. The negated form also catches the NaN of a
    // zero distance at zero speed.
    if (!(s >= -1.0f && s <= 1.0f))
        return std::nullopt;
    return 0.5f * std::asin(s) * 57.29578f;
}

std::optional<float> TrajectoryHelper::CalcAngleOfElevation(Vector3 from, Vector3 to, float pProjectileVelocity) {
    return CalcAngleOfElevation(from, to, pProjectileVelocity, Gravity3D(), false);
}

bool ProjectileHelper::CalcLaunchAngle(float speed, float distance, float yOffset, float& angle, float& lowAngle) {
    return CalcLaunchAngle(speed, distance, yOffset, Gravity3D(), angle, lowAngle);
}

float ProjectileHelper::CalcLaunchSpeed(float distance, float yOffset, float pAngleInDeg) {
    // Gravity goes before the angle here but last in CalcTimeOfFlight. Both are floats, so a
    // swapped pair would still compile.
    return CalcLaunchSpeed(distance, yOffset, Gravity3D(), pAngleInDeg);
}

float ProjectileHelper::CalcTimeOfFlight(float speed, float angleInDeg, float yOffset) {
    return CalcTimeOfFlight(speed, angleInDeg, yOffset, Gravity3D());
}

std::vector<Vector2> ProjectileHelper::CalcProjectileArcPoints(Vector3 startPoint, float distance, int32_t direction,
                                                               int32_t iterations, float speed, float angleInDeg) {
    return CalcProjectileArcPoints(startPoint, distance, direction, iterations, speed, Gravity3D(), angleInDeg);
}

std::vector<Vector2> ProjectileHelper::CalcProjectileArcPoints(Vector3 startPoint, Vector3 endPoint, int32_t iterations,
                                                               float speed, float angleInDeg) {
    // Only x decides the side; equal x values give -1.
    const int32_t direction = startPoint.x < endPoint.x ? 1 : -1;
    return CalcProjectileArcPoints(startPoint, Vector3::Distance(startPoint, endPoint), direction, iterations, speed,
                                   Gravity3D(), angleInDeg);
}

Vector2 ProjectileHelper::GetPoint(Vector3 startPoint, int32_t direction, float time, float speed, float angleInDeg) {
    // Gravity along z is ignored here, unlike in the arc forms; the two agree when gravity has no
    // z part.
    return GetPoint(startPoint, direction, time, speed, angleInDeg, Gravity2D());
}

Vector3 ProjectileHelper::CalcProjectileVelocity(Vector3 pStartPos, Vector3 pTargetPos, float pAngleInDeg) {
    return CalcProjectileVelocity(pStartPos, pTargetPos, pAngleInDeg, Gravity3D());
}

} // namespace Zandu
