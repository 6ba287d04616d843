#pragma once

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Zandu {

/// Serialisable 2-vector of floats mirroring Engine::Vector2; arithmetic is component by component.
struct ZVector2 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    GULMORA_RECORD(x, y)

    /// Value from components.
    constexpr ZVector2(float xx = 0.0f, float yy = 0.0f) : x(xx), y(yy) {}
    /// From the engine's 2-vector.
    constexpr ZVector2(Engine::Vector2 v) : x(v.x), y(v.y) {}
    /// From a 3-vector (z dropped).
    constexpr ZVector2(Engine::Vector3 v) : x(v.x), y(v.y) {}
    /// To the engine's 2-vector.
    constexpr operator Engine::Vector2() const { return {x, y}; }
    /// To a 3-vector (z = 0).
    constexpr operator Engine::Vector3() const { return {x, y, 0.0f}; }

    /// The value (0, 0).
    static constexpr ZVector2 zero() { return {}; }
    /// True when every component equals the other's exactly (0 equals -0, NaN never equals).
    constexpr bool Equals(const ZVector2& other) const { return x == other.x && y == other.y; }

    friend constexpr ZVector2 operator+(ZVector2 a, Engine::Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr ZVector2 operator-(ZVector2 a, Engine::Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr ZVector2 operator*(ZVector2 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr ZVector2 operator/(ZVector2 a, Engine::Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr ZVector2 operator+(ZVector2 a, ZVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr ZVector2 operator-(ZVector2 a, ZVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr ZVector2 operator*(ZVector2 a, ZVector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr ZVector2 operator/(ZVector2 a, ZVector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr ZVector2 operator+(ZVector2 a, Engine::Vector3 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr ZVector2 operator-(ZVector2 a, Engine::Vector3 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr ZVector2 operator*(ZVector2 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr ZVector2 operator/(ZVector2 a, Engine::Vector3 b) { return {a.x / b.x, a.y / b.y}; }
};

} // namespace Zandu
