/*
 * Copies values between the panel's controls and main group 2 of the key-value data: enabling the
 * panel or pressing Load fills the controls, and pressing Save writes them back. Between those,
 * each update advances mTime and moves the progress bar with it. Each control is optional, and
 * without the manager or its group both loading and saving do nothing.
 */
#include "framework/examples/ui/PanelExample.h"

#include <cmath>

#include "engine/core/Time.h"
#include "framework/examples/data/ExampleKeyValueDBManager.h"

namespace Zandu::Example::UI {

using Data::KeyValue::ExampleKeyValueDBManager;

void PanelExample::Start() {
    if (m_progressBar) m_progressBar->SetMax(kBarMax);
    if (m_btnSave) m_btnSave->onClick.Add([this] { SaveData(); });
    if (m_btnLoad) m_btnLoad->onClick.Add([this] { LoadData(); });
}

void PanelExample::OnEnable() {
    PanelController::OnEnable();
    LoadData();
}

// A number outside 1 to 4 gives null, so loading such an index leaves the tabs as they are.
Zandu::UI::JustToggle* PanelExample::Tab(int number) const {
    switch (number) {
    case 1: return m_tab1.Get();
    case 2: return m_tab2.Get();
    case 3: return m_tab3.Get();
    case 4: return m_tab4.Get();
    default: return nullptr;
    }
}

void PanelExample::LoadData() {
    ExampleKeyValueDBManager* data = ExampleKeyValueDBManager::Instance();
    if (data == nullptr || !data->mainGroup2) return;
    const auto& group = *data->mainGroup2;
    if (m_toggleSlider) m_toggleSlider->SetIsOn(group.toggleIsOn->Value());
    if (m_inputField) m_inputField->SetText(group.inputFieldText->Value());
    if (m_progressBar) {
        m_progressBar->SetValue(group.progressBarValue->Value());
        // Update sets the bar from mTime, so without this step the loaded value would be
        // overwritten at the next update.
        mTime = m_progressBar->Value();
    }
    if (Zandu::UI::JustToggle* tab = Tab(group.tabIndex->Value())) tab->IsOn(true);
}

void PanelExample::SaveData() {
    ExampleKeyValueDBManager* data = ExampleKeyValueDBManager::Instance();
    if (data == nullptr || !data->mainGroup2) return;
    auto& group = *data->mainGroup2;
    if (m_toggleSlider) group.toggleIsOn->SetValue(m_toggleSlider->isOn());
    if (m_inputField) group.inputFieldText->SetValue(m_inputField->text());
    if (m_progressBar) group.progressBarValue->SetValue(m_progressBar->Value());
    for (int number = 1; number <= 4; ++number)
        if (Zandu::UI::JustToggle* tab = Tab(number); tab != nullptr && tab->IsOn()) {
            group.tabIndex->SetValue(number);
            break;
        }
}

void PanelExample::Update() {
    // mTime itself is not wrapped; the remainder is taken below, so 34 seconds puts the bar at 4.
    mTime += Engine::Time::deltaTime();
    // The sweep runs past the bar's range; the bar stays full until the sweep starts again.
    if (m_progressBar) m_progressBar->SetValue(std::fmod(mTime, kSweep));
}

} // namespace Zandu::Example::UI
