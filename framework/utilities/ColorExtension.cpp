/*
 * Derives colours from colours and packs them into text or integers. The hexadecimal forms go
 * through the 8-bit Color32, while ToInt works on the float channels directly, so the two can
 * differ for channels outside 0 to 1.
 */
#include "framework/utilities/ColorExtension.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdio>

namespace Zandu {

using Engine::Color;
using Engine::Color32;

Color ColorExtension::SetAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

Color ColorExtension::Invert(Color color) { return {1.0f - color.r, 1.0f - color.g, 1.0f - color.b, color.a}; }

Color ColorExtension::Opaque(Color color) { return {color.r, color.g, color.b, 1.0f}; }

bool ColorExtension::IsApproximatelyBlack(Color color) { return color.r + color.g + color.b <= Engine::Mathf::Epsilon; }

bool ColorExtension::IsApproximatelyWhite(Color color) {
    // Just the sum counts, so (2, 1, 0.5) passes too.
    return 3.0f - (color.r + color.g + color.b) <= Engine::Mathf::Epsilon;
}

Color ColorExtension::Lighter(Color color) {
    return {color.r + LightOffset, color.g + LightOffset, color.b + LightOffset, color.a};
}

Color ColorExtension::Darker(Color color) {
    return {color.r - LightOffset, color.g - LightOffset, color.b - LightOffset, color.a};
}

float ColorExtension::Brightness(Color color) { return (color.r + color.g + color.b) / 3.0f; }

std::string ColorExtension::ToRGBAHexString(Color color) {
    const Color32 c(color);
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

int32_t ColorExtension::ToRGBAHex(Color color) { return ToRGBAHex(Color32(color)); }

int32_t ColorExtension::ToRGBAHex(Color32 color) {
    // Widened to unsigned before shifting, so a red of 128 or more can reach the top bit; the
    // result is then negative, and opaque white gives -1.
    return static_cast<int32_t>((uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) |
                                uint32_t{color.a});
}

int32_t ColorExtension::ToInt(Color c) {
    // Rounded like the engine's rounding (halves to even), but never clamped; the integers are combined by bit,
    // so a negative channel sets every bit above its own byte.
    const auto channel = [](float v) {
        return static_cast<uint32_t>(Engine::Mathf::ToInt32(std::nearbyint(static_cast<double>(v * 255.0f))));
    };
    // A green of 2.0 becomes 510, or 0x1FE; shifted by 16 it leaves FE in its own byte and sets
    // the lowest bit of red.
    return static_cast<int32_t>((channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a));
}

} // namespace Zandu
