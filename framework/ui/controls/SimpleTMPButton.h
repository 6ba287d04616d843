#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIMaterial.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"

namespace Zandu::UI {

/// A `JustButton` with a distance-field label that can change colour and material with the active state.
class SimpleTMPButton : public Engine::Cloneable<SimpleTMPButton, JustButton> {
public:
    /// The label (found on first use among the button's object and descendants when not set).
    Engine::Ref<Engine::TextLabel> label;
    /// Recolour the label with the active state.
    bool fontColorOnOffSwap = false;
    /// Label colour while active.
    Engine::Color fontColorOn = Engine::Color::white();
    /// Label colour while inactive.
    Engine::Color fontColorOff = Engine::Color::white();
    /// Switch label materials with the active state.
    bool labelMatOnOffSwap = false;
    /// Label material while active.
    std::shared_ptr<Engine::UIMaterial> labelMatOn;
    /// Label material while inactive.
    std::shared_ptr<Engine::UIMaterial> labelMatOff;

    SimpleTMPButton() = default;
    /// Copies the settings; the copy looks its label up again when it has none.
    SimpleTMPButton(const SimpleTMPButton& other);

    /// `label` when set; otherwise the first label on the object or its descendants, searched once.
    Engine::TextLabel* Label();
    /// The base behaviour, then the label's colour and the materials of every label that looks like it (same
    /// font and same material as `label` at that moment).
    void SetEnable(bool pValue) override;

    void OnRemap(const Engine::RefRemap& remap) override {
        JustButton::OnRemap(remap);
        remap(label);
    }

private:
    bool m_findLabel = false;
};

} // namespace Zandu::UI
