#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

union SDL_Event;

namespace Engine {

/// Stage of a touch in the current frame.
enum class TouchPhase {
    Began,      ///< the finger touched the screen this frame
    Moved,      ///< the finger moved this frame
    Stationary, ///< the finger is down and did not move this frame
    Ended,      ///< the finger left the screen this frame
    Canceled,   ///< the system cancelled the touch this frame
};

/// One finger on the screen, as of the current frame.
struct Touch {
    int fingerId = 0;                          ///< stable id while the finger is down (0, 1, ...: lowest free)
    Vector2 position;                          ///< screen position in pixels from the bottom-left corner
    Vector2 rawPosition;                       ///< where the touch began, in pixels
    Vector2 deltaPosition;                     ///< movement since the last frame, in pixels
    float deltaTime = 0.0f;                    ///< real seconds since the touch last changed
    int tapCount = 1;                          ///< taps in quick succession (always 1 here)
    TouchPhase phase = TouchPhase::Began;      ///< stage in this frame
};

/// The frame's input state: keys, mouse and touches. Fed from the window's SDL events and from
/// `ScriptedInput`; both are applied at the start of each frame (the loop's Input phase), so the
/// state stays the same for the whole frame. Screen positions are pixels from the bottom-left corner.
class Input {
public:
    // --- keys -------------------------------------------------------------------------------------
    /// Whether `key` is held down.
    static bool GetKey(KeyCode key);
    /// Whether `key` went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Whether `key` went up this frame.
    static bool GetKeyUp(KeyCode key);
    /// Whether any key or mouse button is held.
    static bool anyKey();
    /// Whether any key or mouse button went down this frame.
    static bool anyKeyDown();
    /// Text typed this frame (UTF-8), as delivered by the platform's text input.
    static const std::string& inputString();

    // --- mouse ------------------------------------------------------------------------------------
    /// Whether mouse button `button` (0 left, 1 right, 2 middle) is held.
    static bool GetMouseButton(int button);
    /// Whether mouse button `button` went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Whether mouse button `button` went up this frame.
    static bool GetMouseButtonUp(int button);
    /// Pointer position in pixels (z is 0).
    static Vector3 mousePosition();
    /// Wheel movement this frame, in notches (y positive away from the user).
    static Vector2 mouseScrollDelta();
    /// Whether a mouse has reported anything since start.
    static bool mousePresent();

    // --- touches ----------------------------------------------------------------------------------
    /// Number of fingers reported this frame (including those that ended this frame).
    static int touchCount();
    /// Touch `index` of this frame (a default touch and an error when out of range).
    static Touch GetTouch(int index);
    /// Every touch of this frame.
    static const std::vector<Touch>& touches();

    // --- text input -------------------------------------------------------------------------------
    /// Starts or stops the platform's text input (on-screen keyboard on phones).
    static void SetTextInputActive(bool active);
    /// Whether text input is on.
    static bool textInputActive();

    // --- feeding ----------------------------------------------------------------------------------
    /// Hooks the input into the player loop and the window's events. Called by the app and by
    /// `ScriptedInput`; repeated calls do nothing (it re-installs itself after `PlayerLoop::Reset`).
    static void Install();
    /// Queues one raw SDL event for the next frame.
    static void ProcessEvent(const SDL_Event& event);
    /// Applies the queued events: called once per frame by the loop's Input phase.
    static void BeginFrame();
    /// Clears every state, queued event and script.
    static void Reset();
};

/// Scripted input for tests and the headless runner. Each call queues events for the next frame
/// (or for frames after it); the loop applies one frame's worth at the start of each frame.
class ScriptedInput {
public:
    /// Key `key` goes down next frame and up `holdFrames` frames later.
    static void PressKey(KeyCode key, int holdFrames = 1);
    /// Key `key` goes down next frame.
    static void KeyDown(KeyCode key);
    /// Key `key` goes up next frame.
    static void KeyUp(KeyCode key);
    /// `text` (UTF-8) is typed next frame.
    static void TypeText(std::string_view text);
    /// The mouse moves to `position` (pixels) next frame.
    static void MouseMove(Vector2 position);
    /// Mouse button `button` goes down at `position` next frame.
    static void MouseDown(int button, Vector2 position);
    /// Mouse button `button` goes up at `position` next frame.
    static void MouseUp(int button, Vector2 position);
    /// The wheel turns by `delta` notches next frame.
    static void Scroll(Vector2 delta);
    /// Left click at `position`: down next frame, up the frame after.
    static void Click(Vector2 position);
    /// A finger touches `position` next frame; answers its finger id.
    static int TouchDown(Vector2 position);
    /// Finger `fingerId` moves to `position` next frame.
    static void TouchMove(int fingerId, Vector2 position);
    /// Finger `fingerId` leaves the screen at `position` next frame.
    static void TouchUp(int fingerId, Vector2 position);
    /// A tap: a finger down at `position` next frame, up the frame after.
    static void Tap(Vector2 position);
    /// A drag from `from` to `to`: down next frame, then `moveFrames` evenly spaced moves (one per
    /// frame, the last at `to`), then up the frame after. With `useMouse` the left mouse button drags.
    static void Drag(Vector2 from, Vector2 to, int moveFrames, bool useMouse = false);
    /// Number of frames that still have queued events.
    static int pendingFrames();
};

} // namespace Engine
