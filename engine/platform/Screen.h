#pragma once

#include "engine/math/Rect.h"

namespace Engine {

/// The screen the game draws on. The window (or the headless runner) sets its size; code reads it.
class Screen {
public:
    /// Width of the drawable area, in pixels.
    static int width();
    /// Height of the drawable area, in pixels.
    static int height();
    /// Pixel density, in dots per inch (96 on a desktop until set).
    static float dpi();
    /// The area not covered by notches or rounded corners, in pixels from the bottom-left corner;
    /// the whole screen unless set.
    static Rect safeArea();

    /// Sets the drawable size in pixels; a safe area never set follows it.
    static void SetResolution(int width, int height);
    /// Sets the pixel density in dots per inch.
    static void SetDpi(float dpi);
    /// Sets the safe area in pixels.
    static void SetSafeArea(const Rect& area);
    /// Makes the safe area follow the whole screen again.
    static void ResetSafeArea();
};

} // namespace Engine
