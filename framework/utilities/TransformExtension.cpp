/*
 * Edits transforms one component at a time and computes the corners, bounds, pivots and anchors of
 * UI rectangles. The single-axis setters funnel into file-local helpers that read the whole
 * vector, change one axis and write it back, returning the transform so that calls can be chained.
 * Corner functions start from the local or the anchored position and step by pivot and size; the
 * bounds build on them. The functions that move pivots or anchors read all the old values before
 * the first write, then compensate so that the rectangle stays where it was. Nothing is stored
 * here between calls.
 */
#include "framework/utilities/TransformExtension.h"

#include "framework/utilities/Debug.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Zandu {

using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Axis is 0, 1 or 2 for x, y or z. With add the value is an offset, otherwise it replaces the
// component.
Transform* SetPosition(Transform* t, int axis, float value, bool add) {
    Vector3 p = t->position();
    p[axis] = add ? p[axis] + value : value;
    t->SetPosition(p);
    return t;
}

Transform* SetLocalPosition(Transform* t, int axis, float value) {
    Vector3 p = t->localPosition();
    p[axis] = value;
    t->SetLocalPosition(p);
    return t;
}

Transform* SetScale(Transform* t, int axis, float value) {
    Vector3 s = t->localScale();
    s[axis] = value;
    t->SetLocalScale(s);
    return t;
}

// A null direction toggles the sign, so two calls cancel out. A given direction sets the sign from
// the magnitude, so repeating it changes nothing: scale -2 with direction 1 becomes 2 and stays 2.
// Direction 0 counts as negative.
Transform* FlipAxis(Transform* t, int axis, const int32_t* direction) {
    Vector3 s = t->localScale();
    if (direction == nullptr)
        s[axis] = -s[axis];
    else
        s[axis] = *direction > 0 ? std::fabs(s[axis]) : -std::fabs(s[axis]);
    t->SetLocalScale(s);
    return t;
}

Vector2 Size(const RectTransform* rect) {
    const Engine::Rect r = rect->rect();
    return {r.width, r.height};
}

/// The parent rectangle's size, or false when the rectangle cannot be re-anchored: no parent rectangle, or
/// one of zero width or height (anchors are fractions of it).
bool ParentSize(const RectTransform* rect, Vector2& pSize, const char* pOperation) {
    if (rect == nullptr)
        return false;
    // The cast also yields null for a rectangle without a parent, so both cases end quietly; only
    // a parent without size is logged.
    const auto* parent = dynamic_cast<const RectTransform*>(rect->parent());
    if (parent == nullptr)
        return false;
    pSize = Size(parent);
    // Callers divide by both components, so a zero in either one must stop them here.
    if (pSize.x == 0.0f || pSize.y == 0.0f) {
        Debug::LogError(std::string(pOperation) + ": the parent of " + rect->name() + " has no size");
        return false;
    }
    return true;
}

} // namespace

// ---- Transform setters ----------------------------------------------------------------------------------------

Transform* TransformExtension::SetPosX(Transform* t, float value) { return SetPosition(t, 0, value, false); }
Transform* TransformExtension::SetPosY(Transform* t, float value) { return SetPosition(t, 1, value, false); }
Transform* TransformExtension::SetPosZ(Transform* t, float value) { return SetPosition(t, 2, value, false); }
Transform* TransformExtension::SetLocalPosX(Transform* t, float value) { return SetLocalPosition(t, 0, value); }
Transform* TransformExtension::SetLocalPosY(Transform* t, float value) { return SetLocalPosition(t, 1, value); }
Transform* TransformExtension::SetLocalPosZ(Transform* t, float value) { return SetLocalPosition(t, 2, value); }
Transform* TransformExtension::AddPosX(Transform* t, float value) { return SetPosition(t, 0, value, true); }
Transform* TransformExtension::AddPosY(Transform* t, float value) { return SetPosition(t, 1, value, true); }
Transform* TransformExtension::AddPosZ(Transform* t, float value) { return SetPosition(t, 2, value, true); }
Transform* TransformExtension::SetScaleX(Transform* t, float value) { return SetScale(t, 0, value); }
Transform* TransformExtension::SetScaleY(Transform* t, float value) { return SetScale(t, 1, value); }
Transform* TransformExtension::SetScaleZ(Transform* t, float value) { return SetScale(t, 2, value); }

RectTransform* TransformExtension::SetAnchoredPosX(RectTransform* rect, float x) {
    SetX(rect, x);
    return rect;
}

void TransformExtension::SetX(RectTransform* rect, float x) {
    const Vector2 a = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, a.y});
}

void TransformExtension::SetY(RectTransform* rect, float y) {
    const Vector2 a = rect->anchoredPosition();
    rect->SetAnchoredPosition({a.x, y});
}

Transform* TransformExtension::FlipX(Transform* t) { return FlipAxis(t, 0, nullptr); }
Transform* TransformExtension::FlipX(Transform* t, int32_t direction) { return FlipAxis(t, 0, &direction); }
Transform* TransformExtension::FlipY(Transform* t) { return FlipAxis(t, 1, nullptr); }
Transform* TransformExtension::FlipY(Transform* t, int32_t direction) { return FlipAxis(t, 1, &direction); }

Transform* TransformExtension::Reset(Transform* t) {
    // All three values are local, so the transform settles onto its parent's frame, not the world
    // origin.
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalScale(Vector3::one());
    t->SetLocalRotation(Engine::Quaternion::identity());
    return t;
}

Transform* TransformExtension::LookAtDirection(Transform* t, Vector3 pDirection) {
    // LookAt is given a point, hence the added world position. Dropping y keeps the transform from
    // tilting; a purely vertical pDirection leaves the point on the transform itself.
    t->LookAt(t->position() + Vector3(pDirection.x, 0.0f, pDirection.z), Vector3::up());
    return t;
}

// ---- Children -------------------------------------------------------------------------------------------------

std::vector<Transform*> TransformExtension::GetChildren(const Transform* t) { return t->children(); }

int32_t TransformExtension::HierarchyDeep(const Transform* pTransform) {
    int32_t depth = 0;
    // Counting starts at the parent, so a root gives 0 and its grandchild 2.
    for (const Transform* p = pTransform->parent(); p != nullptr; p = p->parent())
        ++depth;
    return depth;
}

// ---- UI rectangles --------------------------------------------------------------------------------------------

Vector2 TransformExtension::TopLeftWithPivot(const RectTransform* rect, Vector2 g) {
    const Vector3 p = rect->localPosition();
    const Vector2 s = Size(rect);
    return {p.x - s.x * g.x, p.y + (1.0f - g.y) * s.y};
}

Vector2 TransformExtension::TopRightWithPivot(const RectTransform* rect, Vector2 g) {
    const Vector3 p = rect->localPosition();
    const Vector2 s = Size(rect);
    return {p.x + (1.0f - g.x) * s.x, p.y + (1.0f - g.y) * s.y};
}

// With the same numbers as in TopLeftWithPivot this gives (-40, 0).
Vector2 TransformExtension::BotLeftWithPivot(const RectTransform* rect, Vector2 g) {
    const Vector3 p = rect->localPosition();
    const Vector2 s = Size(rect);
    return {p.x - s.x * g.x, p.y - s.y * g.y};
}

Vector2 TransformExtension::BotRightWithPivot(const RectTransform* rect, Vector2 g) {
    const Vector3 p = rect->localPosition();
    const Vector2 s = Size(rect);
    return {p.x + (1.0f - g.x) * s.x, p.y - s.y * g.y};
}

// The corner is the real one only when g is the rectangle's own pivot, which these four pass in.
Vector2 TransformExtension::TopLeft(const RectTransform* rect) { return TopLeftWithPivot(rect, rect->pivot()); }
Vector2 TransformExtension::TopRight(const RectTransform* rect) { return TopRightWithPivot(rect, rect->pivot()); }
Vector2 TransformExtension::BotLeft(const RectTransform* rect) { return BotLeftWithPivot(rect, rect->pivot()); }
Vector2 TransformExtension::BotRight(const RectTransform* rect) { return BotRightWithPivot(rect, rect->pivot()); }

// Works from the anchored position, unlike the one-argument form. When c equals the lower anchor
// the last term is 0: anchored position (0, 0), pivot (0.5, 0.5) and size (100, 40) give (-50,
// -20).
Vector2 TransformExtension::BotLeft(const RectTransform* rect, Vector2 c) {
    const Vector2 a = rect->anchoredPosition();
    const Vector2 q = rect->pivot();
    const Vector2 s = Size(rect);
    const Vector2 amin = rect->anchorMin();
    return {a.x - q.x * s.x + s.x * (amin.x - c.x), a.y - q.y * s.y + s.y * (amin.y - c.y)};
}

Vector2 TransformExtension::BotRight(const RectTransform* rect, Vector2 c) {
    const Vector2 a = rect->anchoredPosition();
    const Vector2 q = rect->pivot();
    const Vector2 s = Size(rect);
    const Vector2 amin = rect->anchorMin();
    return {a.x + (1.0f - q.x) * s.x + s.x * (amin.x - c.x), a.y - q.y * s.y + s.y * (amin.y - c.y)};
}

Vector2 TransformExtension::Center(const RectTransform* rect) {
    const Vector2 a = rect->anchoredPosition();
    const Vector2 q = rect->pivot();
    const Vector2 s = Size(rect);
    // Steps back from the pivot to the bottom-left corner, then forward by half the size. A pivot
    // of (0, 0) with size (100, 40) puts the centre (50, 20) past the anchored position.
    return {a.x - q.x * s.x + s.x / 2.0f, a.y - q.y * s.y + s.y / 2.0f};
}

Engine::Bounds TransformExtension::Bounds(const RectTransform* rect) {
    const Vector2 c = Center(rect);
    const Vector2 s = Size(rect);
    // Bounds takes the full size, not the extents. The centre comes from the anchored position,
    // whereas GetBounds uses local positions, so the two can differ for one rectangle.
    return Engine::Bounds(Vector3(c.x, c.y, 0.0f), Vector3(s.x, s.y, 0.0f));
}

Engine::Bounds TransformExtension::GetBounds(const std::vector<RectTransform*>& pItems) {
    // Both start at the origin, which therefore always belongs to the box. One item spanning (10,
    // 10) to (30, 20) gives a box from (0, 0) to (30, 20), and an empty list gives a box of no
    // size.
    Vector2 min, max;
    for (const RectTransform* rect : pItems) {
        min = Vector2::Min(min, BotLeft(rect));
        max = Vector2::Max(max, TopRight(rect));
    }
    const Vector2 centre = (min + max) / 2.0f;
    const Vector2 size = max - min;
    return Engine::Bounds(Vector3(centre.x, centre.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

Vector2 TransformExtension::CovertAnchoredPosFromChildToParent(const RectTransform* pChildRect,
                                                               const RectTransform* pParentRect) {
    return CovertAnchoredPosFromChildToParent(pChildRect->anchoredPosition(), pChildRect->anchorMax(), pParentRect);
}

Vector2 TransformExtension::CovertAnchoredPosFromChildToParent(Vector2 a, Vector2 M, const RectTransform* pParentRect) {
    const Vector2 S = Size(pParentRect);
    const Vector2 P = pParentRect->pivot();
    // The halves cancel, leaving S * (P - M) - a on each axis: the child's offset from the
    // parent's pivot, negated. With S = 200, P = 0.5, M = 0 and a = 30, the child sits at -70 and
    // the result is 70.
    return {S.x * (P.x - 0.5f) - a.x - S.x * (M.x - 0.5f), S.y * (P.y - 0.5f) - a.y - S.y * (M.y - 0.5f)};
}

Vector3 TransformExtension::WorldToCanvasPoint(const RectTransform* mainCanvas, Vector3 worldPos) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        Debug::LogError("WorldToCanvasPoint: there is no main camera");
        // Zero is also the canvas centre, so a caller cannot tell this failure from the result
        // alone.
        return Vector3::zero();
    }
    const Vector3 v = camera->WorldToViewportPoint(worldPos);
    const Vector2 S = mainCanvas->sizeDelta();
    // Viewport coordinates run from 0 to 1 across the view, so half the canvas is subtracted to
    // measure from its centre. Viewport (0.75, 0.5) on an 800 by 600 canvas gives (200, 0).
    return {v.x * S.x - S.x / 2.0f, v.y * S.y - S.y / 2.0f, 0.0f};
}

std::vector<Vector2> TransformExtension::GetScreenCoordinateOfUIRect(const RectTransform* rt) {
    std::vector<Vector2> points;
    points.reserve(4);
    // The null camera selects the conversion for overlay canvases; the points keep the order of
    // the corners.
    for (const Vector3& corner : rt->GetWorldCorners())
        points.push_back(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner));
    return points;
}

AnchorType TransformExtension::GetAnchorType(const RectTransform* rect) {
    const Vector2 lo = rect->anchorMin();
    const Vector2 hi = rect->anchorMax();
    const bool top = lo.y == 1.0f && hi.y == 1.0f;
    const bool bottom = lo.y == 0.0f && hi.y == 0.0f;
    const bool left = lo.x == 0.0f && hi.x == 0.0f;
    const bool right = lo.x == 1.0f && hi.x == 1.0f;
    // Corners must be tested before edges, because a top-left anchor also satisfies the plain top
    // and left tests.
    if (top && left)
        return AnchorType::TopLeft;
    if (top && right)
        return AnchorType::TopRight;
    if (bottom && right)
        return AnchorType::BotRight;
    if (bottom && left)
        return AnchorType::BotLeft;
    // Here the other axis may be stretched or sit elsewhere: anchors (0, 1) and (1, 1) still count
    // as Top.
    if (top)
        return AnchorType::Top;
    if (right)
        return AnchorType::Right;
    if (bottom)
        return AnchorType::Bot;
    if (left)
        return AnchorType::Left;
    if (lo.x == 0.5f && lo.y == 0.5f && hi.x == 0.5f && hi.y == 0.5f)
        return AnchorType::Center;
    // Also catches anchors that coincide at an unlisted point, such as (0.3, 0.3), not just
    // stretched ones.
    return AnchorType::Stretch;
}

void TransformExtension::RefreshPivot(RectTransform* pRect, UIPivot pivot) {
    Vector2 n;
    switch (pivot) {
    case UIPivot::Bot: n = {0.5f, 0.0f}; break;
    case UIPivot::Top: n = {0.5f, 1.0f}; break;
    case UIPivot::TopLeft: n = {0.0f, 1.0f}; break;
    case UIPivot::BotLeft: n = {0.0f, 0.0f}; break;
    case UIPivot::TopRight: n = {1.0f, 1.0f}; break;
    case UIPivot::BotRight: n = {1.0f, 0.0f}; break;
    case UIPivot::Center: n = {0.5f, 0.5f}; break;
    default: return;
    }
    if (pRect == nullptr)
        return;
    // Size, old pivot and position must be read before SetPivot, as the correction below depends
    // on the old state.
    const Vector2 s = Size(pRect);
    const Vector2 o = pRect->pivot();
    const Vector3 p = pRect->localPosition();
    pRect->SetPivot(n);
    // The position describes the pivot's point, so it moves by the pivot change times the size.
    // Going from pivot x 0.5 to 0 on a width of 100 lowers x by 50, and the rectangle stays in
    // place.
    pRect->SetLocalPosition({p.x - s.x * (o.x - n.x), p.y - s.y * (o.y - n.y), p.z});
}

void TransformExtension::AdjustAnchorsToCorners(RectTransform* rectTransform) {
    Vector2 W;
    if (!ParentSize(rectTransform, W, "AdjustAnchorsToCorners"))
        return;
    // All four values are needed for the new anchors, so they are read before SetAnchors can
    // affect them.
    const Vector2 amin = rectTransform->anchorMin();
    const Vector2 amax = rectTransform->anchorMax();
    const Vector2 omin = rectTransform->offsetMin();
    const Vector2 omax = rectTransform->offsetMax();
    // An offset divided by the parent's size becomes an anchor fraction. In a parent 400 wide,
    // anchors at 0.5 with offsets -100 and 100 become 0.25 and 0.75.
    rectTransform->SetAnchors({amin.x + omin.x / W.x, amin.y + omin.y / W.y},
                              {amax.x + omax.x / W.x, amax.y + omax.y / W.y});
    // Zero offsets put the edges exactly on the new anchors, so from then on the rectangle scales
    // with its parent.
    rectTransform->SetOffsetMin(Vector2::zero());
    rectTransform->SetOffsetMax(Vector2::zero());
}

void TransformExtension::AdjustAnchorsToPivot(RectTransform* rectTransform) {
    Vector2 W;
    if (!ParentSize(rectTransform, W, "AdjustAnchorsToPivot"))
        return;
    const Vector2 amin = rectTransform->anchorMin();
    const Vector2 amax = rectTransform->anchorMax();
    const Vector2 omin = rectTransform->offsetMin();
    const Vector2 omax = rectTransform->offsetMax();
    const Vector2 q = rectTransform->pivot();
    const Vector2 s = Size(rectTransform);
    // Both expressions reach the pivot's point, one from the lower corner and one from the upper,
    // so the anchors coincide. Parent width 400, anchors 0.5, offsets -100 and 100 and pivot 0.25
    // give 0.375 from either side.
    rectTransform->SetAnchors(
        {amin.x + (omin.x + q.x * s.x) / W.x, amin.y + (omin.y + q.y * s.y) / W.y},
        {amax.x + (omax.x - (1.0f - q.x) * s.x) / W.x, amax.y + (omax.y - (1.0f - q.y) * s.y) / W.y});
    rectTransform->SetOffsetMin(Vector2::zero());
    rectTransform->SetOffsetMax(Vector2::zero());
    // With coinciding anchors the zero offsets collapse the rectangle to a point, and the size
    // delta equals its full size. This must come last, or clearing the offsets would undo it.
    rectTransform->SetSizeDelta(s);
}

} // namespace Zandu
