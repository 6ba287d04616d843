/*
 * Owns the SDL window, its GL context and the list of event listeners, all in one static state
 * without a lock. Open sets the GL attributes, creates window and context, and publishes the
 * drawable size to Screen; PumpEvents then updates that size and passes events on, and Present
 * swaps the buffers. Each successful start of the video subsystem is matched by one quit, either
 * on Open's failure paths or in Close.
 */
#include "engine/platform/Window.h"

#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <utility>

namespace Engine {

namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<std::pair<int, Window::EventListener>> listeners;
    int nextToken = 1;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

WindowState& State() {
    static WindowState state;
    return state;
}

void LogError(const char* what) {
    Log::Error(std::string("Window: ") + what + ": " + SDL_GetError());
}

} // namespace

bool Window::Open(const Options& options) {
    WindowState& s = State();
    // A second call keeps the existing window and ignores its options.
    if (s.window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("video init failed");
        return false;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // With the samples asked for first; a display that has none for us still gets a window (the renderer then
    // multisamples off screen). SDL's offscreen driver gets none: Mesa reports samples for its buffer but draws
    // it single-sampled.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver != nullptr && std::string(driver) == "offscreen";
    // Asking for 4 samples tries 4 and then 0. Asking for 0 or fewer, or running offscreen, makes
    // both entries 0, and the break below ends the loop after one try.
    for (const int samples : {offscreen ? 0 : std::max(options.samples, 0), 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
        if (s.window) s.context = SDL_GL_CreateContext(s.window);
        // After the last try a window without a context is kept, so the checks below can tell
        // which of the two steps failed.
        if (s.context || samples == 0) break;
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    // The attributes outlive this window, so the sample settings are put back for whatever is
    // created next.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (!s.window) {
        LogError("window creation failed");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (!s.context) {
        // Logged before the clean-up, because later SDL calls may replace the error text.
        LogError("OpenGL ES 3.0 context creation failed");
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    UpdateScreenSize();
    return true;
}

void Window::Close() {
    WindowState& s = State();
    if (!s.window) return;
    // The context goes before the window it was created for. Listeners and the last drawable size
    // are kept.
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out shuts SDL down, releasing what it holds of the desktop session.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Window::IsOpen() { return State().window != nullptr; }

bool Window::IsOffscreen() {
    const char* driver = State().window ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver != nullptr && std::string(driver) == "offscreen";
}

bool Window::PumpEvents() {
    WindowState& s = State();
    bool keepOpen = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The loop goes on after a quit request, so the remaining events, and the quit event
        // itself, still reach the listeners.
        if (event.type == SDL_QUIT) keepOpen = false;
        // Done before the listeners run, so those that read the screen size on a resize see the
        // new one.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        // Listeners may remove themselves while being called: iterate over a copy.
        auto listeners = s.listeners;
        // Because of the copy, a listener removed during this event may still be called for it,
        // and one added now first hears the next event.
        for (auto& [token, listener] : listeners) listener(event);
    }
    return keepOpen;
}

void Window::Present() {
    WindowState& s = State();
    if (s.window) SDL_GL_SwapWindow(s.window);
}

int Window::DrawableWidth() { return State().drawableWidth; }

int Window::DrawableHeight() { return State().drawableHeight; }

int Window::AddEventListener(EventListener listener) {
    WindowState& s = State();
    // Tokens count up from 1 and are not reused after a removal, so an old token cannot remove a
    // newer listener.
    int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Window::RemoveEventListener(int token) {
    // An unknown token matches nothing and changes nothing.
    auto& listeners = State().listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [token](auto& l) { return l.first == token; }),
                    listeners.end());
}

void Window::UpdateScreenSize() {
    WindowState& s = State();
    if (!s.window) return;
    // On a high-density display the drawable can have more pixels than the window's nominal size,
    // so the size is asked of GL and not taken from the event.
    SDL_GL_GetDrawableSize(s.window, &s.drawableWidth, &s.drawableHeight);
    Screen::SetResolution(s.drawableWidth, s.drawableHeight);
}

} // namespace Engine
