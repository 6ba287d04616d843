#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/examples/ui/DemoPanel.h"
#include "framework/examples/ui/Panel1.h"
#include "framework/examples/ui/PanelExample.h"
#include "framework/ui/panels/PanelRoot.h"

namespace Zandu::Example::UI {

using Zandu::UI::PanelRoot;

/// The root of the example panels. One per scene: a second one removes its own object. Escape (the back
/// key) closes the top panel, one per press.
class MainPanel : public Engine::Cloneable<MainPanel, PanelRoot> {
public:
    Engine::Ref<Zandu::Example::UI::Panel1> m_panel1;
    Engine::Ref<Zandu::Example::UI::Panel2> m_panel2;
    Engine::Ref<Zandu::Example::UI::Panel3> m_panel3;
    Engine::Ref<Zandu::Example::UI::Panel4> m_panel4;
    Engine::Ref<Zandu::Example::UI::Panel5> m_panel5;
    Engine::Ref<PanelExample> m_panelExample;

    static MainPanel* Instance() { return s_instance.Get(); }

    Zandu::Example::UI::Panel1* Panel1() const { return m_panel1.Get(); }
    Zandu::Example::UI::Panel2* Panel2() const { return m_panel2.Get(); }
    Zandu::Example::UI::Panel3* Panel3() const { return m_panel3.Get(); }
    /// The live copies of the panels that are templates.
    Zandu::Example::UI::Panel4* Panel4() const { return GetCachedPanel(m_panel4.Get()); }
    Zandu::Example::UI::Panel5* Panel5() const { return GetCachedPanel(m_panel5.Get()); }

    /// Replaces the top, keeping nothing below.
    void ShowPanel1();
    /// Replaces the top, keeping it below.
    void ShowPanel2();
    /// Opens over the top.
    void ShowPanel3();
    /// Replaces the top with a fresh copy of its template.
    void ShowPanel4();
    /// Opens the template's live copy over the top.
    void ShowPanel5();
    void ShowDemoDataPanel();
    /// Shows the panel at once on an empty stack, else after the panels open now have closed.
    void QueuePanel3();
    void QueuePanel5();
    void QueueDemoDataPanel();
    /// The back key: closes the top panel.
    void OnBtnBack_Pressed();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    std::vector<PanelField> PanelFields() const override;
    /// Panel requests are not supported here: always throws.
    PanelController* OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any& value) override;

private:
    static inline Engine::Ref<MainPanel> s_instance;
};

} // namespace Zandu::Example::UI
