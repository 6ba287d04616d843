#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zandu {

/// Conversions between colours and hexadecimal texts or packed integers, and a set of named colours.
class ColorHelper {
public:
    /// "#RRGGBB" from the 8-bit channels; alpha left out.
    static std::string ToHex(Engine::Color pColor);
    /// The colour of "#RRGGBB", "RRGGBB", "0xRRGGBB" or the same with AA (exactly eight digits after every "0x"
    /// and "#" is removed). A text too short or not hexadecimal logs an error and gives opaque white.
    static Engine::Color HexToColor(std::string_view pHex);
    /// The same as ColorExtension::ToInt.
    static int32_t ColorToInt(Engine::Color c);
    /// The colour of a packed 0xRRGGBBAA value.
    static Engine::Color IntToColor(int32_t val);

    /// Reads a cleaned hexadecimal colour text; absent when it is too short or a pair is not hexadecimal.
    static constexpr std::optional<Engine::Color> TryParseHex(std::string_view pHex);

    // ---- Named colours (alpha 1) ----
    static const Engine::Color LightAzure;         ///< "#92cbf1"
    static const Engine::Color LightBrown;         ///< "#d3b683"
    static const Engine::Color LightLime;          ///< "#aefd6c"
    static const Engine::Color LightGold;          ///< "#fddc5c"
    static const Engine::Color LightPurple;        ///< "#bf77f6"
    static const Engine::Color LightYellow;        ///< "#fffe7a"
    static const Engine::Color DarkBlueGray;       ///< "#666699"
    static const Engine::Color DarkBrown;          ///< "#654321"
    static const Engine::Color DarkByzantium;      ///< "#5D3954"
    static const Engine::Color DarkCornflowerBlue; ///< "#26428B"
    static const Engine::Color DarkCyan;           ///< "#008B8B"
    static const Engine::Color DarkElectricBlue;   ///< "#536878"
    static const Engine::Color DarkGreen;          ///< "#013220"
    static const Engine::Color DarkGreenX11;       ///< "#006400"
    static const Engine::Color DarkJungleGreen;    ///< "#1A2421"
    static const Engine::Color DarkKhaki;          ///< "#BDB76B"
    static const Engine::Color DarkLava;           ///< "#483C32"
    static const Engine::Color DarkLiver;          ///< "#534B4F"
    static const Engine::Color DarkLiverHorses;    ///< "#543D37"
    static const Engine::Color DarkMagenta;        ///< "#8B008B"
    static const Engine::Color DarkMossGreen;      ///< "#4A5D23"
    static const Engine::Color DarkOliveGreen;     ///< "#556B2F"
    static const Engine::Color DarkOrange;         ///< "#FF8C00"
    static const Engine::Color DarkOrchid;         ///< "#9932CC"
    static const Engine::Color DarkPastelGreen;    ///< "#03C03C"
    static const Engine::Color DarkPurple;         ///< "#301934"
    static const Engine::Color DarkRed;            ///< "#8B0000"
    static const Engine::Color DarkSalmon;         ///< "#E9967A"
    static const Engine::Color DarkSeaGreen;       ///< "#8FBC8F"
    static const Engine::Color DarkSienna;         ///< "#3C1414"
    static const Engine::Color DarkSkyBlue;        ///< "#8CBED6"
    static const Engine::Color DarkSlateBlue;      ///< "#483D8B"
    static const Engine::Color DarkSlateGray;      ///< "#2F4F4F"
    static const Engine::Color DarkSpringGreen;    ///< "#177245"
};

namespace ColorHelperDetail {

constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/// A byte from a two-character pair; a blank before or after a single digit is tolerated.
constexpr int PairByte(char a, char b) {
    const int ha = HexDigit(a), hb = HexDigit(b);
    if (ha >= 0 && hb >= 0)
        return ha * 16 + hb;
    if (ha >= 0 && IsBlank(b))
        return ha;
    if (IsBlank(a) && hb >= 0)
        return hb;
    return -1;
}

} // namespace ColorHelperDetail

constexpr std::optional<Engine::Color> ColorHelper::TryParseHex(std::string_view pHex) {
    // Remove every "0x", then every "#". Only the first eight characters left and their count matter, so they
    // are kept in a fixed buffer (a std::string is not usable in a constant expression on every compiler).
    char text[8] = {};
    std::size_t length = 0;
    for (std::size_t i = 0; i < pHex.size(); ++i) {
        if (pHex[i] == '0' && i + 1 < pHex.size() && pHex[i + 1] == 'x') {
            ++i;
            continue;
        }
        if (pHex[i] == '#')
            continue;
        if (length < 8)
            text[length] = pHex[i];
        ++length;
    }
    if (length < 6)
        return std::nullopt;
    const int r = ColorHelperDetail::PairByte(text[0], text[1]);
    const int g = ColorHelperDetail::PairByte(text[2], text[3]);
    const int b = ColorHelperDetail::PairByte(text[4], text[5]);
    const int a = length == 8 ? ColorHelperDetail::PairByte(text[6], text[7]) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0)
        return std::nullopt;
    return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                         static_cast<float>(a) / 255.0f);
}

} // namespace Zandu
