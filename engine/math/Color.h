#pragma once

#include "engine/math/Vector4.h"

namespace Engine {

/// A colour of four single-precision channels, nominally in [0, 1].
struct Color {
    /// Red.
    float r = 0.0f;
    /// Green.
    float g = 0.0f;
    /// Blue.
    float b = 0.0f;
    /// Alpha (1 = opaque).
    float a = 0.0f;

    constexpr Color() = default;
    /// Colour from channels.
    constexpr Color(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    /// Opaque colour from channels.
    constexpr Color(float pr, float pg, float pb) : r(pr), g(pg), b(pb), a(1.0f) {}
    /// The channels as (x, y, z, w) = (r, g, b, a).
    constexpr operator Vector4() const { return {r, g, b, a}; }
    /// The colour whose channels are (x, y, z, w).
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    // ---- Named colours ----
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // ---- Properties ----
    /// Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// The largest of r, g and b.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    /// Channel by index (0 = r .. 3 = a).
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    /// Channel by index (0 = r .. 3 = a).
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// The sRGB colour converted to linear space (alpha unchanged).
    Color linear() const;
    /// The linear colour converted to sRGB space (alpha unchanged).
    Color gamma() const;

    // ---- Operations ----
    /// Channel-wise interpolation, t clamped to [0, 1].
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    /// Channel-wise interpolation, t not clamped.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// Hue, saturation and value (each in [0, 1]) of an RGB colour.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    /// The opaque colour of hue, saturation and value (each in [0, 1]); hdr keeps values above 1 unclamped.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    /// Channel-wise product.
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    /// Approximate equality, as for 4-vectors.
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

} // namespace Engine
