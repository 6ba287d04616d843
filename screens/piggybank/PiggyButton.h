#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"

namespace Engine {
class TextLabel;
class Transform;
struct Vector2;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// The home screen's piggy bank button with the coins saved ("FULL!" from 8000). It shows from level 8 while
/// no cool-down runs; a press opens the piggy bank through the hub. It hears every piggy bank change from
/// its waking until its destruction, hidden or not, so it comes back when the cool-down ends.
class PiggyButton : public Engine::MonoBehaviour {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnOpen; ///< opens the popup
    Engine::Ref<Engine::TextLabel> m_txtValue;    ///< coins saved, or "FULL!"

    /// Shows or hides the button and writes the value.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Zandu::EventSubscription m_changed;
    int m_pressToken = -1;
};

/// Builds the button under `parent` (the campaign page), anchored at `anchor` and placed at `position`.
PiggyButton* BuildPiggyButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

} // namespace LiveOps::UI
