#include "framework/runtime/Configuration.h"

#include <clocale>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace Zandu {

namespace {

std::optional<Configuration>& Cached() {
    static std::optional<Configuration> instance;
    return instance;
}

bool g_cultureApplied = false;

Configuration LoadAsset() {
    Configuration configuration;
    const std::string path = Engine::Application::dataPath() + "/settings/Configuration.json";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Engine::Log::Error("Configuration: cannot read " + path);
        return configuration;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    if (!Engine::JsonUtility::FromJsonOverwrite(text.str(), configuration, &error)) {
        Engine::Log::Error("Configuration: " + path + " is not a valid configuration: " + error);
        return Configuration{};
    }
    return configuration;
}

}  // namespace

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
    auto& cached = Cached();
    if (!cached) cached = LoadAsset();
    return *cached;
}

const SerializableDictionary<std::string, std::string>& Configuration::KeyValues() { return Instance().keyValues; }

std::string Configuration::GetValue(const std::string& key, const std::string& fallback) {
    const auto& values = KeyValues();
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

void Configuration::SetInstance(Configuration configuration) { Cached() = std::move(configuration); }

void Configuration::RunOnGameStart() {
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
