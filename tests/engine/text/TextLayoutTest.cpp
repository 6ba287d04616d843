/*
 * Runs TextLayout::Layout on real fonts and checks where lines break and where quads land, for
 * several scripts, settings and rectangle sizes. Lay supplies the default font and a roomy
 * rectangle, so a test names only what it varies; XOf then finds a glyph by its index in the
 * UTF-16 text and LineText cuts a line out of it. Expected positions are mostly derived from other
 * layouts, such as the same text at another size, and not written down as constants that a new
 * font would break. The y axis points up, so a later line has a smaller baseline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <unicode/uchar.h>

#include "engine/format/Utf16.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite asks for the default font, which is loaded
    // from this folder.
    static void SetUpTestSuite() { Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content"); }
    static FontAsset& Font() { return *FontAsset::Default(); }
    // At 1000 by 1000 short texts fit on one line, so wrapping happens only where a test passes a
    // smaller rectangle or the text has line breaks.
    static TextLayoutResult Lay(std::string_view text, TextSettings s = {}, Rect rect = Rect(0, 0, 1000, 1000)) {
        return TextLayout::Layout(Font(), text, s, rect);
    }
    // Left edge of the first glyph quad drawn for UTF-16 index `unit`.
    static float XOf(const TextLayoutResult& r, int unit) {
        for (const TextQuad& q : r.quads)
            if (q.sourceIndex == unit && q.kind == TextQuad::Kind::Glyph) return q.corners[0].x;
        ADD_FAILURE() << "no glyph for unit " << unit;
        return 0;
    }
    // The end of a line is exclusive, so end - start is its length in UTF-16 units.
    static std::string LineText(const TextLayoutResult& r, const TextLine& l) {
        return Utf16::ToUtf8(r.text.substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start)));
    }
    // Turns a UTF-8 prefix into the index of the unit that follows it, which is how tests address
    // text that is not ASCII.
    static int Units(std::string_view utf8) { return Utf16::Length(utf8); }
};

TEST_F(TextLayoutTest, EveryLanguageFindsItsFace) {
    struct Case {
        const char* text;
        int face; // 0 Latin, 1 Arabic, 2 Thai, 3 Japanese, 4 Korean
    };
    const Case cases[] = {{"A", 0}, {"ệ", 0}, {"Ж", 0}, {"ب", 1}, {"ก", 2}, {"語", 3}, {"カ", 3}, {"한", 4}};
    ASSERT_EQ(Font().faces().size(), 5u);
    for (const Case& c : cases) {
        int n = 0;
        std::u16string u = Utf16::FromUtf8(c.text);
        // The first unit is the whole character here, since none of the cases lies beyond 16 bits.
        EXPECT_EQ(Font().FaceFor(u[0]), c.face) << c.text;
        TextLayoutResult r = Lay(c.text);
        // Adds 1 for each glyph quad. Exactly one is expected even for "ệ", so the letter and its
        // marks are drawn as a single glyph.
        for (const TextQuad& q : r.quads) n += q.kind == TextQuad::Kind::Glyph;
        EXPECT_EQ(n, 1) << c.text;
    }
}

TEST_F(TextLayoutTest, ArabicWithDigitsReadsRightToLeftWithDigitsLeftToRight) {
    // "the number 123 is big": the paragraph is right to left, the number inside it left to right.
    const char* text = "العدد 123 كبير";
    TextLayoutResult r = Lay(text);
    ASSERT_EQ(r.lineCount, 1);
    // The first word has 5 letters and a space, so '1' is unit 6. With "123 " added, the last word
    // starts at unit 10.
    const int one = Units("العدد "), lastWord = Units("العدد 123 ");
    EXPECT_LT(XOf(r, one), XOf(r, one + 1));
    EXPECT_LT(XOf(r, one + 1), XOf(r, one + 2));
    EXPECT_GT(XOf(r, 0), XOf(r, one + 2)) << "the first word is right of the number";
    EXPECT_LT(XOf(r, lastWord), XOf(r, one)) << "the last word is left of the number";

    // Latin inside Arabic keeps its own order too.
    TextLayoutResult mixed = Lay("مرحبا Gulmora");
    // Five letters and a space again, so 'G' is unit 6.
    const int g = Units("مرحبا ");
    EXPECT_LT(XOf(mixed, g), XOf(mixed, g + 1));
    EXPECT_GT(XOf(mixed, 0), XOf(mixed, g));
}

TEST_F(TextLayoutTest, ArabicLettersJoin) {
    // The same letter takes another glyph (its atlas place) alone and in the middle of a word.
    TextLayoutResult alone = Lay("ب");
    TextLayoutResult word = Lay("ببب");
    ASSERT_EQ(alone.quads.size(), 1u);
    ASSERT_EQ(word.quads.size(), 3u);
    std::set<std::pair<float, float>> forms;
    // A glyph has one place in the atlas, so its texture coordinates tell glyphs apart without
    // knowing their numbers.
    for (const TextQuad& q : word.quads) forms.insert({q.uv.x, q.uv.y});
    EXPECT_EQ(forms.size(), 3u) << "initial, medial and final forms";
    EXPECT_FALSE(forms.count({alone.quads[0].uv.x, alone.quads[0].uv.y})) << "the isolated form is none of them";
}

TEST_F(TextLayoutTest, ThaiBreaksBetweenWordsOnly) {
    const std::vector<std::string> words = {"สวัสดี", "ครับ", "ยินดี", "ต้อนรับ", "สู่", "เกม"};
    std::string text;
    // Holds the unit index of every word edge. The first two words have 6 and 4 units, so the set
    // begins 0, 6, 10. The words are joined without spaces, as Thai is written, so the layout must
    // find these edges itself.
    std::set<int> boundaries{0};
    for (const auto& w : words) {
        text += w;
        boundaries.insert(Units(text));
    }
    TextSettings s;
    s.fontSize = 30;
    s.language = "th";
    TextLayoutResult r = Lay(text, s, Rect(0, 0, 160, 1000));
    ASSERT_GE(r.lineCount, 2);
    // Both ends are tested: a line must neither begin nor stop inside a word.
    for (const TextLine& l : r.lines) {
        EXPECT_TRUE(boundaries.count(l.start)) << "line starts inside a word: " << LineText(r, l);
        EXPECT_TRUE(boundaries.count(l.end)) << "line ends inside a word: " << LineText(r, l);
        EXPECT_LE(l.width, 160.0f) << LineText(r, l);
    }
}

TEST_F(TextLayoutTest, JapaneseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    TextSettings s;
    s.fontSize = 30;
    s.language = "jp";
    // A full-width character is one em wide, 30 units here, so a line of 150 has room for five.
    // The first '。' is the ninth of the 17 characters.
    TextLayoutResult r = Lay("これはテストです。次もテストです。", s, Rect(0, 0, 150, 1000));
    ASSERT_GE(r.lineCount, 3);
    for (const TextLine& l : r.lines) {
        // If a full stop does not fit at the end of a line, the character before it has to move
        // down with it.
        EXPECT_NE(r.text[static_cast<std::size_t>(l.start)], u'。') << LineText(r, l);
        EXPECT_LE(l.width, 150.0f);
    }
}

TEST_F(TextLayoutTest, WrappingAndPreferredSizes) {
    TextSettings s;
    s.fontSize = 40;
    TextLayoutResult wide = Lay("one two three four", s);
    ASSERT_EQ(wide.lineCount, 1);
    // The wider of the two halves plus one unit of slack, so that rounding cannot push a word
    // down. The result must be two lines that leave out the space at the break.
    const float lineWidth = std::max(Lay("one two", s).preferredWidth, Lay("three four", s).preferredWidth) + 1;
    TextLayoutResult narrow = Lay("one two three four", s, Rect(0, 0, lineWidth, 1000));
    ASSERT_EQ(narrow.lineCount, 2);
    EXPECT_EQ(LineText(narrow, narrow.lines[0]), "one two");
    EXPECT_EQ(LineText(narrow, narrow.lines[1]), "three four");
    EXPECT_FLOAT_EQ(narrow.preferredWidth, wide.preferredWidth) << "the preferred width ignores the rectangle";
    // The terms reduce to the height of one line plus one step between baselines. Adding a line
    // therefore costs one step, whatever the font's own line height is.
    EXPECT_NEAR(narrow.preferredHeight, 2 * wide.preferredHeight + (narrow.lines[0].baseline - narrow.lines[1].baseline -
                                                                    wide.preferredHeight), 0.01f);
    EXPECT_GT(narrow.preferredHeight, 1.9f * wide.preferredHeight);

    s.fontSize = 80;
    // Twice the font size doubles the width, within one percent to allow for rounding.
    EXPECT_NEAR(Lay("one two three four", s).preferredWidth, 2 * wide.preferredWidth, 0.01f * wide.preferredWidth);
    s.characterSpacing = 10; // a tenth of an em after each of the 18 characters
    // Spacing is in hundredths of an em: 10 / 100 * 80 = 8 units for each character, spaces and
    // the last one included, so 18 * 8 = 144 in all.
    EXPECT_NEAR(Lay("one two three four", s).preferredWidth, 2 * wide.preferredWidth + 18 * 8.0f, 0.5f);
    s.characterSpacing = 0;
    s.lineSpacing = 50;
    TextLayoutResult spaced = Lay("a\nb", s);
    TextSettings plain;
    plain.fontSize = 80;
    TextLayoutResult tight = Lay("a\nb", plain);
    // Line spacing uses the same unit: 50 / 100 * 80 = 40 more between the baselines.
    EXPECT_NEAR((spaced.lines[0].baseline - spaced.lines[1].baseline) - (tight.lines[0].baseline - tight.lines[1].baseline), 40.0f, 0.01f);

    // A word longer than the line is cut between characters rather than overflowing.
    s.lineSpacing = 0;
    s.fontSize = 40;
    TextLayoutResult cut = Lay("Supercalifragilistic", s, Rect(0, 0, 120, 1000));
    EXPECT_GE(cut.lineCount, 3);
    for (const TextLine& l : cut.lines) EXPECT_LE(l.width, 120.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float left, top; // expected bounds, -1 to skip
    };
    TextSettings s;
    s.fontSize = 40;
    // The edges are at x 100 and 700 and at y 200 and 500, with the centre at (400, 350). An
    // origin away from zero shows up code that uses the size and forgets the position. Centred
    // text of height h thus has its top at 350 + h / 2.
    const Rect rect(100, 200, 600, 300);
    // Measured in the default rectangle, since preferred sizes do not depend on the rectangle.
    const float w = Lay("Centre", s).preferredWidth, h = Lay("Centre", s).preferredHeight;
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 100, 500},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 400 - w / 2, 350 + h / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 700 - w, 200 + h},
    };
    for (const Case& c : cases) {
        s.horizontalAlignment = c.h;
        s.verticalAlignment = c.v;
        TextLayoutResult r = Lay("Centre", s, rect);
        EXPECT_NEAR(r.textBounds.xMin(), c.left, 0.01f);
        EXPECT_NEAR(r.textBounds.yMax(), c.top, 0.01f);
    }
}

TEST_F(TextLayoutTest, OverflowModes) {
    TextSettings s;
    s.fontSize = 40;
    // Without wrapping the text stays on one line, which is what makes it too wide for 200 units.
    s.wordWrap = false;
    const std::string text = "A long line that will not fit";
    const int total = Units(text);

    s.overflow = TextOverflowMode::Overflow;
    TextLayoutResult over = Lay(text, s, Rect(0, 0, 200, 100));
    EXPECT_GT(over.lines[0].width, 200.0f);
    // Spaces count as rendered although they have no quad.
    EXPECT_EQ(over.renderedCharacterCount, total);
    EXPECT_FALSE(over.truncated);

    s.overflow = TextOverflowMode::Truncate;
    TextLayoutResult cut = Lay(text, s, Rect(0, 0, 200, 100));
    EXPECT_LE(cut.lines[0].width, 200.0f);
    EXPECT_LT(cut.renderedCharacterCount, total);
    EXPECT_TRUE(cut.truncated);

    s.overflow = TextOverflowMode::Ellipsis;
    TextLayoutResult dots = Lay(text, s, Rect(0, 0, 200, 100));
    EXPECT_TRUE(dots.lines[0].ellipsis);
    EXPECT_LE(dots.lines[0].width, 200.0f);
    // At most as many as plain truncation shows, because the ellipsis needs room of its own in the
    // same width.
    EXPECT_LT(dots.renderedCharacterCount, cut.renderedCharacterCount + 1);

    // Lines below the rectangle are dropped; the last one shown gets the ellipsis.
    s.wordWrap = true;
    // 110 units hold two lines at font size 40 but not three.
    TextLayoutResult lines = Lay("one\ntwo\nthree\nfour", s, Rect(0, 0, 500, 110));
    EXPECT_EQ(lines.lineCount, 2);
    EXPECT_TRUE(lines.lines[1].ellipsis);
    // "one" and "two" give 3 + 3 = 6; neither the line break nor the ellipsis is counted.
    EXPECT_EQ(lines.renderedCharacterCount, 6);

    // Right to left, the ellipsis ends the line on its left.
    s.wordWrap = false;
    TextLayoutResult rtl = Lay("ابتلع كل شيء في 60 ثانية", s, Rect(0, 0, 200, 100));
    ASSERT_TRUE(rtl.lines[0].ellipsis);
    // The ellipsis is expected as the last quad, after those of the text in front of it.
    const TextQuad ellipsis = rtl.quads.back();
    for (const TextQuad& q : rtl.quads) EXPECT_GE(q.corners[0].x, ellipsis.corners[0].x);
}

TEST_F(TextLayoutTest, TruncationNeverSplitsACharacterFromItsMarks) {
    // Vietnamese written with combining marks, and Thai with its vowel and tone marks.
    const char* texts[] = {"Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t", "ที่นี่ต้องน้ำท่วม"};
    for (const char* text : texts) {
        // Steps through many widths so that the cut falls at many places in the text, between a
        // letter and its marks among them.
        for (float width = 20; width < 300; width += 7) {
            for (TextOverflowMode mode : {TextOverflowMode::Truncate, TextOverflowMode::Ellipsis}) {
                TextSettings s;
                s.fontSize = 30;
                s.wordWrap = false;
                s.overflow = mode;
                TextLayoutResult r = Lay(text, s, Rect(0, 0, width, 100));
                const TextLine& l = r.lines[0];
                // When nothing was cut, end equals the length of the text and there is no
                // character behind it to read.
                if (l.end < static_cast<int>(r.text.size())) {
                    // The character right after the cut decides: if it is a combining mark, its
                    // base letter was kept without it.
                    int8_t type = u_charType(r.text[static_cast<std::size_t>(l.end)]);
                    EXPECT_NE(type, U_NON_SPACING_MARK) << text << " cut at " << l.end << " for width " << width;
                }
            }
        }
    }
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings s;
    s.autoSize = true;
    s.fontSizeMin = 10;
    s.fontSizeMax = 100;
    const Rect box(0, 0, 300, 120);
    TextLayoutResult r = Lay("A sentence that needs a few lines to fit in the box", s, box);
    // Strictly between the limits, so the size comes from fitting the text and not from running
    // into the minimum or maximum.
    EXPECT_GT(r.fontSize, 10.0f);
    EXPECT_LT(r.fontSize, 100.0f);
    EXPECT_LE(r.textBounds.height, box.height + 0.01f);
    s.autoSize = false;
    s.fontSize = r.fontSize + 1.0f;
    TextLayoutResult bigger = Lay("A sentence that needs a few lines to fit in the box", s, box);
    // Together with the height check above this brackets the answer: the chosen size fits and a
    // size one unit larger does not.
    EXPECT_GT(bigger.textBounds.height, box.height) << "one size more does not fit";

    s.autoSize = true;
    EXPECT_EQ(Lay("Hi", s, Rect(0, 0, 300, 200)).fontSize, 100.0f);
    // Text that does not fit even at the minimum is laid out at the minimum and not made smaller.
    EXPECT_EQ(Lay(std::string(500, 'w'), s, Rect(0, 0, 50, 20)).fontSize, 10.0f);
}

TEST_F(TextLayoutTest, StylesShapeTheQuads) {
    TextSettings s;
    s.fontSize = 40;
    // Half of 255 is 127.5, which rounds to the 128 expected below.
    s.color = Color(1, 1, 1, 0.5f);
    // Glyphs 0 to 4 are the plain, bold, italic, underlined and red letter, in that order. The
    // underline adds a quad of another kind.
    TextLayoutResult r = Lay("a<b>a</b><i>a</i><u>a</u><color=#FF0000>a", s);
    ASSERT_EQ(r.renderedCharacterCount, 5);
    std::vector<const TextQuad*> glyphs, lines;
    // Sorts the quads into letters and lines. The pointers refer into r.quads, so r must stay
    // unchanged while they are used.
    for (const TextQuad& q : r.quads) (q.kind == TextQuad::Kind::Line ? lines : glyphs).push_back(&q);
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_NE(glyphs[1]->uv.x, glyphs[0]->uv.x) << "bold is its own, emboldened glyph";
    // Corner 0 is at the bottom left and corner 1 at the top left, so a slant to the right gives
    // corner 1 the larger x.
    EXPECT_GT(glyphs[2]->corners[1].x, glyphs[2]->corners[0].x) << "italic leans right";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0]->corners[1].y, r.lines[0].baseline) << "the underline sits below the baseline";
    EXPECT_EQ(glyphs[4]->colors[0].r, 255);
    EXPECT_EQ(glyphs[4]->colors[0].g, 0);
    EXPECT_EQ(glyphs[4]->colors[0].a, 128) << "the label's alpha still applies";
    EXPECT_EQ(glyphs[0]->colors[0].a, 128);

    // Sizes in percent follow the label's size; absolute sizes do not.
    auto height = [](const TextQuad& q) { return q.corners[1].y - q.corners[0].y; };
    // Half of 40 is 20, so the second and third letters should be equally tall. At font size 80
    // the percentage gives 40, the height of the first letter here, while the third remains at 20.
    TextLayoutResult sized = Lay("x<size=50%>x</size><size=20>x", s);
    ASSERT_EQ(sized.quads.size(), 3u);
    EXPECT_NEAR(height(sized.quads[1]), height(sized.quads[0]) * 0.5f, 1.0f);
    EXPECT_NEAR(height(sized.quads[2]), height(sized.quads[1]), 0.01f);
    s.fontSize = 80;
    TextLayoutResult larger = Lay("x<size=50%>x</size><size=20>x", s);
    EXPECT_NEAR(height(larger.quads[1]), height(sized.quads[0]), 1.0f);
    EXPECT_NEAR(height(larger.quads[2]), height(sized.quads[2]), 0.01f);

    // White is given for the two upper corners and black for the two lower ones, so corner 1 at
    // the top left has red 255 and corner 0 below it has 0.
    TextGradients::Register("Fade", {Color::white(), Color::white(), Color::black(), Color::black()});
    TextLayoutResult g = Lay("<gradient=\"Fade\">x</gradient>", TextSettings{});
    ASSERT_EQ(g.quads.size(), 1u);
    EXPECT_EQ(g.quads[0].colors[1].r, 255);
    EXPECT_EQ(g.quads[0].colors[0].r, 0);
    TextGradients::Clear();
}

TEST_F(TextLayoutTest, SpritesTakeTheirPlaceAndUnknownOnesAreLeftOut) {
    TextSettings s;
    s.fontSize = 40;
    // Returns a sprite's width divided by its height, or nothing for a name it does not know.
    SpriteAspectLookup lookup = [](const SpriteReference& ref) -> std::optional<float> {
        if (ref.name == "ic_coin") return 2.0f;
        return std::nullopt;
    };
    TextLayoutResult r = TextLayout::Layout(Font(), "<sprite name=\"ic_coin\"> 5", s, Rect(0, 0, 1000, 100), lookup);
    ASSERT_EQ(r.sprites.size(), 1u);
    const TextQuad* sprite = nullptr;
    for (const TextQuad& q : r.quads)
        if (q.kind == TextQuad::Kind::Sprite) sprite = &q;
    ASSERT_NE(sprite, nullptr);
    // An aspect of 2.0 at a height of 40 units gives 80.
    EXPECT_NEAR(sprite->corners[2].x - sprite->corners[0].x, 80.0f, 0.01f) << "as wide as its aspect at one em high";
    // The sprite is unit 0 and the space unit 1, so the digit is unit 2.
    EXPECT_GE(XOf(r, 2), 80.0f) << "the number follows the sprite";
    // The sprite counts as one character, beside the space and the digit.
    EXPECT_EQ(r.renderedCharacterCount, 3);

    LogCapture log;
    TextLayoutResult missing = TextLayout::Layout(Font(), "<sprite name=\"nope\">x", s, Rect(0, 0, 1000, 100), lookup);
    EXPECT_TRUE(missing.sprites.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nope"));
    // The placeholder of the unknown sprite keeps its unit in the text, so 'x' is unit 1, but it
    // takes no width and is not counted.
    EXPECT_NEAR(XOf(missing, 1), XOf(Lay("x", s), 0), 0.01f) << "no gap where it would have been";
    EXPECT_EQ(missing.renderedCharacterCount, 1);
    EXPECT_EQ(missing.quads.size(), 1u);
}

TEST_F(TextLayoutTest, DegenerateInputsStaySafe) {
    TextSettings s;
    // No text, only line breaks, bytes that are not valid UTF-8, and a long word with nowhere to
    // break. In a rectangle of no size not even one character fits, so the wrapping must still
    // move forward to finish.
    for (std::string text : {std::string(), std::string("\n\n"), std::string("\xFF\xFE bad bytes"), std::string(3000, 'x')}) {
        TextLayoutResult r = Lay(text, s, Rect(0, 0, 0, 0));
        // Even an empty text has one line, so lines[0] can be read without a check.
        EXPECT_GE(r.lineCount, 1);
    }
    s.fontSize = -5;
    // A negative size is raised to zero before it can turn glyphs upside down.
    EXPECT_EQ(Lay("x", s).fontSize, 0.0f);
}

} // namespace
} // namespace Engine
