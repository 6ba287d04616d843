#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"

namespace Engine {
class Image;
}

namespace Zandu::UI {
class JustButton;
class PanelController;
} // namespace Zandu::UI

namespace LiveOps::UI {

/// The player's avatar on the home screen: the chosen picture in its small frame, redrawn on every avatar
/// change. Its button shows the profile editor on the hub, on top; while the editor is not there the button
/// takes no press and shows so.
class PlayerAvatar : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::Image> m_imgAvatar;                   ///< the picture
    Engine::Ref<Engine::Image> m_imgFrame;                    ///< its small frame
    Engine::Ref<Zandu::UI::PanelController> m_panelEditProfile; ///< the profile editor (may be missing)
    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;

    /// Draws the saved avatar and frame.
    void OnAvatarChanged();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Zandu::EventSubscription m_changed;
};

} // namespace LiveOps::UI
