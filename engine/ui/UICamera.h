#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Component;

/// The projections the UI needs from a camera, passed as a Component: a renderer `Camera` projects itself;
/// `Install` can replace the projections (tools, tests). A null camera means screen space: world x and y are
/// screen pixels and rays run along +z.
class UICamera {
public:
    /// Maps a world point to screen pixels (z: distance in front of the camera).
    using WorldToScreenFn = std::function<Vector3(const Component* camera, Vector3 world)>;
    /// Gives the ray through a screen point: origin and normalised direction in world space.
    using ScreenToRayFn = std::function<void(const Component* camera, Vector2 screen, Vector3& origin, Vector3& direction)>;

    /// Installs the camera projections (either may be empty to keep the screen-space form).
    static void Install(WorldToScreenFn worldToScreen, ScreenToRayFn screenToRay);
    /// Removes the installed projections.
    static void Uninstall();

    /// A world point in screen pixels as seen by `camera`.
    static Vector3 WorldToScreenPoint(const Component* camera, Vector3 world);
    /// The ray through `screen` (pixels) for `camera`.
    static void ScreenPointToRay(const Component* camera, Vector2 screen, Vector3& origin, Vector3& direction);
    /// The world point at screen pixel (x, y) and distance z in front of `camera`.
    static Vector3 ScreenToWorldPoint(const Component* camera, Vector3 screen);
};

} // namespace Engine
