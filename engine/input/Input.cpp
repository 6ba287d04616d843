/*
 * Collects keyboard, text, mouse, wheel and touch input from two sources and turns it into one
 * state per frame. Window events pass through Input::ProcessEvent, which translates them and
 * appends them to a pending queue, while ScriptedInput writes the same kind of event into a queue
 * with one slot per future frame. Input::BeginFrame clears what belonged to the last frame, then
 * hands the pending events and the first script slot to Apply, which changes the state that the
 * queries read. Everything lives in the single InputState behind S(), which is accessed without a
 * lock. Input::Install must have run before window events arrive and frames advance; queuing a
 * scripted event runs it too.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "engine/core/Time.h"
#include "engine/core/LoopHook.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace Engine {

namespace {

/// One input happening, from SDL or from a script.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, Scroll, TouchDown, TouchMove, TouchUp };
    // The scripted calls fill this struct by position as kind, code, position, text, so reordering
    // the members changes what those calls mean.
    Kind kind = Kind::KeyDown;
    int code = 0;        // key code, mouse button or finger id
    Vector2 position;    // pixels, or wheel notches for Scroll
    std::string text;
};

// held lasts from press to release, while down and up mark changes within the current frame and
// are wiped by the next BeginFrame. Mouse buttons share these three arrays with the keys, in the
// slots starting at KeyCode::Mouse0.
struct InputState {
    std::array<bool, kKeyCodeCount> held{};
    std::array<bool, kKeyCodeCount> down{};
    std::array<bool, kKeyCodeCount> up{};
    std::string inputString;
    Vector3 mousePosition;
    Vector2 scrollDelta;
    bool mousePresent = false;
    std::vector<Touch> touches;
    // Runs parallel to touches: entry i belongs to touches[i], so both must be pushed, erased and
    // cleared together.
    std::vector<double> touchChangedAt;   // unscaled time of the last change, per touch
    std::vector<InputEvent> pendingPlatform;
    std::deque<std::vector<InputEvent>> script;   // script[0] is applied next frame
    // Changed as soon as ProcessEvent sees a finger go down or up, and therefore ahead of touches,
    // which waits for the next BeginFrame.
    std::map<SDL_FingerID, int> sdlFingers;       // SDL finger -> our finger id
    // An id is reserved here when its touch is queued and released by BeginFrame after the finger
    // has ended.
    std::vector<int> scriptFingers;               // finger ids in use by scripts
    bool textInput = false;
    // 0 means that no window listener has been registered yet.
    int listenerToken = 0;
    LoopHook hook;
};

InputState& S() {
    static InputState state;
    return state;
}

// Guards the array lookups in the key queries. KeyCode::None is 0 and counts as invalid, so asking
// about it answers false.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}

// Tries ids from 0 upwards: with 0 and 2 in use the answer is 1. An id counts as used if a live
// touch has it, an SDL finger maps to it or a script has reserved it; the last two cover fingers
// whose TouchDown is still queued. A touch that has ended does not block its id, even though it
// stays listed until the next frame.
int LowestFreeFinger() {
    InputState& s = S();
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.touches.begin(), s.touches.end(), [&](const Touch& t) {
            return t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        for (auto& [sdl, ours] : s.sdlFingers) used = used || ours == id;
        used = used || std::find(s.scriptFingers.begin(), s.scriptFingers.end(), id) != s.scriptFingers.end();
        if (!used) return id;
    }
}

// Lowercase letters and digits pass straight through because both enums use their ASCII codes.
// Where two SDL keys map to one KeyCode, as Return and keypad Enter do, they share one held slot.
// Keys without a counterpart become None, which ProcessEvent drops.
KeyCode FromSdlKey(SDL_Keycode key) {
    if (key >= 'a' && key <= 'z') return static_cast<KeyCode>(key);
    if (key >= '0' && key <= '9') return static_cast<KeyCode>(key);
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: break;
    }
    // Relies on F1 to F12 being consecutive in both enums: SDLK_F5 is 4 past SDLK_F1 and gives 282
    // + 4 = 286, KeyCode::F5.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

/// Window points to drawable pixels, flipped so y grows upwards.
Vector2 FromWindowPoint(Uint32 windowId, int x, int y) {
    // The scale stays 1 if the window is unknown or has no size, which also avoids dividing by
    // zero. For an 800x600 window with a 1600x1200 drawable and a screen height of 1200, the point
    // (100, 50) becomes (200, 1100).
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(Window::DrawableWidth()) / static_cast<float>(w);
            scaleY = static_cast<float>(Window::DrawableHeight()) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY};
}

// Offset 0 is the slot that the next BeginFrame consumes. Missing slots up to the offset are
// created empty, so a later event keeps its distance in frames.
std::vector<InputEvent>& ScriptFrame(std::size_t offset) {
    Input::Install();
    auto& script = S().script;
    while (script.size() <= offset) script.emplace_back();
    return script[offset];
}

// Changes the state for one event; BeginFrame calls it in queue order. Releases of keys that are
// not held, and moves or releases of unknown fingers, have no effect.
void Apply(const InputEvent& e) {
    InputState& s = S();
    double now = Time::unscaledTimeAsDouble();
    // Skips ended and cancelled touches, so a finger id that is reused within the same frame finds
    // the new touch and not the finished one.
    auto findTouch = [&](int id) -> int {
        for (std::size_t i = 0; i < s.touches.size(); ++i)
            if (s.touches[i].fingerId == id && s.touches[i].phase != TouchPhase::Ended &&
                s.touches[i].phase != TouchPhase::Canceled)
                return static_cast<int>(i);
        return -1;
    };
    switch (e.kind) {
    case InputEvent::Kind::KeyDown:
        // Only a change from released to held sets down. If a press and a release arrive in one
        // frame, held ends false but down and up are both true, so a quick press is still seen.
        if (e.code > 0 && e.code < kKeyCodeCount && !s.held[e.code]) {
            s.held[e.code] = true;
            s.down[e.code] = true;
        }
        break;
    case InputEvent::Kind::KeyUp:
        if (e.code > 0 && e.code < kKeyCodeCount && s.held[e.code]) {
            s.held[e.code] = false;
            s.up[e.code] = true;
        }
        break;
    case InputEvent::Kind::Text: s.inputString += e.text; break;
    case InputEvent::Kind::MouseMove:
        s.mousePosition = Vector3(e.position.x, e.position.y, 0.0f);
        s.mousePresent = true;
        break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp: {
        s.mousePosition = Vector3(e.position.x, e.position.y, 0.0f);
        s.mousePresent = true;
        // The pointer position is already updated at this point, even when the button number is
        // rejected.
        if (e.code < 0 || e.code > 2) break;
        // Button events are replayed as key events, so GetKey, anyKey and the mouse button queries
        // agree. Button 1 becomes 323 + 1 = 324, KeyCode::Mouse1.
        InputEvent key = e;
        key.kind = e.kind == InputEvent::Kind::MouseDown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        key.code = static_cast<int>(KeyCode::Mouse0) + e.code;
        Apply(key);
        break;
    }
    case InputEvent::Kind::Scroll: s.scrollDelta += e.position; break;
    case InputEvent::Kind::TouchDown: {
        if (findTouch(e.code) >= 0) break;
        Touch t;
        t.fingerId = e.code;
        // rawPosition is set only here; later moves change position alone.
        t.position = t.rawPosition = e.position;
        t.phase = TouchPhase::Began;
        s.touches.push_back(t);
        s.touchChangedAt.push_back(now);
        break;
    }
    case InputEvent::Kind::TouchMove: {
        int i = findTouch(e.code);
        if (i < 0) break;
        Touch& t = s.touches[i];
        // Adds up, because several moves can arrive in one frame: going from x 10 to 12 to 15
        // gives 2 + 3 = 5. BeginFrame resets the sum.
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // A touch that moves in its first frame stays Began, so readers don't miss its start.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        t.deltaTime = static_cast<float>(now - s.touchChangedAt[i]);
        s.touchChangedAt[i] = now;
        break;
    }
    case InputEvent::Kind::TouchUp: {
        int i = findTouch(e.code);
        if (i < 0) break;
        Touch& t = s.touches[i];
        // BeginFrame has already taken the current script slot, so slot 0 is now the next frame.
        // By then the phase has become Stationary and the same event passes this check. Until then
        // the touch is still live and keeps its id.
        if (t.phase == TouchPhase::Began) {
            // Began and ended within one frame: report the begin now and the end next frame.
            ScriptFrame(0).push_back(e);
            break;
        }
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        t.phase = TouchPhase::Ended;
        break;
    }
    }
}

} // namespace

// --- queries -------------------------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().down[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().up[static_cast<int>(key)]; }
bool Input::anyKey() { return std::any_of(S().held.begin(), S().held.end(), [](bool b) { return b; }); }
bool Input::anyKeyDown() { return std::any_of(S().down.begin(), S().down.end(), [](bool b) { return b; }); }
// The reference points at the live state, and BeginFrame clears the text at the start of the next
// frame.
const std::string& Input::inputString() { return S().inputString; }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button <= 2 && GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button <= 2 && GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button <= 2 && GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
Vector3 Input::mousePosition() { return S().mousePosition; }
Vector2 Input::mouseScrollDelta() { return S().scrollDelta; }
bool Input::mousePresent() { return S().mousePresent; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input.GetTouch: index out of range");
        return {};
    }
    return S().touches[index];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::SetTextInputActive(bool active) {
    S().textInput = active;
    // Without SDL's video subsystem only the flag is stored, so textInputActive still answers what
    // was asked for, for example in a headless run.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}
bool Input::textInputActive() { return S().textInput; }

// --- feeding -------------------------------------------------------------------------------------

void Input::Install() {
    InputState& s = S();
    if (s.hook.Ensure(PlayerLoopSlot::InputDevices, [] { BeginFrame(); })) {
        // The token keeps the listener unique: when the hook has to be installed again, a second
        // listener would queue every window event twice.
        if (s.listenerToken == 0)
            s.listenerToken = Window::AddEventListener([](const SDL_Event& e) { ProcessEvent(e); });
    }
}

// Only translates and queues; key, mouse and touch queries don't change until BeginFrame. Finger
// ids are the exception, being assigned and released here at once.
void Input::ProcessEvent(const SDL_Event& event) {
    InputState& s = S();
    InputEvent e;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped because a held key needs no further press. Repeated characters
        // still reach inputString through SDL_TEXTINPUT.
        if (event.key.repeat) return;
        KeyCode key = FromSdlKey(event.key.keysym.sym);
        if (key == KeyCode::None) return;
        e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.code = static_cast<int>(key);
        break;
    }
    case SDL_TEXTINPUT:
        e.kind = InputEvent::Kind::Text;
        e.text = event.text.text;
        break;
    case SDL_MOUSEMOTION:
        // SDL can synthesise mouse events from touches. They are skipped here, as in the button
        // and wheel cases, so that a finger isn't reported as a mouse as well.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        e.kind = InputEvent::Kind::MouseMove;
        e.position = FromWindowPoint(event.motion.windowID, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1
                   : event.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) return;
        e.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        e.code = button;
        e.position = FromWindowPoint(event.button.windowID, event.button.x, event.button.y);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // With a flipped direction SDL reports the opposite sign, so a y of -3 becomes 3 here.
        float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.kind = InputEvent::Kind::Scroll;
        e.position = Vector2(static_cast<float>(event.wheel.x) * sign, static_cast<float>(event.wheel.y) * sign);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window with y growing downwards. On a
        // 1000x500 screen, (0.25, 0.1) becomes (250, 450).
        Vector2 pos(event.tfinger.x * static_cast<float>(Screen::width()),
                    (1.0f - event.tfinger.y) * static_cast<float>(Screen::height()));
        auto it = s.sdlFingers.find(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (it != s.sdlFingers.end()) return;
            int id = LowestFreeFinger();
            s.sdlFingers[event.tfinger.fingerId] = id;
            e.kind = InputEvent::Kind::TouchDown;
            e.code = id;
        } else {
            if (it == s.sdlFingers.end()) return;
            e.code = it->second;
            e.kind = event.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp : InputEvent::Kind::TouchMove;
            // The id was copied into the event above, so the mapping can go now. The touch itself
            // keeps the id in use until its release is applied.
            if (event.type == SDL_FINGERUP) s.sdlFingers.erase(it);
        }
        e.position = pos;
        break;
    }
    default: return;
    }
    s.pendingPlatform.push_back(std::move(e));
}

// The order matters: clear the last frame's changes, retire finished touches, then apply new
// events. Applying first would wipe the new key presses and text before anyone could read them.
void Input::BeginFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.inputString.clear();
    s.scrollDelta = Vector2::zero();
    // Ended touches leave; the others start the frame without movement.
    for (std::size_t i = 0; i < s.touches.size();) {
        Touch& t = s.touches[i];
        // A touch stays listed as Ended for the whole frame in which it ended and is removed here,
        // at the start of the next.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
            s.touchChangedAt.erase(s.touchChangedAt.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        ++i;
    }
    // Events are moved into a local list, so Apply can queue into the script without disturbing
    // the loop. Platform events come first; if both sources move the mouse in one frame, the
    // scripted position wins.
    std::vector<InputEvent> events = std::move(s.pendingPlatform);
    s.pendingPlatform.clear();
    if (!s.script.empty()) {
        std::vector<InputEvent> scripted = std::move(s.script.front());
        // Must happen before Apply runs, otherwise a release deferred to slot 0 would land in the
        // slot being consumed and be lost.
        s.script.pop_front();
        events.insert(events.end(), scripted.begin(), scripted.end());
    }
    for (const InputEvent& e : events) Apply(e);
    // Script fingers that have ended are free again once no later frame mentions them.
    s.scriptFingers.erase(std::remove_if(s.scriptFingers.begin(), s.scriptFingers.end(),
                                         [&](int id) {
                                             // The kind has to be checked as well, because code
                                             // also carries key codes and mouse buttons, which may
                                             // equal a finger id.
                                             for (auto& frame : s.script)
                                                 for (auto& e : frame)
                                                     if (e.code == id && (e.kind == InputEvent::Kind::TouchMove ||
                                                                          e.kind == InputEvent::Kind::TouchUp ||
                                                                          e.kind == InputEvent::Kind::TouchDown))
                                                         return false;
                                             for (auto& t : s.touches)
                                                 if (t.fingerId == id && t.phase != TouchPhase::Ended) return false;
                                             return true;
                                         }),
                          s.scriptFingers.end());
}

// The loop hook, the window listener and the text input flag are kept, so input goes on arriving
// after a reset.
void Input::Reset() {
    InputState& s = S();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.inputString.clear();
    s.mousePosition = Vector3::zero();
    s.scrollDelta = Vector2::zero();
    s.mousePresent = false;
    s.touches.clear();
    s.touchChangedAt.clear();
    s.pendingPlatform.clear();
    s.script.clear();
    s.sdlFingers.clear();
    s.scriptFingers.clear();
}

// --- scripted input ------------------------------------------------------------------------------

void ScriptedInput::PressKey(KeyCode key, int holdFrames) {
    ScriptFrame(0).push_back({InputEvent::Kind::KeyDown, static_cast<int>(key), {}, {}});
    // With holdFrames 3 the key goes down in slot 0 and up in slot 3, so it is held for three
    // frames. Values below 1 count as 1, which keeps press and release in separate frames.
    ScriptFrame(static_cast<std::size_t>(std::max(1, holdFrames)))
        .push_back({InputEvent::Kind::KeyUp, static_cast<int>(key), {}, {}});
}
void ScriptedInput::KeyDown(KeyCode key) { ScriptFrame(0).push_back({InputEvent::Kind::KeyDown, static_cast<int>(key), {}, {}}); }
void ScriptedInput::KeyUp(KeyCode key) { ScriptFrame(0).push_back({InputEvent::Kind::KeyUp, static_cast<int>(key), {}, {}}); }
void ScriptedInput::TypeText(std::string_view text) {
    // The text is copied, so the caller's buffer need not outlive the call.
    ScriptFrame(0).push_back({InputEvent::Kind::Text, 0, {}, std::string(text)});
}
void ScriptedInput::MouseMove(Vector2 position) { ScriptFrame(0).push_back({InputEvent::Kind::MouseMove, 0, position, {}}); }
void ScriptedInput::MouseDown(int button, Vector2 position) {
    ScriptFrame(0).push_back({InputEvent::Kind::MouseDown, button, position, {}});
}
void ScriptedInput::MouseUp(int button, Vector2 position) {
    ScriptFrame(0).push_back({InputEvent::Kind::MouseUp, button, position, {}});
}
void ScriptedInput::Scroll(Vector2 delta) { ScriptFrame(0).push_back({InputEvent::Kind::Scroll, 0, delta, {}}); }
void ScriptedInput::Click(Vector2 position) {
    ScriptFrame(0).push_back({InputEvent::Kind::MouseDown, 0, position, {}});
    ScriptFrame(1).push_back({InputEvent::Kind::MouseUp, 0, position, {}});
}
int ScriptedInput::TouchDown(Vector2 position) {
    ScriptFrame(0);
    int id = LowestFreeFinger();
    // Reserved at once, because the touch doesn't exist until the next frame: two calls in a row
    // with no other fingers answer 0 and 1.
    S().scriptFingers.push_back(id);
    ScriptFrame(0).push_back({InputEvent::Kind::TouchDown, id, position, {}});
    return id;
}
void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    ScriptFrame(0).push_back({InputEvent::Kind::TouchMove, fingerId, position, {}});
}
void ScriptedInput::TouchUp(int fingerId, Vector2 position) {
    ScriptFrame(0).push_back({InputEvent::Kind::TouchUp, fingerId, position, {}});
}
void ScriptedInput::Tap(Vector2 position) {
    int id = TouchDown(position);
    ScriptFrame(1).push_back({InputEvent::Kind::TouchUp, id, position, {}});
}
void ScriptedInput::Drag(Vector2 from, Vector2 to, int moveFrames, bool useMouse) {
    // At least one move is needed to reach the target and keeps the division below valid. Four
    // moves from x 0 to 100 land on 25, 50, 75 and 100 in slots 1 to 4, and the release follows in
    // slot 5.
    moveFrames = std::max(1, moveFrames);
    // Stays 0 for a mouse drag, where the final event reads it as the left button; otherwise it
    // becomes the finger id.
    int id = 0;
    if (useMouse) ScriptFrame(0).push_back({InputEvent::Kind::MouseDown, 0, from, {}});
    else id = TouchDown(from);
    for (int i = 1; i <= moveFrames; ++i) {
        Vector2 p = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(moveFrames));
        ScriptFrame(static_cast<std::size_t>(i))
            .push_back({useMouse ? InputEvent::Kind::MouseMove : InputEvent::Kind::TouchMove, id, p, {}});
    }
    ScriptFrame(static_cast<std::size_t>(moveFrames + 1))
        .push_back({useMouse ? InputEvent::Kind::MouseUp : InputEvent::Kind::TouchUp, id, to, {}});
}
// Counts empty slots in between too: PressKey with holdFrames 5 on an empty script gives 6.
// Pending platform events are not included.
int ScriptedInput::pendingFrames() { return static_cast<int>(S().script.size()); }

} // namespace Engine
