/*
 * Reads two optional text files of KEY=VALUE lines into maps held in one process-wide state. The
 * state fills on the first look-up or log dump, and a direct call to `Load` reads the files again.
 * The `TryParse` overloads fetch a text through `BuiltIn`, which sees the built-in map alone, and
 * then convert it; the other map is used just for logging.
 */
#include "framework/runtime/Env.h"

#include <stdexcept>

#include "engine/format/NumberFormat.h"
#include "engine/format/Utf16.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"

namespace Zandu {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Strips whole runs of either quote character at both ends, paired or not: `"'a'"` gives `a`, and
// `it's"` gives `it's`.
std::string_view TrimQuotes(std::string_view text) {
    const auto first = text.find_first_not_of("\"'");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of("\"'");
    return text.substr(first, last - first + 1);
}

struct State {
    bool loaded = false;
    std::map<std::string, std::string> variables;
    // Empty until a built-in text has been read and parsed, which keeps "no file" apart from "a
    // file without pairs".
    std::optional<std::map<std::string, std::string>> builtInVariables;
};

State& S() {
    static State state;
    return state;
}

// The flag is set before the attempt, so a load that fails is not repeated by each later look-up.
State& Loaded() {
    State& state = S();
    if (!state.loaded) {
        state.loaded = true;
        Env::Load();
    }
    return state;
}

// Both files are optional: a missing one is silent, anything else the reader refuses is logged by it.
std::optional<std::string> ReadFile(const std::string& path) { return Engine::FileReader::ReadText(path); }

// The pointer leads into the map, so it holds only until the next `Load` replaces that map. Stored
// keys are upper-cased but `key` is not: with a line `debug=1`, "DEBUG" is found and "debug" is
// not.
const std::string* BuiltIn(const std::string& key) {
    const State& state = Loaded();
    if (!state.builtInVariables) return nullptr;
    auto it = state.builtInVariables->find(key);
    return it == state.builtInVariables->end() ? nullptr : &it->second;
}

}  // namespace

std::string Env::EnvPath() { return Engine::Application::dataPath() + "/../.env"; }

std::string Env::ResourcesDirPath() { return Engine::Application::dataPath() + "/Resources"; }

std::string Env::BuiltInEnvPath() { return ResourcesDirPath() + "/env.txt"; }

std::map<std::string, std::string> Env::ParseEnvironmentFile(std::string_view contents) {
    std::map<std::string, std::string> pairs;
    std::string_view rest = Trim(contents);
    while (true) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The blank test comes first because `front()` needs a non-empty line. The "#" test sees
        // the untrimmed line, so an indented " #A=1" after the first line is a pair with the key
        // "#A".
        if (!Trim(line).empty() && line.front() != '#') {
            // Splitting at the first "=" leaves later ones in the value: `A=b=c` gives `A` and
            // `b=c`. A line without "=" is skipped.
            const auto equals = line.find('=');
            if (equals != std::string_view::npos) {
                std::string key = Engine::Utf16::ToUpperInvariant(Trim(line.substr(0, equals)));
                // Blanks go before quotes, so quoting protects inner blanks: `K=" x "` keeps the
                // blanks around x. The outer trim also drops the "\r" of a Windows line end.
                std::string value(TrimQuotes(Trim(line.substr(equals + 1))));
                // Keys are compared after upper-casing, so `a=1` and `A=2` count as a repeat.
                if (pairs.contains(key)) {
                    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
                }
                pairs.emplace(std::move(key), std::move(value));
            }
        }
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    return pairs;
}

bool Env::Load() {
    State& state = S();
    state.loaded = true;
    state.variables.clear();
    // Each map is assigned only after its whole text has parsed. A repeated key thus leaves
    // `variables` empty if it is in the first file, and the built-in map as it was if it is in the
    // second.
    try {
        if (auto text = ReadFile(EnvPath())) state.variables = ParseEnvironmentFile(*text);
        if (auto text = ReadFile(BuiltInEnvPath())) state.builtInVariables = ParseEnvironmentFile(*text);
    } catch (const std::invalid_argument& error) {
        Engine::Log::Error(std::string("Env: ") + error.what());
        return false;
    }
    return true;
}

void Env::LogEnv() {
    const State& state = Loaded();
    for (const auto& [key, value] : state.variables) Engine::Log::Info("[.env] " + key + " " + value);
    if (state.builtInVariables) {
        for (const auto& [key, value] : *state.builtInVariables) Engine::Log::Info("[builtIn env]" + key + " " + value);
    }
}

bool Env::TryParse(const std::string& key, std::string& value) {
    const std::string* entry = BuiltIn(key);
    value = entry ? *entry : std::string();
    return entry != nullptr;
}

// The result tells whether the entry was readable, not what it says: "False" returns true with
// `value` false, while "yes" or "1" returns false.
bool Env::TryParse(const std::string& key, bool& value) {
    value = false;
    const std::string* entry = BuiltIn(key);
    if (!entry) return false;
    const std::string word = Engine::Utf16::ToLowerInvariant(Trim(*entry));
    if (word == "true") {
        value = true;
        return true;
    }
    return word == "false";
}

// `value` is zeroed first so that an absent key, which skips the conversion, still leaves a
// defined number.
bool Env::TryParse(const std::string& key, double& value) {
    value = 0.0;
    const std::string* entry = BuiltIn(key);
    return entry != nullptr && Engine::NumberFormat::TryParse(*entry, value);
}

bool Env::TryParse(const std::string& key, float& value) {
    value = 0.0f;
    const std::string* entry = BuiltIn(key);
    return entry != nullptr && Engine::NumberFormat::TryParse(*entry, value);
}

bool Env::TryParse(const std::string& key, int& value) {
    value = 0;
    const std::string* entry = BuiltIn(key);
    return entry != nullptr && Engine::NumberFormat::TryParse(*entry, value);
}

}  // namespace Zandu
