/*
 * Pins down the texts that BigNumberF, with a single-precision mantissa, and BigNumberD, with a
 * decimal one, read and write: unit letters, full digits and scientific form. Text or a number
 * goes in through a constructor or ToBigNumber, and the string that comes back is compared with a
 * literal, so a change in rounding or in the digits kept shows up here. BigNumberHelper is tested
 * directly as well, on digit strings and on floats. Logged messages are collected in the fixture's
 * errors list.
 */
#include "framework/numerics/BigNumberAlphaExtension.h"
#include "framework/numerics/BigNumberD.h"
#include "framework/numerics/BigNumberF.h"
#include "framework/numerics/BigNumberHelper.h"

#include "tests/framework/numerics/NumericsFixture.h"

using Zandu::BigNumberAlphaExtension;
using Zandu::BigNumberD;
using Zandu::BigNumberF;
using Zandu::BigNumberHelper;

using BigNumberNotation = NumericsTest;

TEST_F(BigNumberNotation, ShortTextsWithUnitLetters) {
    struct Case { const char* in; const char* out; };
    // Three significant digits remain, and trailing zeros go. The unit follows from the digit
    // count: 45600000000000000000000 has 23 digits, so CC covers 21 of them and two stay ahead of
    // the point.
    const Case cases[] = {
        {"1000", "1K"}, {"1500", "1.5K"}, {"12345", "12.3K"}, {"123456", "123K"}, {"1234567", "1.23M"},
        {"1500000000000000", "1.5AA"}, {"999", "999"}, {"2500000000", "2.5B"}, {"7000000000000", "7T"},
        {"45600000000000000000000", "45.6CC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigNumberF(std::string_view(c.in)).GetKKKString(), c.out) << c.in;
        EXPECT_EQ(BigNumberD(std::string_view(c.in)).GetKKKString(), c.out) << c.in;
    }
    EXPECT_EQ(BigNumberD(std::string_view("1000000000000000")).GetKKKString(), "1AA");
    // The float mantissa of 1e15 is 99999997952e4: one digit short of 1AA, as single precision has it.
    EXPECT_EQ(BigNumberF(std::string_view("1000000000000000")).GetKKKString(), "1000T");
    EXPECT_EQ(BigNumberF(12.345f).GetKKKString(), "12.34");  // the float product 1234.5 is a tie: even
    EXPECT_EQ(BigNumberD(std::string_view("12.5")).GetKKKString(), "12");  // decimal: an integer, halves to even
}

TEST_F(BigNumberNotation, FullDigitTexts) {
    EXPECT_EQ(BigNumberF(2.5f).GetString(true), "2");
    EXPECT_EQ(BigNumberF().GetString(true), "0");
    // The two members part here: the float 2.345f lies slightly above 2.345 and gives 2.35, while
    // the decimal below holds 2.345 exactly and goes to the even 2.34.
    EXPECT_EQ(BigNumberF(2.345f).GetString(false), "2.35");
    EXPECT_EQ(BigNumberF(1234.5f).GetString(false), "1234.5");
    EXPECT_EQ(BigNumberF(1234.5f).ToString(), "1235");
    // Seven significant digits of the float survive and zeros fill the other nine places; the
    // decimal below keeps fifteen and fills one.
    EXPECT_EQ(BigNumberF(std::string_view("1234567890123456")).ToString(), "1234568000000000");
    EXPECT_EQ(BigNumberD(std::string_view("1234567890123456")).ToString(), "1234567890123450");
    EXPECT_EQ(BigNumberD(std::string_view("2.5")).GetString(true), "2");
    EXPECT_EQ(BigNumberD(std::string_view("2.345")).GetString(false), "2.34");
    EXPECT_EQ(BigNumberD(std::string_view("1234.5")).GetString(false), "1234.5");
    // No single rounding rule meets both whole-number cases: 2.5 gives 2, but 1234.5 gives 1235,
    // where half to even would give 1234.
    EXPECT_EQ(BigNumberD(std::string_view("1234.5")).GetString(true), "1235");
}

TEST_F(BigNumberNotation, ScientificTexts) {
    // Five digits are enough to bring an exponent on the float side, 123.45 times 10^2, while the
    // decimal side still writes 12345 in full.
    EXPECT_EQ(BigNumberF(12345).GetNotationString(), "123.45E+2");
    EXPECT_EQ(BigNumberF(999).GetNotationString(), "999");
    EXPECT_EQ(BigNumberF(std::string_view("1500000000000000")).GetNotationString(), "1.5E+15");
    EXPECT_EQ(BigNumberD(12345).GetNotationString(), "12345");
    EXPECT_EQ(BigNumberD(std::string_view("123456.5")).GetNotationString(), "123.46E+3");
    EXPECT_EQ(BigNumberD(std::string_view("1500000000000000")).GetNotationString(), "1.5E+15");
}

TEST_F(BigNumberNotation, ReadsShortTexts) {
    struct Case { const char* in; const char* digits; };
    const Case cases[] = {{"1.5K", "1500"}, {"1.5k", "1500"}, {"2AA", "2000000000000000"}, {"250", "250"},
                          {"3M", "3000000"}, {"1.25B", "1250000000"}};
    for (const Case& c : cases) EXPECT_EQ(BigNumberF::ToBigNumber(c.in).ToString(), c.digits) << c.in;
}

TEST_F(BigNumberNotation, MadeFromAFloat) {
    EXPECT_EQ(BigNumberAlphaExtension::ToBigNumber(1500.0f).ToString(), "1500");
    // 2.5e15 has 16 digits; 12 go to the mantissa and the other 4 become the power.
    BigNumberF big = BigNumberAlphaExtension::ToBigNumber(2.5e15f);
    EXPECT_EQ(big.pow, 4) << "normalised to a 12-digit mantissa";
    EXPECT_EQ(big.GetKKKString(), "2.5AA");
}

TEST_F(BigNumberNotation, HelperTextsOfDigitStrings) {
    // Digit strings longer than four keep four digits ahead of the point, and the exponent counts
    // the rest: 14 digits give E+10. Decimals are cut rather than rounded, and dropped when they
    // are all zeros, as with 1234005, whose next two digits are 00.
    EXPECT_EQ(BigNumberHelper::ToNotation("123456", 2), "1234.56E+02");
    EXPECT_EQ(BigNumberHelper::ToNotation("1230000", 2), "1230E+03");
    EXPECT_EQ(BigNumberHelper::ToNotation("12345678901234", 3), "1234.567E+10");
    EXPECT_EQ(BigNumberHelper::ToNotation("1234005", 2), "1234E+03");
    EXPECT_EQ(BigNumberHelper::ToNotation("1234567", 0), "1234E+03");
    EXPECT_EQ(BigNumberHelper::ToNotation("9999", 2), "9999");
    EXPECT_EQ(BigNumberHelper::ToNotation("", 2), "0");
    EXPECT_EQ(BigNumberHelper::ToNotation("1.5E7", 2), "1.5E+7");
    // From a digit string the zeros stay, 1.00K, whereas the float overload tested further down
    // gives 1K.
    EXPECT_EQ(BigNumberHelper::ToKKKNumber("1000", 3), "1.00K");
    EXPECT_EQ(BigNumberHelper::ToKKKNumber("123456789", 3), "123M");
    EXPECT_EQ(BigNumberHelper::ToKKKNumber("999", 3), "999");
    EXPECT_EQ(BigNumberHelper::ToKKKNumber("12345", 9), "12.345K");  // more digits asked than there are
    EXPECT_EQ(BigNumberHelper::RemoveDecimalPart("12.34"), "12");
    EXPECT_EQ(BigNumberHelper::RemoveDecimalPart("12"), "12");
    // Checked before the bad text, so that the single error counted below can only come from 12x.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(BigNumberHelper::ToNotation("12x", 2), "0");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(BigNumberNotation, HelperTextsOfFloats) {
    struct Case { float in; const char* out; };
    const Case cases[] = {
        {1000, "1K"}, {1010, "1.01K"}, {1100, "1.1K"}, {1500, "1.5K"}, {1234, "1.23K"}, {12345, "12.3K"},
        {123456, "123K"}, {2.5e6f, "2.5M"}, {999, "999"}, {-1500, "-1.5K"}, {0.5f, "0"}, {12.25f, "12.3"},
        {1e16f, "10AA"}, {4.2e9f, "4.2B"}, {1e6f, "1M"},
        // just below a power of ten: the digits kept round up into the next unit or lead length
        {1e11f, "100B"}, {1e12f, "1T"}, {1e13f, "10T"}, {9999999.0f, "9.99M"}, {-1e12f, "-1T"},
    };
    // 12.25 is exact in a float, so 12.3 shows a half going away from zero, while 9999999 stays at
    // 9.99M and does not round up to 10M.
    for (const Case& c : cases) EXPECT_EQ(BigNumberHelper::ToKKKNumber(c.in, 3), c.out) << c.in;
    EXPECT_EQ(BigNumberHelper::GetLength(0.0f), 1);
    EXPECT_EQ(BigNumberHelper::GetLength(999.0f), 3);
    EXPECT_EQ(BigNumberHelper::GetLength(1000.0f), 4);
    EXPECT_EQ(BigNumberHelper::GetLength(0.5f), 0);
}

TEST_F(BigNumberNotation, ANegativeTextReadsAndWritesAsItsPositiveCounterpartWithAMinus) {
    // The sign is no digit: it costs a negative number neither a kept digit nor a written decimal.
    for (const char* positive : {"99949985476367.5", "123456789012345", "1234567890123456789", "1500", "123456",
                                 "999999999999", "1234567890123"}) {
        SCOPED_TRACE(positive);
        const std::string negative = std::string("-") + positive;
        EXPECT_EQ(BigNumberD(std::string_view(negative)).ToString(), "-" + BigNumberD(std::string_view(positive)).ToString());
        EXPECT_EQ(BigNumberF(std::string_view(negative)).ToString(), "-" + BigNumberF(std::string_view(positive)).ToString());
        EXPECT_EQ(BigNumberD(std::string_view(negative)).GetKKKString(),
                  "-" + BigNumberD(std::string_view(positive)).GetKKKString());
        EXPECT_EQ(BigNumberF(std::string_view(negative)).GetKKKString(),
                  "-" + BigNumberF(std::string_view(positive)).GetKKKString());
    }
    EXPECT_EQ(BigNumberD(std::string_view("-123456789012345")).ToString(), "-123456789012345");
    // Of the 19 digits fifteen are kept and four filled with zeros; a minus counted as a digit
    // would leave only fourteen.
    EXPECT_EQ(BigNumberD(std::string_view("-1234567890123456789")).ToString(), "-1234567890123450000");
    EXPECT_EQ(BigNumberF(std::string_view("-123456789012345")).GetKKKString(), "-123T");
}
