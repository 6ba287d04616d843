/*
 * Acts as the one root of the example panels, turning button clicks, the Escape key and queue
 * requests into calls on PanelRoot's stack. Awake claims the static instance through which the
 * root is found, and OnDestroy gives it up. Panels are opened from the references held here, since
 * requests by type name are refused.
 */
#include "framework/examples/ui/MainPanel.h"

#include <stdexcept>

#include "engine/input/Input.h"

namespace Zandu::Example::UI {

void MainPanel::Awake() {
    if (s_instance && s_instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        // Returning here keeps the duplicate from taking over s_instance.
        return;
    }
    s_instance = this;
    PanelRoot::Awake();
}

void MainPanel::OnDestroy() {
    // Holds only for the root that claimed the instance, so a duplicate's end leaves it in place.
    if (s_instance.Get() == this) s_instance = nullptr;
    PanelRoot::OnDestroy();
}

void MainPanel::Update() {
    // One Back per press: a held key would otherwise close every panel in a few frames.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && TopPanel() != nullptr) TopPanel()->Back();
}

void MainPanel::OnBtnBack_Pressed() {
    if (PanelController* top = TopPanel()) top->Back();
}

void MainPanel::ShowPanel1() { PushPanel(m_panel1, false, true, true); }
void MainPanel::ShowPanel2() { PushPanel(m_panel2, true, true, true); }
void MainPanel::ShowPanel3() { PushPanelToTop(m_panel3, false); }
void MainPanel::ShowPanel4() { PushPanel(m_panel4, false, true, true); }
void MainPanel::ShowPanel5() { PushPanelToTop(m_panel5, false); }
void MainPanel::ShowDemoDataPanel() { PushPanelToTop(m_panelExample, false); }
void MainPanel::QueuePanel3() { AddPanelToQueue(m_panel3); }
void MainPanel::QueuePanel5() { AddPanelToQueue(m_panel5); }
void MainPanel::QueueDemoDataPanel() { AddPanelToQueue(m_panelExample); }

// A panel field added to the class must be listed here by hand as well.
std::vector<PanelRoot::PanelField> MainPanel::PanelFields() const {
    return {PanelField::Of(m_panel1), PanelField::Of(m_panel2),       PanelField::Of(m_panel3),
            PanelField::Of(m_panel4), PanelField::Of(m_panel5), PanelField::Of(m_panelExample)};
}

PanelController* MainPanel::OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any&) {
    throw std::logic_error("MainPanel does not answer panel requests (asked for " + panelTypeFullName + ")");
}

} // namespace Zandu::Example::UI
