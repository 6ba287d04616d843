#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A 2D rectangle: position of its minimum corner and its size. A negative width or height is allowed.
struct Rect {
    /// X of the minimum corner.
    float x = 0.0f;
    /// Y of the minimum corner.
    float y = 0.0f;
    /// Width (may be negative).
    float width = 0.0f;
    /// Height (may be negative).
    float height = 0.0f;

    constexpr Rect() = default;
    /// Rectangle from corner and size.
    constexpr Rect(float px, float py, float pWidth, float pHeight) : x(px), y(py), width(pWidth), height(pHeight) {}
    /// Rectangle from a corner position and a size.
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// The rectangle spanning [xmin, xmax] by [ymin, ymax].
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    /// The empty rectangle at the origin.
    static constexpr Rect zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // ---- Properties ----
    /// The smaller x edge.
    float xMin() const { return Mathf::Min(x, x + width); }
    /// The larger x edge.
    float xMax() const { return Mathf::Max(x, x + width); }
    /// The smaller y edge.
    float yMin() const { return Mathf::Min(y, y + height); }
    /// The larger y edge.
    float yMax() const { return Mathf::Max(y, y + height); }
    /// Moves the minimum x edge, keeping the maximum one.
    void SetXMin(float value) { float oldMax = x + width; x = value; width = oldMax - x; }
    /// Moves the maximum x edge, keeping the minimum one.
    void SetXMax(float value) { width = value - x; }
    /// Moves the minimum y edge, keeping the maximum one.
    void SetYMin(float value) { float oldMax = y + height; y = value; height = oldMax - y; }
    /// Moves the maximum y edge, keeping the minimum one.
    void SetYMax(float value) { height = value - y; }
    /// Corner (x, y).
    Vector2 position() const { return {x, y}; }
    /// (x, y).
    Vector2 min() const { return {xMin(), yMin()}; }
    /// (xMax, yMax).
    Vector2 max() const { return {xMax(), yMax()}; }
    /// (width, height).
    Vector2 size() const { return {width, height}; }
    /// The centre point.
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    /// Moves the rectangle so its centre is at c, keeping its size.
    void SetCenter(Vector2 c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }

    // ---- Tests ----
    /// True when the point lies inside: min edges included, max edges excluded (either edge order).
    bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    /// True when the point's x and y lie inside (z ignored).
    bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    /// True when the two rectangles share some area (touching edges do not count); negative sizes are normalised.
    bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    /// The point in normalised coordinates (0..1 across the rectangle), clamped.
    static Vector2 PointToNormalized(const Rect& r, Vector2 point) {
        return {Mathf::InverseLerp(r.x, r.x + r.width, point.x), Mathf::InverseLerp(r.y, r.y + r.height, point.y)};
    }
    /// The point at normalised coordinates (0..1 across the rectangle).
    static Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::Lerp(r.x, r.x + r.width, n.x), Mathf::Lerp(r.y, r.y + r.height, n.y)};
    }

    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

} // namespace Engine
