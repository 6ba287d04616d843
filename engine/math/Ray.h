#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

/// A half-line: an origin and a unit direction.
struct Ray {
    /// Where the ray starts, in world units.
    Vector3 origin;
    /// Unit direction of travel.
    Vector3 direction = Vector3::forward();

    Ray() = default;
    /// A ray from `o` along `d` (normalised; a zero `d` stays zero).
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    /// The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
