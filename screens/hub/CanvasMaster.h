#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Transform;
} // namespace Engine

namespace LiveOps::UI {

class MasterUI;

/// The top canvas of the home scene, over every other screen: the processing screen (a full-screen wait that
/// takes every touch while something runs), its start and end for the hub's queue, and the hidden entry to the
/// developer console: two invisible trigger areas tapped in a sequence. The entry exists only in a developer
/// build; elsewhere the areas are hidden and take no tap.
class CanvasMaster : public Engine::MonoBehaviour {
public:
    /// Raised with true when a timed processing screen starts and with false when it ends.
    Engine::Event<bool> onProcessing;
    Engine::Ref<Engine::Component> masterUI;            ///< the canvas's own panel root (a `MasterUI`)
    /// Taps of each step: left on even steps, right on odd ones.
    std::vector<int> m_tapSequence{5, 5};
    Engine::Ref<Engine::Button> m_btnTriggerLeft, m_btnTriggerRight;
    Engine::Ref<Engine::GameObject> m_waitForProcessing; ///< the processing screen

    /// Whether the developer console is up (none: never).
    static inline std::function<bool()> consoleInitialized;
    /// Starts the developer console (none: nothing to start).
    static inline std::function<void()> initConsole;

    static CanvasMaster* Instance();

    /// Shows or hides the processing screen; shown with `timeout` > 0 it closes itself after that many
    /// seconds of unscaled time. Raises nothing.
    void ShowProcessingScreen(bool show, float timeout);
    /// Shows the processing screen for `duration` seconds of unscaled time: `onProcessing(true)` now;
    /// `onFinished`, then `onProcessing(false)` at the end. A second call replaces the first countdown.
    void ShowProcessingScreen(float duration, std::function<void()> onFinished);
    /// Whether the processing screen shows.
    bool Processing() const;

    /// A tap on a trigger area (left or right) of the console's entry.
    void OnTrigger(bool left);
    /// The step reached in the sequence.
    int TriggerIndex() const { return m_triggerIndex; }
    /// Whether the sequence has been completed.
    bool SequenceDone() const { return m_triggerIndex >= static_cast<int>(m_tapSequence.size()); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HideTriggers();
    int m_triggerIndex = 0;
    std::array<int, 4> m_curSequence{};
    float m_ProcessingTimeOut = 0.0f;
    bool m_checkTimeOut = false;
};

/// Builds the master canvas over `parent` (stretched over it, drawn above everything already there): its
/// panel root and the processing screen (a dimmer with a turning ring of dots and "Please wait..."). The two
/// trigger areas go under the top corners of `triggersParent` (the home UI, so they never lie over a stage's
/// controls; `parent` when null). Answers the canvas.
CanvasMaster* BuildCanvasMaster(Engine::Transform* parent, Engine::Transform* triggersParent);

} // namespace LiveOps::UI
