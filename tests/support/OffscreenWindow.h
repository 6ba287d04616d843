#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Gulmora::Test {

/// A window on SDL's offscreen driver with the OpenGL ES renderer (EGL on Mesa), for tests that read real
/// pixels. Keep it as a fixture member, `Open` it in SetUp and `Close` it in TearDown. Mesa's EGL keeps a few
/// driver allocations until the process ends, which are not ours to free: leak reports are off for the
/// object's whole life, that is from before SetUp to after TearDown.
class OffscreenWindow {
public:
    /// What happens to the test where the driver or GL cannot be had.
    enum class WhenUnavailable {
        Fail, ///< the test fails: it is meant to run wherever the suite runs
        Skip, ///< the test is skipped
    };

    /// Turns leak reports off.
    OffscreenWindow() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;
    /// Closes what is still open and turns leak reports back on.
    ~OffscreenWindow() {
        Close();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

    /// Opens a `width` x `height` window (pixels) without vsync and starts the OpenGL ES renderer. Where either
    /// cannot be had, fails or skips the running test as `whenUnavailable` says, and returns false.
    bool Open(int width, int height, WhenUnavailable whenUnavailable) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Window::Options options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.resizable = false;
        windowOpen = Engine::Window::Open(options);
        if (!windowOpen) {
            Unavailable("SDL's offscreen driver with EGL", whenUnavailable);
            return false;
        }
        graphicsStarted = Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGLES);
        if (!graphicsStarted) {
            Unavailable("OpenGL ES", whenUnavailable);
            return false;
        }
        return true;
    }

    /// Stops the renderer and closes the window, as far as `Open` got; nothing when already closed.
    void Close() {
        if (graphicsStarted) Engine::Graphics::Shutdown();
        if (windowOpen) Engine::Window::Close();
        graphicsStarted = false;
        windowOpen = false;
    }

private:
    static void Unavailable(const char* what, WhenUnavailable whenUnavailable) {
        if (whenUnavailable == WhenUnavailable::Skip) {
            GTEST_SKIP() << what << " is not available";
        }
        FAIL() << what << " is needed";
    }

    bool windowOpen = false;
    bool graphicsStarted = false;
};

} // namespace Gulmora::Test
