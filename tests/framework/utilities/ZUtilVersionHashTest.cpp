#include "framework/utilities/ZUtil.h"

#include "engine/format/Utf16.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Zandu::ZUtil;

TEST(StableHash, MatchesWorkedValues) {
    struct Case {
        std::string text;
        int32_t hash;
    };
    const Case cases[] = {
        {"", 371857150},
        {"a", 372029373},
        {"ab", 1093630535},
        {"abc", 1099313834},
        {std::string("a\0b", 3), 372029373}, // stops at U+0000
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZUtil::GetStableHashCode(c.text), c.hash) << c.text;
}

TEST(StableHash, ReadsUtf16CodeUnitsNotBytes) {
    // "é" is two UTF-8 bytes but one code unit; the emoji is four bytes but two units (a surrogate pair).
    EXPECT_EQ(ZUtil::GetStableHashCode("\xC3\xA9x"), ZUtil::GetStableHashCode(u"\u00E9x"));
    EXPECT_EQ(ZUtil::GetStableHashCode("\xF0\x9F\x98\x80!"), ZUtil::GetStableHashCode(u"\U0001F600!"));
    EXPECT_EQ(ZUtil::GetStableHashCode(u"abc"), 1099313834);
    // Non-ASCII text after an ASCII run of either parity, and a NUL inside the ASCII run.
    EXPECT_EQ(ZUtil::GetStableHashCode("abc\xC3\xA9z"), ZUtil::GetStableHashCode(u"abc\u00E9z"));
    EXPECT_EQ(ZUtil::GetStableHashCode("ab\xC3\xA9z"), ZUtil::GetStableHashCode(u"ab\u00E9z"));
    EXPECT_EQ(ZUtil::GetStableHashCode(std::string("abcd\0ef", 7)), ZUtil::GetStableHashCode("abcd"));
    EXPECT_EQ(ZUtil::GetStableHashCode(std::string("abc\0ef", 6)), ZUtil::GetStableHashCode("abc"));
    // A malformed byte reads as U+FFFD.
    EXPECT_EQ(ZUtil::GetStableHashCode("\xFF"
                                       "a"),
              ZUtil::GetStableHashCode(u"\uFFFDa"));
}

TEST(StableHash, MalformedUtf8ReadsAsTheSharedUtf16HelperReadsIt) {
    // Truncated, overlong, surrogate, out-of-range and stray continuation bytes.
    for (const char* text :
         {"a\xE2\x82", "\xC0\xAFx", "\xED\xA0\x80y", "\xF4\x90\x80\x80", "\x80\x80z", "\xE2\x28\xA1", "\xF0\x9F\x98"})
        EXPECT_EQ(ZUtil::GetStableHashCode(text), ZUtil::GetStableHashCode(Engine::Utf16::FromUtf8(text))) << text;
}

TEST(StableHash, WrapsOnLongTextsAndIsAConstantExpression) {
    // Long texts overflow 32 bits many times over; the result is still a plain function of the text.
    const std::string name(1000, 'Z');
    EXPECT_EQ(ZUtil::GetStableHashCode(name), ZUtil::GetStableHashCode(std::u16string(1000, u'Z')));
    static_assert(ZUtil::GetStableHashCode("abc") == 1099313834);
}

TEST(VersionNumbers, GetVersionInt) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"1.2.3", 10203},         {"2.0.1", 20001},     {"1.10", 110},  {"10", 10},
        {"1.2.3b", 10203},        {"1.2.", 102},        {"1.100", 200}, {"2.0", 200},
        {"1.2.3.4.5", 102030405}, {"1.2\xC3\xA9", 102}, // a trailing non-digit character of two bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZUtil::GetVersionInt(c.text), c.value) << c.text;
}

TEST(VersionNumbers, MalformedTextsFail) {
    for (const char* bad : {"", "1..2", "1.2.x3", "1.2.3-rc", "b", "1.2\xF0\x9F\x98\x80"})
        EXPECT_THROW(ZUtil::GetVersionInt(bad), std::invalid_argument) << bad;
    // Comparison reads only the fields that take part: a bad third field against a two-field text is unread.
    for (const char* bad : {"", "1..2", "x.1"})
        EXPECT_THROW(ZUtil::CompareVersion(bad, "1.0"), std::invalid_argument) << bad;
    EXPECT_EQ(ZUtil::CompareVersion("1.2.x3", "1.2"), 0);
    // A sixth field's weight has no 32-bit value.
    EXPECT_THROW(ZUtil::GetVersionInt("1.2.3.4.5.6"), std::invalid_argument);
}

TEST(VersionNumbers, CompareVersionUsesTheShorterFieldCount) {
    EXPECT_EQ(ZUtil::CompareVersion("1.2.3", "1.2"), 0);
    EXPECT_LT(ZUtil::CompareVersion("1.2", "1.3"), 0);
    EXPECT_GT(ZUtil::CompareVersion("2.0.0", "1.9.9"), 0);
    EXPECT_LT(ZUtil::CompareVersion("1.9", "1.10"), 0);
    // With one digit per field, 1.10 spills into the major field.
    EXPECT_GT(ZUtil::CompareVersion("2.1", "1.10", 1), 0);
}

TEST(VersionNumbers, VersionCodeIsZeroOffAndroid) { EXPECT_EQ(ZUtil::GetVersionCode(), 0); }
