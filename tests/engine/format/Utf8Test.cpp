#include "engine/format/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

using Engine::Utf8;

namespace {

// The step is a constant expression: compile-time hashes read text through it.
static_assert(Utf8::Decode("\xE2\x82\xAC", 0).codePoint == 0x20AC);
static_assert(Utf8::Decode("\xE2\x82", 0).length == 2);

TEST(Utf8, DecodesOneSequenceAndSpansTheMaximalInvalidPrefix) {
    struct Case {
        std::string_view text;
        std::size_t pos;
        char32_t codePoint;
        std::size_t length;
        bool valid;
    };
    constexpr char32_t bad = Utf8::kReplacement;
    const Case cases[] = {
        {"a", 0, U'a', 1, true},
        {std::string_view("\0", 1), 0, 0, 1, true},
        {"x\xC3\xA9", 1, 0xE9, 2, true},
        {"\xE0\xB8\xAA", 0, 0x0E2A, 3, true},
        {"\xF0\x9F\x98\x80", 0, 0x1F600, 4, true},
        {"\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4, true},   // the last code point
        {"\xEF\xBF\xBD", 0, bad, 3, true},            // a U+FFFD in the text is well-formed
        {"\x80", 0, bad, 1, false},                   // a stray continuation byte
        {"\xC0\xAF", 0, bad, 1, false},               // C0 and C1 only make overlong forms
        {"\xF5\x80\x80\x80", 0, bad, 1, false},       // above every lead byte
        {"\xE0\x9F\x80", 0, bad, 1, false},           // overlong three-byte form
        {"\xF0\x8F\x80\x80", 0, bad, 1, false},       // overlong four-byte form
        {"\xED\xA0\x80", 0, bad, 1, false},           // an encoded surrogate
        {"\xF4\x90\x80\x80", 0, bad, 1, false},       // above U+10FFFF
        {"\xE2\x82", 0, bad, 2, false},               // cut short by the end of the text
        {"\xF0\x9F\x98", 0, bad, 3, false},
        {"\xE2\x28\xA1", 0, bad, 1, false},           // a bad first continuation byte is read again
        {"\xE2\x82(", 0, bad, 2, false},              // a bad later one too
    };
    for (const Case& c : cases) {
        const Utf8::Sequence s = Utf8::Decode(c.text, c.pos);
        EXPECT_EQ(s.codePoint, c.codePoint) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(s.length, c.length) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(s.valid, c.valid) << testing::PrintToString(std::string(c.text));
    }
}

} // namespace
