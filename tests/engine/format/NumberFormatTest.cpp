/*
 * Checks how numbers become text and how text becomes numbers, for floats, doubles, integers and
 * decimals. Binary values are first rounded to a fixed count of significant digits, 7 for float
 * and 15 for double, and then to the decimals asked for; "R" is the exception and keeps what is
 * needed to read the same value back. Expected texts therefore depend on the argument's type as
 * well as on its value. Parsing returns an empty optional for refused input, while TryParse
 * reports false and leaves its target alone.
 */
#include "engine/format/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Engine::Decimal;
using Engine::NumberFormat;

TEST(NumberFormat, DefaultFloatTextIsGeneralWithSevenDigits) {
    struct Case { float in; const char* out; };
    // Up to seven integer digits stay plain and an eighth switches to an exponent: 1234567 is
    // kept, 12345678 becomes 1.234568E+07. On the small side 0.0001 is plain and 0.00001 is not.
    // The exponent has at least two digits, and negative zero loses its sign.
    const Case cases[] = {
        {0.1f, "0.1"}, {1.5f, "1.5"}, {-60.0f, "-60"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"}, {123456789.0f, "1.234568E+08"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
        {3.4028235e38f, "3.402823E+38"}, {0.0f, "0"}, {-0.0f, "0"}, {1.0f / 3.0f, "0.3333333"},
        {123456800000.0f, "1.234568E+11"}, {0.65f * 9.99f, "6.4935"}, {0.99999994f, "0.9999999"},
        {1234.5625f, "1234.563"},  // an exact tie at the 8th digit goes up
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::ToString(c.in), c.out) << c.in;
}

TEST(NumberFormat, DefaultDoubleTextIsGeneralWithFifteenDigits) {
    struct Case { double in; const char* out; };
    // The same rules with fifteen digits: 1e14 has fifteen and stays plain, 1e15 has sixteen and
    // does not. 0.1 + 0.2 is slightly above 0.3 in binary, but the difference lies beyond the
    // fifteenth digit.
    const Case cases[] = {
        {0.1, "0.1"}, {0.1 + 0.2, "0.3"}, {1e14, "100000000000000"}, {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"}, {1234567890123456.0, "1.23456789012346E+15"},
        {1.7976931348623157e308, "1.79769313486232E+308"}, {5e-324, "4.94065645841247E-324"}, {-0.0, "0"},
        {2.5, "2.5"}, {-1.25e-7, "-1.25E-07"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::ToString(c.in), c.out) << c.in;
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(NumberFormat::ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<float>::infinity(), "N2"), "Infinity");
}

TEST(NumberFormat, RoundTripFormatKeepsEveryDigitNeeded) {
    EXPECT_EQ(NumberFormat::Format(0.1 + 0.2, "R"), "0.30000000000000004");
    EXPECT_EQ(NumberFormat::Format(1.0 / 3.0, "R"), "0.3333333333333333");
    // Eight digits without an exponent here, where the default text of the same float uses one.
    EXPECT_EQ(NumberFormat::Format(12345678.0f, "R"), "12345678");
    EXPECT_EQ(NumberFormat::Format(1.0f / 3.0f, "R"), "0.33333334");
    EXPECT_EQ(NumberFormat::Format(-0.0f, "R"), "0");
    // Equality is exact. The list takes in the largest float and 1e-45f, the smallest above zero,
    // where a lost digit or a wrong range check would show first.
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f, 123456789.0f, -7.25e-20f, 0.65f * 9.99f})
        EXPECT_EQ(NumberFormat::ParseFloat(NumberFormat::Format(f, "R")), f) << f;
    for (double d : {0.1 + 0.2, 1.0 / 3.0, 1.7976931348623157e308, 5e-324})
        EXPECT_EQ(NumberFormat::ParseDouble(NumberFormat::Format(d, "R")), d) << d;
}

TEST(NumberFormat, FixedAndNumberRoundTheValueCutToItsSignificantDigits) {
    struct Case { double in; const char* format; const char* out; };
    // Two roundings in a row: 2.675 is stored as slightly less, fifteen digits restore
    // 2.67500000000000, and the tie then goes away from zero to 2.68. Rounding the stored value
    // directly would give 2.67. A result that rounds to zero drops its minus sign, and "F" or "N"
    // without a number means two decimals.
    const Case cases[] = {
        {2.5, "F0", "3"}, {-2.5, "F0", "-3"}, {0.125, "F2", "0.13"}, {2.675, "F2", "2.68"},  // 2.67499999...
        {1.005, "F2", "1.01"}, {1234.5, "N0", "1,235"}, {-1234.567, "N2", "-1,234.57"},
        {1234567.891, "N1", "1,234,567.9"}, {0.0, "N2", "0.00"}, {-0.001, "F2", "0.00"}, {-0.0, "F1", "0.0"},
        {1e21, "F0", "1000000000000000000000"}, {999.995, "N2", "1,000.00"}, {0.285, "F2", "0.29"},
        {12.0, "F", "12.00"}, {12.0, "N", "12.00"}, {1.5, "F3", "1.500"}, {-0.004, "N2", "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::Format(c.in, c.format), c.out) << c.in << " " << c.format;
    struct FloatCase { float in; const char* format; const char* out; };
    // Float cases keep seven digits: 16777217 has no exact float and is stored as 16777216, which
    // is cut to 1.677722E+07 and printed as 16,777,220. 0.1f shows zeros in "F10" instead of its
    // binary remainder.
    const FloatCase floats[] = {
        {2.35f, "F1", "2.4"}, {0.1f, "F10", "0.1000000000"}, {2.5f, "F0", "3"}, {1234.5678f, "N1", "1,234.6"},
        {-0.001f, "F2", "0.00"}, {1.005f, "N2", "1.01"}, {16777217.0f, "N0", "16,777,220"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(NumberFormat::Format(c.in, c.format), c.out) << c.in << " " << c.format;
    // Digits beyond the fifteen kept are zeros, whatever the binary value holds there.
    EXPECT_EQ(NumberFormat::Format(std::ldexp(1.0, -30), "F29"), "0.00000000093132257461547900000");
}

TEST(NumberFormat, GeneralWithPrecision) {
    EXPECT_EQ(NumberFormat::Format(123.456, "G4"), "123.5");
    // The precision also sets when the exponent appears: 123456 has six integer digits, more than
    // the three asked for.
    EXPECT_EQ(NumberFormat::Format(123456.0, "G3"), "1.23E+05");
    EXPECT_EQ(NumberFormat::Format(0.5f, "G"), "0.5");
    EXPECT_EQ(NumberFormat::Format(1234567.0f, "G7"), "1234567");
}

TEST(NumberFormat, IntegerStandardFormats) {
    struct Case { int64_t in; const char* format; const char* out; };
    // The width in "D3" counts digits without the sign, so -5 gives -005. INT64_MIN is listed
    // because its magnitude doesn't fit in int64_t, so simply negating it would overflow.
    const Case cases[] = {
        {1234567, "N0", "1,234,567"}, {-1234567, "N0", "-1,234,567"}, {999, "N0", "999"}, {0, "N0", "0"},
        {-5, "D3", "-005"}, {12345, "D3", "12345"}, {7, "D", "7"}, {42, "F1", "42.0"}, {42, "G", "42"},
        {INT64_MIN, "D", "-9223372036854775808"}, {INT64_MAX, "N0", "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::Format(c.in, c.format), c.out) << c.in << " " << c.format;
    EXPECT_EQ(NumberFormat::Format(255, "X2"), "FF");
    EXPECT_EQ(NumberFormat::Format(427, "X2"), "1AB");  // a minimum width, not a cut
    // Hexadecimal shows the two's complement bits at the width of the argument's type: -1 as int
    // gives eight F digits, as int64_t sixteen. Widening an int before formatting would change the
    // text.
    EXPECT_EQ(NumberFormat::Format(-1, "X8"), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(10, "x"), "a");
    EXPECT_EQ(NumberFormat::Format(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(5, "Q"), "5");  // unsupported: logged, default text
}

TEST(NumberFormat, CustomPatterns) {
    struct Case { double in; const char* format; const char* out; };
    // "#" prints a digit only when there is one, so 0 gives an empty text, while "0" pads. The
    // decimal point goes when no decimals remain: 2.04 with "0.#" is 2.
    const Case cases[] = {
        {0, "#", ""}, {5, "#", "5"}, {1234.5, "#", "1235"}, {-7.5, "#", "-8"},
        {0.5, "0.#", "0.5"}, {2.25, "0.#", "2.3"}, {2, "0.#", "2"}, {2.04, "0.#", "2"}, {0.04, "0.#", "0"},
        {1234.5678, "0.##", "1234.57"}, {2.675, "0.##", "2.68"},  // 15 significant digits first
        {1234567, "#,##0", "1,234,567"}, {0, "#,##0", "0"}, {-1234, "#,##0", "-1,234"},
        {5, "00", "05"}, {123, "00", "123"}, {3.14159, "00.00", "03.14"},
        {1.2345678912345, "0.##########", "1.2345678912"}, {1.25, "0.##########", "1.25"}, {0.5, "#.##", ".5"}, {0, "#.##", ""},
        {-0.001, "0.00", "0.00"}, {-5, "#;(#)", "(5)"}, {0, "#;(#);zero", "zero"}, {5, "#;(#);zero", "5"},
        {0.256, "0.0%", "25.6%"}, {1234567, "#,,", "1"}, {1234, "00-00", "12-34"}, {5, "'#'0", "#5"},
        {5, "\\#0", "#5"}, {1234567.891, "#,##0.00", "1,234,567.89"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::Format(c.in, c.format), c.out) << c.in << " " << c.format;
    EXPECT_EQ(NumberFormat::Format(1234.5677f, "0.##########"), "1234.568");  // a float keeps 7 digits
    EXPECT_EQ(NumberFormat::Format(1.005f, "0.##"), "1.01");
    // These two pass an int directly, whereas the table above converts its whole numbers to
    // double.
    EXPECT_EQ(NumberFormat::Format(1500, "0.#"), "1500");
    EXPECT_EQ(NumberFormat::Format(1234567, "#,##0"), "1,234,567");
}

TEST(NumberFormat, DecimalFormatsAreExact) {
    // 1.005 is a true tie in decimal, so it rounds up without the fifteen-digit step that binary
    // values need. The scale is part of the value: "1.50" keeps its last zero, and 28 decimals
    // print without an exponent.
    EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("1.005"), "F2"), "1.01");
    EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("2.5"), "F0"), "3");
    EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("-0.001"), "F2"), "0.00");
    EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("1234567.125"), "N2"), "1,234,567.13");
    EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("999999999999999"), "#"), "999999999999999");
    EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("1.50"), ""), "1.50");
    EXPECT_EQ(NumberFormat::ToString(*Decimal::Parse("0.0000000000000000000000000001")),
              "0.0000000000000000000000000001");
}

TEST(NumberFormat, ParsesIntegersStrictly) {
    struct Case { const char* in; std::optional<int32_t> out; };
    // Outer spaces, a sign and leading zeros are fine, but group commas and decimal points are
    // not, unlike in the float parser below. One past either tested limit is refused rather than
    // wrapped.
    const Case cases[] = {
        {"42", 42}, {" 42 ", 42}, {"+7", 7}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt}, {"4x", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
        {"1,000", std::nullopt}, {"1.0", std::nullopt}, {"00012", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::ParseInt32(c.in), c.out) << c.in;
    EXPECT_EQ(NumberFormat::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(NumberFormat::ParseInt64("9223372036854775808"), std::nullopt);
    int32_t kept = 9;
    EXPECT_FALSE(NumberFormat::TryParse("nope", kept));
    EXPECT_EQ(kept, 9);
}

TEST(NumberFormat, ParsesFloatsInvariant) {
    struct Case { const char* in; std::optional<float> out; };
    // Digits may be missing on one side of the point, but an exponent needs digits and a mantissa
    // before it. Too small is not an error: 1e-50 reads as 0.
    const Case cases[] = {
        {"1.5E3", 1500.0f}, {"1,234.5", 1234.5f}, {"  -0.25 ", -0.25f}, {".5", 0.5f}, {"5.", 5.0f},
        {"1e-2", 0.01f}, {"abc", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt},
        {"1.2.3", std::nullopt}, {"", std::nullopt}, {"0x10", std::nullopt}, {"1e-50", 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::ParseFloat(c.in), c.out) << c.in;
    // Out of range and special values spelt other than the culture's own symbols are refused.
    for (const char* refused : {"1e39", "-1e39", "3.5e38", "infinity", "INFINITY", "+Infinity", "inf", "nan",
                                "NAN", "-nan", "\xE2\x88\x9E"})
        EXPECT_EQ(NumberFormat::ParseFloat(refused), std::nullopt) << refused;
    EXPECT_EQ(NumberFormat::ParseDouble("1e309"), std::nullopt);
    EXPECT_EQ(NumberFormat::ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(NumberFormat::ParseFloat(" -Infinity "), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(NumberFormat::ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, so this can't be an equality check.
    EXPECT_TRUE(std::isnan(*NumberFormat::ParseFloat("NaN")));
    EXPECT_EQ(NumberFormat::ParseDouble("0.1"), 0.1);
    float kept = 2.0f;
    EXPECT_FALSE(NumberFormat::TryParse("1e40", kept));
    EXPECT_EQ(kept, 2.0f);
}

TEST(NumberFormat, ExponentsOfAnySizeAreRefusedWhenTooLargeAndReadAsZeroWhenTooSmall) {
    struct Case { const char* in; std::optional<double> out; };
    // The exponents sit at or beyond the 32-bit limits, where adjusting them for the mantissa's
    // digits could overflow an int: 1000E-2147483648 still has to read as 0. A zero mantissa gives
    // 0 whatever the exponent.
    const Case cases[] = {
        {"1E2147483647", std::nullopt}, {"000001E2147483647", std::nullopt}, {"0.001E2147483647", std::nullopt},
        {"1E99999999999999999999", std::nullopt}, {"-1E+99999999999999999999", std::nullopt},
        {"1E-2147483648", 0.0}, {"1000E-2147483648", 0.0}, {"1E-99999999999999999999", 0.0},
        {"0E99999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::ParseDouble(c.in), c.out) << c.in;
        const std::optional<float> single = NumberFormat::ParseFloat(c.in);
        // A refusal and a zero both pass the value_or check that follows, so this line is what
        // tells them apart.
        EXPECT_EQ(single.has_value(), c.out.has_value()) << c.in;
        EXPECT_EQ(single.value_or(0.0f), 0.0f) << c.in;
    }
}
