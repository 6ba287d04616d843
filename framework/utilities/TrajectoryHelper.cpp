// Ballistic helpers: TrajectoryHelper and ProjectileHelper, in their forms with an explicit gravity.
#include "framework/utilities/TrajectoryHelper.h"

#include "framework/utilities/ProjectileHelper.h"

#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Zandu {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

} // namespace

// ---- TrajectoryHelper ---------------------------------------------------------------------------------------

float TrajectoryHelper::CalcInterceptTime(float shotSpeed, Vector3 targetRelativePosition,
                                          Vector3 targetRelativeVelocity) {
    // Everything is seen from the shooter, so the meeting time satisfies |P + V·t| = shotSpeed·t.
    // Squaring both sides gives a·t² + b·t + c = 0 with the coefficients below.
    const Vector3 P = targetRelativePosition;
    const Vector3 V = targetRelativeVelocity;
    const float vv = V.sqrMagnitude();
    // A target almost at rest yields time 0, which makes CalcInterceptPos return the target's
    // current position.
    if (vv < 0.001f)
        return 0.0f;
    const float a = vv - shotSpeed * shotSpeed;
    const float b = 2.0f * Vector3::Dot(V, P);
    const float c = P.sqrMagnitude();
    // When both speeds nearly match, the square term vanishes and the formula below would divide
    // by almost 0, so the linear rest b·t + c = 0 is solved instead.
    if (std::fabs(a) < 0.001f) {
        const float t = -c / b;
        return t > 0.0f ? t : 0.0f;
    }
    // For P = (10, 0, 0), V = (0, 3, 0) and speed 5: a = -16, b = 0, c = 100, D = 6400. The roots
    // are -2.5 and 2.5, and at 2.5 s the target is 12.5 units away, just what the shot covers.
    const float D = b * b - 4.0f * a * c;
    if (D > 0.0f) {
        const float s = std::sqrt(D);
        const float t1 = (-b + s) / (2.0f * a);
        const float t2 = (-b - s) / (2.0f * a);
        // The sign of a decides which root is smaller, so both are tested; negative times lie in
        // the past and are dropped.
        if (t1 > 0.0f)
            return t2 > 0.0f ? std::min(t1, t2) : t1;
        return t2 > 0.0f ? t2 : 0.0f;
    }
    if (D < 0.0f)
        return 0.0f;
    const float t = -b / (2.0f * a);
    return t > 0.0f ? t : 0.0f;
}

Vector3 TrajectoryHelper::CalcInterceptPos(Vector3 shooterPosition, Vector3 shooterVelocity, float shotSpeed,
                                           Vector3 targetPosition, Vector3 targetVelocity) {
    const Vector3 V = targetVelocity - shooterVelocity;
    const float t = CalcInterceptTime(shotSpeed, targetPosition - shooterPosition, V);
    // V is relative, so for a moving shooter this point differs from the target's world position
    // at time t by shooterVelocity * t.
    return targetPosition + V * t;
}

Vector3 TrajectoryHelper::CalcInterceptPos(Vector3 shooterPosition, Vector3 targetPosition, Vector3 targetVelocity) {
    return CalcInterceptPos(shooterPosition, Vector3::zero(), 0.0f, targetPosition, targetVelocity);
}

std::optional<float> TrajectoryHelper::CalcAngleOfElevation(Vector3 from, Vector3 to, float pProjectileVelocity,
                                                            float pGravity, bool posAngle) {
    const float dx = from.x - to.x;
    const float dz = from.z - to.z;
    const float x = std::sqrt(dx * dx + dz * dz);
    const float y = to.y - from.y;
    const float w = pProjectileVelocity * pProjectileVelocity;
    const float g = pGravity;
    // Discriminant of the trajectory equation in tan(theta); below 0 the speed cannot reach the
    // point. With speed 10, gravity 10, x = 10 and y = 0 it is exactly 0, so both arcs merge at 45
    // degrees and the result is -45.
    const float D = w * w - g * (g * x * x + 2.0f * y * w);
    if (D < 0.0f)
        return std::nullopt;
    const float root = std::sqrt(D);
    const float theta = std::atan((posAngle ? w + root : w - root) / (g * x));
    return -theta * kRad2Deg;
}

// ---- ProjectileHelper ---------------------------------------------------------------------------------------

bool ProjectileHelper::CalcLaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle,
                                       float& lowAngle) {
    // Both outputs are cleared first, so a false return leaves them at 0.
    angle = 0.0f;
    lowAngle = 0.0f;
    const float w = speed * speed;
    const float A = std::pow(speed, 4.0f);
    const float B = (w * 2.0f * yOffset + distance * distance * gravity) * gravity;
    if (B > A)
        return false;
    const float r = std::sqrt(A - B);
    // These angles are positive radians, unlike CalcAngleOfElevation's negated degrees; convert
    // them before passing them to the methods below, which take degrees. Here a positive yOffset
    // puts the target above the launch point.
    angle = std::atan((w + r) / (distance * gravity));
    lowAngle = std::atan((w - r) / (distance * gravity));
    return true;
}

// A positive yOffset is the height of the launch point above the landing point, the reverse of
// CalcLaunchAngle. Distance 10, yOffset 0, gravity 10 and 45 degrees give a speed of 10. The sum
// under the last root must be positive.
float ProjectileHelper::CalcLaunchSpeed(float distance, float yOffset, float gravity, float pAngleInDeg) {
    const float theta = pAngleInDeg * kDeg2Rad;
    const float c = std::cos(theta);
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / c) /
           std::sqrt(2.0f * yOffset * c + 2.0f * distance * std::sin(theta));
}

float ProjectileHelper::CalcTimeOfFlight(float speed, float angleInDeg, float yOffset, float gravity) {
    const float w = std::sin(angleInDeg * kDeg2Rad) * speed;
    // Takes the later root, the moment of coming down. A vertical shot at speed 10 under gravity
    // 10 lasts 2 s, or 3 s when it starts 15 above the landing height.
    return (w + std::sqrt(2.0f * gravity * yOffset + w * w)) / gravity;
}

std::vector<Vector2> ProjectileHelper::CalcProjectileArcPoints(Vector3 startPoint, float distance, int32_t direction,
                                                               int32_t iterations, float speed, float gravity,
                                                               float angleInDeg) {
    std::vector<Vector2> points;
    if (iterations < 0)
        return points;
    // One more point than steps, so both ends are included: 4 iterations over 8 units sample
    // offsets 0, 2, 4, 6 and 8.
    points.resize(static_cast<std::size_t>(iterations) + 1);
    const float theta = angleInDeg * kDeg2Rad;
    const float step = distance / static_cast<float>(iterations);
    for (int32_t i = 0; i <= iterations; ++i) {
        const float h = step * static_cast<float>(i);
        // Points are evenly spaced in distance, not time, so the time comes from the horizontal
        // speed. It uses the unsigned offset; direction only mirrors x.
        const float t = h / (std::cos(theta) * speed);
        points[static_cast<std::size_t>(i)] = {startPoint.x + h * static_cast<float>(direction),
                                               std::sin(theta) * speed * t - gravity * 0.5f * t * t + startPoint.y};
    }
    return points;
}

Vector2 ProjectileHelper::GetPoint(Vector3 startPoint, int32_t direction, float time, float speed, float angleInDeg,
                                   float gravity) {
    // Follows the same arc as CalcProjectileArcPoints, but indexed by time.
    const float theta = angleInDeg * kDeg2Rad;
    return {startPoint.x + std::cos(theta) * speed * static_cast<float>(direction) * time,
            time * time * (-0.5f * gravity) + std::sin(theta) * speed * time + startPoint.y};
}

Vector3 ProjectileHelper::CalcProjectileVelocity(Vector3 pStartPos, Vector3 pTargetPos, float pAngleInDeg,
                                                 float gravity) {
    const float theta = pAngleInDeg * kDeg2Rad;
    const Vector3 h(pTargetPos.x - pStartPos.x, 0.0f, pTargetPos.z - pStartPos.z);
    const float d = h.magnitude();
    // Unsigned heading from +Z, in double precision with the cosine clamped.
    double heading = 0.0;
    const double lengths = std::sqrt(static_cast<double>(h.sqrMagnitude()));
    // A target straight above or below has no heading; the test avoids dividing by 0 and keeps 0.
    if (lengths >= 1e-15)
        heading =
            std::acos(std::clamp(static_cast<double>(h.z) / lengths, -1.0, 1.0)) * (180.0 / 3.14159265358979323846);
    // The arccosine gives only 0 to 180 degrees, so the sign comes from the side: a target towards
    // -X turns 90 into -90.
    if (!(pStartPos.x < pTargetPos.x))
        heading = -heading;
    // The same speed formula as CalcLaunchSpeed, with the start's height above the target as the
    // offset.
    const float v = (1.0f / std::cos(theta)) *
                    std::sqrt(d * d * gravity * 0.5f / (pStartPos.y - pTargetPos.y + d * std::tan(theta)));
    // The velocity is built facing +Z with its climb in y, then turned about the up axis towards
    // the target.
    const Vector3 local(0.0f, std::sin(theta) * v, std::cos(theta) * v);
    return Engine::Quaternion::AngleAxis(static_cast<float>(heading), Vector3::up()) * local;
}

} // namespace Zandu
