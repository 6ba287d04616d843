#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace Engine {

/// A colour of four bytes.
struct Color32 {
    /// Red, 0..255.
    uint8_t r = 0;
    /// Green, 0..255.
    uint8_t g = 0;
    /// Blue, 0..255.
    uint8_t b = 0;
    /// Alpha, 0..255 (255 = opaque).
    uint8_t a = 0;

    constexpr Color32() = default;
    /// Colour from bytes.
    constexpr Color32(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    /// The colour with each channel clamped to [0, 1], times 255, rounded to nearest with ties to even.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    /// Each byte divided by 255.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Channel-wise interpolation, t clamped to [0, 1].
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    /// Channel-wise interpolation, t not clamped (results truncated to bytes).
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        auto lerp = [t](uint8_t p, uint8_t q) {
            return static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
        };
        return {lerp(x.r, y.r), lerp(x.g, y.g), lerp(x.b, y.b), lerp(x.a, y.a)};
    }
    /// A channel in [0, 1] as a byte: clamped, times 255, rounded halves to even.
    static uint8_t ToByte(float channel) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

} // namespace Engine
