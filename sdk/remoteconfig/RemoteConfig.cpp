/*
 * Serves text configuration values from two maps, activated values ahead of registered defaults,
 * and plays out the fetch and activate cycle with local JSON files. A fetch reads the values file
 * into a holding map, and only an activation moves that map into the served one and writes it to
 * the data folder. The stored file is loaded on first use, guarded by a flag. Completions run
 * through one coroutine helper that waits some frames, after the state they report has been
 * updated. Values stay text until a caller asks for a number or a flag.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Task.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Application.h"

namespace Sdk::RemoteConfig {

namespace {

namespace fs = std::filesystem;

constexpr const char* kActiveFile = "remote_config_active.json";

// Yields at least once even when `frames` is 0 or negative, so a completion does not run inside
// the call that asked for it.
Engine::Task<> AfterFrames(int frames, std::function<void()> work) {
    for (int i = 0; i < std::max(frames, 1); ++i) co_await Engine::Tasks::Yield();
    work();
}

int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// Where the reason for a failure goes: nowhere when the error line it is written for would be dropped.
std::string* Reason(std::string& error) { return Engine::Log::IsEnabled(Engine::LogLevel::Error) ? &error : nullptr; }

/// The file's text; absent when nothing is at the path (`missing` set) or when it cannot be read: a FIFO, a
/// device or an oversized file is refused without blocking (`error`, when given, says why).
std::optional<std::string> ReadFile(const fs::path& path, bool& missing, std::string* error) {
    Engine::FileReader::Failure failure = Engine::FileReader::Failure::None;
    std::optional<std::string> text = Engine::FileReader::ReadText(path, error, &failure);
    missing = failure == Engine::FileReader::Failure::Missing;
    return text;
}

/// The members of a JSON object as served texts; absent (with the reason in `error`, when given) when `text`
/// is no JSON object.
std::optional<std::map<std::string, std::string>> ReadValues(const std::string& text, std::string* error) {
    auto root = Engine::ParseJson(text, error);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    // A null member is left out, so a default for that key can still show through:
    // {"a":1,"b":null} gives only a = "1".
    for (const auto& [key, value] : root->items())
        if (!value.is_null()) values[key] = ValueText(value);
    return values;
}

/// Replaces `path` with `text` through a temporary file, so a kill leaves the old or the new file whole.
bool WriteFileWhole(const fs::path& path, const std::string& text) { return Engine::FileWriter::Replace(path, text); }

std::string Lower(std::string text) {
    // The cast to unsigned char is required: std::tolower is undefined for a negative char, which
    // a byte of UTF-8 text can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string ValueText(const Engine::Json& value) {
    // A string is returned bare because dump() would add quotes and escapes; the number 5 becomes
    // "5" and the flag true becomes "true".
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

std::optional<double> ConfigValue::Double() const { return Engine::NumberFormat::ParseDouble(text); }

std::optional<bool> ConfigValue::Boolean() const {
    const std::string flag = Lower(text);
    if (flag == "true" || flag == "1" || flag == "yes" || flag == "on") return true;
    // Empty text counts as false, so the empty value GetValue returns for an unknown key reads as
    // false, while "2" gives no answer.
    if (flag.empty() || flag == "false" || flag == "0" || flag == "no" || flag == "off") return false;
    return std::nullopt;
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;
    return instance;
}

void RemoteConfig::Reset() {
    m_defaults.reset();
    m_activated.clear();
    m_fetched.reset();
    m_info = {};
    m_loaded = false;
}

std::string RemoteConfig::ValuesPath(const std::string& file) {
    // The data folder joined with a relative name as fs::path's "/" joins them here, without splitting either
    // into parts.
    if (!file.empty() && file.front() == '/') return file;
    std::string path = Engine::Application::persistentDataPath();
    // The separator is added only where it is lacking: "/data" and "/data/" both give
    // "/data/a.json" for "a.json".
    if (!path.empty() && path.back() != '/') path += '/';
    return path += file;
}

void RemoteConfig::EnsureLoaded() {
    if (m_loaded) return;
    // Set before the read, so a missing or broken file is tried once and not again on each lookup.
    m_loaded = true;
    bool missing = false;
    std::string error;
    std::string* why = Reason(error);
    const auto text = ReadFile(ValuesPath(kActiveFile), missing, why);
    // No stored file is the ordinary state before a first activation, so it is not logged.
    if (!text && missing) return;
    std::optional<std::map<std::string, std::string>> values = text ? ReadValues(*text, why) : std::nullopt;
    if (values) m_activated = std::move(*values);
    else if (why) Engine::Log::Error("RemoteConfig: the stored activated values are unreadable and are dropped: " + error);
}

void RemoteConfig::SetDefaultsAsync(const Engine::OrderedJson& defaults, Completion done) {
    EnsureLoaded();
    // The texts are rebuilt only when the defaults differ from the last ones registered; the null
    // check covers the first call, which has nothing to reuse.
    if (!m_lastDefaultTexts || !Engine::Identical(defaults, m_lastDefaults)) {
        // A new map is built instead of editing the old one, which m_defaults may still share.
        // Defaults that are no JSON object leave it empty.
        auto texts = std::make_shared<Texts>();
        if (defaults.is_object())
            for (const auto& [key, value] : defaults.items())
                if (!value.is_null()) (*texts)[key] = ValueText(value);
        m_lastDefaults = defaults;
        m_lastDefaultTexts = std::move(texts);
    }
    // The new defaults are served from here on, before `done` runs on a later frame.
    m_defaults = m_lastDefaultTexts;
    AfterFrames(1, [done = std::move(done)] {
        if (done) done(TaskResult::Completed);
    }).Forget();
}

void RemoteConfig::FetchAsync(double minimumCacheSeconds, Completion done) {
    EnsureLoaded();
    const auto* settings = Engine::SettingsAssets::Get<RemoteConfigSettings>("RemoteConfigService");
    // The settings are copied now because the work runs frames later. Without a settings asset the
    // name is empty, and the fetch succeeds with no values after 2 frames.
    const std::string file = settings ? settings->valuesFile : std::string();
    const int frames = settings ? settings->fetchFrames : 2;
    AfterFrames(frames, [this, file, done = std::move(done)] {
        std::map<std::string, std::string> values;
        if (!file.empty()) {
            const std::string path = ValuesPath(file);
            bool missing = false;
            std::string error;
            std::string* why = Reason(error);
            const auto text = ReadFile(path, missing, why);
            // False only for a missing file, which leaves `values` empty and counts as success; a
            // file that exists but cannot be read enters with no text and fails below.
            if (text || !missing) {
                auto read = text ? ReadValues(*text, why) : std::nullopt;
                if (!read) {
                    if (why) Engine::Log::Error("RemoteConfig: the values file " + path + " is unreadable: " + error);
                    // A failure leaves m_fetched and fetchTime alone, so the values of an earlier
                    // successful fetch can still be activated.
                    m_info.lastFetchStatus = LastFetchStatus::Failure;
                    m_info.lastFetchFailureReason = FetchFailureReason::Error;
                    if (done) done(TaskResult::Faulted);
                    return;
                }
                values = std::move(*read);
            }
        }
        m_fetched = std::move(values);
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.lastFetchFailureReason = FetchFailureReason::Invalid;
        m_info.fetchTime = NowMilliseconds();
        if (done) done(TaskResult::Completed);
    }).Forget();
}

void RemoteConfig::ActivateAsync(std::function<void(TaskResult, bool)> done) {
    AfterFrames(1, [this, done = std::move(done)] {
        // An empty fetched map still counts: activating it removes every activated value, and
        // lookups fall back to the defaults.
        const bool activated = m_fetched.has_value();
        if (activated) {
            m_activated = std::move(*m_fetched);
            // Moving from the optional's value leaves the optional engaged, so without this reset
            // a second activation would serve a moved-from map.
            m_fetched.reset();
            Engine::Json stored = Engine::Json::object();
            // Each text is stored as a JSON string, so 5 is written as "5" and ReadValues gives
            // back the same text on the next load.
            for (const auto& [key, text] : m_activated) stored[key] = text;
            // A failed write is only logged: the new values are served for this run and `done`
            // still reports Completed.
            if (!WriteFileWhole(ValuesPath(kActiveFile), stored.dump()))
                Engine::Log::Error("RemoteConfig: the activated values could not be stored");
        }
        if (done) done(TaskResult::Completed, activated);
    }).Forget();
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
    EnsureLoaded();
    // A key that is present wins even when its text is empty, so it is the source, not the text,
    // that tells a known key from an unknown one.
    if (auto it = m_activated.find(key); it != m_activated.end()) return {it->second, ValueSource::RemoteValue};
    if (m_defaults)
        if (auto it = m_defaults->find(key); it != m_defaults->end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

std::vector<std::string> RemoteConfig::Keys() {
    EnsureLoaded();
    std::vector<std::string> keys;
    for (const auto& [key, text] : m_activated) keys.push_back(key);
    if (m_defaults)
        for (const auto& [key, text] : *m_defaults)
            if (!m_activated.count(key)) keys.push_back(key);
    // Default keys were appended after the activated ones: activated b with defaults a and b gives
    // b, a before the sort and a, b after it.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace Sdk::RemoteConfig
