#pragma once

#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace Engine {

/// The game's one window: an SDL2 window with an OpenGL ES 3.0 context, or nothing when headless.
/// It pumps the platform's events each frame and hands them to the listeners (input, UI, the app).
class Window {
public:
    /// What the window is asked to be at creation.
    struct Options {
        std::string title = "Gulmora";  ///< window title
        int width = 540;                 ///< client width in pixels
        int height = 960;                ///< client height in pixels
        bool resizable = true;           ///< whether the user may resize it
        bool vsync = true;               ///< whether presentation waits for the display's refresh
        int samples = 4;                 ///< multisampling asked of the context (0: none); taken without where refused
                                         ///< and on SDL's offscreen driver (the renderer then multisamples itself)
    };

    /// Handler of one raw platform event.
    using EventListener = std::function<void(const SDL_Event&)>;

    /// Opens the window and its GL context; false (with a logged error) when no display or GL is available.
    static bool Open(const Options& options);
    /// Closes the window and shuts the video subsystem down; safe to call when never opened.
    static void Close();
    /// Whether the open window is on SDL's offscreen driver: drawn into, read back, never seen.
    static bool IsOffscreen();
    /// Whether a window is open.
    static bool IsOpen();

    /// Reads every pending platform event, keeps the screen size current and hands each event to the listeners.
    /// Answers false once the user asked to close the window.
    static bool PumpEvents();
    /// Shows the frame drawn since the last call.
    static void Present();

    /// Drawable size in pixels.
    static int DrawableWidth();
    /// Drawable size in pixels.
    static int DrawableHeight();

    /// Adds a listener of raw events; the returned token removes it.
    static int AddEventListener(EventListener listener);
    /// Removes the listener added under `token`.
    static void RemoveEventListener(int token);

private:
    static void UpdateScreenSize();
};

} // namespace Engine
