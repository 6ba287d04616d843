#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Zandu {

/// The framework's stable string hash: two interleaved multiply-by-33 hashes over the UTF-16 code units at
/// even and odd positions, combined as even + odd * 1566083941 modulo 2^32. Identical on every run, device and
/// build; stops at the first U+0000 unit. Arithmetic is unsigned, so every wrap is well defined.
class StableHash {
public:
    /// Hash of UTF-16 code units.
    static constexpr int32_t Of(std::u16string_view pUnits) noexcept {
        Accumulator acc;
        for (char16_t unit : pUnits) {
            if (!acc.Push(unit))
                break;
        }
        return acc.Result();
    }

    /// Hash of a UTF-8 text, read as the UTF-16 code units it encodes (a code point above U+FFFF gives its two
    /// surrogates; malformed input reads as engine/format/Utf16 reads it). Walks the text once and allocates nothing.
    static constexpr int32_t Of(std::string_view pUtf8) noexcept {
        Accumulator acc;
        const std::size_t n = pUtf8.size();
        std::size_t i = 0;
        // ASCII fast path, one unit for each lane per step (event type names are ASCII).
        while (i + 1 < n) {
            const auto a = static_cast<uint8_t>(pUtf8[i]);
            const auto b = static_cast<uint8_t>(pUtf8[i + 1]);
            if ((a | b) & 0x80)
                break;
            if (a == 0)
                return acc.Result();
            acc.even = ((acc.even << 5) + acc.even) ^ a;
            if (b == 0)
                return acc.Result();
            acc.odd = ((acc.odd << 5) + acc.odd) ^ b;
            i += 2;
        }
        // The rest (non-ASCII, or a last single byte) unit by unit, the lanes still in step.
        while (i < n) {
            char32_t cp = DecodeUtf8(pUtf8, i);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                if (!acc.Push(static_cast<char16_t>(0xD800 + (cp >> 10))))
                    break;
                if (!acc.Push(static_cast<char16_t>(0xDC00 + (cp & 0x3FF))))
                    break;
            } else if (!acc.Push(static_cast<char16_t>(cp))) {
                break;
            }
        }
        return acc.Result();
    }

private:
    struct Accumulator {
        uint32_t even = 5381;
        uint32_t odd = 5381;
        bool oddTurn = false;

        /// Feeds one unit; false once a U+0000 unit ends the text.
        constexpr bool Push(char16_t pUnit) noexcept {
            if (pUnit == 0)
                return false;
            uint32_t& h = oddTurn ? odd : even;
            h = ((h << 5) + h) ^ static_cast<uint32_t>(pUnit);
            oddTurn = !oddTurn;
            return true;
        }

        constexpr int32_t Result() const noexcept { return static_cast<int32_t>(even + odd * 1566083941u); }
    };

    /// Decodes one code point at pos and advances pos, exactly as engine/format/Utf16 does: a malformed
    /// sequence gives U+FFFD and skips its maximal invalid prefix (at least one byte). Kept here because the
    /// hash must not allocate, and the shared helper only converts whole texts.
    static constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& pos) noexcept {
        const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
        const uint8_t b0 = byte(pos);
        if (b0 < 0x80) {
            ++pos;
            return b0;
        }
        int need = 0;
        char32_t cp = 0;
        uint8_t lo = 0x80;
        uint8_t hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0)
                lo = 0xA0;
            if (b0 == 0xED)
                hi = 0x9F; // no encoded surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0)
                lo = 0x90;
            if (b0 == 0xF4)
                hi = 0x8F;
        } else {
            ++pos;
            return 0xFFFD;
        }
        std::size_t k = pos + 1;
        for (int n = 0; n < need; ++n, ++k) {
            if (k >= s.size()) {
                pos = k;
                return 0xFFFD;
            }
            const uint8_t b = byte(k);
            const uint8_t min = n == 0 ? lo : 0x80;
            const uint8_t max = n == 0 ? hi : 0xBF;
            if (b < min || b > max) {
                pos = k;
                return 0xFFFD;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        pos = k;
        return cp;
    }
};

} // namespace Zandu
