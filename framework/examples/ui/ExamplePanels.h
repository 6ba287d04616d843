#pragma once

#include <any>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/CustomToggleSlider.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/panels/PanelRoot.h"

/// How the framework's panel stack is used: a root with demonstration panels opened in each of the ways a
/// panel can be placed, animated show and hide, the back key, and controls bound to key-value save data.
namespace Zandu::Example::UI {

using Zandu::UI::PanelController;
using Zandu::UI::PanelRoot;

/// A bar filled to `Value` out of `Max`, with the value written beside it. The value stays within 0 to `Max`.
class ExampleProgressBar : public Engine::Cloneable<ExampleProgressBar, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::RectTransform> fill;
    Engine::Ref<Engine::TextLabel> txtValue;

    float Max() const { return m_max; }
    /// Sets the range (0 or more) and keeps the value within it.
    void SetMax(float max);
    float Value() const { return m_value; }
    /// Sets the value, kept within 0 to `Max`, and redraws.
    void SetValue(float value);
    void OnRemap(const Engine::RefRemap& remap) override {
        remap(fill);
        remap(txtValue);
    }

private:
    void Redraw();
    float m_max = 1.0f;
    float m_value = 0.0f;
};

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

/// The data panel: a switch, four tabs, a text field and a progress bar bound to main group 2 of the
/// key-value example, with save and load buttons.
class PanelExample : public Engine::Cloneable<PanelExample, PanelController> {
public:
    /// The bar's range; the bar sweeps from 0 towards `kSweep` and starts again.
    static constexpr float kBarMax = 20.0f;
    static constexpr float kSweep = 30.0f;

    Engine::Ref<Zandu::UI::CustomToggleSlider> m_toggleSlider;
    Engine::Ref<Zandu::UI::JustToggle> m_tab1, m_tab2, m_tab3, m_tab4;
    Engine::Ref<Zandu::UI::JustButton> m_btnSave;
    Engine::Ref<Zandu::UI::JustButton> m_btnLoad;
    Engine::Ref<ExampleProgressBar> m_progressBar;
    Engine::Ref<Engine::InputField> m_inputField;
    float mTime = 0.0f;

    /// The controls take the saved values; the tab whose number is saved is switched on.
    void LoadData();
    /// The saved values take the controls' (the tab index only when a tab is on).
    void SaveData();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Zandu::UI::JustToggle* Tab(int number) const;
};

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

/// The bar of buttons that opens the panels.
class ControlsHUD : public Engine::MonoBehaviour {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnPanel1, m_btnPanel2, m_btnPanel3, m_btnPanel4, m_btnPanel5, m_btnDataDemo;

protected:
    void Start() override;
};

} // namespace Zandu::Example::UI
