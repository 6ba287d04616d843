/*
 * Puts a static interface over shared settings, the layer matrix and one Bullet world that may not
 * exist yet. Setters store the shared value first and then bring an existing world up to date.
 * Queries check their input, sync the world, let Bullet find raw contacts, map each one back to a
 * collider and filter it by enabled state, trigger flag and layer. Nothing here creates the world:
 * without one, queries come back empty and stepping does nothing.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::Settings;
using detail::ToBt;

namespace {

// An infinite ray would give Bullet infinite coordinates; 100 km lies beyond any stage.
constexpr float kLongestRay = 1.0e5f;

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Settings().queriesHitTriggers);
}

// The null test covers hits that map to no collider, such as an object already set aside for
// removal. The layer picks one bit of the mask: with DefaultRaycastLayers, bit 2 is 0, so a
// collider on layer 2 is refused.
bool Accepts(const Collider* c, int layerMask, bool triggers) {
    if (c == nullptr || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger() && !triggers) return false;
    return (static_cast<unsigned>(layerMask) >> c->gameObject()->layer()) & 1u;
}

/// The closest accepted hit along a ray.
struct ClosestHit : btCollisionWorld::RayResultCallback {
    // Must be set before the cast, because each reported hit is looked up through it.
    const PhysicsWorld* world = nullptr;
    int layerMask = 0;
    bool triggers = false;
    Collider* collider = nullptr;
    btVector3 normal;
    // Bullet's own group and mask test would drop triggers, which sit in the world with group 0
    // and mask 0. Everything is let through here and Accepts decides later.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex part of a compound, Bullet passes the child index in this field. With -1,
        // ColliderOf can still resolve an object of its own or a body of one part.
        const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world->ColliderOf(r.m_collisionObject, index);
        // Bullet reports every hit along the ray, in no order: keep the nearest accepted one.
        if (!Accepts(c, layerMask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Lowering the fraction lets Bullet skip what lies farther along the ray. A rejected hit
        // leaves it alone, so a refused collider never hides one behind it.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

} // namespace

// --- RaycastHit -------------------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

// --- settings ---------------------------------------------------------------------------------------

Vector3 Physics::gravity() { return Settings().gravity; }

// The stored value also serves a world created later, which reads it when it is built.
void Physics::SetGravity(Vector3 gravity) {
    Settings().gravity = gravity;
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().world().setGravity(ToBt(gravity));
}

bool Physics::queriesHitTriggers() { return Settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { Settings().queriesHitTriggers = value; }
bool Physics::autoSimulation() { return Settings().autoSimulation; }
void Physics::SetAutoSimulation(bool value) { Settings().autoSimulation = value; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be in 0..31");
        return;
    }
    // Both rows change together to keep the matrix symmetric: ignoring layers 2 and 5 clears bit 5
    // of row 2 and bit 2 of row 5.
    auto& m = PhysicsWorld::Matrix();
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // Objects in the world carry a copy of their matrix row as their Bullet mask, so they need a
    // refresh.
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().MarkFiltersDirty();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((PhysicsWorld::Matrix()[a] >> b) & 1u) == 0;
}

// A full row comes out as -1, the same value as AllLayers.
int Physics::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return static_cast<int>(PhysicsWorld::Matrix()[layer]);
}

// The settings are replaced before the world is touched, since the gravity handed to Bullet is
// read back from them.
void Physics::ResetSettings() {
    PhysicsWorld::Matrix().fill(0xffffffffu);
    Settings() = detail::PhysicsSettings{};
    if (PhysicsWorld::Exists()) {
        PhysicsWorld::Get().world().setGravity(ToBt(Settings().gravity));
        PhysicsWorld::Get().MarkFiltersDirty();
    }
}

// --- queries --------------------------------------------------------------------------------------

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Cleared first, so a failed cast never leaves an earlier result in the caller's variable.
    hit = RaycastHit{};
    const Vector3 dir = direction.normalized();
    // The negated comparison also rejects a NaN distance.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f) || !PhysicsWorld::Exists()) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Queries see transforms moved by code since the last step.
    world.Sync();
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestHit cb;
    cb.world = &world;
    cb.layerMask = layerMask;
    cb.triggers = HitsTriggers(triggers);
    // The exact cast: the default one misses a surface when the ray starts within a shape's margin of it.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.world().rayTest(from, to, cb);
    if (cb.collider == nullptr) return false;
    hit.collider = cb.collider;
    // Bullet reports a share of the ray: with a length of 40 and a fraction of 0.25 the distance
    // is 10 units. This relies on the direction having length 1.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal).normalized();
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Negative and NaN radii give an empty list, while 0 passes as a point query.
    if (!(radius >= 0.0f) || !PhysicsWorld::Exists()) return out;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const bool withTriggers = HitsTriggers(triggers);

    // A sphere of radius 0 is no shape to Bullet; a point query uses the smallest one.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world, so it cannot turn up among its own candidates.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));

    detail::ContactCollector contacts(world.world());
    const btVector3 r(radius, radius, radius);
    for (btCollisionObject* object : contacts.Candidates(ToBt(position) - r, ToBt(position) + r)) {
        // The list is reused by the next TouchingParts call, so it is read out fully before the
        // loop moves to another object.
        const std::vector<int>& parts = contacts.TouchingParts(probe, *object);
        // A body reports the compound index of each touching part; a collider of its own is the object itself.
        const bool body = object->getUserIndex() == static_cast<int>(detail::PhysicsOwnerKind::Body);
        for (int index : parts) {
            Collider* c = world.ColliderOf(object, body ? index : -1);
            if (!Accepts(c, layerMask, withTriggers)) continue;
            // Each collider once, where it first appears.
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    }
    return out;
}

// --- stepping -------------------------------------------------------------------------------------

void Physics::SyncTransforms() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().Sync();
}

// Works whatever autoSimulation says, as only the player loop reads that flag. Trigger callbacks
// run before this returns, so colliders may be disabled or destroyed by then.
void Physics::Simulate(float step) {
    if (!(step > 0.0f)) {
        Log::Error("Physics.Simulate: the step must be above 0 seconds");
        return;
    }
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().Step(step);
}

} // namespace Engine
