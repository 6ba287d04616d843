#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A selectable that runs `onClick` when clicked (pressed and released over it) or submitted.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Called on every click while the button is active and interactable.
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    /// A copy keeps no listeners (they belong to the original's owners).
    Button() = default;
    /// Copies the settings, not the listeners.
    Button(const Button& other) : Cloneable<Button, Selectable>(other) {}

private:
    void Press();
};

} // namespace Engine
