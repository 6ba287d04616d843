#pragma once

#include "engine/core/Ref.h"
#include "framework/examples/ui/DemoPanel.h"
#include "framework/ui/controls/JustButton.h"

namespace Zandu::Example::UI {

/// The panel with sub-panels of its own, opened on its own stack by its two buttons.
class Panel1 : public Engine::Cloneable<Panel1, DemoPanel> {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnPanel1A;
    Engine::Ref<Zandu::UI::JustButton> m_btnPanel1B;
    Engine::Ref<Zandu::Example::UI::Panel1A> m_panel1A;
    Engine::Ref<Zandu::Example::UI::Panel1B> m_panel1B;

    /// The live sub-panels (the copy of a use-once template, or null).
    Zandu::Example::UI::Panel1A* Panel1A() const { return GetCachedPanel(m_panel1A.Get()); }
    Zandu::Example::UI::Panel1B* Panel1B() const { return GetCachedPanel(m_panel1B.Get()); }
    void ShowPanel1A();
    void ShowPanel1B();
    void OnRemap(const Engine::RefRemap& remap) override {
        DemoPanel::OnRemap(remap);
        remap(m_btnPanel1A);
        remap(m_btnPanel1B);
    }

protected:
    void Start() override;
};

} // namespace Zandu::Example::UI
