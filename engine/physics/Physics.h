#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

/// The 3D physics world (Bullet, single-threaded): settings, the layer collision matrix, queries and
/// the step. The player loop runs one `Simulate(Time::fixedDeltaTime())` per fixed step (1/50 s by
/// default) while any collider or body exists; trigger callbacks run inside that step, after the
/// simulation. Queries first bring the world in line with moved transforms and changed layers.
///
/// A step: transforms moved by code and changed layers are applied; the world advances; dynamic bodies
/// write their poses to their transforms; trigger pairs are recomputed (by our own overlap tests,
/// whatever the bodies' kinematic or sleeping state) and Enter, Stay and Exit are delivered.
class Physics {
public:
    /// Every layer.
    static constexpr int AllLayers = -1;
    /// Every layer but 2 "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // --- settings ---------------------------------------------------------------------------------
    /// Gravity in units/s² (default 0, -9.81, 0).
    static Vector3 gravity();
    /// Sets gravity for every body that uses it.
    static void SetGravity(Vector3 gravity);
    /// Whether queries report trigger colliders when they do not say (default true).
    static bool queriesHitTriggers();
    /// Sets whether queries report triggers by default.
    static void SetQueriesHitTriggers(bool value);
    /// Whether the player loop steps the world (default true).
    static bool autoSimulation();
    /// Switches the loop's stepping on or off (`Simulate` still works).
    static void SetAutoSimulation(bool value);

    // --- layer collision matrix -------------------------------------------------------------------
    /// Makes layers `a` and `b` (0..31) pass through each other (or collide again); symmetric.
    /// Applies to contacts, trigger pairs and the body filters at once.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Whether layers `a` and `b` pass through each other.
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The mask of layers that `layer` collides with.
    static int GetLayerCollisionMask(int layer);
    /// Restores defaults: every layer collides with every layer, gravity, trigger query flag, auto stepping.
    static void ResetSettings();

    // --- queries ----------------------------------------------------------------------------------
    /// The closest collider hit by a ray from `origin` along `direction` within `maxDistance` world
    /// units, among enabled colliders on the layers of `layerMask`. False when nothing is hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same with a `Ray`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit (same filters).
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every enabled collider touching or inside the sphere, on the layers of `layerMask`,
    /// in the order the world holds them. The pointers are valid until objects are destroyed.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- stepping ---------------------------------------------------------------------------------
    /// Applies every transform moved by code, changed layer, trigger flag and size to the world now.
    static void SyncTransforms();
    /// Advances the world by `step` seconds and delivers trigger callbacks.
    static void Simulate(float step);
};

} // namespace Engine
