#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// The one conversion point between the game's UTF-8 text and UTF-16 code units, for rules that count,
/// index or cut text by 16-bit units. Invalid UTF-8 (bad bytes, overlong forms, encoded surrogates) reads as
/// U+FFFD per bad sequence; a lone surrogate written back to UTF-8 becomes U+FFFD. Nothing here throws.
struct Utf16 {
    // ---- Conversion ----
    /// The UTF-16 code units of a UTF-8 text.
    static std::u16string FromUtf8(std::string_view utf8);
    /// The UTF-8 text of UTF-16 code units.
    static std::string ToUtf8(std::u16string_view utf16);
    /// One Unicode code point as UTF-8 (invalid code points give U+FFFD).
    static std::string CodePointToUtf8(uint32_t codePoint);
    /// The code point of a UTF-8 text starting at byte `index`, which moves past it (read by `Utf8::Decode`: a
    /// bad sequence reads as U+FFFD and is skipped whole). `index` must lie inside the text.
    static uint32_t NextCodePoint(std::string_view utf8, size_t& index);
    /// Appends one code point to a UTF-8 text (invalid code points give U+FFFD).
    static void AppendCodePoint(std::string& utf8, uint32_t codePoint);

    // ---- Counting and cutting by UTF-16 units ----
    /// The number of UTF-16 code units of a UTF-8 text.
    static int32_t Length(std::string_view utf8);
    /// The code unit at index; 0 when index is outside [0, Length).
    static char16_t CharAt(std::string_view utf8, int32_t index);
    /// Up to length code units from start, both clamped into the text; a cut through a surrogate pair leaves U+FFFD.
    static std::string Substring(std::string_view utf8, int32_t start, int32_t length);
    /// The code units from start to the end, start clamped into the text.
    static std::string Substring(std::string_view utf8, int32_t start);
    /// The code-unit index of the first occurrence of needle at or after start, or -1 (ordinal comparison).
    static int32_t IndexOf(std::string_view utf8, std::string_view needle, int32_t start = 0);

    // ---- Casing (culture-invariant) ----
    /// The text in upper case by the invariant culture's rules.
    static std::string ToUpperInvariant(std::string_view utf8);
    /// The text in lower case by the invariant culture's rules.
    static std::string ToLowerInvariant(std::string_view utf8);
    /// True for a UTF-16 high or low surrogate unit.
    static bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
};

} // namespace Engine
