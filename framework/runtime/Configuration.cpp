#include "framework/runtime/Configuration.h"

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "framework/utilities/Encryption.h"

namespace Zandu {

namespace {

std::optional<Configuration>& Cached() {
    static std::optional<Configuration> instance;
    return instance;
}

bool g_cultureApplied = false;

// What the game lacks without the asset, said with every load error: nothing else stops the start.
constexpr std::string_view kWithoutIt =
    "; the game starts without its settings: no web service addresses and no scrambler key";

void LoadError(const std::string& what) { Engine::Log::Error("Configuration: " + what + std::string(kWithoutIt)); }

// The scrambler sits below the runtime and cannot ask the configuration itself: the configuration hands
// it the reader of its key before main runs, and the key is read on the scrambler's first use.
[[maybe_unused]] const bool g_keySourceInstalled = (Encryption::SetKeySource(&Configuration::ScramblerKey), true);

}  // namespace

std::vector<std::uint8_t> Configuration::ScramblerKey() {
    const auto& values = KeyValues();
    auto it = values.find(std::string(Encryption::KeySetting));
    if (it == values.end() || it->second.empty()) {
        Engine::Log::Error("Encryption: the configuration has no " + std::string(Encryption::KeySetting) + " setting");
        return {};
    }
    try {
        return Encryption::FromBase64(it->second);
    } catch (const std::invalid_argument&) {
        Engine::Log::Error("Encryption: the configuration's " + std::string(Encryption::KeySetting) + " is not Base64");
        return {};
    }
}

// --- Env -----------------------------------------------------------------------------------------------

void Configuration::Env::AddDirective(const std::string& pName, bool defaultActive) {
    if (pName.empty() || GetDirective(pName) != nullptr) return;
    directives.emplace_back(pName, defaultActive);
}

Configuration::Env& Configuration::Env::AddDirective(std::initializer_list<std::string_view> pNames) {
    for (std::string_view name : pNames) AddDirective(std::string(name), false);
    return *this;
}

Configuration::Env& Configuration::Env::AddDirective(const std::vector<std::string>& pNames) {
    for (const std::string& name : pNames) AddDirective(name, false);
    return *this;
}

Configuration::Directive* Configuration::Env::GetDirective(const std::string& pName) {
    if (pName.empty()) return nullptr;
    for (auto& directive : directives) {
        if (directive.name == pName) return &directive;
    }
    return nullptr;
}

// --- Configuration -------------------------------------------------------------------------------------

Configuration& Configuration::Instance() {
    if (!Cached()) Load();
    return *Cached();
}

bool Configuration::Load() {
    auto& cached = Cached();
    cached = Configuration{};
    const std::string path = Engine::Application::dataPath() + "/settings/Configuration.json";
    std::string error;
    const std::optional<std::string> text = Engine::FileReader::ReadText(path, &error);
    if (!text) {
        LoadError(error);
        return false;
    }
    Configuration configuration;
    if (!Engine::JsonUtility::FromJsonOverwrite(*text, configuration, &error)) {
        LoadError(path + " is not a valid configuration: " + error);
        return false;
    }
    // The reader keeps missing fields, so "{}" or a file without "keyValues" would pass as an empty asset.
    if (configuration.keyValues.empty()) {
        LoadError(path + " holds no settings");
        return false;
    }
    cached = std::move(configuration);
    return true;
}

const SerializableDictionary<std::string, std::string>& Configuration::KeyValues() { return Instance().keyValues; }

std::string Configuration::GetValue(const std::string& key, const std::string& fallback) {
    const auto& values = KeyValues();
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

void Configuration::SetInstance(Configuration configuration) { Cached() = std::move(configuration); }

void Configuration::RunOnGameStart() {
    // Loaded here, so that a missing or broken asset is an error of the start, not of a later first use.
    Instance();
    // The formatting module writes dates with the configured patterns (engine/format/DateTimeFormat); numbers
    // follow the classic locale, whose decimal separator is a point, in every thread.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    g_cultureApplied = true;
}

bool Configuration::CultureApplied() { return g_cultureApplied; }

const std::vector<std::string>& Configuration::DefaultDirectives() {
    static const std::vector<std::string> names = {
        "DEVELOPMENT",      "STORE_PURCHASES", "ADDRESSABLE_ASSETS", "TWEENING",        "GAME_SERVICES",
        "IN_APP_REVIEW",    "IN_APP_UPDATE",   "ADS_MEDIATION_1",    "ADS_MEDIATION_2", "CLOUD_CORE",
        "CLOUD_ANALYTICS",  "CRASH_REPORTING", "REMOTE_CONFIG",      "CLOUD_AUTH",      "CLOUD_DOCUMENTS",
        "CLOUD_DATABASE",   "CLOUD_STORAGE",   "CLOUD_MESSAGING",
    };
    return names;
}

void Configuration::OnValidate() {
    if (envs.empty() || envs.front().name != FirstEnvName) {
        Env first;
        first.name = std::string(FirstEnvName);
        envs.insert(envs.begin(), std::move(first));
    }
    envs.front().AddDirective(DefaultDirectives());
}

}  // namespace Zandu
