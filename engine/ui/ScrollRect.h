#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Scrollbar;

/// Scrolls a content rectangle inside a viewport by dragging and the wheel, with inertia after a drag and
/// elastic or clamped edges. Movement is simulated in LateUpdate on unscaled time.
class ScrollRect : public Cloneable<ScrollRect, UIBehaviour>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// What happens at the content's edges.
    enum class MovementType {
        Unrestricted, ///< the content may leave the viewport
        Elastic,      ///< it may be pulled past an edge and springs back
        Clamped,      ///< it stops at the edges
    };

    // --- settings ---------------------------------------------------------------------------------
    /// The scrolled rectangle.
    Ref<RectTransform> content;
    /// The visible area (this object's rectangle when not set).
    Ref<RectTransform> viewport;
    /// Whether it scrolls sideways.
    bool horizontal = true;
    /// Whether it scrolls up and down.
    bool vertical = true;
    /// Edge behaviour.
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic spring takes to settle back.
    float elasticity = 0.1f;
    /// Whether the content keeps moving after a drag.
    bool inertia = true;
    /// Share of the speed kept after one second of inertia.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 1.0f;
    /// Optional bar that follows and sets the horizontal position.
    Ref<Scrollbar> horizontalScrollbar;
    /// Optional bar that follows and sets the vertical position.
    Ref<Scrollbar> verticalScrollbar;
    /// Called with normalizedPosition whenever the content moves or the bounds change.
    Event<Vector2> onValueChanged;

    // --- state ------------------------------------------------------------------------------------
    /// The content's speed, canvas units per second.
    Vector2 velocity() const { return m_velocity; }
    /// Sets the content's speed.
    void SetVelocity(Vector2 value) { m_velocity = value; }
    /// Stops any inertia at once.
    void StopMovement() { m_velocity = Vector2::zero(); }
    /// Whether a drag is under way.
    bool isDragging() const { return m_dragging; }
    /// Scroll position: (0, 0) at the left and bottom ends, (1, 1) at the right and top ends.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    /// Moves the content to a scroll position.
    void SetNormalizedPosition(Vector2 value);
    /// Horizontal scroll position, 0 left end, 1 right end.
    float horizontalNormalizedPosition() const;
    /// Sets the horizontal scroll position.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 0); }
    /// Vertical scroll position, 0 bottom end, 1 top end.
    float verticalNormalizedPosition() const;
    /// Sets the vertical scroll position.
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 1); }
    /// The viewport's rectangle (the viewport, else this object's).
    RectTransform* viewRect() const;
    /// Runs the movement of one frame of `deltaTime` seconds (LateUpdate calls it with real time).
    void Simulate(float deltaTime);

    // --- events -----------------------------------------------------------------------------------
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnRemap(const RefRemap& remap) override;

    ScrollRect() = default;
    /// Copies the settings, not the listeners or the motion.
    ScrollRect(const ScrollRect& other);

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Moves the content's anchored position (locked axes keep theirs).
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedPositionAxis(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    static float RubberDelta(float overStretching, float viewSize);

    mutable Bounds m_viewBounds;
    mutable Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    Vector2 m_prevPosition;
    Vector2 m_velocity;
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    bool m_dragging = false;
    bool m_scrolling = false;
    int m_hScrollbarToken = 0;
    int m_vScrollbarToken = 0;
};

} // namespace Engine
