/*
 * Works out one stick deflection per frame from competing inputs. A hidden stick reads zero, a
 * scripted deflection comes next and ends the update, and otherwise the held pointer sets the
 * value, which pressed keys then replace. Every deflection passes through the same unit-circle
 * clamp.
 */
#include "game/play/VirtualJoystick.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace Quenza::Gulmora {

namespace {
Engine::Vector2 ClampUnit(Engine::Vector2 v) {
    // Only longer vectors are scaled, keeping their direction: (3, 4) has length 5 and becomes
    // (0.6, 0.8), while (0.3, 0.4) stays as it is.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1.0f ? Engine::Vector2(v.x / length, v.y / length) : v;
}
} // namespace

void VirtualJoystick::Release() {
    m_centre.reset();
    m_finger = -1;
    m_value = {};
}

void VirtualJoystick::Update() {
    using Engine::Input;
    using Engine::KeyCode;
    if (!m_shown) {
        m_value = {};
        return;
    }
    if (m_scripted) {
        m_value = ClampUnit(*m_scripted);
        return;
    }
    std::optional<Engine::Vector2> pointer;
    bool released = false;
    if (Input::touchCount() > 0) {
        for (const auto& touch : Input::touches()) {
            // A finger takes the stick only in its Began phase and keeps it by id, so other
            // fingers cannot move it.
            if (m_finger == -1 && touch.phase == Engine::TouchPhase::Began) m_finger = touch.fingerId;
            if (touch.fingerId != m_finger) continue;
            if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) released = true;
            else pointer = touch.position;
        }
    } else if (Input::GetMouseButton(0)) {
        const Engine::Vector3 m = Input::mousePosition();
        pointer = Engine::Vector2(m.x, m.y);
    } else {
        released = true;
    }
    if (released || !pointer) {
        Release();
    } else {
        // The first held frame sets the centre, so the deflection starts at zero. With radius 90,
        // a drag of 45 pixels to the right then gives 0.5.
        if (!m_centre) m_centre = pointer;
        const Engine::Vector2 d(pointer->x - m_centre->x, pointer->y - m_centre->y);
        m_value = ClampUnit(Engine::Vector2(d.x / radius, d.y / radius));
    }
    Engine::Vector2 keys;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) keys.x -= 1.0f;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) keys.x += 1.0f;
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) keys.y += 1.0f;
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) keys.y -= 1.0f;
    // Opposite keys cancel to zero and leave the pointer's value in force.
    if (keys.x != 0.0f || keys.y != 0.0f) m_value = ClampUnit(keys);
}

} // namespace Quenza::Gulmora
