/*
 * Runs the example panels: a root that opens them on its stack, and a data panel whose controls
 * mirror saved values. Clicks on the control bar reach MainPanel through its static instance, and
 * the Show and Queue methods hand the chosen panel to PanelRoot. Panels derived from DemoPanel
 * scale and fade themselves from their animator's state. PanelExample copies values between its
 * controls and main group 2 of ExampleKeyValueDBManager, loading whenever it is enabled and saving
 * only on request, while Update keeps the progress bar moving.
 */
#include "framework/examples/ui/ExamplePanels.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "framework/examples/data/ExampleKeyValueData.h"

namespace Zandu::Example::UI {

using Data::KeyValue::ExampleKeyValueDBManager;

// --- progress bar ---------------------------------------------------------------------------------------------

void ExampleProgressBar::SetMax(float max) {
    // NaN also ends as 0, because std::max keeps its first argument when the comparison fails.
    m_max = std::max(0.0f, max);
    // Fits the current value to the new range and redraws: 15 becomes 10 when the maximum drops
    // from 20 to 10.
    SetValue(m_value);
}

void ExampleProgressBar::SetValue(float value) {
    // NaN and both infinities become 0, so an infinite value empties the bar rather than filling
    // it. The clamp needs m_max to be at least 0, which SetMax ensures.
    m_value = std::isfinite(value) ? std::clamp(value, 0.0f, m_max) : 0.0f;
    Redraw();
}

void ExampleProgressBar::Redraw() {
    // A zero range would divide by zero, so the bar is drawn empty instead.
    const float share = m_max > 0.0f ? m_value / m_max : 0.0f;
    if (fill) fill->SetAnchorMax(Engine::Vector2(share, 1.0f));
    // The text rounds down while the fill does not: 7.9 of 20 reads 7 / 20 with the fill at 0.395.
    if (txtValue) txtValue->SetText(Engine::NumberFormat::Format(std::floor(m_value), "0") + " / " +
                                    Engine::NumberFormat::Format(m_max, "0"));
}

// --- demonstration panels -------------------------------------------------------------------------------------

void DemoPanel::Validate() {
    OnValidate();
    m_animator = GetComponentInChildren<Engine::Animator>(true);
}

Engine::IEnumerator DemoPanel::IE_ShowFX() {
    if (m_animator) m_animator->SetTrigger("Open");
    co_yield Engine::WaitForSecondsRealtime(kTransition);
}

Engine::IEnumerator DemoPanel::IE_HideFX() {
    if (m_animator) m_animator->SetTrigger("Close");
    co_yield Engine::WaitForSecondsRealtime(kTransition);
}

void DemoPanel::LateUpdate() {
    if (!m_animator) return;
    // The open and close states grow and fade the panel in, and shrink and fade it out.
    const Engine::AnimatorStateInfo state = m_animator->GetCurrentAnimatorStateInfo(0);
    float shown = 1.0f;
    if (state.IsName("Opening")) shown = std::min(state.normalizedTime, 1.0f);
    else if (state.IsName("Closing")) shown = 1.0f - std::min(state.normalizedTime, 1.0f);
    // Ease-out, fast at first: shown 0.25 gives 1 - 0.75 * 0.75 = 0.4375, so the scale is about
    // 0.916 and alpha 0.4375.
    const float eased = 1.0f - (1.0f - shown) * (1.0f - shown);
    const float scale = 0.85f + 0.15f * eased;
    transform()->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = eased;
}

void Panel1::Start() {
    if (m_btnPanel1A) m_btnPanel1A->onClick.Add([this] { ShowPanel1A(); });
    if (m_btnPanel1B) m_btnPanel1B->onClick.Add([this] { ShowPanel1B(); });
}

// PushPanel is called on this panel rather than on MainPanel, so the sub-panel joins Panel1's own
// stack.
void Panel1::ShowPanel1A() { PushPanel(m_panel1A, true, true, true); }

void Panel1::ShowPanel1B() { PushPanel(m_panel1B, true, true, true); }

// --- data panel -----------------------------------------------------------------------------------------------

void PanelExample::Start() {
    if (m_progressBar) m_progressBar->SetMax(kBarMax);
    if (m_btnSave) m_btnSave->onClick.Add([this] { SaveData(); });
    if (m_btnLoad) m_btnLoad->onClick.Add([this] { LoadData(); });
}

void PanelExample::OnEnable() {
    PanelController::OnEnable();
    LoadData();
}

// Saved tab numbers run from 1 to 4; any other number gives null, as does an unassigned tab, and
// both callers check for that.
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
        // The sweep resumes from the loaded value, as clamped by the bar, instead of carrying on
        // from its earlier time.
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
    // The lowest-numbered tab that is on wins; with none on, the saved index keeps its old value.
    for (int number = 1; number <= 4; ++number)
        if (Zandu::UI::JustToggle* tab = Tab(number); tab != nullptr && tab->IsOn()) {
            group.tabIndex->SetValue(number);
            break;
        }
}

void PanelExample::Update() {
    // mTime itself keeps growing and fmod does the wrapping: at 25 the bar shows 20, at 31 it
    // shows 1.
    mTime += Engine::Time::deltaTime();
    // The sweep runs past the bar's range; the bar stays full until the sweep starts again.
    if (m_progressBar) m_progressBar->SetValue(std::fmod(mTime, kSweep));
}

// --- root -----------------------------------------------------------------------------------------------------

void MainPanel::Awake() {
    // A duplicate leaves before touching s_instance or running PanelRoot::Awake, so the first root
    // stays in charge.
    if (s_instance && s_instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
    PanelRoot::Awake();
}

void MainPanel::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the surviving root.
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

// The second argument decides whether the replaced top stays below: false for panels 1 and 4, true
// for panel 2.
void MainPanel::ShowPanel1() { PushPanel(m_panel1, false, true, true); }
void MainPanel::ShowPanel2() { PushPanel(m_panel2, true, true, true); }
void MainPanel::ShowPanel3() { PushPanelToTop(m_panel3, false); }
void MainPanel::ShowPanel4() { PushPanel(m_panel4, false, true, true); }
void MainPanel::ShowPanel5() { PushPanelToTop(m_panel5, false); }
void MainPanel::ShowDemoDataPanel() { PushPanelToTop(m_panelExample, false); }
void MainPanel::QueuePanel3() { AddPanelToQueue(m_panel3); }
void MainPanel::QueuePanel5() { AddPanelToQueue(m_panel5); }
void MainPanel::QueueDemoDataPanel() { AddPanelToQueue(m_panelExample); }

std::vector<PanelRoot::PanelField> MainPanel::PanelFields() const {
    return {PanelField::Of(m_panel1), PanelField::Of(m_panel2),       PanelField::Of(m_panel3),
            PanelField::Of(m_panel4), PanelField::Of(m_panel5), PanelField::Of(m_panelExample)};
}

PanelController* MainPanel::OnReceivedPanelRequest(const std::string& panelTypeFullName, const std::any&) {
    throw std::logic_error("MainPanel does not answer panel requests (asked for " + panelTypeFullName + ")");
}

// --- controls -------------------------------------------------------------------------------------------------

void ControlsHUD::Start() {
    // The click handler captures only the method pointer and finds the root when clicked, so it
    // holds no pointer to a MainPanel that may be gone.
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
