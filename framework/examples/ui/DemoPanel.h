#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "framework/ui/panels/PanelController.h"

/// How the framework's panel stack is used: a root with demonstration panels opened in each of the ways a
/// panel can be placed, animated show and hide, the back key, and controls bound to key-value save data.
namespace Zandu::Example::UI {

using Zandu::UI::PanelController;

/// A demonstration panel: shows and hides with the animator's "Open" and "Close" triggers, 0.3 s each.
/// Its animator (found among its children when it is validated) plays "Opening" and "Closing", which the
/// panel reads every frame to scale and fade itself.
class DemoPanel : public Engine::Cloneable<DemoPanel, PanelController> {
public:
    /// Seconds each transition waits.
    static constexpr float kTransition = 0.3f;
    Engine::Ref<Engine::Animator> m_animator;

    /// Takes the animator from the panel's children.
    void Validate();
    void OnRemap(const Engine::RefRemap& remap) override {
        PanelController::OnRemap(remap);
        remap(m_animator);
    }

protected:
    Engine::IEnumerator IE_ShowFX() override;
    Engine::IEnumerator IE_HideFX() override;
    void LateUpdate() override;
};

class Panel1A : public Engine::Cloneable<Panel1A, DemoPanel> {};
class Panel1B : public Engine::Cloneable<Panel1B, DemoPanel> {};
class Panel2 : public Engine::Cloneable<Panel2, DemoPanel> {};
class Panel3 : public Engine::Cloneable<Panel3, DemoPanel> {};
class Panel4 : public Engine::Cloneable<Panel4, DemoPanel> {};
class Panel5 : public Engine::Cloneable<Panel5, DemoPanel> {};

} // namespace Zandu::Example::UI
