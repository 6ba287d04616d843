#pragma once

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Zandu {

/// Serialisable 3-vector of floats mirroring Engine::Vector3; arithmetic is component by component (a
/// 2-vector operand leaves z as it is).
struct ZVector3 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    /// Z component.
    float z = 0.0f;
    GULMORA_RECORD(x, y, z)

    /// Value from components.
    constexpr ZVector3(float xx = 0.0f, float yy = 0.0f, float zz = 0.0f) : x(xx), y(yy), z(zz) {}
    /// From the engine's 3-vector.
    constexpr ZVector3(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    /// To the engine's 3-vector.
    constexpr operator Engine::Vector3() const { return {x, y, z}; }

    /// The value (0, 0, 0).
    static constexpr ZVector3 zero() { return {}; }
    /// True when every component equals the other's exactly (0 equals -0, NaN never equals).
    constexpr bool Equals(const ZVector3& other) const { return x == other.x && y == other.y && z == other.z; }

    friend constexpr ZVector3 operator+(ZVector3 a, Engine::Vector2 b) { return {a.x + b.x, a.y + b.y, a.z}; }
    friend constexpr ZVector3 operator-(ZVector3 a, Engine::Vector2 b) { return {a.x - b.x, a.y - b.y, a.z}; }
    friend constexpr ZVector3 operator*(ZVector3 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y, a.z}; }
    friend constexpr ZVector3 operator/(ZVector3 a, Engine::Vector2 b) { return {a.x / b.x, a.y / b.y, a.z}; }
    friend constexpr ZVector3 operator+(ZVector3 a, Engine::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr ZVector3 operator-(ZVector3 a, Engine::Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr ZVector3 operator*(ZVector3 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr ZVector3 operator/(ZVector3 a, Engine::Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
};

} // namespace Zandu
