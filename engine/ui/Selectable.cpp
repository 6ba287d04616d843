/*
 * Turns pointer and selection events into a visual state and applies that state's look to the
 * target graphic, image or animator. The event handlers only set flags and then call
 * EvaluateAndTransition, which derives the state afresh and passes it to DoStateTransition. A
 * shared registry of enabled selectables lets RefreshInteractableStates catch changes that come
 * from canvas groups and raise no event here.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {
// Holds non-owning pointers, added in OnEngineEnable and removed in OnEngineDisable. The list is
// built on first use, so it does not depend on the initialization order of other statics.
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}
} // namespace

// This is the live list, not a snapshot: enabling or disabling a selectable while iterating over
// it invalidates the iterators.
const std::vector<Selectable*>& Selectable::allSelectables() { return Registry(); }

void Selectable::SetInteractable(bool value) {
    if (m_interactable == value) return;
    // The flag changes before the deselection below, so any state evaluated during that call is
    // already Disabled.
    m_interactable = value;
    if (!value) {
        if (EventSystem* es = EventSystem::current(); es != nullptr && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

Animator* Selectable::animator() const { return GetComponent<Animator>(); }

// The order of the tests is the priority. A selected control under the pointer reports Selected,
// not Highlighted, and a held one stays Pressed after the pointer slides off it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es != nullptr && es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // The press is recorded even when not interactable. The state stays Disabled then, but becomes
    // Pressed if interaction is allowed while the button is still held.
    m_pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    m_pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    m_pointerDown = false;
    EvaluateAndTransition(true);
}

// Clears the flags so that no old hover, press or selection survives into the next enable, and
// undoes the tint or sprite directly, without a state transition. Animation has nothing undone
// here.
void Selectable::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    m_hasSelection = false;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.Get()) g->SetTintColor(Color::white());
    } else if (transition == Transition::SpriteSwap) {
        if (Image* img = image()) img->SetOverrideSprite(nullptr);
    }
}

void Selectable::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    Registry().push_back(this);
}

void Selectable::OnEngineDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    UIBehaviour::OnEngineDisable();
}

// While inactive nothing is applied and m_lastInteractable keeps its old value; OnEnable applies
// the current state without a fade.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    m_lastInteractable = IsInteractable();
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::RefreshInteractableStates() {
    // Iterates over a copy, because DoStateTransition is virtual and an override that enables or
    // disables a selectable would change the registry during the loop.
    std::vector<Selectable*> all = Registry();
    for (Selectable* s : all)
        if (s->IsInteractable() != s->m_lastInteractable) s->EvaluateAndTransition(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition) {
    case Transition::None: return;
    case Transition::ColorTint: {
        Graphic* g = targetGraphic.Get();
        if (g == nullptr) return;
        Color c = colors.normalColor;
        switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
        return;
    }
    case Transition::SpriteSwap: {
        Image* img = image();
        if (img == nullptr) return;
        // Stays null for Normal and for states with no sprite assigned, which clears the override
        // and shows the image's own sprite.
        std::shared_ptr<Sprite> s;
        switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState.pressedSprite; break;
        case SelectionState::Selected: s = spriteState.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState.disabledSprite; break;
        }
        img->SetOverrideSprite(s);
        return;
    }
    case Transition::Animation: {
        Animator* anim = animator();
        if (anim == nullptr || !anim->isActiveAndEnabled()) return;
        const std::string* trigger = &animationTriggers.normalTrigger;
        switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: trigger = &animationTriggers.highlightedTrigger; break;
        case SelectionState::Pressed: trigger = &animationTriggers.pressedTrigger; break;
        case SelectionState::Selected: trigger = &animationTriggers.selectedTrigger; break;
        case SelectionState::Disabled: trigger = &animationTriggers.disabledTrigger; break;
        }
        // All five triggers are reset first, so one left pending by an earlier state cannot fire
        // alongside the new one.
        for (const std::string* t : {&animationTriggers.normalTrigger, &animationTriggers.highlightedTrigger,
                                     &animationTriggers.pressedTrigger, &animationTriggers.selectedTrigger,
                                     &animationTriggers.disabledTrigger})
            anim->ResetTrigger(*t);
        anim->SetTrigger(*trigger);
        return;
    }
    }
}

} // namespace Engine
