#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "game/play/VirtualJoystick.h"

namespace Quenza::Gulmora {

/// Turns the on-screen joystick into the hole's movement input and owns the switch that turns all stage
/// input off; also carries the look drag, focus (slow motion) and interact inputs of the screen controls.
class InputManager : public Engine::Cloneable<InputManager, Engine::MonoBehaviour> {
public:
    /// The single instance.
    static Engine::Ref<InputManager> instance;

    float camsensitivity = 1.0f;                    ///< look sensitivity
    Engine::Ref<VirtualJoystick> joystickMove;      ///< the movement joystick
    Engine::Ref<Engine::GameObject> lookPanel;      ///< the screen area of look drags
    float timeScale = 1.0f;                         ///< not read
    Engine::Vector2 move;                           ///< (joystick vertical, joystick horizontal)
    Engine::Vector2 look;                           ///< smoothed look input (vertical drag first)
    bool isLooking = false;                         ///< a look drag runs
    bool focus = false;                             ///< slow-motion input
    bool interact = false;                          ///< interact input
    bool disableInput = false;                      ///< all stage input off
    Engine::Vector2 cachedTouchPos;                 ///< last position of the look finger, pixels
    int lookFingerID = -1;                          ///< finger of the look touch; −1 none
    Engine::Vector2 targetLook;                     ///< unsmoothed look input
    float pcCamSenmultiplier = 1.0f;                ///< not read

    /// Sets `disableInput`.
    void DisableInput(bool disable) { disableInput = disable; }
    /// Sets `focus` unless input is disabled.
    void FocusPressed() { if (!disableInput) focus = true; }
    /// Clears `focus`.
    void FocusReleased() { focus = false; }
    /// Sets `interact` unless input is disabled.
    void AttackPressed() { if (!disableInput) interact = true; }
    /// Clears `interact`.
    void AttackReleased() { interact = false; }
    /// Loads the first scene of the build (index 0) unless input is disabled.
    void Reload();
    /// Starts a look drag at `screenPosition` (pixels) unless input is off or a look runs.
    void LookPressed(Engine::Vector2 screenPosition);
    /// Ends the look drag when its finger has ended.
    void LookReleased();

    void OnRemap(const Engine::RefRemap& remap) override { remap(joystickMove); remap(lookPanel); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace Quenza::Gulmora
