/*
 * Switches an on/off value by click, submit or code, and keeps grouped toggles exclusive. After
 * construction the value changes only in Set, which settles it with the group first, then fades
 * the graphic, then reports. A toggle is listed in its group while active: OnDisable takes it out
 * but leaves m_group, so OnEnable can list it again. The group turns its toggles off through their
 * own setters, so Set and NotifyToggleOn call each other.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Engine {

Toggle::Toggle(const Toggle& other)
    : Cloneable<Toggle, Selectable>(other), toggleTransition(other.toggleTransition), graphic(other.graphic),
      m_isOn(other.m_isOn), m_group(other.m_group) {}

void Toggle::OnRemap(const RefRemap& remap) {
    Selectable::OnRemap(remap);
    remap(graphic);
    remap(m_group);
}

ToggleGroup* Toggle::group() const { return m_group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) { SetGroupInternal(group, true); }

// OnEnable passes the group already held, so nothing is unregistered then. An inactive toggle
// given a group only stores it and is listed once enabled.
void Toggle::SetGroupInternal(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = m_group.Get(); old != nullptr && old != group) old->UnregisterToggle(this);
    if (setMemberValue) m_group = group;
    if (group != nullptr && IsActive()) group->RegisterToggle(this);
    if (group != nullptr && m_isOn && IsActive()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    bool old = m_isOn;
    if (old == value) return;
    // Stored before the group is told: each toggle turned off below runs Set too, and must find
    // this one on through AnyTogglesOn, or it would switch itself back on.
    m_isOn = value;
    ToggleGroup* g = m_group.Get();
    if (g != nullptr && g->isActiveAndEnabled() && IsActive()) {
        // With A the only toggle on and allowSwitchOff false, A.Set(false) finds none on, so A
        // returns to true; that equals `old`, and A's listeners do not run.
        if (m_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            m_isOn = true;
            // The others turn off (and report) before this toggle reports.
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback && m_isOn != old) onValueChanged.Invoke(m_isOn);
}

// Input needs an active, interactable toggle; SetIsOn from code checks neither.
void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.Get();
    if (g == nullptr) return;
    g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroupInternal(m_group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

// --- ToggleGroup -----------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::toggles() const {
    // A fresh list, so listeners that register or unregister toggles during a loop over it do not
    // disturb that loop.
    std::vector<Toggle*> out;
    for (const auto& r : m_toggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr) return;
    for (const auto& r : m_toggles)
        if (r.Get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

// References that have gone empty are dropped in the same sweep.
void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    m_toggles.erase(std::remove_if(m_toggles.begin(), m_toggles.end(),
                                   [&](const Ref<Toggle>& r) { return !r || r.Get() == toggle; }),
                    m_toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : toggles()) {
        if (t == toggle) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise turn the last toggle straight back on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
        // Set skips the group while it is not active, so the others are turned off here as well.
        NotifyToggleOn(all.front());
    }
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        // Registration order decides: with B and C on out of A, B, C, B stays on and C goes off.
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() { EnsureValidState(); }

} // namespace Engine
