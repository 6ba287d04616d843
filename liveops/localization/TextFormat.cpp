/*
 * Fills and checks numbered placeholders with one left-to-right parser, Walk, so both public
 * functions agree on what is malformed. Each supplies callbacks: AppendFormat writes text and
 * arguments, while PlaceholderCount ignores text and tracks the highest index.
 */
#include "liveops/localization/TextFormat.h"

#include <algorithm>
#include <cstdint>

namespace LiveOps {

namespace {

/// Walks `format`, calling `literal(text)` for plain runs and `placeholder(index)` for each placeholder;
/// false when the format is malformed or a callback refuses.
template <class Literal, class Placeholder>
bool Walk(std::string_view format, Literal&& literal, Placeholder&& placeholder) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{') {
            // Doubled braces are tested before placeholders, so "{{0}}" yields the literal text
            // "{0}".
            if (i + 1 < format.size() && format[i + 1] == '{') {
                literal(std::string_view("{"));
                i += 2;
                continue;
            }
            const std::size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos || close == i + 1) return false;
            int64_t index = 0;
            for (std::size_t k = i + 1; k < close; ++k) {
                // The bound is tested before multiplying, so index never exceeds 10000009 and
                // PlaceholderCount's cast to int cannot overflow.
                if (format[k] < '0' || format[k] > '9' || index > 1000000) return false;
                index = index * 10 + (format[k] - '0');
            }
            if (!placeholder(static_cast<std::size_t>(index))) return false;
            i = close + 1;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                literal(std::string_view("}"));
                i += 2;
                continue;
            }
            return false;
        } else {
            // A run ends before the next brace of either kind; c is no brace, so it is never empty
            // and i advances.
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            literal(format.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

} // namespace

bool TextFormat::AppendFormat(std::string& out, std::string_view format, std::span<const std::string> args) {
    const std::size_t start = out.size();
    const bool ok = Walk(
        format, [&out](std::string_view text) { out += text; },
        [&out, args](std::size_t index) {
            if (index >= args.size()) return false;
            out += args[index];
            return true;
        });
    // Pieces are appended before a later error shows: "a{0}}" has already written "a" and args[0]
    // when the stray brace fails.
    if (!ok) out.resize(start);
    return ok;
}

int TextFormat::PlaceholderCount(std::string_view format) {
    int count = 0;
    const bool ok = Walk(
        format, [](std::string_view) {},
        [&count](std::size_t index) {
            // Gaps and repeats don't matter: "{2}{0}{2}" gives 3, the argument count AppendFormat
            // needs.
            count = std::max(count, static_cast<int>(index) + 1);
            return true;
        });
    return ok ? count : -1;
}

} // namespace LiveOps
