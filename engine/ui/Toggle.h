#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

/// An on/off control: a click flips it, `graphic` (the check mark) shows while on, and `onValueChanged`
/// reports every change of value. In a group, turning one on turns the others off first.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    /// How the check mark appears.
    enum class ToggleTransition { None = 0, Fade = 1 };

    /// How the check mark appears.
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    /// The check mark (hidden while off).
    Ref<Graphic> graphic;
    /// Called with the new value whenever it changes.
    Event<bool> onValueChanged;

    /// The value.
    bool isOn() const { return m_isOn; }
    /// Sets the value; listeners run when it changes.
    void SetIsOn(bool value) { Set(value, true); }
    /// Sets the value without running listeners.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    /// The group, or null.
    ToggleGroup* group() const;
    /// Moves the toggle into `group` (null to leave its group).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnRemap(const RefRemap& remap) override;

    Toggle() = default;
    /// Copies the settings, not the listeners.
    Toggle(const Toggle& other);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// Shows or hides the check mark (at once when `instant`).
    void PlayEffect(bool instant);

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetGroupInternal(ToggleGroup* group, bool setMemberValue);
    void InternalToggle();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

/// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Cloneable<ToggleGroup, UIBehaviour> {
public:
    /// Whether every toggle may be off.
    bool allowSwitchOff = false;

    /// Adds `toggle` to the group's list.
    void RegisterToggle(Toggle* toggle);
    /// Removes `toggle` from the list.
    void UnregisterToggle(Toggle* toggle);
    /// Turns every other toggle off (their listeners run when `sendCallback`), leaving `toggle` on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    /// Whether any registered toggle is on.
    bool AnyTogglesOn() const;
    /// The registered toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// The first registered toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    /// Turns every toggle off (allowed even without allowSwitchOff).
    void SetAllTogglesOff(bool sendCallback = true);
    /// Makes sure a group without allowSwitchOff has one toggle on.
    void EnsureValidState();
    /// The registered toggles, in registration order.
    std::vector<Toggle*> toggles() const;

    ToggleGroup() = default;
    /// A copy starts with no toggles (its copied toggles register themselves).
    ToggleGroup(const ToggleGroup& other) : Cloneable<ToggleGroup, UIBehaviour>(other), allowSwitchOff(other.allowSwitchOff) {}

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace Engine
