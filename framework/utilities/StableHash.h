#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/format/Utf8.h"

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
    /// surrogates; malformed input reads as U+FFFD, as `Engine::Utf8::Decode` reads it, the same step every UTF-16
    /// conversion uses). Walks the text once and allocates nothing.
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
            const Engine::Utf8::Sequence sequence = Engine::Utf8::Decode(pUtf8, i);
            i += sequence.length;
            char32_t cp = sequence.codePoint;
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
};

} // namespace Zandu
