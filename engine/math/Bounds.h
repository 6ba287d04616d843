#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// An axis-aligned box: its centre and half its size.
struct Bounds {
    /// The centre.
    Vector3 center;
    /// Half the size on each axis.
    Vector3 extents;

    constexpr Bounds() = default;
    /// Box from its centre and full size.
    constexpr Bounds(Vector3 pCenter, Vector3 pSize) : center(pCenter), extents(pSize * 0.5f) {}

    // ---- Properties ----
    /// Full size on each axis.
    Vector3 size() const { return extents * 2.0f; }
    /// Sets the full size, keeping the centre.
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    /// The minimum corner.
    Vector3 min() const { return center - extents; }
    /// The maximum corner.
    Vector3 max() const { return center + extents; }
    /// Sets both corners.
    void SetMinMax(Vector3 pMin, Vector3 pMax) {
        extents = (pMax - pMin) * 0.5f;
        center = pMin + extents;
    }

    // ---- Tests ----
    /// True when the point lies inside or on the surface.
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    /// True when the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    /// The point of the box closest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    /// Squared distance from p to the box (0 inside).
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // ---- Growth ----
    /// Grows the box to include the point.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    /// Grows the box to include another box.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    /// Grows the full size by amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Grows the full size by amount per axis.
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

} // namespace Engine
