#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"

namespace Sdk::RemoteConfig {

/// How an asynchronous operation of the service ended.
enum class TaskResult {
    Completed, ///< ran to its end
    Faulted,   ///< failed (the values source could not be read)
    Canceled,  ///< stopped before its end
};

/// Where a value comes from.
enum class ValueSource {
    StaticValue,  ///< the service knows no value: empty text, 0, false
    RemoteValue,  ///< an activated fetched value
    DefaultValue, ///< a registered default
};

/// The state of the last fetch.
enum class LastFetchStatus {
    Success, ///< the last fetch brought values
    Failure, ///< the last fetch failed (see `FetchFailureReason`)
    Pending, ///< no fetch has finished yet
};

/// Why the last fetch failed.
enum class FetchFailureReason {
    Invalid,   ///< no failure
    Throttled, ///< too many fetches: the service refuses until the throttle end time
    Error,     ///< any other failure
};

/// One value as the service holds it: always a text, read as a number or a flag on demand.
struct ConfigValue {
    std::string text;                              ///< the value's text ("" for a static value)
    ValueSource source = ValueSource::StaticValue; ///< where it comes from

    /// The text as a decimal number (invariant culture); none when it is not one.
    std::optional<double> Double() const;
    /// The text as a flag ("true"/"1"/"yes"/"on" or "false"/"0"/"no"/"off"/"", any case); none otherwise.
    std::optional<bool> Boolean() const;
};

/// Facts about the last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;   ///< how the last fetch ended
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid; ///< why it failed
    int64_t fetchTime = 0;        ///< when the last successful fetch ended, ms since 1970 (0: never)
    int64_t throttledEndTime = 0; ///< when a throttle ends, ms since 1970 (0: none)
};

/// The stand-in's settings asset "RemoteConfigService": where the "server's" values come from.
struct RemoteConfigSettings : Engine::ScriptableObject {
    /// The JSON object of remote values a fetch brings: a path, relative paths under the data folder. A missing
    /// file means the server holds no values (the fetch succeeds with none); a file that is no JSON object
    /// makes the fetch fail. Empty: no values source at all (the fetch succeeds with none).
    std::string valuesFile = "remote_config.json";
    /// Frames a fetch takes; the other operations take one frame.
    int32_t fetchFrames = 2;
    GULMORA_RECORD(valuesFile, fetchFrames)
};

/// Local stand-in for the remote-configuration service. Defaults are registered in code; a fetch reads the
/// values file named by the settings asset (so a tester can change a value without rebuilding); an activation
/// makes the fetched values the ones served, and keeps them in the data folder ("remote_config_active.json")
/// so a later run starts from them, as the real service's cache does. A value is served from the activated
/// values first, then the defaults. Every asynchronous operation completes on a later frame, on the main thread.
/// Nothing leaves the machine.
class RemoteConfig {
public:
    /// Completion of an asynchronous operation.
    using Completion = std::function<void(TaskResult)>;

    /// The shared instance.
    static RemoteConfig& DefaultInstance();

    /// Registers `defaults` (a JSON object of numbers, texts and flags), replacing the earlier ones.
    void SetDefaultsAsync(const Engine::OrderedJson& defaults, Completion done);
    /// Fetches the values source. `minimumCacheSeconds` 0 always asks the "server".
    void FetchAsync(double minimumCacheSeconds, Completion done);
    /// Makes the last fetched values the served ones; `done` also says whether anything was activated.
    void ActivateAsync(std::function<void(TaskResult, bool activated)> done);

    /// The value of `key` with its source.
    ConfigValue GetValue(const std::string& key);
    /// Every key with an activated or a default value, in order.
    std::vector<std::string> Keys();
    /// Facts about the last fetch.
    const ConfigInfo& Info() const { return m_info; }

    /// Forgets defaults, fetched and activated values (the stored activated values are read again on next
    /// use), as at the start of a run.
    void Reset();

private:
    void EnsureLoaded();
    static std::string ValuesPath(const std::string& file);

    using Texts = std::map<std::string, std::string>;

    /// The registered defaults as served texts (null: none).
    std::shared_ptr<const Texts> m_defaults;
    /// The defaults last registered and their texts, kept across `Reset`: a new run registers the same
    /// defaults again, and turning each into its text once is enough.
    Engine::OrderedJson m_lastDefaults;
    std::shared_ptr<const Texts> m_lastDefaultTexts;
    std::map<std::string, std::string> m_activated;
    std::optional<std::map<std::string, std::string>> m_fetched;
    ConfigInfo m_info;
    bool m_loaded = false;
};

/// The text a JSON value is served as: texts as they are, numbers and flags in JSON form, objects and
/// arrays as their compact JSON.
std::string ValueText(const Engine::Json& value);

} // namespace Sdk::RemoteConfig
