// Remote configuration values: any values file from the "server" and any stored backup reach the keys through
// every typed getter and the JSON-valued keys; a value that does not fit leaves the shipped one in use.
#include <filesystem>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/support/FuzzSupport.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "sdk/cloudapp/CloudApp.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/cloud/ZFirebase.h"
#include "services/cloud/ZFirebaseRemote.h"

namespace fs = std::filesystem;
using LiveOps::Config::RemoteConfigCollection;
using Zandu::Service::ZFirebase;
using Zandu::Service::ZFirebaseRemote;

namespace {

fs::path Data(const char* name) { return fs::path(Engine::Application::persistentDataPath()) / name; }

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
}

// The JSON-valued keys: the shipped texts are usable, so a bad fresh one falls back to them.
void ReadRecords(RemoteConfigCollection& table) {
    FUZZ_CHECK(table.GetBeginnerPack() != nullptr);
    FUZZ_CHECK(table.GetDoublePack() != nullptr);
    FUZZ_CHECK(table.GetSkinPack() != nullptr);
    FUZZ_CHECK(table.GetDailyQuestFeature() != nullptr);
    FUZZ_CHECK(table.GetRaceFeature() != nullptr);
    FUZZ_CHECK(table.GetCollectionFeature() != nullptr);
    FUZZ_CHECK(table.GetOnlineRewardFeature() != nullptr);
    const auto popups = table.GetAutoShowPopups();
    FUZZ_CHECK(popups != nullptr && popups->playTimesPerShow >= 1);
    table.GetUserSegmentCfg();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Gulmora::Fuzz::PlainScheduling(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    static const bool opened = Engine::PlayerPrefs::Open(Data("fuzz-prefs.db").string());
    FUZZ_CHECK(opened);
    static const std::string server = Data("server.json").string();
    static const fs::path active = Data("remote_config_active.json");
    // The shipped table, read from its settings file once, with its JSON-valued records parsed once; each input
    // starts from a copy of it, which keeps those records, so it parses only the texts it changes (reading the
    // file and every record would cost most of a run). The service's settings name the input's values file.
    static const auto shipped = [] {
        Engine::SettingsAssets::Clear();
        auto table = std::make_unique<RemoteConfigCollection>(*RemoteConfigCollection::Instance());
        ReadRecords(*table);
        auto settings = std::make_unique<Sdk::RemoteConfig::RemoteConfigSettings>();
        settings->valuesFile = "server.json";
        Engine::SettingsAssets::Put("RemoteConfigService", std::move(settings));
        return std::unique_ptr<const RemoteConfigCollection>(std::move(table));
    }();
    const std::vector<std::string> pieces = Gulmora::Fuzz::Pieces(Gulmora::Fuzz::Text(data, size), 2);

    // A new run: nothing activated before, the input as the server's values and (after a 0x00) as the backup.
    Engine::SettingsAssets::Put("RemoteConfigCollection", std::make_unique<RemoteConfigCollection>(*shipped));
    fs::remove(active);
    Gulmora::Fuzz::WriteFile(server, pieces[0]);
    if (pieces.size() > 1) Engine::PlayerPrefs::SetString(ZFirebaseRemote::BACK_UP_KEY, pieces[1]);
    else Engine::PlayerPrefs::DeleteKey(ZFirebaseRemote::BACK_UP_KEY);

    RemoteConfigCollection* table = RemoteConfigCollection::Instance();
    FUZZ_CHECK(table != nullptr);
    // The cloud app's check and the analytics start once, on the first input: neither reads the input, and each
    // start would append a login event to the analytics log.
    static const bool firebase = [] {
        Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::Available);
        ZFirebase::Init([](bool) {});
        Frames(2);
        return ZFirebase::Initialized;
    }();
    FUZZ_CHECK(firebase);
    ZFirebaseRemote::Init(*table);
    // The fetch takes two frames and the activation one more (six at most); the fetched-callback has run once
    // the fetch failed or the activation finished.
    const auto& info = Sdk::RemoteConfig::RemoteConfig::DefaultInstance().Info();
    for (int frame = 0; frame < 6 && !ZFirebaseRemote::Fetched; ++frame) {
        if (info.lastFetchStatus == Sdk::RemoteConfig::LastFetchStatus::Failure) break;
        Frames(1);
    }

    ReadRecords(*table);

    // Every typed getter on every key the input reaches (a served value, or a backed-up one that took a shipped
    // default's place), and on a key the table does not have. A key the input leaves alone answers as on the
    // first input, which reads every key: reading all of them again would cost most of each run.
    static const Engine::OrderedJson shippedDefaults = RemoteConfigCollection(*shipped).GetDefaultValues();
    static bool everyKey = true;
    auto original = shippedDefaults.begin();
    for (const auto& [key, value] : ZFirebaseRemote::DefaultData().items()) {
        // The merged defaults keep the shipped order, so each key's shipped value is the next one.
        FUZZ_CHECK(original != shippedDefaults.end() && original.key() == key);
        const bool reached = *original++ != value ||
                             Sdk::RemoteConfig::RemoteConfig::DefaultInstance().GetValue(key).source ==
                                 Sdk::RemoteConfig::ValueSource::RemoteValue;
        if (!reached && !everyKey) continue;
        ZFirebaseRemote::GetNumberValue(key);
        ZFirebaseRemote::GetStringValue(key);
        ZFirebaseRemote::GetBoolValue(key);
        ZFirebaseRemote::HasValue(key);
        ZFirebaseRemote::TryGetGenericValue<int32_t>(key);
        ZFirebaseRemote::TryGetGenericValue<float>(key);
        ZFirebaseRemote::TryGetGenericValue<double>(key);
        ZFirebaseRemote::TryGetGenericValue<bool>(key);
        ZFirebaseRemote::TryGetGenericValue<std::string>(key);
    }
    everyKey = false;
    ZFirebaseRemote::GetNumberValue("not_a_key");
    ZFirebaseRemote::GetBoolValue("not_a_key");
    ZFirebaseRemote::OnQuit();  // stores the backup
    ZFirebaseRemote::Reset();
    Engine::PlayerLoop::Reset();
    Engine::PlayerPrefs::Flush(); // the writer's commit ends within the input
    return 0;
}
