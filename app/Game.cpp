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
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/Configuration.h"
#include "framework/runtime/WebRequestHelper.h"
#include "game/level/Database.h"
#include "game/core/GraphicManager.h"
#include "game/level/Missing.h"
#include "game/core/SDKBootstrap.h"
#include "game/play/StageRecords.h"
#include "game/play/StageManager.h"
#include "game/session/StageSession.h"
#include "liveops/config/DataConfigCollection.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

void RegisterScenes() {
    // The first scene the game opens; the stage is built into it.
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene) {});
}

/// Until the home screen exists the game starts straight into a stage.
void StartStage(const Options& options) {
    using namespace Quenza::Gulmora;
    const auto* config = LiveOps::Config::DataConfigCollection::Instance();
    std::map<std::string, std::string> swaps;
    if (config) swaps = config->m_swapEdibleDictionary;
    Engine::Input::Install();
    // The game's service objects: they outlive scene loads.
    Engine::GameObject* services = Engine::GameObject::Create("Services");
    services->AddComponent<GraphicManager>();
    services->AddComponent<SDKBootstrap>();
    services->AddComponent<Missing>()->item = Database::Shared();
    g_session = std::make_unique<StageSession>(Database::Shared(), options.autoplay, std::move(swaps));
    InstallStageScreens(*g_session);
    g_session->Play(options.level - 1);
}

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
    Engine::PlayerPrefs::Close();
}

int RunHeadless(const Options& options) {
    Engine::Screen::SetResolution(kWindowWidth, kWindowHeight);
    Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
    StartStage(options);
    int status = 0;
    if (options.autoplay) {
        // Plays the stage to its end and reports it; a build that fails reports its error and exits with 1.
        const int cap = options.frames.value_or(kAutoplayFrameCap);
        for (int i = 0; i < cap && !g_session->Finished() && !Engine::PlayerLoop::quitRequested(); ++i)
            Engine::PlayerLoop::Step(kHeadlessDelta);
        if (!g_session->Finished()) g_session->error = "the stage did not end within " + std::to_string(cap) + " frames";
        PrintResult();
        status = g_session->result ? 0 : 1;
    } else {
        const int frames = options.frames.value_or(kDefaultHeadlessFrames);
        for (int i = 0; i < frames && !Engine::PlayerLoop::quitRequested(); ++i) Engine::PlayerLoop::Step(kHeadlessDelta);
    }
    Shutdown();
    return status;
}

/// In the window: prints each result, then asks for the next stage (the same one after a loss).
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
    const int next = g_session->result ? g_session->result->stage : g_session->playedStage;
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
        case SDL_WINDOWEVENT_MINIMIZED: Engine::PlayerLoop::SetPaused(true); break;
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

    StartStage(options);
    InstallStageHud(g_session.get());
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
        FollowStages(delta);
        // A screenshot counts its frames from the moment the stage is in play (or gives up waiting).
        const bool counting = !options.screenshot || (g_session->manager && g_session->manager->levelPlaying) ||
                              g_session->failed || ++waitedFrames > kScreenshotWaitFrames;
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
    Engine::Window::Close();
    return status;
}

} // namespace

int RunGame(const Options& options) {
    if (options.dataDir) Engine::Application::SetPersistentDataPath(*options.dataDir);
    Engine::Application::SetTargetFrameRate(60);
    if (options.seed) Engine::Random::InitState(*options.seed);
    // The culture step runs before the first scene loads; the online and web-time check starts after it.
    Zandu::Configuration::RunOnGameStart();
    RegisterScenes();
    Engine::SceneManager::LoadScene("Main");
    Zandu::WebRequestHelper::Initialize();
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

} // namespace Gulmora::App
