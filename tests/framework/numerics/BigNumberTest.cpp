/*
 * Checks normalisation, arithmetic, comparison and conversion of BigNumberF and BigNumberD, which
 * hold a value as readableValue times 10 to the power pow. Numbers too long for the mantissa are
 * cut to 12 digits in the float member and 15 in the decimal one, with the surplus in pow, so
 * tests look at both parts as well as at texts and integers. Methods such as Add, Divide and Pow
 * change the object they are called on. Bad input is logged to the fixture's errors list, which
 * makes the number and order of messages part of many tests.
 */
#include "framework/numerics/BigNumberD.h"
#include "framework/numerics/BigNumberF.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/Random.h"
#include "tests/framework/numerics/NumericsFixture.h"

using Engine::Decimal;
using Zandu::BigNumberD;
using Zandu::BigNumberF;

namespace {
// Expected decimals are given as text because some, such as 176366841446207.14285714285714, have
// more digits than a double holds.
Decimal D(const char* text) { return Decimal::Parse(text).value(); }
// Works out the full value as a double for comparisons with a tolerance. The power of ten and the
// multiplication may round, so callers divide by the expected value and look for a ratio near 1.
double ValueOf(const BigNumberF& n) { return static_cast<double>(n.readableValue) * std::pow(10.0, n.pow); }
double ValueOf(const BigNumberD& n) { return n.readableValue.ToDouble() * std::pow(10.0, n.pow); }
} // namespace

using BigNumber = NumericsTest;

TEST_F(BigNumber, NormalisesToAFullMantissaWithAPower) {
    // Sixteen digits are split 12 and 4 in the float member, 15 and 1 in the decimal one. Length()
    // is the mantissa length plus the power, here 15 + 1.
    BigNumberF f(std::string_view("1234567890123456"));
    EXPECT_EQ(f.readableValue, 123456789012.0f);
    EXPECT_EQ(f.pow, 4);
    EXPECT_EQ(f.valueLength, 12);
    BigNumberD d(std::string_view("1234567890123456"));
    EXPECT_EQ(d.readableValue, D("123456789012345"));
    EXPECT_EQ(d.pow, 1);
    EXPECT_EQ(d.Length(), 16);

    BigNumberF small(0.5f);
    EXPECT_EQ(small.valueLength, 0);  // the float length does not round
    BigNumberD smallD(D("0.5"));
    EXPECT_EQ(smallD.valueLength, 1);  // the decimal length rounds first
    // A negative power folds into the mantissa; a number with a power is scaled up to full width.
    BigNumberF folded(5.0f, -2);
    EXPECT_FLOAT_EQ(folded.readableValue, 0.05f);
    EXPECT_EQ(folded.pow, 0);
    // There are 21 digits in all: the mantissa grows from 1 digit to 12, and the power falls by
    // the same 11, from 20 to 9.
    BigNumberF widened(5.0f, 20);
    EXPECT_EQ(widened.pow, 9);
    EXPECT_EQ(widened.valueLength, 12);
    BigNumberF big(1e20);
    EXPECT_EQ(big.pow, 9);
    EXPECT_EQ(BigNumberF(0.0f, 30).pow, 0);
}

TEST_F(BigNumber, ReadsTextUnitsAndExponents) {
    EXPECT_EQ(BigNumberF(std::string_view("1.5E3")).readableValue, 1500.0f);
    EXPECT_EQ(BigNumberF(std::string_view("2E20")).Length(), 21);
    EXPECT_EQ(BigNumberF(2.0f, std::string_view("aa")).Length(), 16);
    EXPECT_EQ(BigNumberD(D("3"), std::string_view("K")).ToInt(), 3000);
    EXPECT_TRUE(errors.empty());

    // The decimal reader has no exponent form; bad text is logged and reads as zero, never thrown.
    BigNumberD refused(std::string_view("1.5E3"));
    EXPECT_TRUE(refused.readableValue.IsZero());
    BigNumberF garbage(std::string_view("abc"));
    EXPECT_EQ(garbage.readableValue, 0.0f);
    // The bad letter sits at position 11, within the twelve digits a float mantissa keeps. The
    // text is refused as a whole and quoted in full in the message.
    BigNumberF longGarbage(std::string_view("1234567890x23456789"));
    EXPECT_EQ(longGarbage.readableValue, 0.0f);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[H] Could not convert value 1.5E3");
    EXPECT_EQ(errors[2], "[H] Could not convert value 1234567890x23456789");
}

TEST_F(BigNumber, UnitLetters) {
    struct Case { const char* unit; int32_t pow; };
    // From AA at 15 each further doubled letter adds 3, so ZZ is 15 + 25 * 3 = 90 and AAA follows
    // at 93. Text that is no unit gives 0.
    const Case cases[] = {{"K", 3}, {"M", 6}, {"B", 9}, {"T", 12}, {"AA", 15}, {"BB", 18}, {"ZZ", 90},
                          {"AAA", 93}, {"X", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(BigNumberF::GetPowFromUnit(c.unit), c.pow) << c.unit;
    struct Len { const char* text; const char* unit; };
    // Leading 2s: a float mantissa of 1e11 is 99999997952, one digit short.
    const Len lens[] = {{"999", ""}, {"1000", "K"}, {"999999", "K"}, {"2000000", "M"}, {"2000000000000", "T"},
                        {"2000000000000000", "AA"}, {"20000000000000000000", "BB"},
                        {"2000000000000000000000000000000000000000", "II"}};
    for (const Len& c : lens) {
        EXPECT_EQ(BigNumberF(std::string_view(c.text)).GetKKKUnit(), c.unit) << c.text;
        EXPECT_EQ(BigNumberD(std::string_view(c.text)).GetKKKUnit(), c.unit) << c.text;
    }
    // 94 digits make (94 - 1) / 3 = 31 whole groups, a power of 93 and so AAA; the 93 digits
    // further down fall one group short, at ZZ.
    const std::string digits94 = "2" + std::string(93, '0');  // 10^93
    EXPECT_EQ(BigNumberF(std::string_view(digits94)).GetKKKUnit(), "AAA");
    EXPECT_EQ(BigNumberD(std::string_view(digits94)).GetKKKUnit(), "AAA");
    EXPECT_EQ(BigNumberD(std::string_view("9" + std::string(92, '0'))).GetKKKUnit(), "ZZ");
    EXPECT_EQ(BigNumberD(std::string_view("1000000000000000")).GetKKKUnit(), "AA");
    EXPECT_EQ(BigNumberD(std::string_view("999999999999999")).GetKKKUnit(), "T");  // fifteen nines: 15 digits
}

TEST_F(BigNumber, AddsAndSubtractsAcrossPowers) {
    BigNumberD nines(D("999999999999999"), 0);
    EXPECT_EQ(nines.valueLength, 15);
    // The sum, 10^15, has 16 digits, so the mantissa is scaled down by ten and pow goes up to 1.
    nines.Add(1);
    EXPECT_EQ(nines.readableValue, D("100000000000000"));
    EXPECT_EQ(nines.pow, 1);

    BigNumberD a(std::string_view("5000000000000000000"));  // 5e18
    BigNumberD b(std::string_view("250"));
    // More than 15 digits survive because the smaller operand is added as a fraction: a is
    // 500000000000000 with power 4, and 250 becomes 0.025 on that scale. Rounding the mantissa to
    // a whole number would lose it.
    EXPECT_EQ((a + b).ToString(), "5000000000000000250");
    EXPECT_EQ((b + a).ToString(), "5000000000000000250");
    EXPECT_EQ((a - b).ToString(), "4999999999999999750");
    EXPECT_EQ((b - a).ToString(), "-4999999999999999750");
    EXPECT_EQ(a.ToString(), "5000000000000000000");  // operators leave their operands alone

    BigNumberF x(1e15);
    // Add returns x itself, so the chained Subtract works on x and not on a copy. Once the
    // mantissa is zero the power must go too, although the operands had one.
    x.Add(BigNumberF(1e15)).Subtract(BigNumberF(2e15));
    EXPECT_EQ(x.readableValue, 0.0f);
    EXPECT_EQ(x.pow, 0);
    EXPECT_EQ((BigNumberF(100) + 0.5f).GetString(false), "100.5");
    EXPECT_EQ((10.0f - BigNumberF(4)).ToInt(), 6);
}

TEST_F(BigNumber, MultipliesDividesAndPowers) {
    EXPECT_EQ((BigNumberD(std::string_view("1000000000000000000000")) * BigNumberD(std::string_view("3000000000000000000")))
                  .GetKKKString(),
              "3II");  // 3e39 has 40 digits
    BigNumberD big(std::string_view("999999999999999999"));  // equal powers whose mantissa product overflows
    BigNumberD product = big * big;
    EXPECT_EQ(product.Length(), 36);
    EXPECT_EQ((BigNumberF(6) * BigNumberF(7)).ToInt(), 42);
    EXPECT_EQ((BigNumberF(0) * 5.0f).readableValue, 0.0f);

    EXPECT_EQ((BigNumberD(10) / BigNumberD(4)).readableValue, D("2.5"));
    BigNumberF divisor(std::string_view("123456789012345678"));
    BigNumberF before = divisor;
    BigNumberF quotient = BigNumberF(std::string_view("246913578024691356")) / divisor;
    EXPECT_NEAR(quotient.readableValue, 2.0f, 1e-5f);
    EXPECT_EQ(divisor.readableValue, before.readableValue);  // the divisor is not touched
    EXPECT_EQ(divisor.pow, before.pow);
    // Tiny divisors do not overflow the decimal mantissa.
    BigNumberD tiny(D("0.0000000000000000000001"));
    // Dividing by 10^-22 adds 22 digits to the 15 already there, so the quotient has 37.
    EXPECT_EQ((BigNumberD(int64_t{999999999999999}) / tiny).Length(), 37);

    BigNumberF kept(7);
    kept.Divide(BigNumberF());
    EXPECT_EQ(kept.readableValue, 7.0f);
    BigNumberD keptD(7);
    keptD.Divide(BigNumberD());
    EXPECT_EQ(keptD.readableValue, Decimal(7));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[H] Could not divide to Zero!");

    EXPECT_EQ(BigNumberF::Pow(BigNumberF(123), 0.0f).readableValue, 1.0f);
    EXPECT_EQ(BigNumberF::Pow(BigNumberF(123), 1.0f).readableValue, 123.0f);
    EXPECT_NEAR(BigNumberF::Pow(BigNumberF(4), -1.0f).readableValue, 0.25f, 1e-6f);
    EXPECT_NEAR(BigNumberF::Pow(BigNumberF(10), 2.0f).readableValue, 100.0f, 1e-3f);
    EXPECT_NEAR(ValueOf(BigNumberF::Pow(BigNumberF(10), 20.0f)) / 1e20, 1.0, 1e-4);
    EXPECT_NEAR(ValueOf(BigNumberF::Pow(BigNumberF(std::string_view("3000000000000000")), 2.0f)) / 9e30, 1.0, 1e-4);
    EXPECT_NEAR(BigNumberD::Pow(BigNumberD(2), 10).readableValue.ToDouble(), 1024.0, 1e-9);
    EXPECT_NEAR((BigNumberD(3) ^ 2.0f).readableValue.ToDouble(), 9.0, 1e-12);
    EXPECT_NEAR(BigNumberD::Pow(BigNumberD(4), -1).readableValue.ToDouble(), 0.25, 1e-9);
    EXPECT_EQ(BigNumberF::AA(3).Length(), 11);
}

TEST_F(BigNumber, SquareRootKeepsOddPowers) {
    // The root halves the power, and an odd one does not halve: cutting 5 to 2 would lose a factor
    // of the square root of 10, about 3.16. One ten has to move into the mantissa, so 10^11 with
    // power 5 counts as 10^12 with power 4, and the root is 10^6 with power 2.
    BigNumberF even(std::string_view("10000000000000000"));  // 1e16: power 5, odd
    EXPECT_NEAR(ValueOf(BigNumberF::Sqrt(even)) / 1e8, 1.0, 1e-6);
    BigNumberF evenPower(std::string_view("100000000000000000"));  // 1e17: power 6
    EXPECT_NEAR(ValueOf(BigNumberF::Sqrt(evenPower)) / std::sqrt(1e17), 1.0, 1e-6);
    BigNumberF huge(std::string_view("1000000000000000000000000000000"));  // 1e30: power 19
    EXPECT_NEAR(ValueOf(BigNumberF::Sqrt(huge)) / 1e15, 1.0, 1e-6);
    BigNumberD oddD(std::string_view("100000000000000000"));  // 1e17: power 3
    EXPECT_NEAR(ValueOf(BigNumberD::Sqrt(oddD)) / std::sqrt(1e17), 1.0, 1e-12);
}

TEST_F(BigNumber, ModuloLogarithmAndRandom) {
    EXPECT_EQ((BigNumberF(17) % BigNumberF(5)).ToInt(), 2);
    EXPECT_EQ((BigNumberD(17) % 5.0f).ToInt(), 2);
    EXPECT_EQ((BigNumberF(3) % BigNumberF(5)).ToInt(), 3);
    EXPECT_NEAR(BigNumberF::Lg(BigNumberF(1000), 10.0f).readableValue, 3.0f, 1e-5f);
    EXPECT_NEAR(BigNumberD::Lg(BigNumberD(std::string_view("1000000000000000000000")), 10.0f).readableValue.ToDouble(),
                21.0, 1e-9);
    // The logarithm of the base 1 is 0, so there is nothing to divide by; the result is 0 with one
    // message.
    EXPECT_EQ(BigNumberF::Lg(BigNumberF(8), 1.0f).readableValue, 0.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[H] Infinity");

    Engine::Random::InitState(3);
    BigNumberF lo(10), hi(50);
    for (int i = 0; i < 200; ++i) {
        // The larger bound is passed first here and the smaller one first further down. The loop
        // demands results from 0 to hi, which is wider than lo to hi.
        BigNumberF r = BigNumberF::Random(hi, lo);
        ASSERT_GE(r.CompareTo(0.0f), 0);
        ASSERT_LE(r.CompareTo(hi), 0);
    }
    Engine::Random::InitState(3);
    BigNumberF first = BigNumberF::Random(lo, hi);
    Engine::Random::InitState(3);
    EXPECT_EQ(BigNumberF::Random(lo, hi).readableValue, first.readableValue);
}

TEST_F(BigNumber, OrderingLooksAtSignThenPower) {
    BigNumberF small(5), large(std::string_view("5000000000000000"));
    EXPECT_EQ(small.CompareTo(large), -1);
    EXPECT_EQ(large.CompareTo(small), 1);
    EXPECT_EQ(small.CompareTo(BigNumberF(5)), 0);
    EXPECT_TRUE(large.GreaterThan(small));
    // A negative number with a larger power is still the smaller one.
    BigNumberF negativeLarge = BigNumberF() - large;
    EXPECT_EQ(negativeLarge.CompareTo(small), -1);
    // Between two negatives the larger power means the smaller number, so the comparison of powers
    // has to turn round.
    EXPECT_EQ(negativeLarge.CompareTo(BigNumberF() - small), -1);
    EXPECT_EQ(small.CompareTo(0.0f), 1);
    EXPECT_EQ(BigNumberF().CompareTo(0.0f), 0);
    EXPECT_EQ(large.CompareTo(7.0f), 1);
    EXPECT_EQ(BigNumberD(7).CompareTo(8.0f), -1);
    EXPECT_FALSE(BigNumberF(-3).HasValue());
    // The digit counts decide: 2 against 12 is a gap of 10 and counts as too small, 2 against 11
    // is a gap of 9 and does not.
    EXPECT_TRUE(BigNumberD(std::string_view("12")).IsTooSmallTo(BigNumberD(std::string_view("123456789012"))));
    EXPECT_FALSE(BigNumberD(std::string_view("12")).IsTooSmallTo(BigNumberD(std::string_view("12345678901"))));

    BigNumberF tieA(9), tieB(9);
    // Addresses are compared because Max hands back a reference to one of its arguments; on a tie
    // it is the second.
    EXPECT_EQ(&BigNumberF::Max(tieA, tieB), &tieB);
    EXPECT_EQ(&BigNumberF::Max(large, small), &large);
}

TEST_F(BigNumber, ConvertsToIntegersWithoutThrowing) {
    // Float halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. Decimals are cut towards zero
    // instead, which -7.9 shows: rounding would give -8.
    EXPECT_EQ(BigNumberF(2.5f).ToInt(), 2);
    EXPECT_EQ(BigNumberF(3.5f).ToInt(), 4);
    EXPECT_EQ(BigNumberD(D("2.5")).ToInt(), 2);
    EXPECT_EQ(BigNumberD(D("-7.9")).ToInt(), -7);
    EXPECT_EQ(BigNumberF(std::string_view("123456789012345")).ToLong(), 123456800000000);  // 7 digits of the float
    EXPECT_EQ(BigNumberD(std::string_view("123456789012345678")).ToLong(), 123456789012345000);
    EXPECT_TRUE(errors.empty());
    // Values beyond the integer range stop at its largest number and log a message.
    EXPECT_EQ(BigNumberF(std::string_view("99999999999999999")).ToInt(), 2147483647);
    EXPECT_EQ(BigNumberD(std::string_view("99999999999999999999999")).ToLong(), 9223372036854775807);
    EXPECT_EQ(BigNumberD(D("5000000000")).ToInt(), 2147483647);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("[H] Value is invalid, can not be Integer! ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("[H] Value is invalid, can not be Long! ", 0), 0u);
    EXPECT_EQ(errors[2], "[H] Value is too big that can not be Integer!");
}

TEST_F(BigNumber, NonFiniteInputIsLoggedAndReadsAsZero) {
    BigNumberF inf(std::numeric_limits<float>::infinity());
    EXPECT_EQ(inf.readableValue, 0.0f);
    BigNumberD nan(std::nan(""));
    EXPECT_TRUE(nan.readableValue.IsZero());
    BigNumberF huge(3e38f);
    huge.Multiply(BigNumberF(3e38f));  // stays finite: the power carries it
    // 3e38 squared is 9e76, which has 77 digits and is far beyond the largest float, about 3.4e38.
    EXPECT_EQ(huge.Length(), 77);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(BigNumber, ConvertsBetweenMembers) {
    BigNumberF f(std::string_view("1234567890123456"));
    BigNumberD d(f);
    EXPECT_EQ(d.readableValue, D("123456800000"));  // 7 significant digits of the float
    EXPECT_EQ(d.pow, 4);
    EXPECT_EQ((BigNumberD(1) + BigNumberF(2)).ToInt(), 3);
}

TEST_F(BigNumber, AbsurdPowersStayCheap) {
    BigNumberF huge(1.5f, 2000000000);
    // Written in full, this would take two billion digits, so ToString changes to exponent form.
    EXPECT_EQ(huge.ToString(), "1.5E+2000000000");
    EXPECT_EQ(huge.ToInt(), 2147483647);
    BigNumberD hugeD(Decimal(2), 2000000000);
    EXPECT_EQ(hugeD.ToString(), "2E+2000000000");
    EXPECT_FALSE(errors.empty());
}

TEST_F(BigNumber, FloatResultsAreExactInSinglePrecision) {
    const BigNumberF big(std::string_view("1234567890123456789"));
    // Hexadecimal floats name the exact bits, about 1.2345679e11 here, so even a change in the
    // order of the float operations can fail the test.
    EXPECT_EQ(big.readableValue, 0x1.cbe992p+36f);
    EXPECT_EQ(big.pow, 7);
    struct Case { const char* what; BigNumberF result; float mantissa; int32_t pow; };
    // BigNumberF(big) makes a copy for the row because the methods change their object.
    // Multiplying in either order must give the same bits. Results below one, like 3 divided by
    // big, about 2.43e-18, stay as small mantissas with power 0.
    const Case cases[] = {
        {"subtract across powers", BigNumberF(big).Subtract(BigNumberF(3.3e17)), 0x1.a538e4p+39f, 6},
        {"multiply by a smaller power", BigNumberF(big).Multiply(7.77f), 0x1.beb09ep+39f, 7},
        {"multiply by a larger power", BigNumberF(7.77f).Multiply(big), 0x1.beb09ep+39f, 7},
        {"multiply equal powers", BigNumberF(big).Multiply(big), 0x1.1be584p+37f, 25},
        {"divide, dividend scaled down", BigNumberF(big).Divide(3), 0x1.7f42a4p+38f, 6},
        {"divide, divisor scaled down", BigNumberF(3).Divide(big), 0x1.669acep-59f, 0},
        {"fractional power", BigNumberF(big).Pow(2.5f), 0x1.3b70ccp+37f, 34},
        {"negative power", BigNumberF(big).Pow(-1.5f), 0x1.ce0f04p-91f, 0},
        {"odd power of a negative number", BigNumberF(-7).Pow(3.0f), -343.0f, 0},
        {"root of an odd power", BigNumberF(big).Sqrt(), 0x1.08e8d8p+30f, 0},
        {"logarithm", BigNumberF::Lg(big, 10.0f), 0x1.2176d8p+4f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.readableValue, c.mantissa) << c.what;
        EXPECT_EQ(c.result.pow, c.pow) << c.what;
    }
}

TEST_F(BigNumber, DecimalPowersAndQuotientsKeepTheirDigits) {
    const BigNumberD big(std::string_view("1234567890123456789"));
    struct Case { float exponent; const char* mantissa; int32_t pow; };
    const Case cases[] = {{3.0f, "188167637235363", 40}, {2.5f, "169350874273906", 31}};
    for (const Case& c : cases) {
        BigNumberD r = BigNumberD(big).Pow(c.exponent);
        EXPECT_EQ(r.readableValue, D(c.mantissa)) << c.exponent;
        EXPECT_EQ(r.pow, c.pow) << c.exponent;
    }
    // The mantissa 123456789012345 divided by 7 has only 14 whole digits, 17636684144620.71, so it
    // is scaled up by ten and the power drops from 4 to 3. The digits after the point are kept.
    BigNumberD q = BigNumberD(big).Divide(7);
    EXPECT_EQ(q.readableValue, D("176366841446207.14285714285714"));
    EXPECT_EQ(q.pow, 3);
}

TEST_F(BigNumber, ZeroOfEachMember) {
    // A decimal zero keeps its scale, as the platform's decimals do; a float zero is always +0.
    BigNumberD zeroD = BigNumberD(D("1.5")) - BigNumberD(D("1.5"));
    EXPECT_EQ(zeroD.GetString(false), "0.0");
    EXPECT_EQ(zeroD.ToString(), "0");
    EXPECT_EQ(zeroD.valueLength, 1);
    BigNumberF zeroF(-0.0f);
    // -0.0f == 0.0f holds, so an equality check would not notice a minus left on zero.
    EXPECT_FALSE(std::signbit(zeroF.readableValue));
    EXPECT_EQ(zeroF.GetString(false), "0");

    // Against a float zero both members compare by sign.
    const BigNumberD large(std::string_view("5000000000000000000"));
    EXPECT_EQ(BigNumberD(-5).CompareTo(0.0f), -1);
    EXPECT_EQ(BigNumberD().CompareTo(-0.0f), 0);
    EXPECT_EQ(large.CompareTo(0.0f), 1);
    EXPECT_EQ((BigNumberD() - large).CompareTo(0.0f), -1);
    EXPECT_EQ(BigNumberF(-5).CompareTo(0.0f), -1);
}

TEST_F(BigNumber, UnitConstructorsReadEitherCase) {
    struct Case { const char* unit; int32_t length; };  // Length() of 2 with the unit
    const Case cases[] = {{"k", 4}, {"K", 4}, {"m", 7}, {"t", 13}, {"aa", 16}, {"bB", 19}, {"x", 1}, {"", 1}};
    for (const Case& c : cases) {
        // Length() is one digit plus the power of the unit: bB is read as BB, 1 + 18 = 19, and an
        // unknown x adds nothing.
        EXPECT_EQ(BigNumberF(2.0f, std::string_view(c.unit)).Length(), c.length) << c.unit;
        EXPECT_EQ(BigNumberD(Decimal(2), std::string_view(c.unit)).Length(), c.length) << c.unit;
    }
}

TEST_F(BigNumber, ExponentsOutOfRangeAreLoggedAndChangeNothing) {
    // The whole part of the exponent multiplies the power, a 32-bit integer; an infinite one never ended.
    const float exponents[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::nanf(""), 3e9f, -2147483648.0f};
    // 2147483648, the size of the last exponent, is one more than the largest 32-bit integer,
    // although the negative number itself would fit.
    for (float e : exponents) {
        BigNumberF f(5);
        f.Pow(e);
        EXPECT_EQ(f.readableValue, 5.0f) << e;
        EXPECT_EQ(f.pow, 0) << e;
        BigNumberD d(std::string_view("50000000000000000000"));
        d.Pow(e);
        EXPECT_EQ(d.ToString(), "50000000000000000000") << e;
    }
    EXPECT_EQ(errors.size(), 2 * std::size(exponents));
}

TEST_F(BigNumber, TooSmallToComparesLengthsFarApart) {
    // A float quotient far below 1 has a negative length, which the conversion copies.
    const BigNumberD tiny(BigNumberF(3) / BigNumberF(std::string_view("1234567890123456789")));
    // The quotient is about 2.43e-18. A number such as 0.5 has length 0, and each zero between the
    // point and the first digit takes one off; there are 17 of them here.
    ASSERT_EQ(tiny.Length(), -17);
    const BigNumberD huge(Decimal(1), 2147483600);
    // The lengths are 2147483601 and -17, a gap of 2147483618 that is close to the 32-bit limit of
    // 2147483647.
    EXPECT_TRUE(tiny.IsTooSmallTo(huge));
    EXPECT_FALSE(huge.IsTooSmallTo(tiny));
}
