/*
 * Pins a decimal type that holds up to 29 digits with at most 28 places and remembers its scale,
 * so 2.50 and 2.5 are equal but print differently. Most arithmetic results are therefore compared
 * as text, because == would not notice a wrong scale. Results that need more digits than fit are
 * rounded, halves to even, while values beyond the range fail: the operators throw and the Try
 * forms return false.
 */
#include "engine/math/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Decimal;

namespace {
// Records a failure for text that does not parse and carries on with zero, so a bad literal never
// dereferences an empty optional.
Decimal D(const char* text) {
    auto d = Decimal::Parse(text);
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}
} // namespace

TEST(Decimal, ArithmeticIsExactAndKeepsScale) {
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    EXPECT_EQ((D("1.50") + Decimal(1)).ToString(), "2.50");
    EXPECT_EQ((D("1.50") - D("1.50")).ToString(), "0.00");
    EXPECT_EQ((D("1.5") * D("1.5")).ToString(), "2.25");
    EXPECT_EQ((D("-2.5") * Decimal(4)).ToString(), "-10.0");
    // Division prints no more places than it needs, yet 1.00 / 1 below keeps the two places of its
    // dividend.
    EXPECT_EQ((Decimal(10) / Decimal(4)).ToString(), "2.5");
    EXPECT_EQ((D("1.00") / Decimal(1)).ToString(), "1.00");
    EXPECT_EQ((Decimal(1) / D("0.5")).ToString(), "2");
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
    EXPECT_EQ((D("5.5") % Decimal(2)).ToString(), "1.5");
    // The remainder takes the sign of the dividend: -5.5 is -2 * 2 - 1.5.
    EXPECT_EQ((D("-5.5") % Decimal(2)).ToString(), "-1.5");
    // Written as a subtraction because 9223372036854775808 does not fit in int64_t before the
    // minus sign is applied.
    EXPECT_EQ(Decimal(int64_t{-9223372036854775807} - 1).ToString(), "-9223372036854775808");
}

TEST(Decimal, LimitsOverflowOrRoundHalfToEven) {
    Decimal max = Decimal::MaxValue();
    EXPECT_EQ(max.ToString(), "79228162514264337593543950335");
    Decimal r;
    EXPECT_FALSE(Decimal::TryAdd(max, Decimal(1), r));
    EXPECT_FALSE(Decimal::TryMultiply(max, D("1.1"), r));
    EXPECT_FALSE(Decimal::TrySubtract(Decimal::MinValue(), Decimal(1), r));
    EXPECT_THROW(max + Decimal(1), Engine::OverflowError);
    EXPECT_THROW(Decimal(1) / Decimal(), Engine::DivideByZeroError);
    EXPECT_FALSE(Decimal::TryDivide(Decimal(1), Decimal(), r));
    EXPECT_FALSE(Decimal::TryRemainder(Decimal(1), Decimal(), r));
    EXPECT_FALSE(Decimal::TryDivide(max, D("0.1"), r));
    // Adding a small fraction to a 29-digit value rounds the fraction away, halves to even.
    EXPECT_EQ((max - D("0.5")).ToString(), "79228162514264337593543950334");  // ...334.5 -> even 334
    // The tie ...333.5 goes up to the even 334, while ...334.5 above went down to it; rounding
    // always up or always down would fail one of the two.
    EXPECT_EQ((D("79228162514264337593543950333") + D("0.5")).ToString(), "79228162514264337593543950334");
    // Below the smallest step: 28 places at most.
    EXPECT_EQ((D("0.0000000000000000000000000001") * D("0.5")).ToString(), "0.0000000000000000000000000000");
    // The exact product is 1.5 steps of the last place, a tie that goes to the even 2. The line
    // above has half a step, which goes to 0 but keeps all 28 places.
    EXPECT_EQ((D("0.0000000000000000000000000003") * D("0.5")).ToString(), "0.0000000000000000000000000002");
    // The exact product has 18 places, but its whole part already takes 19 of the 29 digits, so 10
    // places remain.
    EXPECT_EQ((D("1234567890.123456789") * D("1234567890.123456789")).ToString(),
              "1524157875323883675.0190519988");
}

TEST(Decimal, ParsesWithinRange) {
    EXPECT_EQ(D("79228162514264337593543950335"), Decimal::MaxValue());
    EXPECT_FALSE(Decimal::Parse("79228162514264337593543950336").has_value());
    EXPECT_FALSE(Decimal::Parse("1.5E3").has_value());
    EXPECT_FALSE(Decimal::Parse("").has_value());
    EXPECT_FALSE(Decimal::Parse("1.2.3").has_value());
    // Outer spaces and thousands separators are accepted and dropped; the trailing zero stays, as
    // it is part of the scale.
    EXPECT_EQ(D(" -1,234.50 ").ToString(), "-1234.50");
    EXPECT_EQ(D("0.1234567890123456789012345678901").ToString(), "0.1234567890123456789012345679");
    EXPECT_EQ(D("7.9228162514264337593543950335").ToString(), "7.9228162514264337593543950335");
    // Exactly half of the smallest step, so it goes to the even 0. The next line is slightly more
    // than half and goes up to one step.
    EXPECT_EQ(D("0.00000000000000000000000000005").ToString(), "0.0000000000000000000000000000");
    EXPECT_EQ(D("0.000000000000000000000000000051").ToString(), "0.0000000000000000000000000001");
}

TEST(Decimal, ConvertsFromDoubleWithFifteenDigits) {
    // Input is cut to 15 significant digits before it becomes a decimal: 1234567890123456789 turns
    // into 123456789012346 followed by four zeros, and 0.1 loses its binary tail.
    struct Case { double in; const char* out; };
    const Case cases[] = {
        {0.1, "0.1"}, {1.0 / 3.0, "0.333333333333333"}, {123456789.123456789, "123456789.123457"},
        {1e28, "10000000000000000000000000000"}, {1e-29, "0"}, {-2.5, "-2.5"}, {0.0, "0"},
        {static_cast<double>(1.1f), "1.10000002384186"}, {999999999999999.0, "999999999999999"},
        {1234567890123456789.0, "1234567890123460000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::FromDouble(c.in).ToString(), c.out) << c.in;
    // The float path keeps fewer digits than the double path: the same 1.1f widened to double
    // shows its error as 1.10000002384186 in the table.
    EXPECT_EQ(Decimal::FromFloat(1.1f).ToString(), "1.1");
    EXPECT_FALSE(Decimal::TryFromDouble(1e29).has_value());
    EXPECT_FALSE(Decimal::TryFromDouble(std::nan("")).has_value());
    EXPECT_THROW(Decimal::FromDouble(1e30), Engine::OverflowError);
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-123.456").ToFloat(), -123.456f);
    EXPECT_EQ(Decimal::MaxValue().ToDouble(), 7.922816251426434e28);
}

TEST(Decimal, RoundingFloorTruncateAndIntegers) {
    EXPECT_EQ(Decimal::Round(D("2.5")), Decimal(2));
    EXPECT_EQ(Decimal::Round(D("3.5")), Decimal(4));
    EXPECT_EQ(Decimal::Round(D("-2.5")), Decimal(-2));
    // 1.005 is held exactly, so two places is a real tie and the midpoint rule decides between
    // 1.00 and 1.01. As a double it would lie just below the tie.
    EXPECT_EQ(Decimal::Round(D("1.005"), 2).ToString(), "1.00");
    EXPECT_EQ(Decimal::Round(D("1.005"), 2, Decimal::Midpoint::AwayFromZero).ToString(), "1.01");
    // Asking for more places than the value has does not pad it with zeros.
    EXPECT_EQ(Decimal::Round(D("1.2"), 5).ToString(), "1.2");
    EXPECT_EQ(Decimal::Floor(D("-1.5")), Decimal(-2));
    EXPECT_EQ(Decimal::Ceiling(D("-1.5")), Decimal(-1));
    EXPECT_EQ(Decimal::Ceiling(D("1.01")), Decimal(2));
    EXPECT_EQ(Decimal::Truncate(D("-1.7")), Decimal(-1));
    EXPECT_EQ(Decimal::Floor(D("-0.5")).ToString(), "-1");
    EXPECT_EQ(Decimal::Truncate(D("-0.5")).ToString(), "0");
    EXPECT_EQ(D("123.9").ToInt64(), 123);
    EXPECT_EQ(D("-123.9").ToInt64(), -123);
    EXPECT_EQ(D("9223372036854775807").ToInt64(), INT64_MAX);
    // One past INT64_MAX yields no value instead of wrapping. The negative side reaches one
    // further, as the next line shows.
    EXPECT_EQ(D("9223372036854775808").ToInt64(), std::nullopt);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), INT64_MIN);
}

TEST(Decimal, ComparesValuesAcrossScales) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("-0.0"), Decimal());
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_GT(D("0.0000000000000000000000000001"), Decimal());
    EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
    // Zero carries no sign, but the scale of the parsed text survives, hence "0.0" below.
    EXPECT_FALSE(D("-0.0").IsNegative());
    EXPECT_EQ(D("-0.0").ToString(), "0.0");
}
