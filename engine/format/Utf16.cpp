/*
 * Converts text between UTF-8 and UTF-16, and counts, cuts, searches and changes case on UTF-8
 * input by way of those conversions. Reading goes through one decoding step that advances a byte
 * index, and writing UTF-8 goes through one encoder, so malformed input is replaced alike
 * everywhere. Cutting, indexing and searching first build the full UTF-16 form, so their cost
 * grows with the whole text. No state is kept between calls.
 */
#include "engine/format/Utf16.h"

#include <unicode/uchar.h>

#include "engine/format/Utf8.h"

namespace Engine {

namespace {

constexpr uint32_t kReplacement = Utf8::kReplacement;

void AppendUtf8(std::string& out, uint32_t cp) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form, so replacing them first keeps the
    // output well-formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, 0x20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Expects a decoded code point, at most 0x10FFFF; there is no check here. 0x1F600 less 0x10000 is
// 0xF600, which splits into D83D and DE00.
void AppendUtf16(std::u16string& out, uint32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// Maps every code point through a simple case mapping.
template <typename Map>
std::string MapCodePoints(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        // Mapping is one code point to one, so "ß" stays as it is in upper case, though the byte
        // length may change.
        const auto codePoint = static_cast<UChar32>(Utf16::NextCodePoint(utf8, i));
        AppendUtf8(out, static_cast<uint32_t>(map(codePoint)));
    }
    return out;
}

} // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) AppendUtf16(out, NextCodePoint(utf8, i));
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            uint32_t cp = 0x10000 + ((static_cast<uint32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            AppendUtf8(out, cp);
            // The low half was consumed with the high one; without this step it would be written
            // again as U+FFFD.
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

std::string Utf16::CodePointToUtf8(uint32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

uint32_t Utf16::NextCodePoint(std::string_view utf8, size_t& index) {
    const Utf8::Sequence sequence = Utf8::Decode(utf8, index);
    // The length is at least 1 even for bad bytes, so loops over the text always end.
    index += sequence.length;
    return sequence.codePoint;
}

void Utf16::AppendCodePoint(std::string& utf8, uint32_t codePoint) { AppendUtf8(utf8, codePoint); }

int32_t Utf16::Length(std::string_view utf8) {
    int32_t count = 0;
    size_t i = 0;
    while (i < utf8.size()) count += NextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
    return count;
}

char16_t Utf16::CharAt(std::string_view utf8, int32_t index) {
    if (index < 0) return 0;
    std::u16string units = FromUtf8(utf8);
    return static_cast<size_t>(index) < units.size() ? units[static_cast<size_t>(index)] : char16_t(0);
}

std::string Utf16::Substring(std::string_view utf8, int32_t start, int32_t length) {
    std::u16string units = FromUtf8(utf8);
    // 64-bit arithmetic keeps from + count from overflowing when length is INT32_MAX. With 5 units
    // and start 3, count becomes 2.
    int64_t size = static_cast<int64_t>(units.size());
    int64_t from = start < 0 ? 0 : (start > size ? size : start);
    int64_t count = length < 0 ? 0 : length;
    if (from + count > size) count = size - from;
    return ToUtf8(std::u16string_view(units).substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

std::string Utf16::Substring(std::string_view utf8, int32_t start) {
    return Substring(utf8, start, INT32_MAX);
}

int32_t Utf16::IndexOf(std::string_view utf8, std::string_view needle, int32_t start) {
    std::u16string hay = FromUtf8(utf8);
    std::u16string pin = FromUtf8(needle);
    // A start equal to the size is allowed, so an empty needle is found there.
    if (start < 0 || static_cast<size_t>(start) > hay.size()) return -1;
    size_t at = hay.find(pin, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
}

std::string Utf16::ToUpperInvariant(std::string_view utf8) { return MapCodePoints(utf8, u_toupper); }

std::string Utf16::ToLowerInvariant(std::string_view utf8) { return MapCodePoints(utf8, u_tolower); }

} // namespace Engine
