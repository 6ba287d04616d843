#pragma once

#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace Quenza::Gulmora {

/// The on-screen joystick: a finger or the left mouse button held anywhere becomes the stick's centre and
/// dragging away deflects it (full deflection at `radius` pixels); the arrow keys and WASD deflect it too.
/// A scripted deflection (the autopilot) overrides both.
class VirtualJoystick : public Engine::Cloneable<VirtualJoystick, Engine::MonoBehaviour> {
public:
    /// Drag distance of full deflection, pixels.
    float radius = 90.0f;
    /// Horizontal deflection, −1 (left) to 1 (right).
    float Horizontal() const { return m_value.x; }
    /// Vertical deflection, −1 (down/back) to 1 (up/forward).
    float Vertical() const { return m_value.y; }
    /// Whether the stick is shown (and reads input).
    bool shown() const { return m_shown; }
    /// Shows the stick.
    void Show() { m_shown = true; }
    /// Hides the stick.
    void Hide() { m_shown = false; }
    /// Releases the pointer that holds the stick: the deflection returns to zero.
    void Release();
    /// Deflects the stick by code (clamped to the unit circle) until cleared with nullopt.
    void SetScripted(std::optional<Engine::Vector2> deflection) { m_scripted = deflection; }
    /// Where the held stick is centred, pixels (absent while not held).
    std::optional<Engine::Vector2> centre() const { return m_centre; }

protected:
    void Update() override;

private:
    Engine::Vector2 m_value;
    std::optional<Engine::Vector2> m_centre;
    std::optional<Engine::Vector2> m_scripted;
    int m_finger = -1;
    bool m_shown = true;
};

} // namespace Quenza::Gulmora
