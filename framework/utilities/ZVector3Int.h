#pragma once

#include "framework/utilities/ZVectorMath.h"

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

namespace Zandu {

/// Serialisable integer 3-vector mirroring Engine::Vector3Int; arithmetic wraps in 32 bits, division
/// truncates; a 2-vector operand leaves z as it is.
struct ZVector3Int {
    /// X component.
    int32_t x = 0;
    /// Y component.
    int32_t y = 0;
    /// Z component.
    int32_t z = 0;
    GULMORA_RECORD(x, y, z)

    /// Value from components.
    constexpr ZVector3Int(int32_t xx = 0, int32_t yy = 0, int32_t zz = 0) : x(xx), y(yy), z(zz) {}
    /// From the engine's integer 3-vector.
    constexpr ZVector3Int(Engine::Vector3Int v) : x(v.x), y(v.y), z(v.z) {}
    /// To the engine's integer 3-vector.
    constexpr operator Engine::Vector3Int() const { return {x, y, z}; }

    /// The value (0, 0, 0).
    static constexpr ZVector3Int zero() { return {}; }
    /// True when every component is equal.
    constexpr bool Equals(const ZVector3Int& other) const { return x == other.x && y == other.y && z == other.z; }

    friend constexpr ZVector3Int operator+(ZVector3Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Add(a.x, b.x), ZVectorMath::Add(a.y, b.y), a.z};
    }
    friend constexpr ZVector3Int operator-(ZVector3Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Sub(a.x, b.x), ZVectorMath::Sub(a.y, b.y), a.z};
    }
    friend constexpr ZVector3Int operator*(ZVector3Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Mul(a.x, b.x), ZVectorMath::Mul(a.y, b.y), a.z};
    }
    friend inline ZVector3Int operator/(ZVector3Int a, Engine::Vector2Int b) {
        return {ZVectorMath::Div(a.x, b.x), ZVectorMath::Div(a.y, b.y), a.z};
    }
    friend constexpr ZVector3Int operator+(ZVector3Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Add(a.x, b.x), ZVectorMath::Add(a.y, b.y), ZVectorMath::Add(a.z, b.z)};
    }
    friend constexpr ZVector3Int operator-(ZVector3Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Sub(a.x, b.x), ZVectorMath::Sub(a.y, b.y), ZVectorMath::Sub(a.z, b.z)};
    }
    friend constexpr ZVector3Int operator*(ZVector3Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Mul(a.x, b.x), ZVectorMath::Mul(a.y, b.y), ZVectorMath::Mul(a.z, b.z)};
    }
    friend inline ZVector3Int operator/(ZVector3Int a, Engine::Vector3Int b) {
        return {ZVectorMath::Div(a.x, b.x), ZVectorMath::Div(a.y, b.y), ZVectorMath::Div(a.z, b.z)};
    }
};

} // namespace Zandu
