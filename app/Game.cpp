#include "app/Game.h"
#include "game/ui/StageHud.h"
#include "game/ui/StageScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/Configuration.h"
#include "framework/runtime/WebRequestHelper.h"
#include "game/level/Database.h"
#include "game/core/GraphicManager.h"
#include "game/level/Missing.h"
#include "game/core/SDKBootstrap.h"
#include "game/progress/ABTestManager.h"
#include "game/play/StageRecords.h"
#include "game/play/StageManager.h"
#include "game/play/DeveloperKeys.h"
#include "game/progress/DataManager.h"
#include "game/session/StageSession.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "liveops/startup/GameBoostrap.h"
#include "liveops/startup/GameNotification.h"
#include "liveops/startup/SceneSplash.h"
#include "sdk/notifications/NotificationCenter.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/TrackerManager.h"
#include "services/analytics/TrackingEvent.h"
#include "services/notifications/NotificationsManager.h"

#include <SDL2/SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace Gulmora::App {

namespace {

/// Frames a screenshot waits for the stage to be in play before it is taken anyway.
constexpr int kScreenshotWaitFrames = 600;
constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

/// Seconds a result stays before the next stage is asked for (window only).
constexpr float kNextStageDelay = 2.5f;
/// Longest headless autoplay run: the longest stage, its settle wait and the loading, with room to spare.
constexpr int kAutoplayFrameCap = 60 * 400;

std::unique_ptr<Quenza::Gulmora::StageSession> g_session;

/// The stage channels the data manager hears. It is set up behind the splash, before the stage flow
/// exists; once the flow is built its channels pass every record on to these (`RelayStageChannels`).
struct DataChannels {
    std::shared_ptr<Quenza::Gulmora::ScriptableEventCompleteStageParameter> enterGameplay, completeStage, loseStage;
};
DataChannels g_dataChannels;

/// The scenes in build order: the splash (0) starts the game, then the home scene (1), which the splash
/// opens once start-up has finished; until the home screen exists the stage is built into it.
void RegisterScenes(const Options& options);

/// The data manager on `services`: it hears the stage channels, is initialised by the start-up (the save
/// and the cloud profile that is ahead of it), then writes every result at once.
Quenza::Gulmora::DataManager* AddDataManager(Engine::GameObject* services) {
    using namespace Quenza::Gulmora;
    auto* data = services->AddComponent<DataManager>();
    data->SetDataCollection(LiveOps::Data::SaveDataCollection::Instance());
    data->database = Database::Shared();
    g_dataChannels.enterGameplay = std::make_shared<ScriptableEventCompleteStageParameter>("enterGameplay");
    g_dataChannels.completeStage = std::make_shared<ScriptableEventCompleteStageParameter>("completeStage");
    g_dataChannels.loseStage = std::make_shared<ScriptableEventCompleteStageParameter>("loseStage");
    data->m_enterGamePlaySE = g_dataChannels.enterGameplay;
    data->m_completeStageSE = g_dataChannels.completeStage;
    data->m_loseStageSE = g_dataChannels.loseStage;
    // Read at each segmentation, so activated remote values count from the run that fetched them.
    if (const auto* config = LiveOps::Config::DataConfigCollection::Instance(); config && config->remote) {
        const LiveOps::Config::RemoteConfigCollection* remote = config->remote;
        data->userSegmentSettings = [remote] {
            const auto cfg = remote->GetUserSegmentCfg();
            return UserSegmentSettings{cfg.iap_daysWithoutIAP, cfg.noiap_firstDaysWithoutIAP};
        };
    }
    return data;
}

/// The flow's channels pass each record on to the data manager's, after the session's and the screens' own
/// listeners, where the data manager heard them when it listened to the flow directly.
void RelayStageChannels(Quenza::Gulmora::StageManager& flow) {
    using Record = std::shared_ptr<Quenza::Gulmora::CompleteStageParameter>;
    auto relay = [](const auto& from, const auto& to) {
        if (from && to) from->AddListener([to](const Record& record) { to->Raise(record); });
    };
    relay(flow.enterGameplay, g_dataChannels.enterGameplay);
    relay(flow.completeStage, g_dataChannels.completeStage);
    relay(flow.loseStage, g_dataChannels.loseStage);
}

/// The splash scene: the game's service objects (kept across scenes), the notification schedule, the
/// start-up manager and the splash screen.
void BuildSplashScene(const Options& options) {
    using namespace Quenza::Gulmora;
    Engine::Input::Install();
    Engine::GameObject* services = Engine::GameObject::Create("Services");
    Engine::Object::DontDestroyOnLoad(services);
    services->AddComponent<GraphicManager>();
    services->AddComponent<SDKBootstrap>();
    services->AddComponent<ABTestManager>();
    services->AddComponent<TrackerManager>();
    services->AddComponent<TrackingEvent>();
    // The global ad manager counts closed interstitials and granted rewards for the attribution milestones.
    AdsManager::countFullAds = TrackingEvent::CountFullAds;
    AdsManager::countRewardAds = TrackingEvent::CountRewardAds;
    services->AddComponent<Missing>()->item = Database::Shared();
    DataManager* data = AddDataManager(services);
    // Headless runs are tools and tests: their notifications are recorded, never shown on the desktop.
    if (options.headless) Sdk::Notifications::NotificationCenter::Default().SetSink(nullptr);
    Zandu::Service::NotificationsManager::Instance();
    services->AddComponent<LiveOps::GameNotification>();

    Engine::GameObject* boot = Engine::GameObject::Create("GameBoostrap");
    auto* bootstrap = boot->AddComponent<LiveOps::GameBoostrap>();
    bootstrap->dbManager = data;
    LiveOps::SceneSplash::Build(bootstrap);
}

void RegisterScenes(const Options& options) {
    Engine::SceneManager::RegisterScene("Splash", [options](Engine::Scene) { BuildSplashScene(options); });
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene) {});
}

/// The 0-based stage the save plays next (the first stage without a save).
int SavedStage() {
    const auto& player = LiveOps::Data::SaveDataCollection::Instance()->player.data;
    if (!player) return 0;
    // A damaged save must not stop the game: it plays from the first stage, and the record stays as it is
    // until the next result writes it.
    if (player->stage < 0) {
        Engine::Log::Error("Gulmora: the save's stage " + std::to_string(player->stage) +
                           " is not a stage; playing stage 1");
        return 0;
    }
    return player->stage;
}

/// Until the home screen exists the home scene starts straight into a stage.
void StartStage(const Options& options) {
    using namespace Quenza::Gulmora;
    const auto* config = LiveOps::Config::DataConfigCollection::Instance();
    std::map<std::string, std::string> swaps;
    if (config) swaps = config->m_swapEdibleDictionary;
    g_session = std::make_unique<StageSession>(Database::Shared(), options.autoplay, std::move(swaps));
    InstallStageScreens(*g_session);
    if (StageManager* flow = g_session->manager.Get()) RelayStageChannels(*flow);
#if GULMORA_DEVELOPER
    DeveloperKeys::SetEnabled(true);
    if (DataManager* data = DataManager::Instance()) {
        auto* cheats = data->gameObject()->AddComponent<CheatManager>();
        cheats->sizeBoosterCount = data->m_sizeBoosterCount;
        cheats->navBoosterCount = data->m_navigationBoosterCount;
        cheats->magnetBoosterCount = data->m_magnetBoosterCount;
        cheats->freezeBoosterCount = data->m_freezeBoosterCount;
        cheats->expPowerUpCount = data->m_expPowerUpCount;
        cheats->timePowerUpCount = data->m_timePowerUpCount;
    }
#endif
    g_session->Play(options.levelGiven ? options.level - 1 : SavedStage());
}

/// Whether the splash has handed over to the home scene.
bool HomeSceneOpen() {
    const Engine::Scene active = Engine::SceneManager::GetActiveScene();
    return active.IsValid() && active.name() == "Main";
}

/// Once the splash has opened the home scene: the stage (and, in the window, its HUD). Answers whether the
/// stage session exists.
bool StartStageWhenHomeOpens(const Options& options) {
    if (g_session) return true;
    if (!HomeSceneOpen()) return false;
    StartStage(options);
    if (!options.headless) InstallStageHud(g_session.get());
    return true;
}

/// One pass of the app's loop besides the frame: the notification service delivers what is due (also while
/// the game is paused, as a phone's does).
void PollServices() { Sdk::Notifications::NotificationCenter::Default().Poll(); }

/// Prints the stage's result once, as one JSON line.
void PrintResult() {
    std::fputs((g_session->ResultJson() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Shutdown() {
    if (!Engine::PlayerLoop::quitRequested()) Engine::PlayerLoop::Quit();
    Engine::PlayerPrefs::Save();
    Engine::PlayerLoop::Reset();
    g_session.reset();
    Engine::Graphics::Shutdown();
    Engine::PlayerPrefs::Close(); // waits for the store's writer
}

/// What a headless run without the autopilot did: frames stepped, the stage and where it stands ("starting"
/// while the splash still shows).
std::string RunSummaryJson(const Options& options, int frames) {
    if (!g_session) {
        const int level = options.levelGiven ? options.level : SavedStage() + 1;
        return "{\"frames\":" + std::to_string(frames) + ",\"level\":" + std::to_string(level) + ",\"state\":\"starting\"}";
    }
    const char* state = "loading";
    if (g_session->failed) state = "error";
    else if (g_session->result) state = g_session->result->isWin ? "won" : "lost";
    else if (g_session->manager && g_session->manager->levelPlaying) state = "playing";
    return "{\"frames\":" + std::to_string(frames) + ",\"level\":" + std::to_string(g_session->playedStage + 1) +
           ",\"state\":\"" + state + "\"}";
}

int RunHeadless(const Options& options) {
    Engine::Screen::SetResolution(kWindowWidth, kWindowHeight);
    Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
    int status = 0;
    auto step = [&options] {
        Engine::PlayerLoop::Step(kHeadlessDelta);
        PollServices();
        StartStageWhenHomeOpens(options);
    };
    if (options.autoplay) {
        // Plays the stage to its end and reports it; a build that fails reports its error and exits with 1.
        const int cap = options.frames.value_or(kAutoplayFrameCap);
        for (int i = 0; i < cap && !(g_session && g_session->Finished()) && !Engine::PlayerLoop::quitRequested(); ++i) step();
        if (!g_session) {
            // The splash never handed over: there is no stage to report.
            Engine::Log::Error("Gulmora: the start-up did not finish within " + std::to_string(cap) + " frames");
            Shutdown();
            return 1;
        }
        if (!g_session->Finished()) g_session->error = "the stage did not end within " + std::to_string(cap) + " frames";
        PrintResult();
        status = g_session->result ? 0 : 1;
    } else {
        const int frames = options.frames.value_or(kDefaultHeadlessFrames);
        int stepped = 0;
        for (; stepped < frames && !Engine::PlayerLoop::quitRequested(); ++stepped) step();
        // A plain headless run says what it ran, so that a silent exit never looks like nothing happened.
        std::fputs((RunSummaryJson(options, stepped) + "\n").c_str(), stdout);
        std::fflush(stdout);
        // A stage that could not be built is a failed run, as with --autoplay.
        if (g_session && g_session->failed) status = 1;
    }
    Shutdown();
    return status;
}

/// In the window: prints each result, then asks for the stage the save plays next (the same one after a loss).
void FollowStages(float delta) {
    static float waited = -1.0f;
    if (!g_session || !g_session->Finished()) return;
    if (waited < 0.0f) {
        PrintResult();
        waited = 0.0f;
    }
    waited += delta;
    if (waited < kNextStageDelay) return;
    waited = -1.0f;
    const int next = SavedStage();
    if (g_session->failed) {
        Engine::Log::Error("Gulmora: the stage could not be built: " + g_session->error);
        Engine::PlayerLoop::Quit();
        return;
    }
    g_session->End();
    g_session->Play(next);
}

void HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
        Engine::PlayerLoop::Quit();
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::PlayerLoop::SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Engine::PlayerLoop::SetFocus(false); break;
        // A minimised window stands in for a phone app sent to the background.
        // The paused app may be stopped without notice: the saves its pause handed over reach the disk first.
        case SDL_WINDOWEVENT_MINIMIZED:
            Engine::PlayerLoop::SetPaused(true);
            Engine::PlayerPrefs::Flush();
            break;
        case SDL_WINDOWEVENT_RESTORED: Engine::PlayerLoop::SetPaused(false); break;
        default: break;
        }
    }
}

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

int RunWindowed(const Options& options) {
    // A screenshot needs real pixels but no screen: SDL's offscreen driver draws them through EGL.
    if (options.screenshot && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Window::Options windowOptions;
    windowOptions.width = kWindowWidth;
    windowOptions.height = kWindowHeight;
    if (!Engine::Window::Open(windowOptions)) {
        Engine::Log::Error("Gulmora: no window could be opened; run with --headless where there is no display");
        Shutdown();
        return 1;
    }
    const int listener = Engine::Window::AddEventListener(HandleWindowEvent);
    if (!Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGLES)) {
        Engine::Log::Error("Gulmora: OpenGL ES 3.0 is not available");
        Engine::Window::RemoveEventListener(listener);
        Shutdown();
        Engine::Window::Close();
        return 1;
    }

    const std::optional<int> frames =
        options.screenshot ? std::optional<int>(options.frames.value_or(kDefaultScreenshotFrames)) : options.frames;
    int status = 0;
    int frame = 0;
    int waitedFrames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!Engine::PlayerLoop::quitRequested()) {
        if (!Engine::Window::PumpEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>((now - last) / frequency);
        last = now;
        if (!Engine::PlayerLoop::paused()) Engine::PlayerLoop::Step(delta);
        PollServices();
        StartStageWhenHomeOpens(options);
        FollowStages(delta);
        // A screenshot counts its frames from the moment the stage is in play (or gives up waiting).
        const bool inPlay = g_session && ((g_session->manager && g_session->manager->levelPlaying) || g_session->failed);
        const bool counting = !options.screenshot || inPlay || ++waitedFrames > kScreenshotWaitFrames;
        const bool last = frames && counting && ++frame >= *frames;
        if (last && options.screenshot && !Engine::Graphics::CaptureToPng(*options.screenshot)) status = 1;
        Engine::Window::Present();
        if (last) break;

        // Presentation may not wait for the display (no vsync): sleep off the rest of the frame.
        const int fps = Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        const double budget = 1.0 / fps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>(std::max(0.0, (budget - spent) * 1000.0)));
    }
    Engine::Window::RemoveEventListener(listener);
    Shutdown();
#if defined(__SANITIZE_ADDRESS__)
    // Closing the window unloads Mesa's driver, whose globals are the only holders of some of its blocks:
    // checked after that, they read as leaks with no module to name. The check runs here, with the game torn
    // down and the driver still mapped (the suppressions name the driver's modules), and not again at exit.
    __lsan_do_leak_check();
#endif
    Engine::Window::Close();
    return status;
}

/// Whether `folder` exists (or could be created) and takes a new file; `why` says what failed.
/// A probe file is written because permission bits do not tell (root writes into a read-only folder).
bool DataFolderWritable(const std::string& folder, std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        why = error.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, error)) {
        why = "not a folder";
        return false;
    }
    const std::filesystem::path probe = std::filesystem::path(folder) / ".gulmora-write-check";
    const bool written = static_cast<bool>(std::ofstream(probe, std::ios::binary | std::ios::trunc) << "ok");
    std::filesystem::remove(probe, error);
    if (!written) why = "no file can be written there";
    return written;
}

} // namespace

int RunGame(const Options& options) {
    // Both checks come before any play: a stage played without a screen or without saves is lost to the player.
    if (!options.headless && !options.screenshot && !HasDisplay()) {
        Engine::Log::Error("Gulmora: no display (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless, or "
                           "--screenshot FILE to draw offscreen");
        return 2;
    }
    if (options.dataDir) Engine::Application::SetPersistentDataPath(*options.dataDir);
    const std::string dataFolder = Engine::Application::persistentDataPath();
    std::string why;
    if (!DataFolderWritable(dataFolder, why)) {
        Engine::Log::Error("Gulmora: the data folder " + Engine::Log::Escape(dataFolder) + " cannot keep saves (" + why +
                           "); name a writable folder with --data-dir");
        return 2;
    }
    // Seeded before the first scene: spawns, shuffles and the backdrop all draw from this generator.
    if (options.seed) Engine::Random::InitState(*options.seed);
    // The culture step runs before the first scene loads; the online and web-time check starts after it.
    Zandu::Configuration::RunOnGameStart();
    RegisterScenes(options);
    // The game starts through the splash, which opens the home scene once start-up has finished.
    Engine::SceneManager::LoadScene("Splash");
    Zandu::WebRequestHelper::Initialize();
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

} // namespace Gulmora::App
