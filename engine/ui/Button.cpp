/*
 * Turns left clicks and submits into onClick, provided the button is active and interactable when
 * they arrive.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

} // namespace Engine
