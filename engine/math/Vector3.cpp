/*
 * Interpolates vectors in two ways: a turn along the arc between two directions, and a damped
 * spring step toward a target. Both take their vectors by value; the one thing that lives on
 * between calls is the velocity SmoothDamp rewrites through its reference. The caller must hand
 * that same variable back on the next step.
 */
#include "engine/math/Vector3.h"

namespace Engine {

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lenA = a.magnitude();
    float lenB = b.magnitude();
    if (lenA < 1e-5f || lenB < 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 na = a / lenA;
    Vector3 nb = b / lenB;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na, which with na spans the plane of the turn. From (1,0,0)
    // to (0,2,0) at t = 0.5, theta is 45 degrees and len is 1.5.
    Vector3 rel = nb - na * dot;
    if (rel.sqrMagnitude() < 1e-12f) {
        if (dot > 0.0f) return LerpUnclamped(a, b, t);
        // Opposite directions: turn through any perpendicular.
        Vector3 axis = Cross(na, right());
        if (axis.sqrMagnitude() < 1e-6f) axis = Cross(na, up());
        rel = axis;
    }
    rel.Normalize();
    float len = lenA + (lenB - lenA) * t;
    return (na * std::cos(theta) + rel * std::sin(theta)) * len;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    // Aiming at this nearer point makes maxSpeed take effect; originalTo keeps the real target for
    // the overshoot test.
    target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : zero();
    }
    return output;
}

} // namespace Engine
