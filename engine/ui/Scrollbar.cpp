/*
 * Implements two draggable controls that show their value purely through the anchors of child
 * rectangles. In both, a drag is converted to a point in the parent rectangle of the moving part,
 * then to a fraction along the active axis, flipped when reversed, and passed to the value setter,
 * which redraws. Scrollbar keeps a value from 0 to 1 plus a handle size and may snap to steps;
 * Slider maps its fraction onto a configurable range. Without a RectTransform parent for the
 * moving part, dragging does nothing.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {
RectTransform* ParentRect(RectTransform* rt) { return rt != nullptr ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr; }
} // namespace

// --- Scrollbar -------------------------------------------------------------------------------------

Scrollbar::Scrollbar(const Scrollbar& other)
    : Cloneable<Scrollbar, Selectable>(other), handleRect(other.handleRect), direction(other.direction),
      numberOfSteps(other.numberOfSteps), m_value(other.m_value), m_size(other.m_size) {}

void Scrollbar::OnRemap(const RefRemap& remap) {
    Selectable::OnRemap(remap);
    remap(handleRect);
}

// Snaps on reading and leaves m_value raw. With 5 steps, 0.3 becomes nearbyint(1.2) / 4 = 0.25.
// The test for more than one step also avoids dividing by zero.
float Scrollbar::value() const {
    float v = m_value;
    if (numberOfSteps > 1) v = std::nearbyint(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::Set(float v, bool sendCallback) {
    float old = value();
    m_value = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
    // Compares snapped values, so listeners hear only of real steps: with 5 steps, going from 0.26
    // to 0.3 reads 0.25 both times and stays silent.
    if (sendCallback && value() != old) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float v) {
    m_size = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (handle == nullptr) return;
    Vector2 min = Vector2::zero(), max = Vector2::one();
    // The handle covers m_size of the track, so the value moves it only over the rest. Value 0.25
    // with size 0.2 gives a movement of 0.2 and anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float movement = std::clamp(value(), 0.0f, 1.0f) * (1.0f - m_size);
    int a = axis();
    if (reversed()) {
        min[a] = 1.0f - movement - m_size;
        max[a] = 1.0f - movement;
    } else {
        min[a] = movement;
        max[a] = movement + m_size;
    }
    handle->SetAnchors(min, max);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Remembers where on the handle it was gripped, measured from its centre, so it does not jump
    // when the drag starts. A press outside the handle leaves zero, which centres the handle on
    // the pointer.
    m_offset = Vector2::zero();
    RectTransform* handle = handleRect.Get();
    if (handle != nullptr && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.pointerPressRaycast.screenPosition,
                                                                                eventData.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.pointerPressRaycast.screenPosition,
                                                                     eventData.pressEventCamera(), local))
            m_offset = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect.Get();
    RectTransform* area = ParentRect(handle);
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, eventData.pressEventCamera(), local))
        return;
    Rect r = area->rect();
    // Rect size minus sizeDelta is the span given by the anchors, so this turns the wanted handle
    // centre into the lower corner of that span. In a 200 wide area with size 0.2 the span is 40;
    // a pointer at 100 gives corner 80, and 80 / 160 = 0.5.
    Vector2 handleCorner = local - m_offset - r.position() - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    int a = axis();
    float remaining = (a == 0 ? r.width : r.height) * (1.0f - m_size);
    // A handle that fills the track has nowhere to go, and dividing by this would fail.
    if (remaining <= 0.0f) return;
    float v = handleCorner[a] / remaining;
    SetValue(reversed() ? 1.0f - v : v);
}

// --- Slider ----------------------------------------------------------------------------------------

Slider::Slider(const Slider& other)
    : Cloneable<Slider, Selectable>(other), fillRect(other.fillRect), handleRect(other.handleRect),
      direction(other.direction), minValue(other.minValue), maxValue(other.maxValue), wholeNumbers(other.wholeNumbers),
      m_value(other.m_value) {}

void Slider::OnRemap(const RefRemap& remap) {
    Selectable::OnRemap(remap);
    remap(fillRect);
    remap(handleRect);
}

float Slider::ClampValue(float v) const {
    // std::clamp requires its lower bound not to exceed the upper, while minValue may be greater
    // than maxValue, so the two are sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

// Clamped again on reading because the limits are public and can change after m_value was stored.
float Slider::value() const { return ClampValue(m_value); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A descending range works: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (minValue == maxValue) return 0.0f;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Set(float v, bool sendCallback) {
    float nv = ClampValue(v);
    // Compares after clamping, so dragging on beyond an end neither redraws nor notifies again.
    if (m_value == nv) return;
    m_value = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the current limits without telling listeners.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // The fill grows from the starting end, which is the far one when reversed: 0.25 covers 0
        // to 0.25, or 0.75 to 1.
        if (reversed()) min[a] = 1.0f - n;
        else max[a] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // Equal anchors give the handle no span along the axis, so its length there comes from its
        // sizeDelta alone.
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // A press moves the value to the pointer at once, without waiting for a drag.
    if (eventData.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's parent is the track when there is a handle, otherwise the fill's parent serves.
    // With neither, ParentRect returns null.
    RectTransform* area = ParentRect(handleRect.Get() != nullptr ? handleRect.Get() : fillRect.Get());
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, eventData.pressEventCamera(), local))
        return;
    Rect r = area->rect();
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0.0f) return;
    // Pointers beyond the track stick to its ends; 50 units into a 200 long track gives 0.25.
    float n = std::clamp((local[a] - r.position()[a]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

} // namespace Engine
