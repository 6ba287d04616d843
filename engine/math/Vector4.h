#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A 4-vector of single-precision components.
struct Vector4 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    /// Z component.
    float z = 0.0f;
    /// W component.
    float w = 0.0f;

    constexpr Vector4() = default;
    /// Vector from components.
    constexpr Vector4(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
    /// A 3-vector extended with w = 0.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    /// The x, y and z (w dropped).
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// Length.
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Squared length.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// This vector with length 1, or zero when the length is 1e-5 or less.
    Vector4 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    /// Component by index (0..3).
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    /// Component by index (0..3).
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    /// Dot product.
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Distance between two points.
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    /// Linear interpolation, t clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Linear interpolation, t not clamped.
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Component-wise product.
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    /// Approximate equality: the squared distance is below 1e-10.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
    friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

} // namespace Engine
