/*
 * Turns marked-up text into positioned, coloured quads. The text is parsed, cut into paragraphs at
 * line feeds, and each paragraph is split into items that are shaped once in font units. Sizes
 * come in afterwards: advances are scaled for a size, lines are broken from them, cut to the
 * rectangle and turned into quads, so auto-size can try many sizes without shaping again. The
 * advances and their base size are shared state that must be set before lines are measured, broken
 * or drawn. The break iterators and the shaping buffer are statics shared between calls, so layout
 * belongs on one thread.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include "engine/log/Log.h"
#include "engine/text/FontAsset.h"

namespace Engine {

namespace {

constexpr float kItalicSlant = 0.2f;       // x shift per unit of height
constexpr float kBoldExtraEm = 1.0f / 24;  // extra advance of an emboldened glyph
// Negative, so a test for face >= 0 leaves sprites out, and different from the -1 that Itemize
// uses for "no face seen yet".
constexpr int kSpriteFace = -2;
// Unicode's object replacement character, which holds a sprite's place in the parsed text. Run
// checks for it before it treats a unit as a sprite.
constexpr char16_t kObject = 0xFFFC;

// --- shaping ------------------------------------------------------------------------------------------

struct ShapedGlyph {
    // A glyph index in the item's face, not a character code: after shaping, HarfBuzz's codepoint
    // field holds the glyph index.
    std::uint32_t glyph = 0;
    int cluster = 0;   // absolute UTF-16 index of the character it draws
    float advance = 0; // font units
    float xOffset = 0;
    float yOffset = 0;
    bool clusterStart = false; // first glyph of its cluster in drawing order
};

// A stretch of a paragraph that can be shaped in one call. Items stay in logical order and are not
// split by line breaking: a line that covers part of an item draws the glyphs whose clusters fall
// inside it.
struct Item {
    int start = 0, end = 0; // absolute UTF-16 units
    int face = 0;           // index into the font's faces; kSpriteFace for a sprite
    int level = 0;          // bidi embedding level
    std::uint16_t style = 0;
    std::vector<ShapedGlyph> glyphs; // in drawing order for its direction
};

// Owns its UBiDi, hence no copying, and a move that nulls the source so that ubidi_close runs
// once. ICU keeps a pointer to the analysed text instead of a copy, so the parsed text must stay
// unchanged and alive as long as its paragraphs.
struct Paragraph {
    int start = 0, end = 0;
    UBiDi* bidi = nullptr;
    bool rtl = false;
    std::vector<Item> items;
    Paragraph() = default;
    Paragraph(const Paragraph&) = delete;
    Paragraph(Paragraph&& o) noexcept : start(o.start), end(o.end), bidi(o.bidi), rtl(o.rtl), items(std::move(o.items)) { o.bidi = nullptr; }
    ~Paragraph() {
        if (bidi != nullptr) ubidi_close(bidi);
    }
};

// Reads the code point at `i`, which must be a valid index, and sets `length` to the units used.
// The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 with length 2. A surrogate
// without its partner comes back as itself with length 1, so callers still advance.
std::uint32_t CodePointAt(const std::u16string& s, int i, int& length) {
    char16_t u = s[static_cast<std::size_t>(i)];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < static_cast<int>(s.size())) {
        char16_t l = s[static_cast<std::size_t>(i) + 1];
        if (l >= 0xDC00 && l <= 0xDFFF) {
            length = 2;
            return 0x10000u + ((static_cast<std::uint32_t>(u) - 0xD800u) << 10) + (static_cast<std::uint32_t>(l) - 0xDC00u);
        }
    }
    length = 1;
    return u;
}

// Characters that must stay in the face of the character before them. The zero-width joiner and
// non-joiner are format characters, so the category test alone would miss them.
bool IsMarkLike(std::uint32_t cp) {
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return true;
    int8_t type = u_charType(static_cast<UChar32>(cp));
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

bool IsSpace(char16_t u) { return u == ' ' || u == '\t' || u == 0x3000 || u == 0xA0 || u == 0x200B; }

// "jp" is a country code; the language code that HarfBuzz and ICU know for Japanese is "ja".
std::string HbLanguage(const std::string& code) {
    if (code == "jp") return "ja";
    return code;
}

struct Shaper {
    hb_buffer_t* buffer = hb_buffer_create();
    ~Shaper() { hb_buffer_destroy(buffer); }
};

// One buffer serves all shaping, which saves an allocation per item. Shape must copy its glyphs
// out before the next call clears the buffer.
Shaper& TheShaper() {
    static Shaper shaper;
    return shaper;
}

// Fills the item's glyphs in font units, so the result holds for any size. HarfBuzz returns glyphs
// left to right as drawn, also for right-to-left items.
void Shape(const FontFace& face, const std::u16string& text, const Paragraph& para, Item& item, const std::string& language) {
    hb_buffer_t* buf = TheShaper().buffer;
    hb_buffer_clear_contents(buf);
    // The whole paragraph is passed with the item's range marked inside it, so HarfBuzz sees the
    // neighbouring characters as context, which Arabic joining across an item edge needs.
    hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(text.data() + para.start), para.end - para.start,
                        static_cast<unsigned>(item.start - para.start), item.end - item.start);
    hb_buffer_set_direction(buf, (item.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Guessing fills in properties that are still unset, so the direction from the bidi level
    // stands while the script is taken from the text.
    hb_buffer_guess_segment_properties(buf);
    if (!language.empty()) hb_buffer_set_language(buf, hb_language_from_string(language.c_str(), -1));
    hb_shape(face.hbFont(), buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    item.glyphs.resize(count);
    int lastCluster = -1;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph& g = item.glyphs[i];
        g.glyph = info[i].codepoint;
        // Clusters count from the pointer given to the buffer, the paragraph's start. Adding it
        // makes them absolute: cluster 3 in a paragraph starting at 10 becomes 13.
        g.cluster = static_cast<int>(info[i].cluster) + para.start;
        g.advance = static_cast<float>(pos[i].x_advance);
        g.xOffset = static_cast<float>(pos[i].x_offset);
        g.yOffset = static_cast<float>(pos[i].y_offset);
        // A cluster can have several glyphs, such as a base and its mark. Marking the first lets
        // character spacing be added once per cluster.
        g.clusterStart = g.cluster != lastCluster;
        lastCluster = g.cluster;
    }
}

// Splits a paragraph into items of one face, bidi level, style and script, and shapes them.
void Itemize(FontAsset& font, const ParsedText& p, Paragraph& para, const std::vector<bool>& spriteUnit, const std::string& language) {
    const std::u16string& t = p.text;
    const int len = para.end - para.start;
    UErrorCode err = U_ZERO_ERROR;
    para.bidi = ubidi_openSized(len, 0, &err);
    // The paragraph's direction comes from its first strong character, or is left-to-right if it
    // has none. If the analysis fails, `levels` stays null and level 0 is used throughout.
    if (len > 0) ubidi_setPara(para.bidi, reinterpret_cast<const UChar*>(t.data() + para.start), len, UBIDI_DEFAULT_LTR, nullptr, &err);
    const UBiDiLevel* levels = len > 0 && U_SUCCESS(err) ? ubidi_getLevels(para.bidi, &err) : nullptr;
    if (U_FAILURE(err)) levels = nullptr;
    para.rtl = len > 0 && levels != nullptr && (ubidi_getParaLevel(para.bidi) & 1) != 0;
    const auto& faces = font.faces();
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();

    // The last real face. A sprite does not change it, so punctuation after a sprite can still
    // follow the text before it.
    int prevFace = -1;
    hb_script_t prevScript = HB_SCRIPT_COMMON;
    Item cur;
    bool open = false;
    for (int i = para.start; i < para.end;) {
        int n = 1;
        std::uint32_t cp = CodePointAt(t, i, n);
        const bool sprite = spriteUnit[static_cast<std::size_t>(i)];
        int face;
        hb_script_t script = hb_unicode_script(ufuncs, cp);
        const bool weak = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
        // Marks stay in the previous face even if it lacks them, since a mark shaped apart from
        // its base could not attach. Spaces, digits and punctuation stay if that face has the
        // glyph, which avoids needless splits. Anything else asks the font, with a negative answer
        // turned into face 0.
        if (sprite) {
            face = kSpriteFace;
        } else if (prevFace >= 0 && (IsMarkLike(cp) || weak) && (IsMarkLike(cp) || faces[static_cast<std::size_t>(prevFace)]->HasGlyph(cp))) {
            face = prevFace;
        } else {
            face = std::max(0, font.FaceFor(cp));
        }
        // Script-neutral characters take the running script, so the comma in "one, two" does not
        // end the Latin item.
        if (weak) script = prevScript;
        const int level = levels != nullptr ? levels[i - para.start] : 0;
        const std::uint16_t style = p.styleOf[static_cast<std::size_t>(i)];
        // A change from the common script opens no item, so leading punctuation or digits join the
        // first scripted text. A sprite opens one even after another sprite, so its item's start
        // is its own unit, the key of the sprite maps.
        if (!open || face != cur.face || level != cur.level || style != cur.style ||
            (script != prevScript && prevScript != HB_SCRIPT_COMMON) || sprite) {
            if (open) para.items.push_back(std::move(cur));
            cur = Item();
            cur.start = i;
            cur.face = face;
            cur.level = level;
            cur.style = style;
            open = true;
        }
        cur.end = i + n;
        if (face >= 0) prevFace = face;
        prevScript = script;
        i += n;
    }
    if (open) para.items.push_back(std::move(cur));
    for (Item& item : para.items) {
        if (item.face == kSpriteFace || faces.empty()) continue;
        Shape(*faces[static_cast<std::size_t>(item.face)], t, para, item, language);
    }
}

// --- breaking -----------------------------------------------------------------------------------------

icu::BreakIterator* Breaker(bool line, const std::string& language) {
    struct Cached {
        std::string language;
        std::unique_ptr<icu::BreakIterator> it;
    };
    static Cached lines, graphemes;
    Cached& c = line ? lines : graphemes;
    if (!c.it || c.language != language) {
        UErrorCode err = U_ZERO_ERROR;
        icu::Locale locale(language.empty() ? "en" : HbLanguage(language).c_str());
        c.it.reset(line ? icu::BreakIterator::createLineInstance(locale, err)
                        : icu::BreakIterator::createCharacterInstance(locale, err));
        if (U_FAILURE(err)) c.it.reset();
        c.language = language;
    }
    return c.it.get();
}

// Grapheme boundaries of [start, end), absolute, including both ends.
std::vector<int> Graphemes(const std::u16string& t, int start, int end, const std::string& language) {
    std::vector<int> out;
    icu::BreakIterator* it = Breaker(false, language);
    if (it == nullptr) {
        for (int i = start; i <= end; ++i) out.push_back(i);
        return out;
    }
    // Aliases the characters without copying them, and the iterator refers to this string. The
    // boundaries are therefore collected before it goes out of scope.
    icu::UnicodeString s(false, reinterpret_cast<const UChar*>(t.data() + start), end - start);
    it->setText(s);
    for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next()) out.push_back(start + b);
    return out;
}

struct Line {
    int start = 0, end = 0; // absolute; end excludes trailing spaces
    int paragraph = 0;
    float width = 0;
    // Largest character size in the line, trailing spaces included; it sets the line's ascent,
    // descent and the gap below it.
    float maxSize = 0;
    bool ellipsis = false;
    // Already part of `width`; kept apart so that Emit can reserve room for it in right-to-left
    // lines.
    float ellipsisWidth = 0;
};

// --- the layout pass ----------------------------------------------------------------------------------

/// The corner colours of `q` for the label colour `color`: its tag's colour (with the label's alpha) or the
/// label's, a sprite white at the label's alpha, times its gradient's corners.
void PaintQuad(TextQuad& q, const std::vector<TextGradient>& gradients, Color color) {
    Color32 c;
    if (q.kind == TextQuad::Kind::Sprite) {
        c = Color32(Color(1, 1, 1, color.a));
    } else if (q.tagColor) {
        c = *q.tagColor;
        // The two alphas multiply: a tag alpha of 128 under a label alpha of 0.5 gives about 0.25.
        c.a = Color32::ToByte(c.a / 255.0f * color.a);
    } else {
        c = Color32(color);
    }
    for (Color32& corner : q.colors) corner = c;
    // -1 or an index past the list keeps the flat colour. The corners below follow the order of
    // TextQuad::corners.
    if (q.gradient >= 0 && static_cast<std::size_t>(q.gradient) < gradients.size()) {
        const TextGradient& g = gradients[static_cast<std::size_t>(q.gradient)];
        const Color base = c;
        q.colors[0] = Color32(base * g.bottomLeft);
        q.colors[1] = Color32(base * g.topLeft);
        q.colors[2] = Color32(base * g.topRight);
        q.colors[3] = Color32(base * g.bottomRight);
    }
}

// State of one layout. Run moves the result out, so an instance serves for a single call, and the
// settings and sprite lookup are held by reference and must outlive it.
class Pass {
public:
    Pass(FontAsset& font, const TextSettings& s, const SpriteAspectLookup& sprites) : m_font(font), m_s(s), m_sprites(sprites) {}

    TextLayoutResult Run(std::string_view text, Rect rect) {
        RichTextStyle base;
        base.bold = m_s.bold;
        base.italic = m_s.italic;
        base.underline = m_s.underline;
        base.strikethrough = m_s.strikethrough;
        m_p = ParseRichText(text, m_s.richText, base, m_s.textCase);
        m_spriteUnit.assign(m_p.text.size(), false);
        for (std::size_t i = 0; i < m_p.sprites.size(); ++i) {
            const auto& [unit, ref] = m_p.sprites[i];
            // A recorded sprite whose unit is not the placeholder is ignored, and that unit is
            // laid out as ordinary text.
            if (m_p.text[static_cast<std::size_t>(unit)] != kObject) continue;
            std::optional<float> aspect = m_sprites ? m_sprites(ref) : std::nullopt;
            m_spriteUnit[static_cast<std::size_t>(unit)] = true;
            if (!aspect) {
                // Left out: no quad, no width, not counted.
                Log::Warning("Text: no sprite '" + (ref.name.empty() ? std::to_string(ref.index) : Log::Escape(ref.name)) + "' in the sprite asset");
                m_spriteAspect[unit] = 0.0f;
                // -1 marks a sprite to skip. Its unit still becomes a sprite item, so the
                // placeholder is not shaped as a character.
                m_spriteIndex[unit] = -1;
                continue;
            }
            m_spriteAspect[unit] = *aspect;
            // Indexes the result's list, which holds just the sprites that were found, so it can
            // differ from `i`.
            m_spriteIndex[unit] = static_cast<int>(m_out.sprites.size());
            m_out.sprites.push_back(ref);
        }
        m_out.text = m_p.text;
        m_out.gradients = m_p.gradients;
        const FontFace* primary = m_font.primary();
        // Without a face nothing can be measured, so the result carries the text, sprites and
        // gradients but no lines or quads.
        if (primary == nullptr) return std::move(m_out);
        m_upem = static_cast<float>(primary->unitsPerEm());

        const int n = static_cast<int>(m_p.text.size());
        // The <= gives empty text one empty paragraph and a final line feed an empty last line:
        // "a\n" has n = 2 and yields [0, 1) and [2, 2). The line feeds themselves belong to no
        // paragraph.
        for (int s = 0; s <= n;) {
            int e = s;
            while (e < n && m_p.text[static_cast<std::size_t>(e)] != u'\n') ++e;
            Paragraph para;
            para.start = s;
            para.end = e;
            Itemize(m_font, m_p, para, m_spriteUnit, HbLanguage(m_s.language));
            m_paras.push_back(std::move(para));
            s = e + 1;
        }

        float size = m_s.fontSize;
        if (m_s.autoSize) size = AutoSize(rect);
        m_out.fontSize = size;
        const float maxWidth = m_s.wordWrap ? rect.width : std::numeric_limits<float>::infinity();

        // Preferred sizes: the longest unwrapped line, and the height wrapped to the rectangle's width.
        const float preferredSize = m_s.autoSize ? m_s.fontSizeMax : size;
        Advances(preferredSize);
        float widest = 0;
        for (const Line& l : BreakLines(std::numeric_limits<float>::infinity())) widest = std::max(widest, l.width);
        m_out.preferredWidth = widest;
        m_out.preferredHeight = Height(BreakLines(m_s.wordWrap ? rect.width : std::numeric_limits<float>::infinity()), preferredSize);

        // The preferred sizes and the auto-size trials left advances for other sizes behind, so
        // they are set again before the lines to be drawn are broken.
        Advances(size);
        std::vector<Line> lines = BreakLines(maxWidth);
        Fit(lines, rect, size);
        Emit(lines, rect, size);
        return std::move(m_out);
    }

private:
    // A size from a tag is absolute and a negative one means unset. At base 36 a scale of 0.5
    // gives 18, while a tag size of 20 stays 20 at any base, auto-size included.
    float SizeOf(int unit, float base) const {
        const RichTextStyle& st = m_p.styles[m_p.styleOf[static_cast<std::size_t>(unit)]];
        return st.size >= 0.0f ? st.size : base * st.sizeScale;
    }
    const RichTextStyle& StyleOf(int unit) const { return m_p.styles[m_p.styleOf[static_cast<std::size_t>(unit)]]; }
    // Canvas units per font unit: at size 36 with 1000 units per em it is 0.036, so an advance of
    // 500 becomes 18. Fallback faces may differ in units per em, hence the lookup by face.
    float FaceScale(int face, float size) const {
        const auto& faces = m_font.faces();
        return size / static_cast<float>(faces[static_cast<std::size_t>(std::max(0, face))]->unitsPerEm());
    }

    // Per-unit advances at `base` size, in canvas units: each cluster's glyphs sum into its first unit.
    void Advances(float base) {
        m_adv.assign(m_p.text.size(), 0.0f);
        for (const Paragraph& para : m_paras) {
            for (const Item& item : para.items) {
                if (item.face == kSpriteFace) {
                    if (m_spriteIndex.at(item.start) < 0) continue;
                    const float sz = SizeOf(item.start, base);
                    // At size 36, aspect 1.5 and spacing 10 this is 54 + 3.6 = 57.6.
                    m_adv[static_cast<std::size_t>(item.start)] = sz * m_spriteAspect.at(item.start) + m_s.characterSpacing / 100.0f * sz;
                    continue;
                }
                for (const ShapedGlyph& g : item.glyphs) {
                    const float sz = SizeOf(g.cluster, base);
                    float a = g.advance * FaceScale(item.face, sz);
                    if (StyleOf(g.cluster).bold) a += kBoldExtraEm * sz;
                    if (g.clusterStart) a += m_s.characterSpacing / 100.0f * sz;
                    // Units inside a cluster after its first keep 0, so a ligature's whole width
                    // sits on its first character.
                    m_adv[static_cast<std::size_t>(g.cluster)] += a;
                }
            }
        }
        m_base = base;
    }

    float Width(int a, int b) const {
        float w = 0;
        for (int i = a; i < b; ++i) w += m_adv[static_cast<std::size_t>(i)];
        return w;
    }
    // Spaces at a line's end take no part in its width, so they can hang past the edge without
    // forcing a break or shifting aligned text.
    int TrimEnd(int a, int b) const {
        while (b > a && IsSpace(m_p.text[static_cast<std::size_t>(b - 1)])) --b;
        return b;
    }
    // An empty range falls back to the base size, which gives blank lines their height.
    float MaxSize(int a, int b) const {
        float m = 0;
        for (int i = a; i < b; ++i) m = std::max(m, SizeOf(i, m_base));
        return m > 0 ? m : m_base;
    }

    // Greedy breaking: `lastGood` is the furthest break that fits and equals `lineStart` when none
    // does. Take "aa bb" at 10 units per character and a limit of 25, with breaks at 3 and 5. Up
    // to 3 the trimmed width is 20 and fits; up to 5 it is 50, so [0, 3) is pushed, trimmed to end
    // at 2. Break 5 is then tried again from 3, measures 20, and the final push adds "bb".
    std::vector<Line> BreakLines(float maxWidth) const {
        std::vector<Line> lines;
        for (std::size_t pi = 0; pi < m_paras.size(); ++pi) {
            const Paragraph& para = m_paras[pi];
            auto push = [&](int a, int b) {
                Line l;
                l.start = a;
                l.end = TrimEnd(a, b);
                l.paragraph = static_cast<int>(pi);
                l.width = Width(l.start, l.end);
                l.maxSize = MaxSize(a, b);
                lines.push_back(l);
            };
            // An infinite width means no wrapping, which gives one line per paragraph.
            if (!std::isfinite(maxWidth) || para.end == para.start) {
                push(para.start, para.end);
                continue;
            }
            icu::BreakIterator* it = Breaker(true, m_s.language);
            std::vector<int> breaks;
            if (it != nullptr) {
                icu::UnicodeString s(false, reinterpret_cast<const UChar*>(m_p.text.data() + para.start), para.end - para.start);
                it->setText(s);
                for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) breaks.push_back(para.start + b);
            } else {
                breaks.push_back(para.end);
            }
            int lineStart = para.start;
            int lastGood = para.start;
            for (int bi = 0; bi < static_cast<int>(breaks.size()); ++bi) {
                const int b = breaks[static_cast<std::size_t>(bi)];
                if (Width(lineStart, TrimEnd(lineStart, b)) <= maxWidth) {
                    lastGood = b;
                    continue;
                }
                if (lastGood > lineStart) {
                    push(lineStart, lastGood);
                    lineStart = lastGood;
                    --bi; // the same segment starts the next line
                    continue;
                }
                // One segment wider than the line: cut it between graphemes.
                std::vector<int> gs = Graphemes(m_p.text, lineStart, b, m_s.language);
                // `cut` is the last boundary that fitted. With 10-unit characters and a limit of
                // 25, "abcde" yields "ab" and "cd" and leaves "e" open from `lineStart`, so
                // following segments can still join it.
                int cut = lineStart;
                for (std::size_t gi = 1; gi < gs.size(); ++gi) {
                    if (Width(lineStart, TrimEnd(lineStart, gs[gi])) > maxWidth) {
                        if (cut == lineStart) cut = gs[gi]; // at least one grapheme per line
                        push(lineStart, cut);
                        lineStart = cut;
                    }
                    cut = gs[gi];
                }
                lastGood = b;
            }
            push(lineStart, para.end);
        }
        return lines;
    }

    // Line metrics come from the primary face even where a fallback face draws the characters, so
    // lines keep an even height across scripts.
    float Ascent(float size) const { return m_font.primary()->ascender() / m_upem * size; }
    // Negated because font descenders lie below zero: -200 of 1000 units at size 50 gives a depth
    // of 10.
    float Descent(float size) const { return -m_font.primary()->descender() / m_upem * size; }
    float Gap(float size) const { return m_font.primary()->lineGap() / m_upem * size; }
    float Extra(float base) const { return m_s.lineSpacing / 100.0f * base; }

    // Gap and extra spacing count between lines but not after the last. Fit and Emit add up the
    // same terms, and all three must change together or alignment and truncation will disagree
    // with the drawn lines.
    float Height(const std::vector<Line>& lines, float base) const {
        float h = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            h += Ascent(lines[i].maxSize) + Descent(lines[i].maxSize);
            if (i + 1 < lines.size()) h += Gap(lines[i].maxSize) + Extra(base);
        }
        return h;
    }

    // Leaves the advances and `m_base` at the tried size, so the caller must call Advances again
    // for the size it uses. The 0.01 absorbs rounding in the sums.
    bool Fits(float size, Rect rect) {
        Advances(size);
        std::vector<Line> lines = BreakLines(m_s.wordWrap ? rect.width : std::numeric_limits<float>::infinity());
        if (Height(lines, size) > rect.height + 0.01f) return false;
        for (const Line& l : lines)
            if (l.width > rect.width + 0.01f) return false;
        return true;
    }

    // Limits given in the wrong order are swapped. If even the smallest size does not fit, it is
    // returned anyway and Fit deals with the excess.
    float AutoSize(Rect rect) {
        float lo = std::max(0.0f, std::min(m_s.fontSizeMin, m_s.fontSizeMax));
        float hi = std::max(m_s.fontSizeMin, m_s.fontSizeMax);
        if (Fits(hi, rect)) return hi;
        if (!Fits(lo, rect)) return lo;
        // `lo` fits and `hi` does not, throughout. From 18 to 72 the span of 54 falls to about
        // 0.21 after eight halvings.
        while (hi - lo > 0.25f) {
            float mid = (lo + hi) * 0.5f;
            if (Fits(mid, rect)) lo = mid;
            else hi = mid;
        }
        // Rounds down to a quarter unit, as rounding up could pass the size known to fit: 40.6
        // becomes 40.5.
        return std::floor(lo * 4.0f) / 4.0f;
    }

    // The ellipsis glyph of the primary face and its advance at `size`.
    float EllipsisWidth(float size) const {
        const FontFace* f = m_font.primary();
        std::uint32_t g = f->GlyphIndex(0x2026);
        return hb_font_get_glyph_h_advance(f->hbFont(), g) / m_upem * size;
    }

    // Keeps the longest run of whole graphemes that leaves room for the ellipsis. With 10-unit
    // characters, a limit of 45 and an ellipsis of 12, three characters make 42 and four would
    // make 52, so three stay. If none fits, the ellipsis stands alone. `maxSize` is left as it
    // was, since Fit has already counted the line's height from it.
    void CutWithEllipsis(Line& l, float maxWidth) {
        const float size = l.end > l.start ? SizeOf(l.end - 1, m_base) : m_base;
        const float ew = EllipsisWidth(size);
        std::vector<int> gs = Graphemes(m_p.text, l.start, l.end, m_s.language);
        int cut = l.start;
        for (int g : gs)
            if (Width(l.start, TrimEnd(l.start, g)) + ew <= maxWidth) cut = g;
        l.end = TrimEnd(l.start, cut);
        l.ellipsis = true;
        l.ellipsisWidth = ew;
        l.width = Width(l.start, l.end) + ew;
    }

    // Unlike the ellipsis cut, this counts trailing spaces as width and leaves them in the line.
    void CutAt(Line& l, float maxWidth) {
        std::vector<int> gs = Graphemes(m_p.text, l.start, l.end, m_s.language);
        int cut = l.start;
        for (int g : gs)
            if (Width(l.start, g) <= maxWidth) cut = g;
        l.end = cut;
        l.width = Width(l.start, l.end);
    }

    // Drops and cuts lines that do not fit, per the overflow mode.
    void Fit(std::vector<Line>& lines, Rect rect, float size) {
        if (m_s.overflow == TextOverflowMode::Overflow || lines.empty()) return;
        // The first line stays even if it is taller than the rectangle. With lines of 30, gaps of
        // 5 and a height of 100, the running heights 30, 65 and 100 fit and 135 does not, so three
        // lines remain.
        std::size_t keep = 1;
        float h = Ascent(lines[0].maxSize) + Descent(lines[0].maxSize);
        for (; keep < lines.size(); ++keep) {
            float next = h + Gap(lines[keep - 1].maxSize) + Extra(size) + Ascent(lines[keep].maxSize) + Descent(lines[keep].maxSize);
            if (next > rect.height + 0.01f) break;
            h = next;
        }
        const bool dropped = keep < lines.size();
        if (dropped) {
            lines.resize(keep);
            m_out.truncated = true;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line& l = lines[i];
            const bool wide = l.width > rect.width + 0.01f;
            const bool last = i + 1 == lines.size();
            // A line that fits still gets the ellipsis if it is the last one kept and others were
            // dropped, to show that text is missing.
            if (m_s.overflow == TextOverflowMode::Ellipsis && (wide || (last && dropped))) {
                CutWithEllipsis(l, rect.width);
                m_out.truncated = true;
            } else if (wide && !m_s.wordWrap) {
                // Reached without wrapping; a wrapped line that is still too wide in Truncate mode
                // is left as it is.
                CutAt(l, rect.width);
                m_out.truncated = true;
            }
        }
    }


    void AddQuad(TextQuad::Kind kind, float x0, float y0, float x1, float y1, float baseline, bool italic, Rect uv,
                 const RichTextStyle& st, int source, int sprite = -1) {
        TextQuad q;
        q.kind = kind;
        // Points shift sideways by their distance from the baseline, so a slanted glyph stays put
        // where it meets it: a top 30 above moves right by 6, a bottom 5 below moves left by 1.
        const float slantTop = italic ? (y1 - baseline) * kItalicSlant : 0.0f;
        const float slantBottom = italic ? (y0 - baseline) * kItalicSlant : 0.0f;
        q.corners[0] = {x0 + slantBottom, y0};
        q.corners[1] = {x0 + slantTop, y1};
        q.corners[2] = {x1 + slantTop, y1};
        q.corners[3] = {x1 + slantBottom, y0};
        q.uv = uv;
        q.tagColor = st.color;
        q.gradient = kind == TextQuad::Kind::Glyph ? st.gradient : -1;
        // Needs kind, tag colour and gradient to be set already. They stay in the quad so that
        // Recolor can repeat this step later.
        PaintQuad(q, m_p.gradients, m_s.color);
        q.sourceIndex = source;
        q.sprite = sprite;
        m_out.quads.push_back(q);
    }

    // Draws one line's glyphs in visual order from pen x `x`; answers the pen at the end.
    float EmitRange(const Paragraph& para, int a, int b, float x, float baseline) {
        UErrorCode err = U_ZERO_ERROR;
        std::vector<std::pair<int, bool>> runs; // (logical start, rtl) with length
        std::vector<int> lengths;
        if (para.bidi != nullptr && b > a && para.end > para.start) {
            UBiDi* line = ubidi_openSized(b - a, 0, &err);
            // Reordering has to be done per line, since the visual order depends on where the
            // paragraph was broken. Positions are relative to the paragraph going in and to the
            // line coming out, hence the shifts by para.start and `a`.
            ubidi_setLine(para.bidi, a - para.start, b - para.start, line, &err);
            int32_t count = U_SUCCESS(err) ? ubidi_countRuns(line, &err) : 0;
            for (int32_t r = 0; r < count && U_SUCCESS(err); ++r) {
                int32_t ls = 0, len = 0;
                UBiDiDirection dir = ubidi_getVisualRun(line, r, &ls, &len);
                runs.emplace_back(a + ls, dir == UBIDI_RTL);
                lengths.push_back(len);
            }
            ubidi_close(line);
        }
        // Without usable bidi runs the line is drawn as a single left-to-right run.
        if (runs.empty() && b > a) {
            runs.emplace_back(a, false);
            lengths.push_back(b - a);
        }
        GlyphAtlas& atlas = m_font.atlas();
        const auto& faces = m_font.faces();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const int rs = runs[r].first, re = rs + lengths[r];
            const bool rtl = runs[r].second;
            std::vector<const Item*> items;
            for (const Item& item : para.items)
                if (item.end > rs && item.start < re) items.push_back(&item);
            // Items are stored in logical order while the pen moves left to right, so a
            // right-to-left run takes them backwards. The glyphs inside an item are already in
            // drawing order.
            if (rtl) std::reverse(items.begin(), items.end());
            for (const Item* item : items) {
                if (item->face == kSpriteFace) {
                    const int u = item->start;
                    if (m_spriteIndex.at(u) < 0) continue;
                    const float sz = SizeOf(u, m_base);
                    const float h = sz;
                    const float w = h * m_spriteAspect.at(u);
                    // Lowers the sprite by half the descent: at size 40 with a descender of -200
                    // per 1000 units it reaches from 4 below the baseline to 36 above.
                    const float bottom = baseline + m_font.primary()->descender() / m_upem * sz * 0.5f;
                    AddQuad(TextQuad::Kind::Sprite, x, bottom, x + w, bottom + h, baseline, false, Rect(0, 0, 1, 1), StyleOf(u), u,
                            m_spriteIndex.at(u));
                    x += m_adv[static_cast<std::size_t>(u)];
                    // Counted here because Emit's count passes over placeholders; sprites without
                    // an index were skipped above and stay uncounted.
                    ++m_out.renderedCharacterCount;
                    continue;
                }
                const FontFace& face = *faces[static_cast<std::size_t>(item->face)];
                for (const ShapedGlyph& g : item->glyphs) {
                    // The item may run on into other lines or runs; their glyphs are left to them.
                    if (g.cluster < rs || g.cluster >= re) continue;
                    const RichTextStyle& st = StyleOf(g.cluster);
                    const float sz = SizeOf(g.cluster, m_base);
                    const float scale = FaceScale(item->face, sz);
                    const AtlasGlyph& ag = atlas.Get(face, item->face, g.glyph, st.bold);
                    // Converts atlas pixels to canvas units, as atlas glyphs are stored at a fixed
                    // number of pixels per em.
                    const float k = sz / GlyphAtlas::kPixelsPerEm;
                    const float gx = x + g.xOffset * scale, gy = baseline + g.yOffset * scale;
                    // A glyph without pixels, such as a space, gets no quad but still moves the
                    // pen and can be underlined.
                    if (ag.width > 0) {
                        const float x0 = gx + ag.left * k, y1 = gy + ag.top * k;
                        AddQuad(TextQuad::Kind::Glyph, x0, y1 - ag.height * k, x0 + ag.width * k, y1, baseline, st.italic,
                                Rect(static_cast<float>(ag.x), static_cast<float>(ag.y), static_cast<float>(ag.width),
                                     static_cast<float>(ag.height)),
                                st, g.cluster);
                    }
                    // Must match the sum in Advances, or the drawn text would drift from the width
                    // used for breaking and alignment.
                    float adv = g.advance * scale + (st.bold ? kBoldExtraEm * sz : 0.0f);
                    if (g.clusterStart) adv += m_s.characterSpacing / 100.0f * sz;
                    if (st.underline || st.strikethrough) Decorate(x, x + adv, baseline, sz, st, g.cluster);
                    x += adv;
                }
            }
        }
        return x;
    }

    // Called per glyph with the span of its advance, so neighbouring pieces meet and each can
    // follow its own style and size. The thickness is at least 1 canvas unit: 50 of 1000 units at
    // size 16 would be 0.8 and becomes 1.
    void Decorate(float x0, float x1, float baseline, float size, const RichTextStyle& st, int source) {
        const FontFace* f = m_font.primary();
        const AtlasGlyph& solid = m_font.atlas().solidBlock();
        const Rect uv(solid.x + 1.5f, solid.y + 1.5f, 1.0f, 1.0f);
        const float thick = std::max(1.0f, f->underlineThickness() / m_upem * size);
        if (st.underline) {
            const float y = baseline + f->underlinePosition() / m_upem * size;
            AddQuad(TextQuad::Kind::Line, x0, y - thick * 0.5f, x1, y + thick * 0.5f, baseline, false, uv, st, source);
        }
        if (st.strikethrough) {
            const float y = baseline + Ascent(size) * 0.3f;
            AddQuad(TextQuad::Kind::Line, x0, y - thick * 0.5f, x1, y + thick * 0.5f, baseline, false, uv, st, source);
        }
    }

    // Places lines downwards from the top, with y growing upwards. Text taller than the rectangle
    // makes the spare height negative: a block of 120 centred in 100 starts 10 above the top edge
    // and ends 10 below the bottom.
    void Emit(const std::vector<Line>& lines, Rect rect, float size) {
        const float total = Height(lines, size);
        float top = rect.yMax();
        if (m_s.verticalAlignment == VerticalAlignment::Middle) top -= (rect.height - total) * 0.5f;
        else if (m_s.verticalAlignment == VerticalAlignment::Bottom) top -= rect.height - total;
        float y = top;
        float minX = std::numeric_limits<float>::infinity(), maxX = -minX;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            const Paragraph& para = m_paras[static_cast<std::size_t>(l.paragraph)];
            if (i > 0) y -= Gap(lines[i - 1].maxSize) + Extra(size);
            const float ascent = Ascent(l.maxSize), descent = Descent(l.maxSize);
            const float baseline = y - ascent;
            y = baseline - descent;
            float x = rect.x;
            if (m_s.horizontalAlignment == HorizontalAlignment::Center) x += (rect.width - l.width) * 0.5f;
            else if (m_s.horizontalAlignment == HorizontalAlignment::Right) x += rect.width - l.width;
            const float lineLeft = x;
            // Right-to-left text ends at its left, so there the ellipsis goes first and the text
            // starts after it; otherwise it follows the final pen position.
            float pen = x + (l.ellipsis && para.rtl ? l.ellipsisWidth : 0.0f);
            pen = EmitRange(para, l.start, l.end, pen, baseline);
            if (l.ellipsis) EmitEllipsis(para.rtl ? lineLeft : pen, baseline, l);
            for (int u = l.start; u < l.end; ++u) {
                char16_t c = m_p.text[static_cast<std::size_t>(u)];
                // Low surrogates are passed over so that a pair counts once. Spaces within the
                // line count too.
                if ((c < 0xDC00 || c > 0xDFFF) && c != kObject) ++m_out.renderedCharacterCount;
            }
            TextLine out;
            out.start = l.start;
            out.end = l.end;
            out.width = l.width;
            out.baseline = baseline;
            out.ascent = ascent;
            out.descent = descent;
            out.ellipsis = l.ellipsis;
            m_out.lines.push_back(out);
            minX = std::min(minX, lineLeft);
            maxX = std::max(maxX, lineLeft + l.width);
        }
        m_out.lineCount = static_cast<int>(lines.size());
        // `y` now holds the bottom of the last line. The check keeps the infinite starting values
        // out of the bounds when there are no lines.
        if (!lines.empty()) m_out.textBounds = Rect::MinMaxRect(minX, y, maxX, top);
        m_out.atlasGeneration = m_font.atlas().generation();
    }

    // Takes the style of the last character kept. An empty line at the very end of the text has no
    // unit to ask, so the first style and the base size are used instead.
    void EmitEllipsis(float x, float baseline, const Line& l) {
        const FontFace* f = m_font.primary();
        const int unit = l.end > l.start ? l.end - 1 : l.start;
        const RichTextStyle& st = unit < static_cast<int>(m_p.text.size()) ? StyleOf(unit) : m_p.styles.front();
        const float sz = unit < static_cast<int>(m_p.text.size()) ? SizeOf(unit, m_base) : m_base;
        const AtlasGlyph& ag = m_font.atlas().Get(*f, 0, f->GlyphIndex(0x2026), st.bold);
        const float k = sz / GlyphAtlas::kPixelsPerEm;
        if (ag.width > 0) {
            const float x0 = x + ag.left * k, y1 = baseline + ag.top * k;
            AddQuad(TextQuad::Kind::Glyph, x0, y1 - ag.height * k, x0 + ag.width * k, y1, baseline, st.italic,
                    Rect(static_cast<float>(ag.x), static_cast<float>(ag.y), static_cast<float>(ag.width), static_cast<float>(ag.height)),
                    st, unit);
        }
    }

    FontAsset& m_font;
    const TextSettings& m_s;
    const SpriteAspectLookup& m_sprites;
    ParsedText m_p;
    std::vector<bool> m_spriteUnit;
    std::unordered_map<int, float> m_spriteAspect;
    std::unordered_map<int, int> m_spriteIndex;
    // Declared after `m_p` so that it is destroyed first, because the bidi objects point into the
    // parsed text.
    std::vector<Paragraph> m_paras;
    // One entry per UTF-16 unit, valid for the size in `m_base`; Advances sets both together.
    std::vector<float> m_adv;
    float m_base = 0;
    float m_upem = 1000;
    TextLayoutResult m_out;
};

} // namespace

// Works on a copy of the settings. A font size, width or height that is negative, infinite or not
// a number becomes 0, which keeps such values out of the sums. A font without a face is logged,
// and the result then has no lines.
TextLayoutResult TextLayout::Layout(FontAsset& font, std::string_view text, const TextSettings& settings, Rect rect,
                                    const SpriteAspectLookup& sprites) {
    if (!font.primary()) Log::Error("Text: the font '" + Log::Escape(font.name()) + "' has no face");
    TextSettings s = settings;
    if (!std::isfinite(s.fontSize) || s.fontSize < 0.0f) s.fontSize = 0.0f;
    if (!std::isfinite(rect.width) || rect.width < 0.0f) rect.width = 0.0f;
    if (!std::isfinite(rect.height) || rect.height < 0.0f) rect.height = 0.0f;
    return Pass(font, s, sprites).Run(text, rect);
}

// Repaints from the kind, tag colour and gradient stored in the quads and not from their present
// colours, so repeated calls do not build up.
void TextLayout::Recolor(TextLayoutResult& layout, Color color) {
    for (TextQuad& q : layout.quads) PaintQuad(q, layout.gradients, color);
}

} // namespace Engine
