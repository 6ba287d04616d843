#include "app/Game.h"
#include "app/AutoplayTaps.h"
#include "app/MainScene.h"
#include "screens/home/MenuUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/Configuration.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/utilities/FrameworkRandom.h"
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
#include "startup/GameBoostrap.h"
#include "startup/GameNotification.h"
#include "startup/SceneSplash.h"
#include "sdk/notifications/NotificationCenter.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsProvider.h"
#include "services/analytics/TrackerManager.h"
#include "services/analytics/TrackingEvent.h"
#include "services/notifications/NotificationsManager.h"

#if GULMORA_DEVELOPER
#include "devtools/DeveloperConsole.h"
#endif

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
#include <string>
#include <utility>

namespace Gulmora::App {

namespace {

/// Frames a screenshot waits for the stage to be in play (or the home screen) before it is taken anyway.
constexpr int kScreenshotWaitFrames = 600;
constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

/// Longest headless autoplay run: the longest stage, its settle wait and the loading, with room to spare.
constexpr int kAutoplayFrameCap = 60 * 400;
/// Frames an autoplay run waits, after its result, to be back at the home screen with its after-stage work
/// done (the gains flown, full chests opened, their popups passed).
constexpr int kAutoplayHomeFrames = 60 * 60;

std::unique_ptr<MainScene> g_scene;

/// The stage channels the data manager hears. It is set up behind the splash, before the stage flow
/// exists; once the flow is built its channels pass every record on to these (`RelayStageChannels`).
struct DataChannels {
    std::shared_ptr<Quenza::Gulmora::ScriptableEventCompleteStageParameter> enterGameplay, completeStage, loseStage;
};
DataChannels g_dataChannels;

/// The scenes in build order: the splash (0) starts the game, then the home scene (1), which the splash
/// opens once start-up has finished; it holds the home screen and the stage.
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
    // Both ad paths count closed interstitials and granted rewards for the attribution milestones: the game's
    // ads through the facade, the global ad manager's own units through its own pair.
    Zandu::Service::AdsProvider::countFullAds = TrackingEvent::CountFullAds;
    Zandu::Service::AdsProvider::countRewardAds = TrackingEvent::CountRewardAds;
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

/// Whether the splash has handed over to the home scene.
bool HomeSceneOpen() {
    const Engine::Scene active = Engine::SceneManager::GetActiveScene();
    return active.IsValid() && active.name() == "Main";
}

/// Builds the home scene's play and screens once the splash has opened it (the stage flow's channels relayed
/// to the data manager). Answers whether the scene exists.
bool BuildMainWhenOpen(const Options& options) {
    using namespace Quenza::Gulmora;
    if (g_scene) return true;
    if (!HomeSceneOpen()) return false;
    MainSceneOptions sceneOptions;
    sceneOptions.autoplay = options.autoplay;
    if (const auto* config = LiveOps::Config::DataConfigCollection::Instance()) sceneOptions.swaps = config->m_swapEdibleDictionary;
    if (options.levelGiven && !options.levelFile) sceneOptions.firstStage = options.level - 1;
    sceneOptions.firstLayout = options.levelFile;
    g_scene = std::make_unique<MainScene>(Database::Shared(), std::move(sceneOptions));
    if (StageManager* flow = g_scene->session->manager.Get()) RelayStageChannels(*flow);
    if (options.autoplay) g_scene->session->manager->gameObject()->AddComponent<AutoplayTaps>()->scene = g_scene.get();
#if GULMORA_DEVELOPER
    DeveloperKeys::SetEnabled(true);
    if (StageManager* flow = g_scene->session->manager.Get()) Gulmora::DevTools::InstallDeveloperTools(flow->gameObject(), flow);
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
    return true;
}

/// One pass of the app's loop besides the frame: the notification service delivers what is due (also while
/// the game is paused, as a phone's does).
void PollServices() { Sdk::Notifications::NotificationCenter::Default().Poll(); }

/// The stage of the home scene, or null before the splash has handed over.
Quenza::Gulmora::StageSession* Session() { return g_scene ? g_scene->session.get() : nullptr; }

/// Prints the stage's result as one JSON line.
void PrintResult() {
    std::fputs((Session()->ResultJson() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

/// Prints each stage's result once, as it arrives (the window).
void PrintNewResult() {
    static const Quenza::Gulmora::CompleteStageParameter* printed = nullptr;
    static bool failurePrinted = false;
    Quenza::Gulmora::StageSession* session = Session();
    if (session == nullptr) return;
    if (session->result && session->result.get() != printed) {
        printed = session->result.get();
        PrintResult();
    }
    if (session->failed != failurePrinted) {
        failurePrinted = session->failed;
        if (session->failed) {
            PrintResult();
            Engine::Log::Error("Gulmora: the stage could not be built: " + session->error);
            Engine::PlayerLoop::Quit();
        }
    }
}

void Shutdown() {
    if (!Engine::PlayerLoop::quitRequested()) Engine::PlayerLoop::Quit();
    Engine::PlayerPrefs::Save();
    Engine::PlayerLoop::Reset();
    g_scene.reset();
#if GULMORA_DEVELOPER
    Gulmora::DevTools::DeveloperConsole::Shutdown();
#endif
    Engine::Graphics::Shutdown();
    Engine::PlayerPrefs::Close(); // waits for the store's writer
}

/// What a headless run without the autopilot did: frames stepped, the stage and where it stands ("starting"
/// while the splash still shows, "home" on the home screen).
std::string RunSummaryJson(const Options& options, int frames) {
    Quenza::Gulmora::StageSession* session = Session();
    const auto line = [frames](int level, const char* state) {
        return "{\"frames\":" + std::to_string(frames) + ",\"level\":" + std::to_string(level) + ",\"state\":\"" + state + "\"}";
    };
    if (session == nullptr) return line(options.levelGiven ? options.level : MainScene::SavedStage() + 1, "starting");
    const bool stage = session->manager && session->manager->loadStageParameter;
    if (g_scene->AtHome() && !stage && !session->Finished())
        return line(options.levelGiven ? options.level : MainScene::SavedStage() + 1, "home");
    const char* state = "loading";
    if (session->failed) state = "error";
    else if (session->result) state = session->result->isWin ? "won" : "lost";
    else if (session->manager && session->manager->levelPlaying) state = "playing";
    return line(session->playedStage + 1, state);
}

/// The result line of an autoplay run that never reached a stage: the stage it would have played and why.
/// Its keys follow the stage's own result line.
std::string StartupErrorJson(const Options& options, const std::string& why) {
    const int level = options.levelGiven ? options.level : MainScene::SavedStage() + 1;
    Engine::OrderedJson line;
    line["level"] = level;
    line["result"] = "error";
    line["error"] = why;
    const auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    line["next"] = saves && saves->player.data ? saves->player.data->Level() : level;
    return line.dump();
}

int RunHeadless(const Options& options) {
    Engine::Screen::SetResolution(kWindowWidth, kWindowHeight);
    // No one sees a headless frame: none is built (play, layout and input run as in the window).
    Engine::Graphics::Initialize(Engine::GraphicsBackend::None);
    int status = 0;
    auto step = [&options] {
        Engine::PlayerLoop::Step(kHeadlessDelta);
        PollServices();
        BuildMainWhenOpen(options);
    };
    if (options.autoplay) {
        // Plays one stage from the home screen to its end and reports it, then goes back through the screens
        // to the home screen (or into the next stage, for a new player); a build that fails reports its error
        // and exits with 1.
        const int cap = options.frames.value_or(kAutoplayFrameCap);
        int i = 0;
        for (; i < cap && !(Session() && Session()->Finished()) && !Engine::PlayerLoop::quitRequested(); ++i) step();
        if (!Session()) {
            // The splash never handed over: no stage was played, and the line says so like any run out of time.
            const std::string why = "the start-up did not finish within " + std::to_string(cap) + " frames";
            Engine::Log::Error("Gulmora: " + why);
            std::fputs((StartupErrorJson(options, why) + "\n").c_str(), stdout);
            std::fflush(stdout);
            Shutdown();
            return 1;
        }
        if (!Session()->Finished()) Session()->error = "the stage did not end within " + std::to_string(cap) + " frames";
        PrintResult();
        status = Session()->result ? 0 : 1;
        if (Session()->result) {
            const Quenza::Gulmora::CompleteStageParameter* played = Session()->result.get();
            // Home, and the after-stage work done there: the gains flown, a full chest opened and granted, and
            // every popup that opened by itself passed.
            const int runs = g_scene->afterStageRuns;
            for (int back = 0; back < kAutoplayHomeFrames && !Engine::PlayerLoop::quitRequested(); ++back) {
                if ((g_scene->afterStageRuns > runs && g_scene->HomeSettled()) || Session()->result.get() != played) break;
                step();
            }
        }
    } else {
        const int frames = options.frames.value_or(kDefaultHeadlessFrames);
        int stepped = 0;
        for (; stepped < frames && !Engine::PlayerLoop::quitRequested(); ++stepped) step();
        // A plain headless run says what it ran, so that a silent exit never looks like nothing happened.
        std::fputs((RunSummaryJson(options, stepped) + "\n").c_str(), stdout);
        std::fflush(stdout);
        // A stage that could not be built is a failed run, as with --autoplay.
        if (Session() && Session()->failed) status = 1;
    }
    Shutdown();
    return status;
}

void HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
        // Escape is the back key: the scene's screens answer it (a popup closes, a stage pauses); it quits only
        // at home with nothing open, or before there is a scene.
        if (g_scene == nullptr || g_scene->menu.Get() == nullptr || g_scene->BackKeyQuits()) Engine::PlayerLoop::Quit();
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

/// The displays the environment names, as SDL's video drivers for them ("wayland,x11"), and as text for a
/// message; empty when it names none.
std::pair<std::string, std::string> NamedDisplays() {
    std::string drivers;
    std::string names;
    const auto add = [&](const char* variable, const char* driver) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') return;
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
        names += (names.empty() ? "" : " or ") + std::string(variable) + "=" + Engine::Log::Quote(value);
    };
    add("WAYLAND_DISPLAY", "wayland");
    add("DISPLAY", "x11");
    return {drivers, names};
}

int RunWindowed(const Options& options) {
    // A screenshot needs real pixels but no screen: SDL's offscreen driver draws them through EGL.
    if (options.screenshot && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A window goes on the display that was named, or nowhere: SDL would otherwise fall back to a driver
    // without a window, and the game would play unseen. A driver named in SDL_VIDEODRIVER is taken as it is.
    const auto [drivers, displays] = NamedDisplays();
    if (!std::getenv("SDL_VIDEODRIVER") && !drivers.empty()) setenv("SDL_VIDEODRIVER", drivers.c_str(), 1);
    Engine::Window::Options windowOptions;
    windowOptions.width = kWindowWidth;
    windowOptions.height = kWindowHeight;
    if (!Engine::Window::Open(windowOptions)) {
        Engine::Log::Error("Gulmora: no window could be opened" + (displays.empty() ? "" : " on " + displays) +
                           "; run with --headless where there is no display");
        Shutdown();
        return 2;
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
        BuildMainWhenOpen(options);
        PrintNewResult();
        // A screenshot counts its frames from the moment the stage is in play (or gives up waiting).
        Quenza::Gulmora::StageSession* session = Session();
        const bool inPlay = session && ((session->manager && session->manager->levelPlaying) || session->failed ||
                                        (g_scene->menu && g_scene->menu->Started() && g_scene->AtHome()));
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
    // Synced, not only written: a full disk refuses the bytes only when they must reach it.
    const std::filesystem::path probe = std::filesystem::path(folder) / ".gulmora-write-check";
    std::filesystem::remove(probe, error);
    std::string reason;
    const bool written = Engine::FileWriter::Append(probe, "ok", &reason, false) && Engine::FileWriter::SyncFile(probe);
    std::filesystem::remove(probe, error);
    if (!written) why = "no file can be written there" + (reason.empty() ? std::string() : ": " + reason);
    return written;
}

/// Whether a PNG can be written at `file`; `why` says what failed. Tried by opening it for appending, so that
/// a picture already there is kept until the new one replaces it; a file the probe created is removed.
bool ScreenshotWritable(const std::string& file, std::string& why) {
    std::error_code error;
    const std::filesystem::path path(file);
    if (std::filesystem::is_directory(path, error)) {
        why = "it is a folder";
        return false;
    }
    const bool existed = std::filesystem::exists(path, error);
    const bool opened = std::ofstream(path, std::ios::binary | std::ios::app).is_open();
    if (!opened) {
        why = "no file can be written there";
        return false;
    }
    if (!existed) std::filesystem::remove(path, error);
    return true;
}

} // namespace

int RunGame(const Options& options) {
    // A headless run never opens a sound device: SDL's silent driver, whatever the environment names.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The checks come before any play: a stage played without a screen or without saves is lost to the player.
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
    if (options.screenshot && !ScreenshotWritable(*options.screenshot, why)) {
        Engine::Log::Error("Gulmora: the screenshot " + Engine::Log::Escape(*options.screenshot) + " cannot be written (" +
                           why + ")");
        return 2;
    }
    // One game a folder: a second one would overwrite the first one's saves with its own.
    bool inUse = false;
    if (!Engine::FolderLock::Acquire(dataFolder, why, &inUse)) {
        Engine::Log::Error("Gulmora: the data folder " + Engine::Log::Escape(dataFolder) +
                           (inUse ? " is in use by another game; close it or name another folder with --data-dir"
                                  : " cannot be locked (" + why + ")"));
        return 2;
    }
    // A save that is there is played as it is (read only when it cannot be written); one that cannot be
    // opened at all stops the game rather than play on an empty save in memory.
    if (!Engine::PlayerPrefs::Open(dataFolder + "/prefs.db")) {
        Engine::Log::Error("Gulmora: the save in " + Engine::Log::Escape(dataFolder) + " cannot be opened (the reason is above)");
        return 2;
    }
    // Seeded before the first scene: spawns, shuffles and the backdrop all draw from the shared generator, and
    // the collection's item order from the framework's own one.
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
        Zandu::FrameworkRandom::Seed(*options.seed);
    }
    // The culture step runs before the first scene loads; the online and web-time check starts after it.
    Zandu::Configuration::RunOnGameStart();
    RegisterScenes(options);
    // The game starts through the splash, which opens the home scene once start-up has finished.
    Engine::SceneManager::LoadScene("Splash");
    Zandu::WebRequestHelper::Initialize();
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

} // namespace Gulmora::App
