/*
 * Compares colour results with values worked out by hand: channel arithmetic, packing into 32-bit
 * integers, hexadecimal text and parsing back. Floating-point results go through a shared
 * channel-by-channel comparison, while packed integers and texts are compared exactly. Parsing is
 * checked in two forms, one that logs and falls back to white and one that returns an empty
 * optional.
 */
#include "framework/utilities/ColorExtension.h"
#include "framework/utilities/ColorHelper.h"

#include "tests/framework/utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::Color;
using Zandu::ColorExtension;
using Zandu::ColorHelper;

namespace {

void ExpectColor(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

} // namespace

TEST(ColorExtension, ShadesAndTests) {
    ExpectColor(ColorExtension::Invert(Color(0.2f, 0.4f, 0.6f, 0.5f)), Color(0.8f, 0.6f, 0.4f, 0.5f));
    // Lighter and Darker move the three channels by 0.0625 and do not clamp, so results may leave
    // the 0 to 1 range; alpha stays as it was.
    ExpectColor(ColorExtension::Lighter(Color(1, 1, 1, 1)), Color(1.0625f, 1.0625f, 1.0625f, 1));
    ExpectColor(ColorExtension::Darker(Color(0, 0, 0, 1)), Color(-0.0625f, -0.0625f, -0.0625f, 1));
    ExpectColor(ColorExtension::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.25f), Color(0.1f, 0.2f, 0.3f, 0.25f));
    ExpectColor(ColorExtension::Opaque(Color(0.1f, 0.2f, 0.3f, 0)), Color(0.1f, 0.2f, 0.3f, 1));
    // Alpha is 0 here and in the white check below, yet both match, so alpha plays no part in
    // either.
    EXPECT_TRUE(ColorExtension::IsApproximatelyBlack(Color(0, 0, 0, 0)));
    EXPECT_FALSE(ColorExtension::IsApproximatelyBlack(Color(0.01f, 0, 0, 1)));
    EXPECT_TRUE(ColorExtension::IsApproximatelyWhite(Color(1, 1, 1, 0)));
    EXPECT_FALSE(ColorExtension::IsApproximatelyWhite(Color(1, 0.99f, 1, 1)));
    EXPECT_NEAR(ColorExtension::Brightness(Color(0.3f, 0.6f, 0.9f, 0)), 0.6f, 1e-6f);
}

TEST(ColorExtension, PackedAndHexadecimalForms) {
    EXPECT_EQ(ColorExtension::ToRGBAHexString(Color(1, 0.5f, 0, 1)), "FF8000FF"); // 127.5 rounds to the even 128
    EXPECT_EQ(ColorExtension::ToRGBAHex(Color(1, 0.5f, 0, 1)), static_cast<int32_t>(0xFF8000FFu));
    EXPECT_EQ(ColorExtension::ToRGBAHex(Color(2, -1, 0, 1)), static_cast<int32_t>(0xFF0000FFu)); // clamped
    EXPECT_EQ(ColorExtension::ToInt(Color(1, 0, 0, 1)), static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(ColorExtension::ToInt(Color(0.5f, 0, 0, 0)), 128 << 24);
    EXPECT_EQ(ColorExtension::ToInt(Color(1.2f, 0, 0, 0)), static_cast<int32_t>(306u << 24)); // top bits lost
    EXPECT_EQ(ColorExtension::ToInt(Color(0, 0, 0, -1.0f / 255.0f)), -1); // a negative channel sets every bit
    EXPECT_EQ(ColorHelper::ColorToInt(Color(0.2f, 0.4f, 0.6f, 1)), 0x336699FF);
    EXPECT_EQ(ColorHelper::ToHex(Color(1, 0, 0, 0.5f)), "#FF0000");
}

TEST(ColorHelper, HexTextsAndPackedIntegers) {
    const Color orange(1, 128.0f / 255.0f, 0, 1);
    // The seven-digit text is read as its first six digits and stays opaque. The leading space
    // counts as part of the first pair, so " F" gives red 15.
    for (const char* text : {"#FF8000", "FF8000", "0xff8000", "#ff8000FF", "#FF80008", " F8000"})
        ExpectColor(ColorHelper::HexToColor(text), text[0] == ' ' ? Color(15.0f / 255, 128.0f / 255, 0, 1) : orange);
    EXPECT_NEAR(ColorHelper::HexToColor("#FF800080").a, 128.0f / 255.0f, 1e-6f);
    ExpectColor(ColorHelper::IntToColor(0x336699FF), Color(0.2f, 0.4f, 0.6f, 1));
    ExpectColor(ColorHelper::IntToColor(-1), Color(1, 1, 1, 1));
    ExpectColor(ColorHelper::LightAzure, Color(0x92 / 255.0f, 0xcb / 255.0f, 0xf1 / 255.0f, 1));
    ExpectColor(ColorHelper::DarkSpringGreen, ColorHelper::HexToColor("#177245"));
}

TEST(ColorHelper, BadColourTextsAreLoggedAndFallBackToWhite) {
    // Must exist before the parsing below, because the errors are read from this capture.
    LogCapture log;
    for (const char* bad : {"#FFF", "", "#GG0000", "0x#12"})
        ExpectColor(ColorHelper::HexToColor(bad), Color::white());
    const std::vector<std::string> errors = log.At(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("#FFF"), std::string::npos);
    EXPECT_FALSE(ColorHelper::TryParseHex("#FFF").has_value());
}

TEST(ColorHelper, HexTextsDropEveryZeroXThenEveryHashAndReadTheFirstEightCharacters) {
    // Usable in a constant expression (the named colours are fixed at compile time).
    static_assert(ColorHelper::TryParseHex("#102030")->r == 16.0f / 255.0f);
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // "0x" is removed before "#", and alpha is read when exactly eight characters remain.
    // "0#x112233" therefore becomes "0x112233", whose first pair is not a number, while "1 " is
    // accepted as 1.
    const Case cases[] = {
        {"0xFF800080", Color(1, 128 / 255.0f, 0, 128 / 255.0f)},
        {"#FF8000FF00", Color(1, 128 / 255.0f, 0, 1)},     // not eight characters: opaque
        {"0#x112233", std::nullopt},                       // "0x" appears only once the "#" is gone
        {"#1 2 3 ", Color(1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 1)},
        {"##0x0x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> read = ColorHelper::TryParseHex(c.text);
        // Stops on a mismatch, so that both optionals hold a value when they are dereferenced
        // below.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) ExpectColor(*read, *c.expected);
    }
}
