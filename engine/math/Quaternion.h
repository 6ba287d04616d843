#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A rotation as a unit quaternion (x, y, z, w).
/// Euler angles are in degrees and mean: z about the Z axis, then x about the X axis, then y about the Y axis,
/// all about fixed world axes. A positive angle about Y turns +Z toward +X.
struct Quaternion {
    /// X of the vector part.
    float x = 0.0f;
    /// Y of the vector part.
    float y = 0.0f;
    /// Z of the vector part.
    float z = 0.0f;
    /// Scalar part.
    float w = 1.0f;

    constexpr Quaternion() = default;
    /// Quaternion from components (not normalised).
    constexpr Quaternion(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}

    /// The rotation that leaves every vector as it is.
    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // ---- Creation ----
    /// Rotation from Euler angles in degrees (z, then x, then y).
    static Quaternion Euler(float x, float y, float z);
    /// Rotation from Euler angles in degrees (z, then x, then y).
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation by angle degrees about axis; identity for a (nearly) zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Rotation whose forward (+Z) points along forward and whose up lies toward upwards; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    /// The shortest rotation that turns fromDirection onto toDirection.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

    // ---- Queries ----
    /// The Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    /// Replaces this rotation by the one from Euler angles in degrees.
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    /// This rotation scaled to unit length (identity when it is zero).
    Quaternion normalized() const { return Normalize(*this); }
    /// Angle in degrees and axis of this rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // ---- Operations ----
    /// a scaled to unit length; identity when a is (nearly) zero.
    static Quaternion Normalize(Quaternion q);
    /// Four-component dot product.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The inverse rotation (the conjugate of a unit quaternion).
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// Angle between two rotations in degrees, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shortest arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation along the shortest arc, t not clamped.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shortest arc, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shortest arc, t not clamped.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// from turned toward to by at most maxDegreesDelta degrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    /// Composition: lhs applied after rhs.
    friend Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    /// The point rotated by this rotation.
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    /// True when both describe the same rotation within rounding (dot product above 0.999999).
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }
    friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

} // namespace Engine
