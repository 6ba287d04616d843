#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "framework/examples/ui/ExampleProgressBar.h"
#include "framework/ui/controls/CustomToggleSlider.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/panels/PanelController.h"

namespace Zandu::Example::UI {

using Zandu::UI::PanelController;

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

} // namespace Zandu::Example::UI
