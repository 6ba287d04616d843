/*
 * Ties each button in the bar to one of MainPanel's show methods, so a click travels from the
 * button through MainPanel::Instance() to the panel stack.
 */
#include "framework/examples/ui/ControlsHUD.h"

#include "framework/examples/ui/MainPanel.h"

namespace Zandu::Example::UI {

void ControlsHUD::Start() {
    // Instance() is asked at click time; with no root alive, the click does nothing.
    const auto connect = [](const Engine::Ref<Zandu::UI::JustButton>& button, void (MainPanel::*open)()) {
        if (button) button->onClick.Add([open] {
                if (MainPanel* root = MainPanel::Instance()) (root->*open)();
            });
    };
    connect(m_btnPanel1, &MainPanel::ShowPanel1);
    connect(m_btnPanel2, &MainPanel::ShowPanel2);
    connect(m_btnPanel3, &MainPanel::ShowPanel3);
    connect(m_btnPanel4, &MainPanel::ShowPanel4);
    connect(m_btnPanel5, &MainPanel::ShowPanel5);
    connect(m_btnDataDemo, &MainPanel::ShowDemoDataPanel);
}

} // namespace Zandu::Example::UI
