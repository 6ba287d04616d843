#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"

namespace Zandu::UI {

/// A `JustButton` with a text label.
class SimpleButton : public Engine::Cloneable<SimpleButton, JustButton> {
public:
    /// The label (found on first use among the button's object and descendants when not set).
    Engine::Ref<Engine::TextLabel> label;

    SimpleButton() = default;
    /// Copies the settings; the copy looks its label up again when it has none.
    SimpleButton(const SimpleButton& other) : Cloneable(other), label(other.label) {}

    /// `label` when set; otherwise the first label on the object or its descendants, searched once.
    Engine::TextLabel* Label();

    void OnRemap(const Engine::RefRemap& remap) override {
        JustButton::OnRemap(remap);
        remap(label);
    }

private:
    bool m_findLabel = false;
};

} // namespace Zandu::UI
