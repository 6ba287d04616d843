#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/RichText.h"

namespace Engine {

class FontAsset;

/// Where lines sit across the text's rectangle.
enum class HorizontalAlignment {
    Left,   ///< against the left edge
    Center, ///< centred
    Right,  ///< against the right edge
};

/// Where the block of lines sits down the text's rectangle.
enum class VerticalAlignment {
    Top,    ///< against the top edge
    Middle, ///< centred
    Bottom, ///< against the bottom edge
};

/// What happens to text that does not fit its rectangle.
enum class TextOverflowMode {
    Overflow, ///< drawn beyond the rectangle
    Truncate, ///< lines below the rectangle are dropped (and, without wrapping, characters past its right edge)
    Ellipsis, ///< as Truncate, and the last line shown ends with "…"
};

/// How a text is laid out: the settings of a text component.
struct TextSettings {
    float fontSize = 36.0f;          ///< size of an em, in canvas units
    bool autoSize = false;           ///< pick the largest size in [fontSizeMin, fontSizeMax] that fits the rectangle
    float fontSizeMin = 18.0f;       ///< smallest automatic size, in canvas units
    float fontSizeMax = 72.0f;       ///< largest automatic size, in canvas units
    Color color = Color::white();    ///< colour of characters without a colour tag
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left; ///< across
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;       ///< down
    bool wordWrap = true;            ///< break lines to the rectangle's width
    TextOverflowMode overflow = TextOverflowMode::Overflow; ///< what to do with text that does not fit
    float lineSpacing = 0.0f;        ///< extra space between lines, in hundredths of an em
    float characterSpacing = 0.0f;   ///< extra space after each character, in hundredths of an em
    TextCase textCase = TextCase::Normal; ///< letter case
    bool richText = true;            ///< whether tags apply
    bool bold = false;               ///< the whole text bold
    bool italic = false;             ///< the whole text italic
    bool underline = false;          ///< the whole text underlined
    bool strikethrough = false;      ///< the whole text struck through
    std::string language;            ///< the text's language code ("en", "jp", "ar", ...), for shaping and line breaks

    /// Whether two settings lay out alike.
    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

/// One quad of laid-out text.
struct TextQuad {
    /// What the quad draws.
    enum class Kind {
        Glyph,  ///< a character from the glyph atlas
        Sprite, ///< an inline sprite (`sprite` says which)
        Line,   ///< an underline or strike line (atlas solid block)
    };
    Kind kind = Kind::Glyph;          ///< what it draws
    Vector2 corners[4];               ///< bottom-left, top-left, top-right, bottom-right, in the rectangle's space
    Rect uv;                          ///< atlas pixels (rows from the bottom) for glyphs and lines; unused for sprites
    Color32 colors[4];                ///< colour at each corner (same order)
    int sprite = -1;                  ///< index into `TextLayoutResult::sprites` for a sprite
    int sourceIndex = 0;              ///< UTF-16 index in `TextLayoutResult::text` of the character drawn
    std::optional<Color32> tagColor;  ///< the colour its tag gave, in place of the label's
    int gradient = -1;                ///< index into `TextLayoutResult::gradients`, -1 for none
};

/// One laid-out line.
struct TextLine {
    int start = 0;          ///< first UTF-16 unit of the line in `TextLayoutResult::text`
    int end = 0;            ///< one past its last unit shown (trailing spaces excluded)
    float width = 0.0f;     ///< width drawn, in canvas units
    float baseline = 0.0f;  ///< y of its baseline, in the rectangle's space
    float ascent = 0.0f;    ///< height above the baseline, in canvas units
    float descent = 0.0f;   ///< depth below the baseline (positive), in canvas units
    bool ellipsis = false;  ///< whether "…" was added at its end
};

/// Laid-out text.
struct TextLayoutResult {
    std::u16string text;                 ///< the characters after tags and case were applied
    std::vector<TextLine> lines;         ///< the lines shown, top to bottom
    std::vector<TextQuad> quads;         ///< what to draw, in drawing order
    std::vector<SpriteReference> sprites; ///< the sprites the quads name
    std::vector<TextGradient> gradients;  ///< the gradients the quads name
    float fontSize = 0.0f;               ///< the size used (the automatic one when auto-sizing), canvas units
    float preferredWidth = 0.0f;         ///< width of the longest line without wrapping, canvas units
    float preferredHeight = 0.0f;        ///< height of every line wrapped to the rectangle's width, canvas units
    Rect textBounds;                     ///< the area the shown lines cover
    int renderedCharacterCount = 0;      ///< characters shown (line breaks not counted, sprites count one)
    bool truncated = false;              ///< whether something was cut off
    int lineCount = 0;                   ///< lines shown
    std::uint64_t atlasGeneration = 0;   ///< the atlas generation the quads refer to
};

/// Answers the width / height of an inline sprite, or none when the sprite asset has no such sprite.
using SpriteAspectLookup = std::function<std::optional<float>(const SpriteReference&)>;

/// Lays out text: rich-text tags, per-character font fallback, HarfBuzz shaping, ICU bidi (right-to-left
/// scripts mixed with digits and Latin read right), ICU line breaking (Thai and CJK break between words),
/// grapheme-safe truncation, alignment and auto-size. Main thread only.
class TextLayout {
public:
    /// Lays out `text` with `settings` in `rect` (y up, the rectangle's own space); glyphs are added to the
    /// font's atlas as needed. Sprites unknown to `sprites` are left out.
    static TextLayoutResult Layout(FontAsset& font, std::string_view text, const TextSettings& settings, Rect rect,
                                   const SpriteAspectLookup& sprites = {});
    /// Gives `layout`'s quads the colours a layout with `color` as the settings' colour would give them
    /// (the colour changes no glyph, line or place).
    static void Recolor(TextLayoutResult& layout, Color color);
};

} // namespace Engine
