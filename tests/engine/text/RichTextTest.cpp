/*
 * Feeds tagged strings to ParseRichText and compares the text that remains, the style of single
 * UTF-16 units and the sprites found. Shown turns the parsed text back into UTF-8 for comparison,
 * while StyleAt goes from a text index through styleOf into the shared styles list. Gradients and
 * the ICU default locale are process-wide, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include <unicode/locid.h>

#include "engine/format/Utf16.h"
#include "engine/log/Log.h"
#include "engine/text/RichText.h"

namespace Engine {
namespace {

std::string Shown(const ParsedText& p) { return Utf16::ToUtf8(p.text); }
// Units with the same look can share one entry in styles, hence the two-step lookup. The result
// refers into p, which has to outlive it.
const RichTextStyle& StyleAt(const ParsedText& p, int i) { return p.styles[p.styleOf[static_cast<std::size_t>(i)]]; }

TEST(RichText, TagTable) {
    // Has to come before parsing, because a gradient tag with an unregistered name stays in the
    // text, as the "Nope" case expects.
    TextGradients::Register("GoldenVertical", {Color::yellow(), Color::yellow(), Color::red(), Color::red()});
    using Check = std::function<bool(const ParsedText&)>;
    struct Case {
        const char* input;
        const char* shown;
        // Null where comparing the shown text is enough.
        Check check;
    };
    // Builds a check for one text index. The lambda copies i and c, since it runs later, in the
    // loop over the cases. A unit without a colour of its own fails the check instead of being
    // dereferenced.
    auto colorAt = [](int i, Color32 c) {
        return [=](const ParsedText& p) {
            auto got = StyleAt(p, i).color;
            return got && got->r == c.r && got->g == c.g && got->b == c.b && got->a == c.a;
        };
    };
    // Indices in the checks count units of the shown text, not of the input. In "win the Grand
    // Prize!" the gradient covers 8 to 18, so 8 is the 'G' and 19 the '!' after the closing tag. A
    // sprite takes one unit, U+FFFC, written here as its three UTF-8 bytes, so the one after "in "
    // sits at index 3.
    const Case cases[] = {
        {"<b>x</b>y", "xy", [](const ParsedText& p) { return StyleAt(p, 0).bold && !StyleAt(p, 1).bold; }},
        {"<i>x</i>y", "xy", [](const ParsedText& p) { return StyleAt(p, 0).italic && !StyleAt(p, 1).italic; }},
        {"<u>x</u>y", "xy", [](const ParsedText& p) { return StyleAt(p, 0).underline && !StyleAt(p, 1).underline; }},
        {"<s>x</s>y", "xy", [](const ParsedText& p) { return StyleAt(p, 0).strikethrough && !StyleAt(p, 1).strikethrough; }},
        {"a<size=66>x</size>y", "axy",
         [](const ParsedText& p) { return StyleAt(p, 0).size < 0 && StyleAt(p, 1).size == 66.0f && StyleAt(p, 2).size < 0; }},
        {"<size=50%>x", "x", [](const ParsedText& p) { return StyleAt(p, 0).sizeScale == 0.5f && StyleAt(p, 0).size < 0; }},
        {"<color=#FF000080>x", "x", colorAt(0, {255, 0, 0, 128})},
        {"<color=#299110>x", "x", colorAt(0, {0x29, 0x91, 0x10, 255})},
        {"<color=\"#FFEB04FF\">x", "x", colorAt(0, {0xFF, 0xEB, 0x04, 0xFF})},
        {"<color=#F00>x", "x", colorAt(0, {255, 0, 0, 255})},
        {"<#FF0000>1 life <#000000>and", "1 life and", [=](const ParsedText& p) { return colorAt(0, {255, 0, 0, 255})(p) && colorAt(7, {0, 0, 0, 255})(p); }},
        {"<color=yellow>x</color>y", "xy", [=](const ParsedText& p) { return colorAt(0, {255, 255, 0, 255})(p) && !StyleAt(p, 1).color; }},
        {"<color=\"red\">x", "x", colorAt(0, {255, 0, 0, 255})},
        {"win the <gradient=\"GoldenVertical\">Grand Prize</gradient>!", "win the Grand Prize!",
         [](const ParsedText& p) { return StyleAt(p, 8).gradient == 0 && StyleAt(p, 19).gradient == -1 && p.gradients.size() == 1; }},
        {"a<br>b", "a\nb", nullptr},
        {"a\nb", "a\nb", nullptr},
        {"<noparse><b>x</b></noparse>y", "<b>x</b>y", [](const ParsedText& p) { return !StyleAt(p, 3).bold; }},
        {"<sprite name=\"ic_coin\"> 5", "\xEF\xBF\xBC 5",
         [](const ParsedText& p) { return p.sprites.size() == 1 && p.sprites[0].first == 0 && p.sprites[0].second.name == "ic_coin"; }},
        {"in <size=66><sprite name=\"ic_clock\"/></size> 3", "in \xEF\xBF\xBC 3",
         [](const ParsedText& p) { return p.sprites.size() == 1 && p.sprites[0].second.name == "ic_clock" && StyleAt(p, 3).size == 66.0f; }},
        {"<sprite=2>", "\xEF\xBF\xBC", [](const ParsedText& p) { return p.sprites.size() == 1 && p.sprites[0].second.index == 2; }},
        // nesting
        {"<b><i>x</i>y</b>z", "xyz",
         [](const ParsedText& p) {
             // Closing the inner tag takes away italic only; bold lasts until its own closing tag.
             return StyleAt(p, 0).bold && StyleAt(p, 0).italic && StyleAt(p, 1).bold && !StyleAt(p, 1).italic && !StyleAt(p, 2).bold;
         }},
        {"<b><b>x</b>y</b>z", "xyz", [](const ParsedText& p) { return StyleAt(p, 1).bold && !StyleAt(p, 2).bold; }},
        {"<size=90><size=10>x</size>y</size>z", "xyz",
         [](const ParsedText& p) { return StyleAt(p, 0).size == 10.0f && StyleAt(p, 1).size == 90.0f && StyleAt(p, 2).size < 0; }},
        {"<b><color=\"#FF0000\">[T]:</color></b> m", "[T]: m", [=](const ParsedText& p) { return colorAt(0, {255, 0, 0, 255})(p) && StyleAt(p, 0).bold && !StyleAt(p, 4).bold; }},
        // what is not a tag shows as typed
        {"<foo>x</foo>", "<foo>x</foo>", nullptr},
        {"<b x", "<b x", nullptr},
        {"a < b > c", "a < b > c", nullptr},
        {"<<b>x", "<x", [](const ParsedText& p) { return !StyleAt(p, 0).bold && StyleAt(p, 1).bold; }},
        {"<color=#GG0000>x", "<color=#GG0000>x", nullptr},
        {"<size=abc>x", "<size=abc>x", nullptr},
        {"<gradient=\"Nope\">x", "<gradient=\"Nope\">x", nullptr},
        {"<sprite name=\"a>x", "<sprite name=\"a>x", nullptr},
        {"<>x", "<>x", nullptr},
        {"x</b></color></size>", "x", nullptr},
        {"<noparse>never closed <b>", "never closed <b>", nullptr},
        {"<B>x</B>", "x", [](const ParsedText& p) { return StyleAt(p, 0).bold; }},
    };
    for (const Case& c : cases) {
        ParsedText p = ParseRichText(c.input);
        EXPECT_EQ(Shown(p), c.shown) << c.input;
        // Fatal, because the checks below index styleOf by position in the text and would read
        // past its end if it were shorter.
        ASSERT_EQ(p.styleOf.size(), p.text.size()) << c.input;
        if (c.check) {
            EXPECT_TRUE(c.check(p)) << c.input;
        }
    }
    TextGradients::Clear();
}

TEST(RichText, PlainModeAndCaseLeaveTagsAlone) {
    // With the second argument false no tag is interpreted and the input comes back whole.
    EXPECT_EQ(Shown(ParseRichText("<b>x</b>", false)), "<b>x</b>");
    // The case change applies to the shown text while the tags still work: <b> styles and <br>
    // becomes a line break. "ß" stays one letter, so the indices hold: 5 is the bold 'E' and 6 the
    // space after </b>.
    ParsedText upper = ParseRichText("<b>straße</b> é<br>x", true, {}, TextCase::UpperCase);
    EXPECT_EQ(Shown(upper), "STRAßE É\nX");
    ASSERT_EQ(upper.styleOf.size(), upper.text.size());
    EXPECT_TRUE(StyleAt(upper, 5).bold);
    EXPECT_FALSE(StyleAt(upper, 6).bold);
    // The colour name is in capitals and still has to be recognised, or the tag would appear in
    // the output.
    EXPECT_EQ(Shown(ParseRichText("ABC <color=RED>D", true, {}, TextCase::LowerCase)), "abc d");
}

// Restores ICU's default locale when the test ends.
struct DefaultLocale {
    // Initialised before the constructor's body runs, so it holds the locale that was in force
    // before the change.
    icu::Locale saved = icu::Locale::getDefault();
    explicit DefaultLocale(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~DefaultLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved, status);
    }
};

TEST(RichText, CaseIsTheInvariantSimpleMappingWhateverTheLocale) {
    // Turkish rules pair 'i' with a dotted capital and 'I' with a dotless small letter, so the
    // first two cases would come out differently if the default locale had a say.
    DefaultLocale turkish("tr_TR");
    struct Case { const char* in; TextCase textCase; const char* out; };
    const Case cases[] = {
        {"istanbul", TextCase::UpperCase, "ISTANBUL"},
        {"ISTANBUL", TextCase::LowerCase, "istanbul"},
        {"große", TextCase::UpperCase, "GROßE"},
        {"ΟΔΟΣ", TextCase::LowerCase, "οδοσ"},       // no final-sigma context rule
        {"\xF0\x90\x90\xA8x", TextCase::UpperCase, "\xF0\x90\x90\x80X"},  // a letter beyond 16 bits
    };
    // The last case is a surrogate pair in UTF-16. Mapping unit by unit would leave it unchanged,
    // since a lone surrogate has no case, so the parser has to map whole code points.
    for (const Case& c : cases) EXPECT_EQ(Shown(ParseRichText(c.in, true, {}, c.textCase)), c.out) << c.in;
}

TEST(RichText, EscapedUserNamesCannotRestyle) {
    // These cover a pair of tags, a closing noparse that could end an escape early, a sprite, a
    // line break with an unclosed size, a bare '<' and an opening noparse that could swallow the
    // "!" behind it.
    const char* names[] = {"<color=red>Bob</color>", "</noparse><b>x", "<sprite=0>", "<br><size=200>BIG", "a<b", "<noparse>"};
    for (const char* name : names) {
        ParsedText p = ParseRichText("Hi " + EscapeRichText(name) + "!");
        EXPECT_EQ(Shown(p), std::string("Hi ") + name + "!") << name;
        // One style for the whole string means that nothing in the name opened a tag. Sprites are
        // checked apart because they are listed separately from the styles.
        EXPECT_EQ(p.styles.size(), 1u) << name;
        EXPECT_TRUE(p.sprites.empty()) << name;
    }
}

TEST(RichText, SpriteIndexBeyondAnIntStaysAsTextWithAnError) {
    // The same overflow in three spellings: plain digits, an exponent and a quoted value.
    // 2147483648 is 2^31, one more than a 32-bit int holds.
    for (const char* input : {"<sprite=9999999999>", "<sprite index=3e9>", "<sprite=\"2147483648\">"}) {
        // Made anew for each input, so an error logged for one cannot satisfy the check for the
        // next.
        LogCapture log;
        const ParsedText p = ParseRichText(input);
        EXPECT_TRUE(p.sprites.empty()) << input;
        EXPECT_EQ(Shown(p), input);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite index")) << input;
    }
    const ParsedText largest = ParseRichText("<sprite=2147483520>"); // the largest float below 2^31
    // Floats just below 2^31 are 128 apart, and 2147483648 - 128 = 2147483520. The value therefore
    // survives a trip through float exactly and still fits an int.
    ASSERT_EQ(largest.sprites.size(), 1u);
    EXPECT_EQ(largest.sprites[0].second.index, 2147483520);
}

} // namespace
} // namespace Engine
