#pragma once

#include <cstdint>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// A 3-vector of 32-bit integers (grid cells). Arithmetic wraps on overflow.
struct Vector3Int {
    /// X component.
    int32_t x = 0;
    /// Y component.
    int32_t y = 0;
    /// Z component.
    int32_t z = 0;

    constexpr Vector3Int() = default;
    /// Vector from components.
    constexpr Vector3Int(int32_t px, int32_t py, int32_t pz) : x(px), y(py), z(pz) {}
    /// As a float vector.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    /// Replaces all three components.
    void Set(int32_t px, int32_t py, int32_t pz) { x = px; y = py; z = pz; }
    /// Squared length (wrapping).
    int32_t sqrMagnitude() const {
        return Vector2Int::Add(Vector2Int::Add(Vector2Int::Mul(x, x), Vector2Int::Mul(y, y)), Vector2Int::Mul(z, z));
    }
    /// Length.
    float magnitude() const {
        double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    /// Distance between two cells.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).magnitude(); }
    /// Each component rounded to the nearest integer, halves to even.
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    /// Each component floored.
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    /// Each component raised to the next integer.
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {Vector2Int::Add(a.x, b.x), Vector2Int::Add(a.y, b.y), Vector2Int::Add(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {Vector2Int::Sub(a.x, b.x), Vector2Int::Sub(a.y, b.y), Vector2Int::Sub(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a) { return Vector3Int() - a; }
    friend constexpr Vector3Int operator*(Vector3Int a, int32_t d) {
        return {Vector2Int::Mul(a.x, d), Vector2Int::Mul(a.y, d), Vector2Int::Mul(a.z, d)};
    }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }
};

} // namespace Engine
