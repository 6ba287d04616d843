/*
 * Works out a UI rectangle from its anchors, pivot and size delta against the parent's rectangle,
 * on demand and up the parent chain. The position is held as the local position, and the anchored
 * position is derived from it by subtracting the anchor reference point. A change to the parent's
 * rectangle would therefore shift the anchored positions below it, so the setters for anchors,
 * pivot and size go through ChangeRect, which saves those positions, applies the change and writes
 * them back. Changes of rectangle, position and tree structure are also noted in UIChanges.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/ui/UIChanges.h"

namespace Engine {

namespace {

// Each axis has its own fraction, so the pivot can serve directly as `t`.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// There is no tolerance: even the smallest difference counts as a change and goes through
// ChangeRect.
bool SameExactly(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

/// Children whose placement depends on `rt`'s rectangle, parents first, with their anchored positions.
void CollectDependents(const RectTransform* rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    // Children that are not RectTransforms are skipped together with everything below them.
    for (Transform* child : rt->children()) {
        auto* crt = dynamic_cast<RectTransform*>(child);
        if (crt == nullptr) continue;
        // Recorded even for a child of fixed size, because its anchor reference point moves with
        // our rectangle.
        out.emplace_back(crt, crt->anchoredPosition());
        // A child stretched along an axis changes size with us, so its own children move too.
        if (crt->anchorMin().x != crt->anchorMax().x || crt->anchorMin().y != crt->anchorMax().y)
            CollectDependents(crt, out);
    }
}

} // namespace

// Runs `change`, which sets this object's rectangle fields, and keeps the dependents' anchored
// positions. It does not restore this object's own anchored position; setters that move the anchor
// reference do that themselves. `change` must leave the hierarchy alone, since the dependents are
// held as raw pointers.
template <class Fn>
void RectTransform::ChangeRect(Fn&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> dependents;
    // Must come before `change`: afterwards anchoredPosition() would measure the old local
    // positions against the new rectangle.
    CollectDependents(this, dependents);
    change();
    ++m_rectVersion;
    UIChanges::Note(this, UIChanges::kResized);
    for (auto& [child, anchored] : dependents) {
        // Resolves against the new parent rectangle, so the child's local position shifts while
        // its anchored position stays the same.
        child->SetAnchoredPosition(anchored);
        ++child->m_rectVersion;
        UIChanges::Note(child, UIChanges::kResized);
    }
}

void RectTransform::OnTransformChanged() { UIChanges::Note(this, UIChanges::kMoved); }

void RectTransform::OnParentChanged() {
    // A new parent rectangle may resize every stretched rectangle below.
    std::vector<RectTransform*> stack{this};
    while (!stack.empty()) {
        RectTransform* rt = stack.back();
        stack.pop_back();
        UIChanges::Note(rt, UIChanges::kResized);
        for (Transform* child : rt->children())
            if (auto* crt = dynamic_cast<RectTransform*>(child)) stack.push_back(crt);
    }
    UIChanges::Note(this, UIChanges::kStructure);
}

void RectTransform::OnChildrenChanged() { UIChanges::Note(this, UIChanges::kStructure); }

void RectTransform::OnEngineEnable() {
    Transform::OnEngineEnable();
    UIChanges::Note(this, UIChanges::kStructure);
}

void RectTransform::OnEngineDisable() {
    UIChanges::Note(this, UIChanges::kStructure);
    Transform::OnEngineDisable();
}

// Zero when there is no parent or the parent is not a RectTransform; the size is then just the
// size delta, and the anchored position equals the local x and y.
Rect RectTransform::parentRect() const {
    Transform* p = parent();
    if (p == nullptr) return Rect::zero();
    // The cast is repeated only when the parent pointer differs from the one last seen. A failed
    // cast is remembered too, as null.
    if (m_parentSeen.Get() != p) {
        m_parentSeen = p;
        m_parentRect = dynamic_cast<const RectTransform*>(p);
    }
    return m_parentRect != nullptr ? m_parentRect->rect() : Rect::zero();
}

// The point in the parent's space that anchored positions are measured from: the pivot's fraction
// of the way between the anchors. With a parent from x -100, 200 wide, anchors 0 and 0.5 and pivot
// 0.5, the span is 0.25 and the point is x -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 span = Lerp2(m_anchorMin, m_anchorMax, m_pivot);
    return {parent.x + span.x * parent.width, parent.y + span.y * parent.height};
}

// Relative to the pivot, which is the origin. With a parent 200 wide, anchors 0 and 1, size delta
// -20 and pivot 0.5, the width is 180 and x is -90.
Rect RectTransform::rect() const {
    Rect p = parentRect();
    Vector2 size((m_anchorMax.x - m_anchorMin.x) * p.width + m_sizeDelta.x,
                 (m_anchorMax.y - m_anchorMin.y) * p.height + m_sizeDelta.y);
    return Rect(-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y);
}

float RectTransform::RectSize(int axis) const {
    Rect r = rect();
    return axis == 0 ? r.width : r.height;
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = localPosition();
    Vector2 ref = AnchorReference(parentRect());
    return {local.x - ref.x, local.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Vector2 ref = AnchorReference(parentRect());
    Vector3 local = localPosition();
    Vector3 next(ref.x + value.x, ref.y + value.y, local.z);
    // Skips the write when nothing moves; z is kept either way.
    if (next.x != local.x || next.y != local.y) SetLocalPosition(next);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Vector2 ref = AnchorReference(parentRect());
    SetLocalPosition(Vector3(ref.x + value.x, ref.y + value.y, value.z));
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (SameExactly(value, m_anchorMin)) return;
    // Saved because the anchor reference moves with the anchors; the last step writes it back
    // against the new reference.
    Vector2 anchored = anchoredPosition();
    ChangeRect([&] { m_anchorMin = value; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (SameExactly(value, m_anchorMax)) return;
    Vector2 anchored = anchoredPosition();
    ChangeRect([&] { m_anchorMax = value; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (SameExactly(min, m_anchorMin) && SameExactly(max, m_anchorMax)) return;
    Vector2 anchored = anchoredPosition();
    ChangeRect([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 value) {
    if (SameExactly(value, m_pivot)) return;
    Vector2 anchored = anchoredPosition();
    ChangeRect([&] { m_pivot = value; });
    SetAnchoredPosition(anchored);
}

// The anchor reference does not depend on the size delta, so this object's own anchored position
// needs no restoring.
void RectTransform::SetSizeDelta(Vector2 value) {
    if (SameExactly(value, m_sizeDelta)) return;
    ChangeRect([&] { m_sizeDelta = value; });
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + m_sizeDelta.x * (1.0f - m_pivot.x), a.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

// Moves the lower-left corner and leaves offsetMax where it is. With pivot 0.5, size delta 100 and
// anchored 0, going from -50 to -30 gives size delta 80 and anchored 10, and the far side stays at
// 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    Vector2 anchored = anchoredPosition();
    SetSizeDelta(m_sizeDelta - offset);
    SetAnchoredPosition({anchored.x + offset.x * (1.0f - m_pivot.x), anchored.y + offset.y * (1.0f - m_pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    Vector2 anchored = anchoredPosition();
    SetSizeDelta(m_sizeDelta + offset);
    SetAnchoredPosition({anchored.x + offset.x * m_pivot.x, anchored.y + offset.y * m_pivot.y});
}

// Order: lower left, upper left, upper right, lower right, with y pointing up.
void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    corners[0] = Vector3(x0, y0, 0.0f);
    corners[1] = Vector3(x0, y1, 0.0f);
    corners[2] = Vector3(x1, y1, 0.0f);
    corners[3] = Vector3(x1, y0, 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> out;
    GetWorldCorners(out.data());
    return out;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect p = parentRect();
    float parentSize = i == 0 ? p.width : p.height;
    Vector2 delta = m_sizeDelta;
    // Takes off the part the anchors already supply: for size 150 in a parent 200 wide with
    // anchors 0 and 1, the delta is -50.
    delta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = m_anchorMin, max = m_anchorMax;
    // With both anchors on the same edge the parent's size drops out, so the size delta is the
    // size itself.
    min[axis] = anchor;
    max[axis] = anchor;
    SetAnchors(min, max);
    Vector2 delta = m_sizeDelta;
    delta[axis] = size;
    SetSizeDelta(delta);
    Vector2 anchored = anchoredPosition();
    // The pivot lies inside the rectangle, so its share of the size is added to the inset. Inset
    // 10, size 50 and pivot 0.5 give 35 from the left or bottom edge, and -35 from the right or
    // top.
    anchored[axis] = fromEnd ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    SetAnchoredPosition(anchored);
}

} // namespace Engine
