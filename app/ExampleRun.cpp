/*
 * Runs one framework example from start-up to exit status. RunExample prepares the data folder,
 * the store, the random seed and the scene, then hands over to a windowed or a headless loop. Both
 * loops step the player loop until a quit or the frame limit and finish through Close. Status 2
 * means that the set-up was refused, 1 that the chosen loop could not do its job, and 0 success.
 */
#include "app/ExampleRun.h"

#include <SDL2/SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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
#include "framework/examples/Examples.h"
#include "framework/runtime/Configuration.h"
#include "framework/utilities/Debug.h"

namespace Gulmora::App {

namespace {

// The window and the headless screen share this size, so an example is laid out for the same
// resolution in both.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

using Zandu::Example::ExampleHost;

void OnWindowEvent(const SDL_Event& event) {
    if (EscapeLeavesExample(event)) Engine::PlayerLoop::Quit();
}

/// Lets the examples' quit handlers save, then closes the store.
void Close() {
    // Quit is raised only if nothing has asked for it yet, for example when the frame limit ended
    // the loop. Save follows it to include what the quit handlers stored, and the store itself is
    // closed last.
    if (!Engine::PlayerLoop::quitRequested()) Engine::PlayerLoop::Quit();
    Engine::PlayerPrefs::Save();
    Engine::PlayerLoop::Reset();
    Engine::Graphics::Shutdown();
    Engine::PlayerPrefs::Close();
}

int RunWindow(const Options& options) {
    // This has to happen before the window opens, because SDL reads the variable when its video
    // starts. A display or driver already named in the environment is left alone.
    if (options.screenshot && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Window::Options window;
    window.width = kWidth;
    window.height = kHeight;
    // Graphics is tried only once a window is open, and a failure of either ends here. Close shuts
    // the graphics down before the window goes, the same order as at a normal end.
    if (!Engine::Window::Open(window) || !Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGLES)) {
        Engine::Log::Error("Gulmora: no window with OpenGL ES 3.0 could be opened; run the example with --headless");
        Close();
        Engine::Window::Close();
        return 1;
    }
    const int listener = Engine::Window::AddEventListener(OnWindowEvent);
    // A screenshot run always has a limit: 5 frames by default, or 12 with "--frames 12". Without
    // a screenshot or --frames the value stays empty and the loop runs until a quit or a closed
    // window.
    const std::optional<int> frames =
        options.screenshot ? std::optional<int>(options.frames.value_or(kDefaultScreenshotFrames)) : options.frames;
    int status = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Counting from 1 makes "frame >= *frames" true on the Nth pass, so exactly N frames are
    // stepped. The quit flag is tested before the pump, so a quit raised while pumping still lets
    // this frame run.
    for (int frame = 1; !Engine::PlayerLoop::quitRequested() && Engine::Window::PumpEvents(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        Engine::PlayerLoop::Step(static_cast<float>((now - last) / frequency));
        last = now;
        const bool done = frames && frame >= *frames;
        // The picture is read before Present, while the frame just drawn is still in hand. A
        // failed capture changes only the status; the loop ends as usual.
        if (done && options.screenshot && !Engine::Graphics::CaptureToPng(*options.screenshot)) status = 1;
        Engine::Window::Present();
        if (done) break;
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        // Sleeps only for what is left of the frame; when Present has already waited for the
        // display there is nothing left. After 10 ms of work about 6.67 ms remain, cut to 6.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    Engine::Window::RemoveEventListener(listener);
    Close();
#if defined(__SANITIZE_ADDRESS__)
    // As for the game: the leak check runs while the GL driver, the only holder of some blocks, is loaded.
    __lsan_do_leak_check();
#endif
    Engine::Window::Close();
    return status;
}

int RunHeadless(const Options& options) {
    Engine::Screen::SetResolution(kWidth, kHeight);
    Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    int stepped = 0;
    // Fixed steps make the simulated time independent of the machine: the default 600 frames are
    // 10 seconds. stepped ends below the limit when the example quits early, and the report
    // receives that real count.
    for (; stepped < frames && !Engine::PlayerLoop::quitRequested(); ++stepped) Engine::PlayerLoop::Step(1.0f / 60.0f);
    const ExampleHost* host = ExampleHost::Current();
    std::fputs(((host ? host->ReportJson(stepped) : std::string("{}")) + "\n").c_str(), stdout);
    std::fflush(stdout);
    Close();
    // After Close the pointer is only tested, not followed. Without a host the line printed is
    // "{}" and the run counts as failed.
    return host ? 0 : 1;
}

} // namespace

bool EscapeLeavesExample(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0 || event.key.keysym.sym != SDLK_ESCAPE) return false;
    const ExampleHost* host = ExampleHost::Current();
    // Escape leaves when there is no host or no handler, or when the handler answers false. The
    // handler may close a panel as it answers, so it is asked once per press.
    return host == nullptr || !host->handlesBack || !host->handlesBack();
}

// options.example must hold a value, as it is read without a test.
int RunExample(const Options& options) {
    const Zandu::Example::ExampleEntry* entry = Zandu::Example::FindExample(*options.example);
    if (entry == nullptr) return 2; // the command line has refused it already
    if (!options.headless && !options.screenshot && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Engine::Log::Error("Gulmora: no display; run the example with --headless, or --screenshot FILE");
        return 2;
    }
    if (options.dataDir) Engine::Application::SetPersistentDataPath(*options.dataDir);
    // The examples keep their own store: their records would otherwise sit among the game's saves.
    const std::filesystem::path folder = std::filesystem::path(Engine::Application::persistentDataPath()) / "examples";
    std::error_code error;
    // A folder that already exists is no error, and the error_code form reports a failure instead
    // of throwing. With "--data-dir /tmp/g" the store becomes /tmp/g/examples/prefs.db.
    std::filesystem::create_directories(folder, error);
    if (error || !Engine::PlayerPrefs::Open((folder / "prefs.db").string())) {
        Engine::Log::Error("Gulmora: the examples' data folder " + Engine::Log::Escape(folder.string()) +
                           " cannot keep saves; name a writable folder with --data-dir");
        return 2;
    }
    // From here on, whatever asks for the data path gets the examples' folder too, not only the
    // store.
    Engine::Application::SetPersistentDataPath(folder.string());
    // Seeded before the scene is loaded, so that random draws made while building it repeat as
    // well.
    if (options.seed) Engine::Random::InitState(*options.seed);
    Zandu::Configuration::RunOnGameStart();
    // The examples show what the framework logs.
    Zandu::Debug::SetEnabled(true);
    Engine::Input::Install();
    Engine::SceneManager::RegisterScene("Example", [entry](Engine::Scene) { entry->build(); });
    Engine::SceneManager::LoadScene("Example");
    return options.headless ? RunHeadless(options) : RunWindow(options);
}

} // namespace Gulmora::App
