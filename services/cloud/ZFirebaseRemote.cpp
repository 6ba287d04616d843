/*
 * Serves remote settings as numbers, texts and flags, and keeps the values read as a backup for
 * later runs. SetDefaultData lays the stored backup over the shipped defaults; FetchDataAsync then
 * fetches, activates, empties the caches and notifies. Each getter asks the service once per key,
 * caches the answer by kind and adds it to the backup. A component on a lasting object has the
 * backup written when the focus changes or the app quits.
 */
#include "services/cloud/ZFirebaseRemote.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "sdk/cloudapp/CloudApp.h"
#include "services/cloud/ZFirebase.h"

namespace Zandu::Service {

namespace {

using Sdk::RemoteConfig::RemoteConfig;
using Sdk::RemoteConfig::TaskResult;
using Sdk::RemoteConfig::ValueSource;

RemoteConfig& Service() { return RemoteConfig::DefaultInstance(); }

/// Run state of the wrapper (class-level in the system it serves).
struct State {
    // The shipped table with the stored backup merged in; the number and flag getters turn to it
    // when the service's text does not convert.
    Engine::OrderedJson defaults = Engine::OrderedJson::object();
    // Answers already given, one map per kind. They are emptied after an activation and by Reset,
    // so a setting does not change between those points.
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> flags;
    // Starts empty and gains the keys that getters read. It is stored whole, so a key not read in
    // this run is absent from the text that replaces the old backup.
    Engine::Json backUp = Engine::Json::object();
    bool changed = false;
    Engine::Ref<Engine::GameObject> keeper;
};

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other source files.
State& S() {
    static State state;
    return state;
}

/// The backup last stored and its text, kept across runs: a backup identical to it is stored as that text,
/// not dumped again.
struct StoredBackUp {
    Engine::Json values;
    std::string text;
    bool known = false;
};

StoredBackUp& LastStored() {
    static StoredBackUp last;
    return last;
}

/// Carries the app's focus changes and quit to the wrapper.
class RemoteBackUpKeeper : public Engine::Cloneable<RemoteBackUpKeeper, Engine::MonoBehaviour> {
protected:
    void OnApplicationFocus(bool focused) override { ZFirebaseRemote::OnFocusChanged(focused); }
    void OnApplicationQuit() override { ZFirebaseRemote::OnQuit(); }
};

const char* SourceName(ValueSource source) {
    switch (source) {
    case ValueSource::StaticValue: return "Static";
    case ValueSource::RemoteValue: return "Remote";
    case ValueSource::DefaultValue: return "Default";
    }
    return "Static";
}

/// Whether a backed-up value may stand in for a default of the same key: both texts, numbers or flags.
bool SameKind(const Engine::Json& backUp, const Engine::OrderedJson& shipped) {
    // Any two numbers match, because GetNumberValue backs up a shipped integer 5 as a double. A
    // number read through GetStringValue is backed up as text and is refused here, so the shipped
    // default stays.
    return (backUp.is_string() && shipped.is_string()) || (backUp.is_number() && shipped.is_number()) ||
           (backUp.is_boolean() && shipped.is_boolean());
}

void Fallback(const std::string& key, const std::string& text, const char* kind) {
    if (!Engine::Log::IsEnabled(Engine::LogLevel::Error)) return; // the quoted line is not built to be dropped
    Engine::Log::Error("ZFirebaseRemote: " + Engine::Log::Quote(key) + " = " + Engine::Log::Quote(text) + " is not " + kind +
                       "; the default is used");
}

} // namespace

bool ZFirebaseRemote::Fetched = false;
Zandu::Debug::CallbackList ZFirebaseRemote::OnFetched;

void ZFirebaseRemote::Initialize() {
    State& s = S();
    // One keeper is enough; Init calls this each time, and a second keeper would repeat every
    // store.
    if (s.keeper) return;
    Engine::GameObject* keeper = Engine::GameObject::Create("ZFirebaseRemote");
    keeper->AddComponent<RemoteBackUpKeeper>();
    // The keeper must survive scene changes, or later focus and quit events would no longer reach
    // the wrapper.
    Engine::Object::DontDestroyOnLoad(keeper);
    s.keeper = keeper;
}

void ZFirebaseRemote::Init(IRemoteConfig& remoteConfig) {
    // Only the address is captured, so the object must live until the fetch has called back. The
    // callback ignores its flag: values are loaded after a failed fetch too.
    IRemoteConfig* source = &remoteConfig;
    Init(remoteConfig.GetDefaultValues(), [source](bool) {
        ZFirebaseRemoteValues values;
        source->LoadRemoteValues(values);
    });
}

void ZFirebaseRemote::Init(Engine::OrderedJson pDefaultData, std::function<void(bool)> pOnFetched) {
    // Whatever this run reads must reach the backup, even when nobody attached the store at the first scene.
    Initialize();
    if (ZFirebase::Initialized) {
        // Defaults go in before the fetch, so reads made before it finishes, or after it fails,
        // have them to fall back on.
        SetDefaultData(std::move(pDefaultData));
        FetchDataAsync(std::move(pOnFetched));
        return;
    }
    // The stand-in's check is never cancelled nor faulted: whatever status it reports, the wrapper goes on.
    Sdk::CloudApp::CloudApp::CheckAndFixDependenciesAsync(
        [defaults = std::move(pDefaultData), onFetched = std::move(pOnFetched)](Sdk::CloudApp::DependencyStatus) mutable {
            SetDefaultData(std::move(defaults));
            FetchDataAsync(std::move(onFetched));
        });
}

void ZFirebaseRemote::SetDefaultData(Engine::OrderedJson pDefaultData) {
    // Anything but an object becomes an empty table, so the key lookups below work and no
    // backed-up value is merged.
    if (!pDefaultData.is_object()) pDefaultData = Engine::OrderedJson::object();
    const std::string stored = Engine::PlayerPrefs::GetString(BACK_UP_KEY, "");
    if (!stored.empty()) {
        // The reason is worked out only for a line that is written.
        const bool logged = Engine::Log::IsEnabled(Engine::LogLevel::Error);
        std::string error;
        auto backUp = Engine::ParseJson(stored, logged ? &error : nullptr);
        // A text such as [1] parses but has no keys to merge, so it is handled like a parse
        // failure and the shipped defaults stay.
        if (backUp && !backUp->is_object()) error = "the backup is not a JSON object";
        if (!backUp || !backUp->is_object()) {
            if (logged) Engine::Log::Error("Failed to deserialize or merge data: " + error);
        } else {
            // Shipped {"a":1,"b":"x"} with backup {"a":2,"b":3,"c":4} gives {"a":2,"b":"x"}: a is
            // replaced, b differs in kind and c is no longer shipped.
            for (const auto& [key, value] : backUp->items()) {
                auto shipped = pDefaultData.find(key);
                // A key the shipped table no longer has stays out; so does a value of another kind.
                if (shipped != pDefaultData.end() && SameKind(value, *shipped)) *shipped = value;
            }
        }
    }
    Service().SetDefaultsAsync(pDefaultData, [](TaskResult result) {
        switch (result) {
        case TaskResult::Canceled: Zandu::Debug::Log("SetDefaultsAsync canceled."); break;
        case TaskResult::Faulted: Zandu::Debug::Log("SetDefaultsAsync encountered an error."); break;
        case TaskResult::Completed: Zandu::Debug::Log("SetDefaultsAsync completed successfully!"); break;
        }
    });
    // Moved only after the service call has been given the table; an earlier move would hand it a
    // moved-from value.
    S().defaults = std::move(pDefaultData);
}

void ZFirebaseRemote::FetchDataAsync(std::function<void(bool)> pOnFetched) {
    using Sdk::RemoteConfig::FetchFailureReason;
    using Sdk::RemoteConfig::LastFetchStatus;
    Service().FetchAsync(0.0, [onFetched = std::move(pOnFetched)](TaskResult result) {
        switch (result) {
        case TaskResult::Canceled: Zandu::Debug::Log("Fetch canceled."); break;
        case TaskResult::Faulted: Zandu::Debug::Log("Fetch encountered an error."); break;
        case TaskResult::Completed: Zandu::Debug::Log("Fetch completed successfully!"); break;
        }
        const bool taskOk = result == TaskResult::Completed;
        const auto& info = Service().Info();
        if (info.lastFetchStatus == LastFetchStatus::Success) {
            // The callback waits for the activation, so what it reads is the fresh values.
            Service().ActivateAsync([onFetched](TaskResult, bool) {
                State& s = S();
                // Values read before the fetch are cached; if a key had answered 10 and the fresh
                // value is 20, the getter would go on answering 10 without this.
                s.numbers.clear();
                s.texts.clear();
                s.flags.clear();
                Fetched = true;
                // The caller's own callback runs before the OnFetched listeners, so settings it
                // loads are in place when they are told; both already see Fetched as true.
                if (onFetched) onFetched(true);
                OnFetched.Invoke();
                Zandu::Debug::Log("Remote data loaded and ready (last fetch time " +
                                  std::to_string(Service().Info().fetchTime) + ").");
            });
            return;
        }
        if (info.lastFetchStatus == LastFetchStatus::Pending) Zandu::Debug::Log("Latest Fetch call still pending.");
        else if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
            Zandu::Debug::Log("Fetch throttled until " + std::to_string(info.throttledEndTime));
        else Zandu::Debug::Log("Fetch failed for unknown reason");
        // Caches, Fetched and the OnFetched listeners are left alone on this path; only the
        // caller's callback hears of it.
        if (onFetched) onFetched(taskOk);
    });
}

double ZFirebaseRemote::GetNumberValue(const std::string& pKey) {
    State& s = S();
    if (auto it = s.numbers.find(pKey); it != s.numbers.end()) return it->second;
    const auto value = Service().GetValue(pKey);
    std::optional<double> number = value.Double();
    if (!number) {
        Fallback(pKey, value.text, "a number");
        auto shipped = s.defaults.find(pKey);
        // If the service holds "abc" and the default is 1.5, the answer is 1.5; with no numeric
        // default it is 0.0.
        number = shipped != s.defaults.end() && shipped->is_number() ? shipped->get<double>() : 0.0;
    }
    // A fallback is cached too, so an unreadable text is logged once and not at every read, until
    // the caches are next emptied.
    s.numbers[pKey] = *number;
    BackUp(pKey, *number);
    return *number;
}

std::string ZFirebaseRemote::GetStringValue(const std::string& pKey) {
    State& s = S();
    if (auto it = s.texts.find(pKey); it != s.texts.end()) return it->second;
    // Every value has a text, so nothing can fail to convert and no fallback is needed.
    std::string text = Service().GetValue(pKey).text;
    s.texts[pKey] = text;
    BackUp(pKey, text);
    return text;
}

bool ZFirebaseRemote::GetBoolValue(const std::string& pKey) {
    State& s = S();
    if (auto it = s.flags.find(pKey); it != s.flags.end()) return it->second;
    const auto value = Service().GetValue(pKey);
    std::optional<bool> flag = value.Boolean();
    if (!flag) {
        Fallback(pKey, value.text, "a flag");
        auto shipped = s.defaults.find(pKey);
        // A missing default, or one that is not a flag, gives false.
        flag = shipped != s.defaults.end() && shipped->is_boolean() && shipped->get<bool>();
    }
    s.flags[pKey] = *flag;
    BackUp(pKey, *flag);
    return *flag;
}

bool ZFirebaseRemote::HasValue(const std::string& pKey) {
    // True for a remote value and for a default alike. The question fills no cache and adds
    // nothing to the backup.
    return Service().GetValue(pKey).source != ValueSource::StaticValue;
}

// Looks only among the texts: a key read so far just by GetNumberValue or GetBoolValue answers
// nothing, and the service is not asked.
std::optional<std::string> ZFirebaseRemote::CachedText(const std::string& key) {
    const State& s = S();
    if (auto it = s.texts.find(key); it != s.texts.end()) return it->second;
    return std::nullopt;
}

void ZFirebaseRemote::BackUp(const std::string& key, Engine::Json value) {
    State& s = S();
    s.backUp[key] = std::move(value);
    // Set even when the value equals the old one; StoreBackUp compares the contents before it
    // dumps them again.
    s.changed = true;
}

void ZFirebaseRemote::LogFetchedData() {
    // The line is not built to be dropped.
    if (!Zandu::Debug::Enabled() || !Engine::Log::IsEnabled(Engine::LogLevel::Info)) return;
    std::string text;
    // Asks the service directly, so logging does not mark these keys as read or put them in the
    // backup.
    for (const std::string& key : Service().Keys()) {
        const auto value = Service().GetValue(key);
        // One line per key: a value's own line breaks must not start lines of their own.
        text += "Key:" + Engine::Log::Escape(key) + ", StringValue:" + Engine::Log::Escape(value.text) +
                ", Source:" + SourceName(value.source) + "\n";
    }
    Zandu::Debug::Log(text);
}

void ZFirebaseRemote::StoreBackUp() {
    State& s = S();
    if (!s.changed) return;
    StoredBackUp& last = LastStored();
    if (!last.known || !Engine::Identical(s.backUp, last.values)) {
        last.known = false; // until the dump has answered (it throws on a text that is no UTF-8)
        last.text = s.backUp.dump();
        last.values = s.backUp;
        last.known = true;
    }
    Engine::PlayerPrefs::SetString(BACK_UP_KEY, last.text);
    // Cleared last: if the dump throws, the mark stays and the next focus change or quit tries
    // again.
    s.changed = false;
}

// Gaining and losing the focus both store; with nothing new read since the last store, the call
// ends at once.
void ZFirebaseRemote::OnFocusChanged(bool) { StoreBackUp(); }

void ZFirebaseRemote::OnQuit() { StoreBackUp(); }

// Refers to the live table, so a later SetDefaultData or Reset changes what the caller sees
// through it.
const Engine::OrderedJson& ZFirebaseRemote::DefaultData() { return S().defaults; }

const Engine::Json& ZFirebaseRemote::BackUpValues() { return S().backUp; }

void ZFirebaseRemote::Reset() {
    State& s = S();
    // Destroyed before the state is replaced, because the state holds the wrapper's only reference
    // to the keeper.
    if (Engine::GameObject* keeper = s.keeper.Get()) Engine::Object::DestroyImmediate(keeper);
    // The text kept by LastStored is outside this state and survives, so a new run with identical
    // values can reuse it.
    s = State{};
    Fetched = false;
    OnFetched = {};
    Service().Reset();
}

} // namespace Zandu::Service
