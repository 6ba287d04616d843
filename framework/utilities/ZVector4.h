#pragma once

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Zandu {

/// Serialisable 4-vector of floats mirroring Engine::Vector4; arithmetic is component by component (a
/// shorter operand leaves the remaining components as they are).
struct ZVector4 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    /// Z component.
    float z = 0.0f;
    /// W component.
    float w = 0.0f;
    GULMORA_RECORD(x, y, z, w)

    /// Value from components.
    constexpr ZVector4(float xx = 0.0f, float yy = 0.0f, float zz = 0.0f, float ww = 0.0f)
        : x(xx), y(yy), z(zz), w(ww) {}
    /// From the engine's 4-vector.
    constexpr ZVector4(Engine::Vector4 v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    /// To the engine's 4-vector.
    constexpr operator Engine::Vector4() const { return {x, y, z, w}; }

    /// The value (0, 0, 0, 0).
    static constexpr ZVector4 zero() { return {}; }
    /// True when every component equals the other's exactly (0 equals -0, NaN never equals).
    constexpr bool Equals(const ZVector4& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

    friend constexpr ZVector4 operator+(ZVector4 a, Engine::Vector2 b) { return {a.x + b.x, a.y + b.y, a.z, a.w}; }
    friend constexpr ZVector4 operator-(ZVector4 a, Engine::Vector2 b) { return {a.x - b.x, a.y - b.y, a.z, a.w}; }
    friend constexpr ZVector4 operator*(ZVector4 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y, a.z, a.w}; }
    friend constexpr ZVector4 operator/(ZVector4 a, Engine::Vector2 b) { return {a.x / b.x, a.y / b.y, a.z, a.w}; }
    friend constexpr ZVector4 operator+(ZVector4 a, Engine::Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w};
    }
    friend constexpr ZVector4 operator-(ZVector4 a, Engine::Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w};
    }
    friend constexpr ZVector4 operator*(ZVector4 a, Engine::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w};
    }
    friend constexpr ZVector4 operator/(ZVector4 a, Engine::Vector3 b) {
        return {a.x / b.x, a.y / b.y, a.z / b.z, a.w};
    }
    friend constexpr ZVector4 operator+(ZVector4 a, Engine::Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr ZVector4 operator-(ZVector4 a, Engine::Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr ZVector4 operator*(ZVector4 a, Engine::Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    friend constexpr ZVector4 operator/(ZVector4 a, Engine::Vector4 b) {
        return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
    }
};

} // namespace Zandu
