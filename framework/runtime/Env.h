#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Zandu {

/// Reader of environment files: lines KEY=VALUE, "#" as a line's very first character starts a comment,
/// keys upper-cased. It reads the file ".env" in the parent folder of the content folder (kept for the log
/// dump only) and the built-in text "env" (content/Resources/env.txt), which the look-ups consult.
class Env {
public:
    /// The content folder joined with "../" and then ".env".
    static std::string EnvPath();
    /// The content folder joined with "Resources".
    static std::string ResourcesDirPath();
    /// `ResourcesDirPath` joined with "env.txt": the built-in environment text.
    static std::string BuiltInEnvPath();

    /// Reads both sources again; `variables` is rebuilt from scratch. A repeated key stops the reading with a
    /// logged error (when the ".env" file is the faulty one, the built-in text is not read); false then.
    static bool Load();
    /// The pairs of an environment text. Throws std::invalid_argument when a key repeats.
    static std::map<std::string, std::string> ParseEnvironmentFile(std::string_view contents);
    /// Writes both maps to the engine log.
    static void LogEnv();

    /// The built-in entry `key` (exact letter case): true with its text; false with an empty text.
    static bool TryParse(const std::string& key, std::string& value);
    /// The built-in entry read as true or false (any letter case, blanks allowed).
    static bool TryParse(const std::string& key, bool& value);
    /// The built-in entry read as a number; false with 0 when absent or unreadable.
    static bool TryParse(const std::string& key, double& value);
    /// The built-in entry read as a number; false with 0 when absent or unreadable.
    static bool TryParse(const std::string& key, float& value);
    /// The built-in entry read as an integer; false with 0 when absent or unreadable.
    static bool TryParse(const std::string& key, int& value);
};

}  // namespace Zandu
