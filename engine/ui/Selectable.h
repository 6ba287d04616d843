#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Animator;
class Graphic;
class Image;

/// The colours a selectable's target graphic is tinted with in each state.
struct ColorBlock {
    Color normalColor = Color::white();                               ///< at rest
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f}; ///< pointer over it
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};     ///< pressed
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};    ///< selected
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f}; ///< not interactable
    float colorMultiplier = 1.0f;                                     ///< multiplies every colour
    float fadeDuration = 0.1f;                                        ///< seconds of real time per change
};

/// The sprites a selectable's image shows in each state (null: the image's own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite; ///< pointer over it
    std::shared_ptr<Sprite> pressedSprite;     ///< pressed
    std::shared_ptr<Sprite> selectedSprite;    ///< selected
    std::shared_ptr<Sprite> disabledSprite;    ///< not interactable
};

/// The animator triggers a selectable sets in each state.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";           ///< at rest
    std::string highlightedTrigger = "Highlighted"; ///< pointer over it
    std::string pressedTrigger = "Pressed";         ///< pressed
    std::string selectedTrigger = "Selected";       ///< selected
    std::string disabledTrigger = "Disabled";       ///< not interactable
};

/// Base of the controls: an interactable flag, a look per state (tint, sprite swap or animator triggers on
/// the target graphic) and selection on press. Canvas groups above can make it non-interactable.
class Selectable : public Cloneable<Selectable, UIBehaviour>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// How the look follows the state.
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    /// The states.
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // --- settings ---------------------------------------------------------------------------------
    /// How the look follows the state.
    Transition transition = Transition::ColorTint;
    /// Colours for ColorTint.
    ColorBlock colors;
    /// Sprites for SpriteSwap.
    SpriteState spriteState;
    /// Triggers for Animation.
    AnimationTriggers animationTriggers;
    /// The graphic the look applies to (the object's own graphic when not set before Awake).
    Ref<Graphic> targetGraphic;

    /// The selectable's own interactable flag.
    bool interactable() const { return m_interactable; }
    /// Sets the interactable flag and updates the look.
    void SetInteractable(bool value);
    /// Whether it takes input: its flag and every canvas group above allow it.
    bool IsInteractable() const;
    /// The target graphic as an image, or null.
    Image* image() const;
    /// The animator on the object, or null.
    Animator* animator() const;
    /// The current state.
    SelectionState currentSelectionState() const;
    /// Makes it the event system's selected object.
    virtual void Select();
    /// Whether the pointer is over it.
    bool isPointerInside() const { return m_pointerInside; }
    /// Whether the pointer is held on it.
    bool isPointerDown() const { return m_pointerDown; }
    /// Every enabled selectable.
    static const std::vector<Selectable*>& allSelectables();
    /// Re-applies the look of every selectable whose interactability changed through its canvas groups
    /// (the UI pass calls it every frame).
    static void RefreshInteractableStates();

    // --- events -----------------------------------------------------------------------------------
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    /// Points the target graphic at the copy's graphic after Instantiate.
    void OnRemap(const RefRemap& remap) override { remap(targetGraphic); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    /// Applies the look of `state` (at once when `instant`).
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Re-applies the look of the current state.
    void EvaluateAndTransition(bool instant = false);

private:
    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    bool m_lastInteractable = true;
};

} // namespace Engine
