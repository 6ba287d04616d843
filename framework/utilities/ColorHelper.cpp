/*
 * Turns colours into hexadecimal texts or packed integers and back, and defines the named colours.
 * Text parsing has one implementation, TryParseHex, which serves both HexToColor at run time and
 * the constants at compile time. A bad text is logged and replaced by white in the first case and
 * stops the build in the second.
 */
#include "framework/utilities/ColorHelper.h"

#include "framework/utilities/ColorExtension.h"
#include "framework/utilities/Debug.h"

#include "engine/math/Color32.h"

#include <cstdio>

namespace Zandu {

using Engine::Color;

std::string ColorHelper::ToHex(Color pColor) {
    const Engine::Color32 c(pColor);
    // Room for "#", six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

Color ColorHelper::HexToColor(std::string_view pHex) {
    // Six digits give alpha 1 and eight set it; with seven, or more than eight, the digits after
    // the sixth are ignored. "0xFF8000" gives about (1, 0.502, 0, 1).
    if (const std::optional<Color> color = TryParseHex(pHex))
        return *color;
    // A bad colour text must not take the screen down with it: log it and keep the element visible.
    Debug::LogError(std::string("HexToColor: not a colour text: \"") + std::string(pHex) + "\"");
    // The result looks the same as a parsed "#FFFFFF"; a caller that must tell failure apart can
    // use TryParseHex.
    return Color::white();
}

int32_t ColorHelper::ColorToInt(Color c) { return ColorExtension::ToInt(c); }

Color ColorHelper::IntToColor(int32_t val) {
    // Shifted as unsigned because a red of 128 or more makes the packed value negative.
    const uint32_t u = static_cast<uint32_t>(val);
    constexpr float k = 1.0f / 255.0f;
    // Red sits in the top byte and alpha in the lowest, the order ColorToInt writes. 0xFF800040
    // gives red 1, green 128 / 255, blue 0 and alpha 64 / 255.
    return {static_cast<float>((u >> 24) & 0xFFu) * k, static_cast<float>((u >> 16) & 0xFFu) * k,
            static_cast<float>((u >> 8) & 0xFFu) * k, static_cast<float>(u & 0xFFu) * k};
}

// Named colours: fixed at compile time from their texts, so they are ready before any code runs.
constinit const Color ColorHelper::LightAzure = *TryParseHex("#92cbf1");
// The pairs d3, b6 and 83 are 211, 182 and 131, so the channels are about 0.827, 0.714 and 0.514.
// Reading an empty optional is not a constant expression, so constinit rejects a malformed text
// when compiling.
constinit const Color ColorHelper::LightBrown = *TryParseHex("#d3b683");
constinit const Color ColorHelper::LightLime = *TryParseHex("#aefd6c");
constinit const Color ColorHelper::LightGold = *TryParseHex("#fddc5c");
constinit const Color ColorHelper::LightPurple = *TryParseHex("#bf77f6");
constinit const Color ColorHelper::LightYellow = *TryParseHex("#fffe7a");
constinit const Color ColorHelper::DarkBlueGray = *TryParseHex("#666699");
constinit const Color ColorHelper::DarkBrown = *TryParseHex("#654321");
// Upper-case and lower-case digits parse alike, so the mixed spelling in this list has no effect
// on the values.
constinit const Color ColorHelper::DarkByzantium = *TryParseHex("#5D3954");
constinit const Color ColorHelper::DarkCornflowerBlue = *TryParseHex("#26428B");
constinit const Color ColorHelper::DarkCyan = *TryParseHex("#008B8B");
constinit const Color ColorHelper::DarkElectricBlue = *TryParseHex("#536878");
constinit const Color ColorHelper::DarkGreen = *TryParseHex("#013220");
// A separate colour from DarkGreen: this one is (0, 100, 0) in bytes, the other (1, 50, 32).
constinit const Color ColorHelper::DarkGreenX11 = *TryParseHex("#006400");
constinit const Color ColorHelper::DarkJungleGreen = *TryParseHex("#1A2421");
constinit const Color ColorHelper::DarkKhaki = *TryParseHex("#BDB76B");
constinit const Color ColorHelper::DarkLava = *TryParseHex("#483C32");
constinit const Color ColorHelper::DarkLiver = *TryParseHex("#534B4F");
constinit const Color ColorHelper::DarkLiverHorses = *TryParseHex("#543D37");
constinit const Color ColorHelper::DarkMagenta = *TryParseHex("#8B008B");
constinit const Color ColorHelper::DarkMossGreen = *TryParseHex("#4A5D23");
constinit const Color ColorHelper::DarkOliveGreen = *TryParseHex("#556B2F");
constinit const Color ColorHelper::DarkOrange = *TryParseHex("#FF8C00");
constinit const Color ColorHelper::DarkOrchid = *TryParseHex("#9932CC");
constinit const Color ColorHelper::DarkPastelGreen = *TryParseHex("#03C03C");
constinit const Color ColorHelper::DarkPurple = *TryParseHex("#301934");
constinit const Color ColorHelper::DarkRed = *TryParseHex("#8B0000");
constinit const Color ColorHelper::DarkSalmon = *TryParseHex("#E9967A");
constinit const Color ColorHelper::DarkSeaGreen = *TryParseHex("#8FBC8F");
constinit const Color ColorHelper::DarkSienna = *TryParseHex("#3C1414");
constinit const Color ColorHelper::DarkSkyBlue = *TryParseHex("#8CBED6");
constinit const Color ColorHelper::DarkSlateBlue = *TryParseHex("#483D8B");
constinit const Color ColorHelper::DarkSlateGray = *TryParseHex("#2F4F4F");
// A new colour needs its declaration in the class as well as a definition here, and the text noted
// beside the declaration has to be changed along with this one.
constinit const Color ColorHelper::DarkSpringGreen = *TryParseHex("#177245");

} // namespace Zandu
