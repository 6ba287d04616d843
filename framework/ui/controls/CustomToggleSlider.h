#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/TextLabel.h"

namespace Zandu::UI {

/// A simple switch: its knob jumps between two positions, with objects and a knob colour per state, and the
/// tap sounds of `JustToggle`. It has no lock.
class CustomToggleSlider : public Engine::Cloneable<CustomToggleSlider, Engine::Toggle> {
public:
    /// For other code; the slider does not use it.
    Engine::Ref<Engine::TextLabel> txtLabel;
    /// The knob.
    Engine::Ref<Engine::RectTransform> toggleTransform;
    /// The knob's anchored position while on.
    Engine::Vector2 onPosition;
    /// The knob's anchored position while off.
    Engine::Vector2 offPosition;
    /// Show `onObjects` / `offObjects` per state.
    bool enableOnOffContent = false;
    std::vector<Engine::Ref<Engine::GameObject>> onObjects;
    std::vector<Engine::Ref<Engine::GameObject>> offObjects;
    /// Colour the knob's image per state.
    bool enableOnOffColor = false;
    Engine::Color onColor = Engine::Color::white();
    Engine::Color offColor = Engine::Color::white();
    /// Sound of a tap that turns it on; empty for none.
    std::string sfxClip = "button";
    /// Sound of a tap that turns it off; empty for none.
    std::string sfxClipOff = "button";

    CustomToggleSlider() = default;
    /// Copies the settings, not the listeners.
    CustomToggleSlider(const CustomToggleSlider& other);

    /// Applies the current state at once.
    void Refresh();
    /// Its own listener: the tap's sound, then `Refresh`.
    void OnValueChanged(bool pIsOn);

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_clicked = false;
    int m_valueToken = 0;
    bool m_subscribed = false;
};

} // namespace Zandu::UI
