#pragma once

#include <span>
#include <string>
#include <string_view>

namespace LiveOps {

/// Composite formatting of localized texts: "{0}", "{1}", ... are replaced by the arguments of that
/// position, "{{" and "}}" stand for single braces.
class TextFormat {
public:
    /// Appends `format` with its placeholders filled from `args` to `out`. False, with `out` unchanged, when
    /// the format is malformed (an unclosed or stray brace, a placeholder that is not a number) or names an
    /// argument that `args` lacks.
    static bool AppendFormat(std::string& out, std::string_view format, std::span<const std::string> args);
    /// The highest placeholder number in `format` plus one (0 without placeholders); -1 for a malformed format.
    static int PlaceholderCount(std::string_view format);
};

} // namespace LiveOps
