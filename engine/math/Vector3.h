#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A 3-vector of single-precision components; X right, Y up, Z forward.
struct Vector3 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    /// Z component.
    float z = 0.0f;

    constexpr Vector3() = default;
    /// Vector from components.
    constexpr Vector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    /// Vector from x and y, z = 0.
    constexpr Vector3(float px, float py) : x(px), y(py), z(0.0f) {}
    /// A 2-vector extended with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    // ---- Constants ----
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // ---- Properties ----
    /// Length.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// This vector with length 1, or zero when the length is 1e-5 or less.
    Vector3 normalized() const { return Normalize(*this); }
    /// Scales this vector to length 1 in place (zero when tiny).
    void Normalize() { *this = Normalize(*this); }
    /// Component by index (0 = x, 1 = y, 2 = z).
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    /// Component by index (0 = x, 1 = y, 2 = z).
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    /// Replaces all three components.
    void Set(float px, float py, float pz) { x = px; y = py; z = pz; }

    // ---- Static operations ----
    /// v with length 1, or zero when its length is 1e-5 or less.
    static Vector3 Normalize(Vector3 v) {
        float m = v.magnitude();
        return m > 1e-5f ? Vector3(v.x / m, v.y / m, v.z / m) : zero();
    }
    /// Dot product.
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    /// Length of v.
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    /// Squared length of v.
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    /// Linear interpolation, t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Linear interpolation, t not clamped.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Spherical interpolation of directions (lengths interpolated linearly), t clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Spherical interpolation of directions, t not clamped.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// current moved toward target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sq = d.sqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sq);
        return current + d / dist * maxDistanceDelta;
    }
    /// Critically damped spring toward target; currentVelocity is carried between calls (units per second).
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// SmoothDamp without a speed limit.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }
    /// Unsigned angle between two directions, degrees in [0, 180]; 0 when either is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    /// Angle from one direction to another about axis, degrees; positive for a rotation that follows the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        Vector3 c = Cross(from, to);
        float sign = Mathf::Sign(axis.x * c.x + axis.y * c.y + axis.z * c.z);
        return Angle(from, to) * sign;
    }
    /// v projected onto the line along onNormal; zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    /// v with its component along planeNormal removed.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        float sq = Dot(planeNormal, planeNormal);
        if (sq < Mathf::Epsilon) return v;
        return v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    /// inDirection reflected off the plane with normal inNormal.
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    /// Component-wise product.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Component-wise minimum.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// v shortened to at most maxLength.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }

    // ---- Operators ----
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    /// Approximate equality: the squared distance is below 1e-10.
    friend bool operator==(Vector3 a, Vector3 b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
    }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace Engine
