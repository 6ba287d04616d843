#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class Component;
class RectTransform;
} // namespace Engine

namespace Gulmora::App {

class MainScene;

/// One scripted tap: a button it presses whenever the button can take it.
struct TapStep {
    std::string name;                          ///< what the step presses (the taps made are listed by it)
    std::function<Engine::Button*()> target;   ///< the button, or null while there is none to press
};

/// The autopilot's finger on the screens: each frame, after a short pause since its last tap, it taps the
/// first step's button that is shown and interactable, through the scripted input source, as a player
/// would. The autopilot itself steers the hole; this takes the player from the home screen into the stage,
/// through the stage's screens and back home.
class AutoplayTaps : public Engine::MonoBehaviour {
public:
    /// Frames between two taps (the screens' show effects run meanwhile).
    static constexpr int kPauseFrames = 30;

    MainScene* scene = nullptr;       ///< the scene tapped (not owned); set before the first frame
    std::vector<TapStep> steps;       ///< in priority order; filled from `scene` at the first frame when empty
    std::vector<std::string> tapped;  ///< the steps tapped, in order

    /// The screen point of the middle of `rect`.
    static Engine::Vector2 ScreenPoint(const Engine::RectTransform* rect);
    /// Whether `button` is on screen and takes a press.
    static bool Tappable(const Engine::Button* button);
    /// The button named `name` under `root` while `root` is shown, or null.
    static Engine::Button* Named(const Engine::Component* root, const std::string& name);
    /// The steps that play through the scene's screens.
    static std::vector<TapStep> ScriptFor(MainScene& scene);

protected:
    void Start() override;
    void Update() override;

private:
    int m_wait = kPauseFrames;
};

} // namespace Gulmora::App
