#pragma once

#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// The transform of a UI object: a rectangle placed relative to its parent rectangle.
///
/// Anchors are fractions of the parent rectangle (0,0 its bottom-left, 1,1 its top-right). The pivot is a
/// fraction of this rectangle; the object's local position is the pivot's position in the parent. All lengths
/// are canvas units in the parent's space (pixels under a canvas scale of 1):
///   rect size      = (anchorMax - anchorMin) x parent size + sizeDelta
///   local position = parent rect min + lerp(anchorMin, anchorMax, pivot) x parent size + anchoredPosition
/// The local position stays the source of truth (moves through Transform keep working); changing a rectangle
/// keeps its children's anchored positions, so anchored children follow a resized parent.
class RectTransform : public Transform {
public:
    /// Which axis a size applies to.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    /// An edge of the parent rectangle.
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    /// Copies the placement and the rectangle settings. A copy starts with nothing noted for the UI: the
    /// original's pending notes (a template's are never taken in) would keep the copy's changes from
    /// being noted at all.
    RectTransform(const RectTransform& other)
        : Transform(other), m_anchorMin(other.m_anchorMin), m_anchorMax(other.m_anchorMax), m_pivot(other.m_pivot),
          m_sizeDelta(other.m_sizeDelta), m_rectVersion(other.m_rectVersion) {}
    /// A copy for `Instantiate`.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

    // --- rectangle settings -----------------------------------------------------------------------
    /// Lower-left anchor, as a fraction of the parent rectangle.
    Vector2 anchorMin() const { return m_anchorMin; }
    /// Sets the lower-left anchor, keeping anchoredPosition and sizeDelta.
    void SetAnchorMin(Vector2 value);
    /// Upper-right anchor, as a fraction of the parent rectangle.
    Vector2 anchorMax() const { return m_anchorMax; }
    /// Sets the upper-right anchor, keeping anchoredPosition and sizeDelta.
    void SetAnchorMax(Vector2 value);
    /// Sets both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// Pivot, as a fraction of this rectangle (0.5, 0.5 is its centre).
    Vector2 pivot() const { return m_pivot; }
    /// Sets the pivot, keeping anchoredPosition (the rectangle moves around the pivot).
    void SetPivot(Vector2 value);
    /// Size added to the anchors' span, in canvas units.
    Vector2 sizeDelta() const { return m_sizeDelta; }
    /// Sets the size delta, in canvas units.
    void SetSizeDelta(Vector2 value);
    /// The pivot's position relative to the anchors' reference point, in canvas units.
    Vector2 anchoredPosition() const;
    /// Moves the rectangle so its pivot sits at `value` from the anchors' reference point.
    void SetAnchoredPosition(Vector2 value);
    /// anchoredPosition with the local z.
    Vector3 anchoredPosition3D() const;
    /// Sets anchoredPosition and the local z.
    void SetAnchoredPosition3D(Vector3 value);
    /// The lower-left corner relative to the lower-left anchor, in canvas units.
    Vector2 offsetMin() const;
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vector2 value);
    /// The upper-right corner relative to the upper-right anchor, in canvas units.
    Vector2 offsetMax() const;
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vector2 value);

    // --- derived geometry -------------------------------------------------------------------------
    /// The rectangle in its own local space: x, y at its lower-left corner relative to the pivot.
    Rect rect() const;
    /// The parent's rectangle (zero-sized at the origin when the parent is not a RectTransform).
    Rect parentRect() const;
    /// The four corners in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The four world corners as an array (same order).
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Makes the rectangle `size` long along `axis`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the rectangle to `edge` of the parent, `inset` units inside it and `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Size along one axis of `rect()`.
    float RectSize(int axis) const;

    /// Counter that grows whenever this rectangle's size, anchors or pivot change.
    std::uint64_t rectVersion() const { return m_rectVersion; }

protected:
    // Each change is noted for the UI's layout and draw passes.
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend struct UIRectAccess;
    template <class Fn>
    void ChangeRect(Fn&& change);
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    std::uint64_t m_rectVersion = 0;
    unsigned m_uiNoted = 0; // changes noted and not yet taken in by the UI
    // The last parent seen and whether it is a RectTransform (the type probe is costly in layout passes).
    mutable Ref<Transform> m_parentSeen;
    mutable const RectTransform* m_parentRect = nullptr;
};

} // namespace Engine
