#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <string>

namespace Zandu {

/// Operations on a colour: alpha, inversion, shades, brightness and packed or hexadecimal forms.
class ColorExtension {
public:
    /// The step of Lighter and Darker, per channel.
    static constexpr float LightOffset = 0.0625f;

    /// (r, g, b, alpha).
    static Engine::Color SetAlpha(Engine::Color color, float alpha);
    /// (1 - r, 1 - g, 1 - b, a).
    static Engine::Color Invert(Engine::Color color);
    /// (r, g, b, 1).
    static Engine::Color Opaque(Engine::Color color);
    /// True when r + g + b is within the float epsilon of 0.
    static bool IsApproximatelyBlack(Engine::Color color);
    /// True when r + g + b is within the float epsilon of 3 (white, whatever the alpha).
    static bool IsApproximatelyWhite(Engine::Color color);
    /// Each colour channel raised by LightOffset, not clamped.
    static Engine::Color Lighter(Engine::Color color);
    /// Each colour channel lowered by LightOffset, not clamped.
    static Engine::Color Darker(Engine::Color color);
    /// (r + g + b) / 3.
    static float Brightness(Engine::Color color);
    /// The 8-bit channels as "RRGGBBAA", upper-case, no "#".
    static std::string ToRGBAHexString(Engine::Color color);
    /// The 8-bit channels packed as 0xRRGGBBAA.
    static int32_t ToRGBAHex(Engine::Color color);
    /// The bytes packed as 0xRRGGBBAA.
    static int32_t ToRGBAHex(Engine::Color32 color);
    /// Each channel * 255 rounded (halves to even) without clamping, packed as r << 24 | g << 16 | b << 8 | a:
    /// a channel outside 0..255 spills into its neighbours.
    static int32_t ToInt(Engine::Color c);
};

} // namespace Zandu
