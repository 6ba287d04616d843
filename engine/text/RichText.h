#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Engine {

/// Letter case applied to a text before it is laid out.
enum class TextCase {
    Normal,    ///< as written
    UpperCase, ///< every letter upper case
    LowerCase, ///< every letter lower case
};

/// A colour gradient over each character: its four corners' colours.
struct TextGradient {
    Color topLeft = Color::white();     ///< top-left corner
    Color topRight = Color::white();    ///< top-right corner
    Color bottomLeft = Color::white();  ///< bottom-left corner
    Color bottomRight = Color::white(); ///< bottom-right corner
};

/// Gradient presets that `<gradient="name">` names. The game registers its presets at start.
class TextGradients {
public:
    /// Registers (or replaces) the preset `name`.
    static void Register(const std::string& name, const TextGradient& gradient);
    /// The preset `name`, or null.
    static const TextGradient* Find(std::string_view name);
    /// Forgets every preset (tests).
    static void Clear();
};

/// The look of a run of characters, as the tags around it set it.
struct RichTextStyle {
    bool bold = false;          ///< `<b>`
    bool italic = false;        ///< `<i>`
    bool underline = false;     ///< `<u>`
    bool strikethrough = false; ///< `<s>`
    float size = -1.0f;         ///< `<size=N>`: size in canvas units; -1 for the label's size
    float sizeScale = 1.0f;     ///< `<size=N%>`: factor on the label's size (when `size` is -1)
    std::optional<Color32> color; ///< `<color=...>` or `<#...>`: replaces the label's colour
    int gradient = -1;          ///< `<gradient="...">`: index into `ParsedText::gradients`, -1 for none

    /// Whether two styles look the same.
    friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

/// An inline sprite asked for by `<sprite ...>`.
struct SpriteReference {
    std::string name; ///< `name="..."` (empty when given by index)
    int index = -1;   ///< `<sprite=N>` or `index=N`, -1 when given by name
};

/// Text with its tags taken out: the characters to show (UTF-16), the style of each, and the sprites,
/// each standing as one U+FFFC character.
struct ParsedText {
    /// The characters to show; a line break for `<br>` and for "\n".
    std::u16string text;
    /// For each unit of `text`, its index into `styles`.
    std::vector<std::uint16_t> styleOf;
    /// The distinct styles.
    std::vector<RichTextStyle> styles;
    /// Gradients the styles name.
    std::vector<TextGradient> gradients;
    /// (unit index in `text`, sprite) for every sprite, in order.
    std::vector<std::pair<int, SpriteReference>> sprites;
};

/// Takes the rich-text tags out of `utf8`. Tags: `<b>`, `<i>`, `<u>`, `<s>`, `<size=N>`, `<size=N%>`,
/// `<color=#RGB[A]>`, `<color=#RRGGBB[AA]>`, `<#RRGGBB[AA]>`, `<color="name">` (black, blue, green, orange,
/// purple, red, white, yellow), `<gradient="preset">`, `<sprite name="...">`, `<sprite=N>`, `<br>` and
/// `<noparse>...</noparse>`, each closed by its `</...>` form. Anything else between angle brackets, an
/// unclosed bracket, or a bad value, is shown as the text it is. With `richText` false nothing is a tag.
/// `base` is the style outside every tag; `textCase` changes the letters (never the tags).
ParsedText ParseRichText(std::string_view utf8, bool richText = true, const RichTextStyle& base = {},
                         TextCase textCase = TextCase::Normal);

/// `userText` made safe to put into a rich text: every tag in it shows as typed and none applies.
std::string EscapeRichText(std::string_view userText);

/// The colour of a tag value ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name), or none.
std::optional<Color32> ParseTagColor(std::string_view value);

} // namespace Engine
