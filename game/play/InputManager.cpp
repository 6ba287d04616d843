/*
 * Gathers joystick, key and touch state once per frame into the fields that other classes read,
 * such as move, which the hole polls. The look drag is split in two: LookPressed and LookReleased
 * only record which finger drags, while Update measures its travel, turns it into a speed and
 * smooths that into look. While disableInput is set, Update hides the joystick and leaves early
 * with move, look and interact cleared.
 */
#include "game/play/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/core/SingleInstance.h"
#include "game/play/DeveloperKeys.h"
#include "game/core/TimeManager.h"

namespace Quenza::Gulmora {

Engine::Ref<InputManager> InputManager::instance;

void InputManager::Awake() { ClaimInstance(instance, this); }

void InputManager::OnDestroy() {
    ReleaseInstance(instance, this);
}

void InputManager::Reload() {
    if (!disableInput) Engine::SceneManager::LoadScene(0);
}

void InputManager::Update() {
#if GULMORA_DEVELOPER
    if (DeveloperKeys::Enabled() && Engine::Input::GetKey(Engine::KeyCode::H)) DeveloperKeys::DebugBreak();
#endif
    // Focus is handed on before the key is read, so the key arrives one frame later, while a
    // FocusPressed made between two updates gets through before the key state overwrites it.
    if (TimeManager* time = TimeManager::instance.Get()) time->focus = focus;
    focus = Engine::Input::GetKey(Engine::KeyCode::LeftControl);

    VirtualJoystick* stick = joystickMove.Get();
    if (disableInput) {
        if (stick && stick->shown()) {
            stick->Hide();
            stick->Release();
            if (lookPanel) lookPanel->SetActive(false);
        }
        move = {};
        look = {};
        interact = false;
        return;
    }
    if (stick && !stick->shown()) {
        stick->Show();
        if (lookPanel) lookPanel->SetActive(true);
    }
    // The vertical axis is stored in x and the horizontal in y; Player::GetInput swaps them back.
    move = stick ? Engine::Vector2(stick->Vertical(), stick->Horizontal()) : Engine::Vector2();

    // Starts from zero each frame, so look eases back to rest when the finger is still or gone.
    targetLook = {};
    if (Engine::Input::touchCount() == 0) {
        lookFingerID = -1;
        isLooking = false;
    } else if (isLooking && lookFingerID != -1) {
        for (const auto& touch : Engine::Input::touches()) {
            if (touch.fingerId != lookFingerID) continue;
            const Engine::Vector2 delta(touch.position.x - cachedTouchPos.x, touch.position.y - cachedTouchPos.y);
            cachedTouchPos = touch.position;
            const float dt = std::clamp(Engine::Time::deltaTime(), 0.001f, 10000.0f);
            // At sensitivity 1, 14 pixels in 0.02 s are 700 pixels per second, divided by 140
            // gives 5. Speeds above 7 are shortened to 7 with their direction kept.
            const float divisor = 140.0f / camsensitivity;
            Engine::Vector2 speed(delta.x / dt / divisor, delta.y / dt / divisor);
            const float sq = speed.x * speed.x + speed.y * speed.y;
            if (sq > 49.0f) {
                const float length = std::sqrt(sq);
                speed = Engine::Vector2(speed.x / length * 7.0f, speed.y / length * 7.0f);
            }
            if (std::fabs(speed.x) <= 0.1f) speed.x = 0.0f;
            if (std::fabs(speed.y) <= 0.1f) speed.y = 0.0f;
            targetLook = Engine::Vector2(speed.y, speed.x);
            break;
        }
    }
    const float t = std::clamp(Engine::Time::deltaTime() * 15.0f, 0.0f, 1.0f);
    // Closes a share of the gap each frame, a quarter at 60 frames per second and all of it from
    // 1/15 s upward. The snap to zero below ends the otherwise endless approach.
    look = Engine::Vector2(look.x + (targetLook.x - look.x) * t, look.y + (targetLook.y - look.y) * t);
    if (std::fabs(look.x) < 0.01f) look.x = 0.0f;
    if (std::fabs(look.y) < 0.01f) look.y = 0.0f;
    if (TimeManager* time = TimeManager::instance.Get(); time && time->pause) {
        look = {};
        targetLook = {};
    }
}

void InputManager::LookPressed(Engine::Vector2 screenPosition) {
    if (disableInput || isLooking) return;
    isLooking = true;
    cachedTouchPos = screenPosition;
    lookFingerID = -1;
    for (const auto& touch : Engine::Input::touches()) {
        const float dx = touch.position.x - screenPosition.x, dy = touch.position.y - screenPosition.y;
        // If no touch lies at the pressed point the finger stays -1, and Update ignores the drag
        // until all touches are up.
        if (dx * dx + dy * dy < 1e-10f) lookFingerID = touch.fingerId;
    }
}

void InputManager::LookReleased() {
    if (disableInput) return;
    for (const auto& touch : Engine::Input::touches()) {
        if (touch.fingerId != lookFingerID) continue;
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
            lookFingerID = -1;
            isLooking = false;
            targetLook = {};
        }
        return;
    }
}

} // namespace Quenza::Gulmora
