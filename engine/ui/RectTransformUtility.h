#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Component;
class RectTransform;

/// Conversions between screen points and rectangles. `camera` is the camera that sees the rectangle's
/// canvas (null for a screen-space overlay canvas, where world x and y are screen pixels).
class RectTransformUtility {
public:
    /// The point of `rect`'s plane under `screenPoint`, in its local space; false when the ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Component* camera,
                                                   Vector2& localPoint);
    /// The world point of `rect`'s plane under `screenPoint`; false when the ray misses the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Component* camera,
                                                   Vector3& worldPoint);
    /// Whether `screenPoint` falls inside `rect` (lower edges included, upper edges excluded).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Component* camera = nullptr);
    /// A world point in screen pixels as seen by `camera` (x, y only).
    static Vector2 WorldToScreenPoint(const Component* camera, Vector3 worldPoint);
    /// The screen-space bounding rectangle of `rect`'s world corners.
    static Rect ScreenRect(const RectTransform* rect, const Component* camera = nullptr);
};

} // namespace Engine
