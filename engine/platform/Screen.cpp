/*
 * Holds the screen's size, density and optional safe area in one static state, with a mutex taken
 * by every getter and setter. Width and height are read under separate locks, so a resize may fall
 * between the two calls.
 */
#include "engine/platform/Screen.h"

#include <mutex>
#include <optional>

namespace Engine {

namespace {

struct ScreenState {
    std::mutex mutex;
    int width = 540;
    int height = 960;
    float dpi = 96.0f;
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() {
    std::lock_guard lock(State().mutex);
    return State().width;
}

int Screen::height() {
    std::lock_guard lock(State().mutex);
    return State().height;
}

float Screen::dpi() {
    std::lock_guard lock(State().mutex);
    return State().dpi;
}

Rect Screen::safeArea() {
    ScreenState& s = State();
    std::lock_guard lock(s.mutex);
    // An unset area is worked out on each call, so it follows later resizes; at 540 by 960 it is
    // (0, 0, 540, 960).
    if (s.safeArea) return *s.safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = State();
    std::lock_guard lock(s.mutex);
    // Negative sizes are stored as 0.
    s.width = width > 0 ? width : 0;
    s.height = height > 0 ? height : 0;
}

void Screen::SetDpi(float dpi) {
    std::lock_guard lock(State().mutex);
    State().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    std::lock_guard lock(State().mutex);
    State().safeArea = area;
}

void Screen::ResetSafeArea() {
    std::lock_guard lock(State().mutex);
    State().safeArea.reset();
}

} // namespace Engine
