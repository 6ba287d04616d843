#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

/// A 2-vector of 32-bit integers (grid cells, pixel sizes). Arithmetic wraps on overflow.
struct Vector2Int {
    /// X component.
    int32_t x = 0;
    /// Y component.
    int32_t y = 0;

    constexpr Vector2Int() = default;
    /// Vector from components.
    constexpr Vector2Int(int32_t px, int32_t py) : x(px), y(py) {}
    /// As a float vector.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    /// Squared length.
    int32_t sqrMagnitude() const { return Add(Mul(x, x), Mul(y, y)); }
    /// Length.
    float magnitude() const {
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }
    /// Distance between two cells.
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    /// Component-wise minimum.
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    /// Component-wise maximum.
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    /// Each component rounded to the nearest integer, halves to even.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    /// Each component floored.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    /// Each component raised to the next integer.
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

    /// Wrapping 32-bit addition.
    static constexpr int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    /// Wrapping 32-bit subtraction.
    static constexpr int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    /// Wrapping 32-bit multiplication.
    static constexpr int32_t Mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {Add(a.x, b.x), Add(a.y, b.y)}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {Sub(a.x, b.x), Sub(a.y, b.y)}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {Sub(0, a.x), Sub(0, a.y)}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int32_t d) { return {Mul(a.x, d), Mul(a.y, d)}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {Mul(a.x, b.x), Mul(a.y, b.y)}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
};

} // namespace Engine
