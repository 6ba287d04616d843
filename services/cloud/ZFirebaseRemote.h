#pragma once

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/format/NumberFormat.h"
#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "framework/utilities/Debug.h"
#include "liveops/config/IRemoteConfig.h"

namespace Zandu::Service {

/// The remote-configuration wrapper. It hands the service the game's defaults merged with the backup of the
/// values read in an earlier run, fetches once per run and activates, serves typed values (each getter caches
/// per key), and stores the backup under "RemoteConfig.BackUp" on every focus change and on quit.
///
/// Fresh values reach the run that fetched them: the fetched-callback and `OnFetched` run once the activation
/// has finished, and the caches are emptied then, so every read after it gets the activated value. The
/// backup only fills in keys the service has no activated value for (the service serves those first), and a
/// backed-up key the shipped defaults no longer have is dropped. A value that cannot be read as the asked
/// type gives the registered default with one logged error; no getter throws.
class ZFirebaseRemote {
public:
    /// Preference key of the backup.
    static constexpr const char* BACK_UP_KEY = "RemoteConfig.BackUp";
    /// True once a fetch has succeeded and its activation has finished.
    static bool Fetched;
    /// Raised each time `Fetched` is set.
    static Zandu::Debug::CallbackList OnFetched;

    /// Attaches the backup store to the focus changes and the quit of the app (a hidden object kept across
    /// scenes); again after a loop reset. The start-up calls it once the first scene is loaded.
    static void Initialize();
    /// Starts the wrapper for `remoteConfig`: its defaults, and its `LoadRemoteValues` as the fetched-callback
    /// (whatever the fetch result). The source must outlive the fetch.
    static void Init(IRemoteConfig& remoteConfig);
    /// Starts the wrapper with explicit defaults (a JSON object) and a fetched-callback; attaches the backup
    /// store first when `Initialize` has not run.
    static void Init(Engine::OrderedJson pDefaultData, std::function<void(bool)> pOnFetched);
    /// Merges the backup into `pDefaultData` and hands it to the service.
    static void SetDefaultData(Engine::OrderedJson pDefaultData);
    /// One fetch with no minimum cache age, then the activation.
    static void FetchDataAsync(std::function<void(bool)> pOnFetched);

    /// The key's value as a number; the registered default (with one logged error) when it is not one.
    static double GetNumberValue(const std::string& pKey);
    /// The key's value as text ("" when the service knows no value).
    static std::string GetStringValue(const std::string& pKey);
    /// The key's value as a flag; the registered default (with one logged error) when it is not one.
    static bool GetBoolValue(const std::string& pKey);
    /// Whether the service holds an activated or a default value for the key.
    static bool HasValue(const std::string& pKey);

    /// The key's text (cached, logged, backed up) converted to T; absent when it does not convert (logged).
    template <class T>
    static std::optional<T> TryGetGenericValue(const std::string& key);
    /// As `TryGetGenericValue`, T's default on a failure.
    template <class T>
    static T GetGenericValue(const std::string& key) { return TryGetGenericValue<T>(key).value_or(T{}); }
    /// `text` converted to T: bool, 32-bit integer, float, double, text, or a record read from JSON; absent
    /// (with a logged error) when it does not convert.
    template <class T>
    static std::optional<T> TryGetReturnValue(const std::string& text);
    /// As `TryGetReturnValue`, T's default on a failure.
    template <class T>
    static T GetReturnValue(const std::string& text) { return TryGetReturnValue<T>(text).value_or(T{}); }
    /// The key's text through `GetStringValue` converted to T (T's default on a failure).
    template <class T>
    static T GetObjectValue(const std::string& key) { return GetReturnValue<T>(GetStringValue(key)); }

    /// Records the last value read for a key in the backup.
    static void BackUp(const std::string& key, Engine::Json value);
    /// Writes every key the service knows with its text and source to the framework logger, as one line.
    static void LogFetchedData();
    /// Stores a changed backup (focus gained or lost alike).
    static void OnFocusChanged(bool focus);
    /// Stores a changed backup.
    static void OnQuit();

    /// The defaults last handed to the service.
    static const Engine::OrderedJson& DefaultData();
    /// The backup of this run.
    static const Engine::Json& BackUpValues();
    /// Forgets the run's state and the service's (tests: a new run).
    static void Reset();

private:
    static void StoreBackUp();
    static std::optional<std::string> CachedText(const std::string& key);
};

/// The wrapper's getters as the interface a remote-configuration source reads through.
class ZFirebaseRemoteValues : public IRemoteValues {
public:
    double GetNumberValue(const std::string& pKey) override { return ZFirebaseRemote::GetNumberValue(pKey); }
    std::string GetStringValue(const std::string& pKey) override { return ZFirebaseRemote::GetStringValue(pKey); }
};

template <class T>
std::optional<T> ZFirebaseRemote::TryGetReturnValue(const std::string& text) {
    std::optional<T> value;
    std::string error;
    if constexpr (std::is_same_v<T, std::string>) {
        value = text;
    } else if constexpr (std::is_same_v<T, bool>) {
        std::string flag;
        for (char c : text)
            if (c != ' ') flag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (flag == "true") value = true;
        else if (flag == "false") value = false;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        value = Engine::NumberFormat::ParseInt32(text);
    } else if constexpr (std::is_same_v<T, float>) {
        value = Engine::NumberFormat::ParseFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        value = Engine::NumberFormat::ParseDouble(text);
    } else {
        value = Engine::JsonUtility::FromJson<T>(text, &error);
    }
    if (!value && Engine::Log::IsEnabled(Engine::LogLevel::Error))
        Engine::Log::Error("GetReturnValue: " + Engine::Log::Quote(text) + " does not convert" + (error.empty() ? "" : ": " + error));
    return value;
}

template <class T>
std::optional<T> ZFirebaseRemote::TryGetGenericValue(const std::string& key) {
    if (auto cached = CachedText(key)) return TryGetReturnValue<T>(*cached);
    const std::string text = GetStringValue(key);
    if (Engine::Log::IsEnabled(Engine::LogLevel::Info))
        Engine::Log::Info("GetGenericValue: " + Engine::Log::Escape(key) + " - " + Engine::Log::Escape(text));
    return TryGetReturnValue<T>(text);
}

} // namespace Zandu::Service
