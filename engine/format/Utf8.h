#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

/// The one UTF-8 reading step of the engine: the code point at a byte position and how many bytes it takes.
/// It allocates nothing and works in constant expressions, so hashes computed at compile time read text
/// exactly as the conversions do at run time.
///
/// Malformed input (a byte that never starts a sequence, a missing or bad continuation byte, an overlong form,
/// an encoded surrogate, a value above U+10FFFF) reads as U+FFFD, marked not valid, and spans the maximal
/// invalid prefix: the lead byte and the continuation bytes accepted before the fault, at least one byte.
struct Utf8 {
    /// What one step read.
    struct Sequence {
        char32_t codePoint = 0; ///< the code point, U+FFFD for a malformed sequence
        std::size_t length = 1; ///< bytes taken, 1 to 4
        bool valid = true;      ///< false when the bytes were not well-formed UTF-8
    };

    /// The replacement character read for malformed input.
    static constexpr char32_t kReplacement = 0xFFFD;

    /// The sequence starting at byte `pos` of `text`; `pos` must lie inside the text.
    static constexpr Sequence Decode(std::string_view text, std::size_t pos) noexcept {
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
        const std::uint8_t lead = byte(pos);
        if (lead < 0x80) return {lead, 1, true};
        // The lead byte gives the number of continuation bytes and its payload bits. The first continuation
        // byte's range is narrowed where a wider one would give an overlong form (E0, F0), a surrogate (ED) or
        // a value above U+10FFFF (F4); C0, C1 and F5..FF never start a sequence.
        std::size_t need = 0;
        char32_t code = 0;
        std::uint8_t lo = 0x80;
        std::uint8_t hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            code = lead & 0x0Fu;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            code = lead & 0x07u;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return {kReplacement, 1, false};
        }
        for (std::size_t n = 0; n < need; ++n) {
            const std::size_t k = pos + 1 + n;
            // A text cut short or a byte out of range ends the bad sequence before that byte, so it is read again
            // on its own (an ASCII byte after a cut lead survives).
            if (k >= text.size()) return {kReplacement, k - pos, false};
            const std::uint8_t b = byte(k);
            if (b < (n == 0 ? lo : 0x80) || b > (n == 0 ? hi : 0xBF)) return {kReplacement, k - pos, false};
            code = (code << 6) | (b & 0x3Fu);
        }
        return {code, need + 1, true};
    }
};

} // namespace Engine
