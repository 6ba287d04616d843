#include "engine/format/Utf16.h"

#include <gtest/gtest.h>

using Engine::Utf16;

TEST(Utf16, CountsCodeUnitsNotBytesOrCodePoints) {
    struct Case { const char* text; int32_t units; };
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"h\xC3\xA9llo", 5}, {"\xE0\xB8\xAA\xE0\xB8\xA7", 2},  // Thai, 3 bytes each
        {"\xF0\x9F\x98\x80", 2},                                                 // an emoji: a surrogate pair
        {"a\xF0\x9F\x98\x80" "b", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
    std::u16string units = Utf16::FromUtf8("a\xF0\x9F\x98\x80");
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[1], 0xD83D);
    EXPECT_EQ(units[2], 0xDE00);
    EXPECT_EQ(Utf16::ToUtf8(units), "a\xF0\x9F\x98\x80");
}

TEST(Utf16, InvalidInputBecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"a\xFF" "b", "a" + fffd + "b"},                  // a byte that never starts a sequence
        {"\xC3", fffd},                                   // truncated at the end
        {"\xC3" "a", fffd + "a"},                         // truncated before an ASCII byte, which is kept
        {"\xC0\xAF", fffd + fffd},                        // overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd},             // an encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(c.in)), c.out);
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t(0xD800))), fffd);  // lone surrogate
    EXPECT_EQ(Utf16::ToUtf8(u"\xDE00x"), fffd + "x");
}

TEST(Utf16, IndexesAndCutsByCodeUnits) {
    const std::string text = "h\xC3\xA9\xF0\x9F\x98\x80z";  // h é 😀 z: 5 units
    EXPECT_EQ(Utf16::CharAt(text, 1), u'\u00E9');
    EXPECT_EQ(Utf16::CharAt(text, 4), u'z');
    EXPECT_EQ(Utf16::CharAt(text, 5), 0);
    EXPECT_EQ(Utf16::CharAt(text, -1), 0);
    EXPECT_EQ(Utf16::Substring(text, 1, 3), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::Substring(text, 4), "z");
    EXPECT_EQ(Utf16::Substring(text, 3, 2), "\xEF\xBF\xBDz");  // a cut through the pair
    EXPECT_EQ(Utf16::Substring(text, -3, 2), "h\xC3\xA9");      // clamped, never throws
    EXPECT_EQ(Utf16::Substring(text, 10, 2), "");
    EXPECT_EQ(Utf16::Substring(text, 2, -1), "");
    EXPECT_EQ(Utf16::IndexOf(text, "z"), 4);
    EXPECT_EQ(Utf16::IndexOf(text, "q"), -1);
    EXPECT_EQ(Utf16::IndexOf("abab", "ab", 1), 2);
}

TEST(Utf16, InvariantCasingMapsOneToOne) {
    EXPECT_EQ(Utf16::ToUpperInvariant("abc xyz 123"), "ABC XYZ 123");
    EXPECT_EQ(Utf16::ToUpperInvariant("\xC3\xA9t\xC3\xA9"), "\xC3\x89T\xC3\x89");  // été -> ÉTÉ
    EXPECT_EQ(Utf16::ToUpperInvariant("i"), "I");                                   // no Turkish dotted I
    EXPECT_EQ(Utf16::ToUpperInvariant("\xC3\x9F"), "\xC3\x9F");                     // ß keeps its length
    EXPECT_EQ(Utf16::ToLowerInvariant("\xD0\x9F\xD0\xA0\xD0\x98"), "\xD0\xBF\xD1\x80\xD0\xB8");  // ПРИ -> при
    EXPECT_EQ(Utf16::ToLowerInvariant("MiXeD"), "mixed");
}
