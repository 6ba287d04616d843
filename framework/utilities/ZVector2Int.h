/*
 * Holds a pair of 32-bit integers that converts implicitly to and from the engine's type and
 * leaves its arithmetic to ZVectorMath. The operators take their operands by value and return a
 * new one, so neither side changes. There is no operator for two ZVector2Int values: the right one
 * is first converted to Engine::Vector2Int.
 */
#pragma once

#include "framework/utilities/ZVectorMath.h"

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

namespace Zandu {

/// Serialisable integer 2-vector mirroring Engine::Vector2Int; arithmetic wraps in 32 bits, division truncates.
struct ZVector2Int {
    /// X component.
    int32_t x = 0;
    /// Y component.
    int32_t y = 0;
    GULMORA_RECORD(x, y)

    /// Value from components.
    constexpr ZVector2Int(int32_t xx = 0, int32_t yy = 0) : x(xx), y(yy) {}
    /// From the engine's integer 2-vector.
    constexpr ZVector2Int(Engine::Vector2Int v) : x(v.x), y(v.y) {}
    /// To the engine's integer 2-vector.
    constexpr operator Engine::Vector2Int() const { return {x, y}; }

    /// The value (0, 0).
    static constexpr ZVector2Int zero() { return {}; }
    /// True when both components are equal.
    constexpr bool Equals(const ZVector2Int& other) const { return x == other.x && y == other.y; }

    // Wrapping is per component and does not carry into the other: (INT32_MAX, 1) + (1, 1) gives
    // (INT32_MIN, 2).
    friend constexpr ZVector2Int operator+(ZVector2Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Add(a.x, b.x), ZVectorMath::Add(a.y, b.y)};
    }
    friend constexpr ZVector2Int operator-(ZVector2Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Sub(a.x, b.x), ZVectorMath::Sub(a.y, b.y)};
    }
    friend constexpr ZVector2Int operator*(ZVector2Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Mul(a.x, b.x), ZVectorMath::Mul(a.y, b.y)};
    }
    // Not constexpr, because ZVectorMath::Div is not. A zero in either divisor component throws
    // std::domain_error; (7, -7) / (2, 2) gives (3, -3).
    friend inline ZVector2Int operator/(ZVector2Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Div(a.x, b.x), ZVectorMath::Div(a.y, b.y)};
    }
    friend constexpr ZVector2Int operator+(ZVector2Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Add(a.x, b.x), ZVectorMath::Add(a.y, b.y)};
    }
    friend constexpr ZVector2Int operator-(ZVector2Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Sub(a.x, b.x), ZVectorMath::Sub(a.y, b.y)};
    }
    friend constexpr ZVector2Int operator*(ZVector2Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Mul(a.x, b.x), ZVectorMath::Mul(a.y, b.y)};
    }
    // The divisor's z is never read, so a zero there does not throw.
    friend inline ZVector2Int operator/(ZVector2Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Div(a.x, b.x), ZVectorMath::Div(a.y, b.y)};
    }
};

} // namespace Zandu
