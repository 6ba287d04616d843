/*
 * Turns tagged UTF-8 text into UTF-16 units, each with an index into a table of distinct styles.
 * Run scans for '<', has ReadTag split the tag and Apply change the current style, and sends the
 * text between tags through Append, which converts it, changes its case and stores it. Text before
 * a tag must be appended before Apply runs, since units take the style current at that moment.
 * Breaks and sprites are only noted by Apply and written by Run afterwards. Gradient presets live
 * in one process-wide map without a lock and are copied into the result.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/format/Utf16.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

// A local static is built on first use, so presets can be registered even while other statics are
// being constructed. The transparent std::less<> lets Find search by string_view without making a
// string.
std::map<std::string, TextGradient, std::less<>>& Gradients() {
    static std::map<std::string, TextGradient, std::less<>> presets;
    return presets;
}

constexpr std::size_t kMaxTagLength = 128;

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass unchanged, the
// length stays the same and the locale plays no part.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Strips one matching pair. The size check keeps a lone quote character, which is both front and
// back, from being taken for a pair.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view v) {
    float out = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value has to be a number: "12px" and an empty value give none. from_chars also
    // reads "inf" and "nan", which the last test turns away.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

// One tag: its name (lower case, without '/'), whether it closes, its "=value" and its attributes.
struct Tag {
    // value and the attribute values are views into the parsed text, so a Tag must not outlive it;
    // the names are lowered copies.
    std::string name;
    bool closing = false;
    std::string_view value;
    bool hasValue = false;
    std::vector<std::pair<std::string, std::string_view>> attributes;

    std::optional<std::string_view> Attribute(std::string_view key) const {
        // The first of several equal keys wins. A key written without "=" yields an empty view,
        // which differs from no attribute at all.
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return std::nullopt;
    }
};

// Reads the tag between '<' and '>' (exclusive); false when it is not tag-shaped.
bool ReadTag(std::string_view body, Tag& tag) {
    if (body.empty()) return false;
    std::size_t i = 0;
    if (body[0] == '/') {
        tag.closing = true;
        i = 1;
    }
    if (!body.empty() && body.back() == '/' && !tag.closing) body.remove_suffix(1); // <sprite name="x"/>
    if (i < body.size() && body[i] == '#') { // <#RRGGBB>
        tag.name = "#";
        // The '#' stays in the value because ParseTagColor tells hex colours from names by it.
        // There is no closing form of this tag; </color> ends it.
        tag.value = body.substr(i);
        tag.hasValue = true;
        return !tag.closing;
    }
    std::size_t start = i;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-' || body[i] == '_')) ++i;
    if (i == start) return false;
    tag.name = Lower(body.substr(start, i - start));
    // Reads a value at i and moves i past it. A quoted value may hold spaces and loses its quotes;
    // an unquoted one ends at the next space. A quote that is never closed makes the whole tag
    // plain text.
    auto readValue = [&](std::string_view& out) {
        if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
            char q = body[i];
            std::size_t close = body.find(q, i + 1);
            if (close == std::string_view::npos) return false;
            out = body.substr(i + 1, close - i - 1);
            i = close + 1;
            return true;
        }
        std::size_t s = i;
        while (i < body.size() && body[i] != ' ') ++i;
        out = body.substr(s, i - s);
        return true;
    };
    if (i < body.size() && body[i] == '=') {
        ++i;
        if (!readValue(tag.value)) return false;
        tag.hasValue = true;
    }
    while (i < body.size()) {
        if (body[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t ks = i;
        while (i < body.size() && body[i] != '=' && body[i] != ' ') ++i;
        std::string key = Lower(body.substr(ks, i - ks));
        std::string_view v;
        if (i < body.size() && body[i] == '=') {
            ++i;
            if (!readValue(v)) return false;
        }
        tag.attributes.emplace_back(std::move(key), v);
    }
    // A closing tag carries nothing but its name, so </color=red> is shown as text.
    return !tag.closing || (!tag.hasValue && tag.attributes.empty());
}

class Parser {
public:
    Parser(const RichTextStyle& base, TextCase textCase) : m_style(base), m_case(textCase) {}

    ParsedText Run(std::string_view s, bool richText) {
        std::size_t i = 0;
        std::size_t literalStart = 0;
        // With richText false the loop is skipped and the whole input goes through the final
        // Append, so the case change still applies.
        while (richText && i < s.size()) {
            if (s[i] != '<') {
                ++i;
                continue;
            }
            std::size_t close = s.find('>', i + 1);
            std::size_t nextOpen = s.find('<', i + 1);
            // A second '<' before the '>' means this one opens no tag: in "1 < 2 <b>x</b>" the
            // first '<' stays text and the scan goes on to <b>.
            if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close) ||
                close - i > kMaxTagLength) {
                ++i; // not a tag: the '<' is shown
                continue;
            }
            Tag tag;
            if (!ReadTag(s.substr(i + 1, close - i - 1), tag)) {
                ++i;
                continue;
            }
            // The text before the tag keeps the style it was written in.
            Append(s.substr(literalStart, i - literalStart));
            // If Apply refuses the tag, the literal run starts again at its '<', so the tag's own
            // characters are shown with the next text.
            literalStart = i;
            if (!Apply(tag)) {
                ++i; // unknown tag or bad value: shown as text
                continue;
            }
            i = close + 1;
            if (tag.name == "noparse" && !tag.closing) {
                // Everything up to </noparse> is taken literally, tags included. FindNoCase gives
                // s.size() when the closing tag is absent, so the rest of the text is literal;
                // otherwise the 10 characters of the closing tag are skipped.
                std::size_t end = FindNoCase(s, "</noparse>", i);
                Append(s.substr(i, end - i));
                i = end == s.size() ? end : end + 10;
            }
            literalStart = i;
            if (m_pendingBreak) {
                AppendUnits(u"\n");
                m_pendingBreak = false;
            }
            if (m_pendingSprite) {
                // The position is taken before U+FFFC is appended, so it is the index of that very
                // unit.
                m_out.sprites.emplace_back(static_cast<int>(m_out.text.size()), std::move(*m_pendingSprite));
                m_pendingSprite.reset();
                AppendUnits(u"\uFFFC");
            }
        }
        Append(s.substr(literalStart));
        // Moves the result out, so a Parser serves one Run only.
        return std::move(m_out);
    }

private:
    static std::size_t FindNoCase(std::string_view s, std::string_view needle, std::size_t from) {
        for (std::size_t p = from; p + needle.size() <= s.size(); ++p)
            if (Lower(s.substr(p, needle.size())) == needle) return p;
        return s.size();
    }

    // Applies a known tag to the style; false when the tag is unknown or its value is bad (shown as text).
    bool Apply(const Tag& t) {
        // Counts nesting, so in <b><b>x</b>y</b> the y is still bold. The outermost opening tag
        // saves the flag and its closing tag restores it, which keeps a bold base style bold;
        // surplus closing tags do nothing.
        auto toggle = [&](bool RichTextStyle::*flag, int& depth) {
            if (t.closing) {
                if (depth > 0 && --depth == 0) m_style.*flag = m_baseFlags.*flag;
            } else {
                if (depth++ == 0) m_baseFlags.*flag = m_style.*flag;
                m_style.*flag = true;
            }
            return true;
        };
        if (t.name == "b") return toggle(&RichTextStyle::bold, m_bold);
        if (t.name == "i") return toggle(&RichTextStyle::italic, m_italic);
        if (t.name == "u") return toggle(&RichTextStyle::underline, m_underline);
        if (t.name == "s") return toggle(&RichTextStyle::strikethrough, m_strike);
        if (t.name == "br") {
            if (!t.closing) m_pendingBreak = true;
            return true;
        }
        if (t.name == "noparse") return true;
        if (t.name == "size") {
            if (t.closing) {
                if (!m_sizes.empty()) {
                    m_style.size = m_sizes.back().first;
                    m_style.sizeScale = m_sizes.back().second;
                    m_sizes.pop_back();
                }
                return true;
            }
            std::string_view v = Unquote(t.value);
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            std::optional<float> n = ParseNumber(v);
            // Checked before the push, so a refused tag leaves the stack and the style as they
            // were.
            if (!t.hasValue || !n || *n < 0.0f) return false;
            m_sizes.emplace_back(m_style.size, m_style.sizeScale);
            if (percent) {
                // A percentage replaces the one around it and is not multiplied with it: 50%
                // inside 50% gives a scale of 0.5, not 0.25.
                m_style.size = -1.0f;
                m_style.sizeScale = *n / 100.0f;
            } else {
                m_style.size = *n;
            }
            return true;
        }
        if (t.name == "color" || t.name == "#") {
            if (t.closing) {
                if (!m_colors.empty()) {
                    // Closing returns to the colour before the matching tag, which may be none,
                    // meaning the label's own. A closing tag with nothing open is swallowed
                    // silently.
                    m_style.color = m_colors.back();
                    m_colors.pop_back();
                }
                return true;
            }
            std::optional<Color32> c = ParseTagColor(Unquote(t.value));
            if (!c) return false;
            m_colors.push_back(m_style.color);
            m_style.color = c;
            return true;
        }
        if (t.name == "gradient") {
            if (t.closing) {
                if (!m_gradients.empty()) {
                    m_style.gradient = m_gradients.back();
                    m_gradients.pop_back();
                }
                return true;
            }
            const TextGradient* g = TextGradients::Find(Unquote(t.value));
            if (g == nullptr) return false;
            m_gradients.push_back(m_style.gradient);
            // Each use of the tag adds its own copy of the preset, so a later Register or Clear
            // does not alter parsed text. Two uses of one preset therefore count as two styles.
            m_style.gradient = static_cast<int>(m_out.gradients.size());
            m_out.gradients.push_back(*g);
            return true;
        }
        if (t.name == "sprite") {
            if (t.closing) return true;
            SpriteReference ref;
            // A name that is not empty wins, and index then stays -1. Otherwise the index
            // attribute is read, or the value of <sprite=N> when there is no name attribute.
            if (auto name = t.Attribute("name")) ref.name = std::string(*name);
            std::string_view indexText = t.Attribute("index").value_or(t.name == "sprite" && !t.Attribute("name") ? t.value : "");
            if (ref.name.empty()) {
                std::optional<float> n = ParseNumber(Unquote(indexText));
                if (!n || *n < 0.0f) return false;
                // From 2^31 on the index has no int; the tag then stays as text, as any other bad tag does.
                if (*n >= 2147483648.0f) {
                    Log::Error("RichText: sprite index " + Log::Quote(indexText) + " is too large; the tag stays as text");
                    return false;
                }
                // The range was checked above because converting a float too large for int is
                // undefined. A fraction is cut off: 2.7 gives 2.
                ref.index = static_cast<int>(*n);
            }
            m_pendingSprite = std::move(ref);
            return true;
        }
        return false;
    }

    // Pieces are cut at '<' and '>', which are ASCII, so a multi-byte character is never split
    // before conversion. Skipping empty pieces keeps pairs such as <b></b> from adding unused
    // styles.
    void Append(std::string_view literal) {
        if (literal.empty()) return;
        std::u16string units = Utf16::FromUtf8(literal);
        if (m_case != TextCase::Normal) ChangeCase(units);
        AppendUnits(units);
    }

    // The invariant culture's simple mapping, one code point to one: the machine's locale plays no part
    // ("istanbul" stays "ISTANBUL" under a Turkish locale) and "ß" keeps its single letter.
    void ChangeCase(std::u16string& units) const {
        std::u16string changed;
        changed.reserve(units.size());
        for (std::size_t i = 0; i < units.size();) {
            UChar32 c = 0;
            // Reads a whole code point and moves i by one or two units, so letters outside the BMP
            // change case too. A lone surrogate comes out as it went in.
            U16_NEXT(units.data(), i, units.size(), c);
            c = m_case == TextCase::UpperCase ? u_toupper(c) : u_tolower(c);
            if (U_IS_BMP(c)) {
                changed.push_back(static_cast<char16_t>(c));
            } else {
                changed.push_back(static_cast<char16_t>(U16_LEAD(c)));
                changed.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            }
        }
        units = std::move(changed);
    }

    // text and styleOf grow together and must stay the same length. Dropping '\r' turns "\r\n"
    // into a single break.
    void AppendUnits(std::u16string_view units) {
        std::uint16_t style = StyleIndex();
        for (char16_t u : units) {
            if (u == u'\r') continue;
            m_out.text.push_back(u);
            m_out.styleOf.push_back(style);
        }
    }

    // Finds or adds the current style, trying the last one used first since runs often repeat it:
    // "a<b>b</b>c" yields 0, 1, 0. Index 0 is the style of the first text stored, which need not
    // be the base style. Once 65535 styles exist, new ones fall back to the last index used, as
    // indices have 16 bits.
    std::uint16_t StyleIndex() {
        auto& styles = m_out.styles;
        if (!styles.empty() && styles[m_lastStyle] == m_style) return m_lastStyle;
        for (std::size_t i = 0; i < styles.size(); ++i)
            if (styles[i] == m_style) return m_lastStyle = static_cast<std::uint16_t>(i);
        if (styles.size() >= 0xFFFF) return m_lastStyle;
        styles.push_back(m_style);
        return m_lastStyle = static_cast<std::uint16_t>(styles.size() - 1);
    }

    ParsedText m_out;
    RichTextStyle m_style;
    // Only the four flags are used here, each saved while its depth below is above zero.
    RichTextStyle m_baseFlags;
    TextCase m_case;
    int m_bold = 0, m_italic = 0, m_underline = 0, m_strike = 0;
    // These stacks hold the values to go back to, not the current ones, which are in m_style.
    std::vector<std::pair<float, float>> m_sizes;
    std::vector<std::optional<Color32>> m_colors;
    std::vector<int> m_gradients;
    std::optional<SpriteReference> m_pendingSprite;
    bool m_pendingBreak = false;
    std::uint16_t m_lastStyle = 0;
};

} // namespace

void TextGradients::Register(const std::string& name, const TextGradient& gradient) { Gradients()[name] = gradient; }

// Names match with exact case. The pointer stays good until Clear, since map nodes do not move;
// registering the name again changes what it points to.
const TextGradient* TextGradients::Find(std::string_view name) {
    auto& g = Gradients();
    auto found = g.find(name);
    return found == g.end() ? nullptr : &found->second;
}

void TextGradients::Clear() { Gradients().clear(); }

std::optional<Color32> ParseTagColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    if (v[0] == '#') {
        std::string_view h = v.substr(1);
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        for (char c : h)
            if (Hex(c) < 0) return std::nullopt;
        std::uint8_t ch[4] = {255, 255, 255, 255};
        if (h.size() <= 4) {
            // A single digit is doubled by the factor 17, as 0xF * 17 = 0xFF: "#f80" gives 255,
            // 136, 0. Alpha keeps its 255 when no digit is given for it.
            for (std::size_t i = 0; i < h.size(); ++i) ch[i] = static_cast<std::uint8_t>(Hex(h[i]) * 17);
        } else {
            for (std::size_t i = 0; i < h.size() / 2; ++i) ch[i] = static_cast<std::uint8_t>(Hex(h[2 * i]) * 16 + Hex(h[2 * i + 1]));
        }
        return Color32(ch[0], ch[1], ch[2], ch[3]);
    }
    static const std::pair<const char*, Color32> names[] = {
        {"black", {0, 0, 0, 255}},       {"blue", {0, 0, 255, 255}},     {"green", {0, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"red", {255, 0, 0, 255}},
        {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
    };
    std::string lower = Lower(v);
    for (const auto& [name, colour] : names)
        if (lower == name) return colour;
    return std::nullopt;
}

ParsedText ParseRichText(std::string_view utf8, bool richText, const RichTextStyle& base, TextCase textCase) {
    return Parser(base, textCase).Run(utf8, richText);
}

std::string EscapeRichText(std::string_view userText) {
    std::string out;
    out.reserve(userText.size());
    for (char c : userText) {
        // Only '<' can start a tag, so wrapping it alone is enough: "a<b" becomes
        // "a<noparse><</noparse>b". The result is meant for parsing with richText true; otherwise
        // the wrapping itself would show.
        if (c == '<') out += "<noparse><</noparse>";
        else out += c;
    }
    return out;
}

} // namespace Engine
