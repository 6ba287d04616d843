/*
 * Keeps a switch's knob, state objects and colour in step with its value, and sounds only for
 * changes made by a tap. A click raises a flag around the base handler; the value listener, called
 * during it, reads the flag, raises the sound event and refreshes the look. A change from code
 * takes the same path without the flag, so it is silent.
 */
#include "framework/ui/controls/CustomToggleSlider.h"

#include "engine/ui/Image.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/audio/UISfxTriggeredEvent.h"

namespace Zandu::UI {

// The subscription flag and token stay at their defaults, so the copy adds its own listener when
// first enabled.
CustomToggleSlider::CustomToggleSlider(const CustomToggleSlider& other)
    : Cloneable(other),
      txtLabel(other.txtLabel),
      toggleTransform(other.toggleTransform),
      onPosition(other.onPosition),
      offPosition(other.offPosition),
      enableOnOffContent(other.enableOnOffContent),
      onObjects(other.onObjects),
      offObjects(other.offObjects),
      enableOnOffColor(other.enableOnOffColor),
      onColor(other.onColor),
      offColor(other.offColor),
      sfxClip(other.sfxClip),
      sfxClipOff(other.sfxClipOff) {}

// Every reference the copy constructor takes over is listed here too; a new reference field
// belongs in both places.
void CustomToggleSlider::OnRemap(const Engine::RefRemap& remap) {
    Toggle::OnRemap(remap);
    remap(txtLabel);
    remap(toggleTransform);
    remap(onObjects);
    remap(offObjects);
}

void CustomToggleSlider::OnEnable() {
    Toggle::OnEnable();
    // The listener is absent while disabled, so a value changed meanwhile is shown only now.
    Refresh();
    if (!m_subscribed) {
        const Engine::Ref<CustomToggleSlider> self(this);
        m_valueToken = onValueChanged.Add([self](bool value) {
            if (CustomToggleSlider* slider = self.Get()) slider->OnValueChanged(value);
        });
        m_subscribed = true;
    }
}

void CustomToggleSlider::OnDisable() {
    Toggle::OnDisable();
    if (m_subscribed) {
        onValueChanged.Remove(m_valueToken);
        m_subscribed = false;
    }
}

void CustomToggleSlider::OnPointerClick(Engine::PointerEventData& eventData) {
    m_clicked = true;
    Toggle::OnPointerClick(eventData);
    m_clicked = false; // a tap that changed nothing leaves no sound pending
}

void CustomToggleSlider::OnValueChanged(bool pIsOn) {
    if (m_clicked) {
        const std::string& sfx = isOn() ? sfxClip : sfxClipOff;
        if (!sfx.empty()) EventDispatcher::Raise(Audio::UISfxTriggeredEvent(sfx));
        // Cleared after the first change, so a further change within the same tap adds no second
        // sound.
        m_clicked = false;
    }
    Refresh();
}

void CustomToggleSlider::Refresh() {
    const bool on = isOn();
    if (enableOnOffContent) {
        for (const auto& go : onObjects)
            if (go) go->SetActive(on);
        for (const auto& go : offObjects)
            if (go) go->SetActive(!on);
    }
    Engine::RectTransform* knob = toggleTransform.Get();
    if (knob != nullptr) knob->SetAnchoredPosition(on ? onPosition : offPosition);
    if (enableOnOffColor && knob != nullptr)
        if (auto* image = knob->GetComponent<Engine::Image>()) image->SetColor(on ? onColor : offColor);
}

} // namespace Zandu::UI
