/*
 * Moves a content rectangle inside a view in response to drags, wheel input, scrollbars and its
 * own velocity. Input handlers place the content directly, while Simulate, run from LateUpdate,
 * adds spring and inertia, samples the drag velocity and reports changes. Nearly everything rests
 * on two cached bounds, view and content, both in the view's local space; UpdateBounds must run
 * after either rectangle moves and before CalculateOffset reads them. Scrollbars are linked both
 * ways: their events set the position, and Simulate writes the position back to them without
 * notifying.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

namespace {
bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
} // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect, UIBehaviour>(other), content(other.content), viewport(other.viewport),
      horizontal(other.horizontal), vertical(other.vertical), movementType(other.movementType),
      elasticity(other.elasticity), inertia(other.inertia), decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity), horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar) {}

// The copy constructor takes these references as they stand, so a clone relies on this step to
// have them translated. A new Ref setting has to be added here as well as to the constructor.
void ScrollRect::OnRemap(const RefRemap& remap) {
    remap(content);
    remap(viewport);
    remap(horizontalScrollbar);
    remap(verticalScrollbar);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

// Refreshes the cached bounds; they are mutable so that const getters can call this. Without a
// view the old values stay, and without content the content bounds are reset.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (view == nullptr) return;
    Rect vr = view->rect();
    m_viewBounds = Bounds(Vector3(vr.center().x, vr.center().y, 0.0f), Vector3(vr.width, vr.height, 0.0f));
    if (c == nullptr) {
        m_contentBounds = Bounds();
        return;
    }
    // The content's corners in the viewport's space.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Inverted extremes, so the first corner replaces them. All four corners are needed because
    // the content may be rotated or scaled relative to the view.
    Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (Vector3& p : corners) {
        Vector3 l = view->InverseTransformPoint(p);
        lo = Vector3::Min(lo, l);
        hi = Vector3::Max(hi, l);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector3 size = b.size();
    Vector3 center = b.center;
    Vector2 pivot = c->pivot();
    // Padding small content to the view's size leaves no gap for CalculateOffset to chase from
    // both sides. The pivot picks which edge stays put: content spanning 0 to 100 in a 300 wide
    // view has an excess of 200, and with pivot x 0 its centre moves from 50 to 150, giving 0 to
    // 300 with the left edge unchanged.
    Vector3 excess = m_viewBounds.size() - size;
    if (excess.x > 0.0f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0.0f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_viewBounds.size().y;
    }
    m_contentBounds = Bounds(center, size);
}

// Returns the correction that would close the gap between content and view edges if the content
// first moved by `delta`. It is zero on locked axes, in Unrestricted mode and for gaps within
// 0.001. With a view from 0 to 200 and content from 10 to 510, the left gap gives an x offset of
// -10.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero();
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 min = m_contentBounds.min(), max = m_contentBounds.max();
    Vector3 vmin = m_viewBounds.min(), vmax = m_viewBounds.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = vmax.x - max.x;
        float minOffset = vmin.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = vmax.y - max.y;
        float minOffset = vmin.y - min.y;
        // The top edge is tested first here, as the left edge is above, so that edge wins when
        // both sides show a gap.
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Maps the distance pulled past an edge to a smaller visible one that approaches, but never
// reaches, the view size. Pulling 100 in a 200 view gives (1 - 1 / 1.275) x 200, about 43. The
// sign of the pull is kept, and a zero view size returns early to avoid dividing by it.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Vector2 current = c->anchoredPosition();
    // A locked axis takes its current value back, so callers may pass a full position without
    // checking the locks.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        // The cached bounds must follow the move, since callers go on to compare them with the
        // view.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Pressing stops content that is still gliding, even if no drag follows.
    m_velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    m_pointerStartLocalCursor = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                             m_pointerStartLocalCursor);
    // The drag is measured from this pair of start values rather than from event to event, so
    // rounding and edge corrections do not build up.
    m_contentStartPosition = content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != InputButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, eventData.pressEventCamera(),
                                                                  local))
        return;
    UpdateBounds();
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    // The bounds describe the content where it is now, so the offset needs the step from there,
    // not the distance from the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Adding the offset put the content exactly on the edge; subtracting the damped pull lets
        // it out again. An offset of -100 in a 200 view ends about 43 units past the edge instead
        // of 100.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f; // wheel up moves the content down, showing what is above
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list: (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Makes the elastic spring three times slower in the next Simulate, which then clears the
    // flag.
    if (eventData.IsScrolling()) m_scrolling = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped corrects the position here. Elastic content may pass the edge and is brought
    // back by Simulate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::Simulate(float deltaTime) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // While dragging, OnDrag owns the position, so neither spring nor inertia runs. The time check
    // also keeps a zero-length frame from moving anything.
    if (!m_dragging && (offset != Vector2::zero() || m_velocity != Vector2::zero()) && deltaTime > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring acts only on an axis that is past its edge; the other axis can still
            // glide by inertia in the same frame.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                float smoothTime = m_scrolling ? elasticity * 3.0f : elasticity;
                position[axis] = Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                                   speed, smoothTime, Mathf::Infinity, deltaTime);
                // Speeds below one unit per second are cut to zero, otherwise the decay would keep
                // the content creeping for a long time.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                m_velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the decay independent of frame rate:
                // at 0.135, a speed of 1000 falls to 135 after one second, however many frames
                // that took.
                m_velocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * deltaTime;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && deltaTime > 0.0f) {
        // Uses m_prevPosition from the last reported change, so this must come before the update
        // further down. Blending smooths uneven pointer input: a 0.02 s frame moves the velocity
        // 20% towards the new sample.
        Vector2 newVelocity = (c->anchoredPosition() - m_prevPosition) / deltaTime;
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, deltaTime * 10.0f);
    }
    Vector2 pos = c->anchoredPosition();
    if (!SameBounds(m_viewBounds, m_prevViewBounds) || !SameBounds(m_contentBounds, m_prevContentBounds) ||
        pos.x != m_prevPosition.x || pos.y != m_prevPosition.y) {
        // `pos` was read before the listeners run, so if one of them moves the content, the next
        // Simulate sees a difference and reports it.
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        m_prevPosition = pos;
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
    }
    m_scrolling = false;
}

void ScrollRect::LateUpdate() { Simulate(Time::unscaledDeltaTime()); }

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float cs = m_contentBounds.size().x, vs = m_viewBounds.size().x;
    // Content no larger than the view has no scroll range, and the division below would be by zero
    // or negative, so the result is just one end or the other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return m_viewBounds.min().x > m_contentBounds.min().x ? 1.0f : 0.0f;
    return (m_viewBounds.min().x - m_contentBounds.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float cs = m_contentBounds.size().y, vs = m_viewBounds.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return m_viewBounds.min().y > m_contentBounds.min().y ? 1.0f : 0.0f;
    // The hidden part below the view as a share of all that is hidden: content 500 tall in a 200
    // view, starting 75 below the view's bottom, gives 75 / 300 = 0.25.
    return (m_viewBounds.min().y - m_contentBounds.min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionAxis(value.x, 0);
    SetNormalizedPositionAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    // Layout runs first so that the content size measured next is up to date.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    float hidden = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
    // Inverse of the normalized getters: with 300 units hidden, 0.25 puts the content's lower edge
    // 75 below the view's. The shift needed to get there is then applied to the local position.
    float contentMin = m_viewBounds.min()[axis] - value * hidden;
    Vector3 local = c->localPosition();
    float newLocal = local[axis] + contentMin - m_contentBounds.min()[axis];
    if (std::fabs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        c->SetLocalPosition(local);
        // Left-over speed would carry the content away from the position just set.
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        float cs = m_contentBounds.size().x;
        // The handle shows the visible share of the content and shrinks while the content is
        // pulled past an edge: view 200, content 500 and offset 50 give 0.3 instead of 0.4.
        h->SetSize(cs > 0.0f ? Mathf::Clamp01((m_viewBounds.size().x - std::fabs(offset.x)) / cs) : 1.0f);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        float cs = m_contentBounds.size().y;
        v->SetSize(cs > 0.0f ? Mathf::Clamp01((m_viewBounds.size().y - std::fabs(offset.y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::OnEnable() {
    // The listeners capture `this`, so they must not outlive the enabled state. OnDisable removes
    // them through the same references, which therefore have to stay unchanged while enabled.
    if (Scrollbar* h = horizontalScrollbar.Get())
        m_hScrollbarToken = h->onValueChanged.Add([this](float v) { SetNormalizedPositionAxis(v, 0); });
    if (Scrollbar* v = verticalScrollbar.Get())
        m_vScrollbarToken = v->onValueChanged.Add([this](float x) { SetNormalizedPositionAxis(x, 1); });
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar.Get()) h->onValueChanged.Remove(m_hScrollbarToken);
    if (Scrollbar* v = verticalScrollbar.Get()) v->onValueChanged.Remove(m_vScrollbarToken);
    m_hScrollbarToken = m_vScrollbarToken = 0;
    m_dragging = false;
    m_scrolling = false;
    m_velocity = Vector2::zero();
}

} // namespace Engine
