#pragma once

#include "engine/math/Mathf.h"

namespace Engine {

struct Vector3;

/// A 2-vector of single-precision components.
struct Vector2 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;

    constexpr Vector2() = default;
    /// Vector from components.
    constexpr Vector2(float px, float py) : x(px), y(py) {}
    /// The x and y of a 3-vector (z dropped).
    Vector2(const Vector3& v);

    // ---- Constants ----
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // ---- Properties ----
    /// Length.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length.
    float sqrMagnitude() const { return x * x + y * y; }
    /// This vector with length 1, or zero when the length is 1e-5 or less.
    Vector2 normalized() const { return Normalize(*this); }
    /// Scales this vector to length 1 in place (zero when tiny).
    void Normalize() { *this = Normalize(*this); }
    /// Component by index (0 = x, 1 = y).
    float& operator[](int i) { return i == 0 ? x : y; }
    /// Component by index (0 = x, 1 = y).
    float operator[](int i) const { return i == 0 ? x : y; }

    // ---- Static operations ----
    /// v with length 1, or zero when its length is 1e-5 or less.
    static Vector2 Normalize(Vector2 v) {
        float m = v.magnitude();
        return m > 1e-5f ? Vector2(v.x / m, v.y / m) : zero();
    }
    /// Dot product.
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    /// Linear interpolation, t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Linear interpolation, t not clamped.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    /// current moved toward target by at most maxDistanceDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sq = d.sqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sq);
        return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta};
    }
    /// Unsigned angle between two directions, degrees in [0, 180]; 0 when either is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    /// Signed angle from one direction to another, degrees; positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    /// Component-wise product.
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Component-wise maximum.
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// v shortened to at most maxLength.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    /// The direction rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    /// inDirection reflected off the line with normal inNormal.
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }

    // ---- Operators ----
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    /// Component-wise product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    /// Component-wise quotient.
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    /// Approximate equality: the squared distance is below 1e-10.
    friend bool operator==(Vector2 a, Vector2 b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

} // namespace Engine
