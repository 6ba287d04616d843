// Cold start through the splash, headless: from an empty data folder and unloaded settings to the first frame
// of the home scene, stepped at 1/60 s as the headless game steps. Goal: under 1.5 s of game time to the
// first frame after the splash, most of it the splash's two progress segments (0.5 s and 0.3 s once their
// states have passed). "game_s" is that game time; the benchmark's own time is what the machine spends on
// it. The peer runs the start-up sequence alone (no splash): the difference is the splash's share.
#include "engine/assets/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "startup/GameBoostrap.h"
#include "startup/SceneSplash.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/cloud/ZFirebase.h"
#include "services/cloud/ZFirebaseRemote.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameCap = 60 * 30;

/// A new run of the game: nothing loaded, an empty data folder.
void ColdRun(const std::filesystem::path& folder) {
    Engine::PlayerLoop::Reset();
    Engine::PlayerPrefs::Close();
    Engine::SettingsAssets::Clear();
    Zandu::Data::JObject::JObjectDB::ClearRegistry();
    Zandu::Service::ZFirebase::Reset();
    Zandu::Service::ZFirebaseRemote::Reset();
    Sdk::RemoteConfig::RemoteConfig::DefaultInstance().Reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::PlayerPrefs::Open((folder / "prefs.db").string());
}

/// The splash scene as the game builds it: the save manager kept across scenes, the start-up manager and
/// the splash screen.
void BuildSplash(bool withSplash) {
    auto* config = LiveOps::Config::DataConfigCollection::Instance();
    if (config) config->remote = Engine::SettingsAssets::Get<LiveOps::Config::RemoteConfigCollection>("RemoteConfigCollection");
    Engine::GameObject* services = Engine::GameObject::Create("Services");
    Engine::Object::DontDestroyOnLoad(services);
    auto* db = services->AddComponent<LiveOps::DBManager>();
    db->SetDataCollection(LiveOps::Data::SaveDataCollection::Instance());
    auto* boot = Engine::GameObject::Create("GameBoostrap")->AddComponent<LiveOps::GameBoostrap>();
    boot->dbManager = db;
    if (withSplash) LiveOps::SceneSplash::Build(boot);
}

void Run(benchmark::State& state, bool withSplash) {
    Engine::Log::SetStderrEnabled(false);
    Engine::Screen::SetResolution(540, 960);
    Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
    const auto folder = std::filesystem::temp_directory_path() / ("gulmora-bench-splash-" + std::to_string(getpid()));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ColdRun(folder);
        Engine::SceneManager::RegisterScene("Splash", [withSplash](Engine::Scene) { BuildSplash(withSplash); });
        Engine::SceneManager::RegisterScene("Home", [](Engine::Scene) {});
        state.ResumeTiming();
        Engine::SceneManager::LoadScene("Splash");
        auto done = [withSplash] {
            if (withSplash) return Engine::SceneManager::GetActiveScene().name() == "Home";
            const auto* boot = LiveOps::GameBoostrap::Instance();
            return boot && boot->CurInitState() == LiveOps::GameBoostrap::InitState::Finished;
        };
        for (frames = 0; !done() && frames < kFrameCap; ++frames) Engine::PlayerLoop::Step(kFrame);
    }
    state.counters["frames"] = frames;
    state.counters["game_s"] = frames * kFrame;
    Engine::PlayerLoop::Reset();
    Engine::PlayerPrefs::Close();
    Engine::Graphics::Shutdown();
    std::filesystem::remove_all(folder);
}

void BM_ColdStartThroughSplash(benchmark::State& state) { Run(state, true); }
void BM_StartupSequenceAlone(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_ColdStartThroughSplash)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupSequenceAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
