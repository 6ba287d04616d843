#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class InputField;
}

namespace LiveOps::UI {

/// Shows a name field's text in its label as plain text (the field itself draws nothing).
void ShowFieldText(Engine::InputField* field);

/// What a player may call themselves. The name is shown on every competition screen and sent to the game
/// server, so it is kept to one plain line of a readable length.
struct UserNameRule {
    /// Fewest characters (code points) of a name.
    static constexpr int MIN_LENGTH = 3;
    /// Most characters (code points) of a name.
    static constexpr int MAX_LENGTH = 16;

    /// `text` without white space at either end.
    static std::string Trim(std::string_view text);
    /// Characters (code points) of `text`; a malformed byte counts as one.
    static int Length(std::string_view text);
    /// The name `text` stands for: trimmed, MIN_LENGTH to MAX_LENGTH characters of well-formed UTF-8 with no
    /// control character; none otherwise.
    static std::optional<std::string> Accept(std::string_view text);
};

} // namespace LiveOps::UI
