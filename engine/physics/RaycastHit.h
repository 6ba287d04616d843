#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray cast hit. Valid until the next physics step; keep a `Ref` to the collider beyond that.
struct RaycastHit {
    /// The hit point in world space.
    Vector3 point;
    /// Surface normal at the hit point, in world space.
    Vector3 normal;
    /// World units from the ray's origin to the hit point.
    float distance = 0.0f;
    /// The collider hit (null when nothing was hit).
    Collider* collider = nullptr;

    /// The rigid body the hit collider is attached to, or null.
    Rigidbody* rigidbody() const;
    /// The transform of the hit collider, or null.
    Transform* transform() const;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, ///< follow `Physics::queriesHitTriggers`
    Ignore,    ///< never report triggers
    Collide,   ///< always report triggers
};

} // namespace Engine
