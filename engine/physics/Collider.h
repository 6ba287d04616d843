#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionObject;

namespace Engine {

class Rigidbody;

namespace detail {
struct PhysicsShape;
struct TriggerPair;
class PhysicsWorld;
template <class T, int T::*Slot>
class WorldSubset;
} // namespace detail

/// Base of every collision shape on a game object. Several colliders on an object and its children
/// make one compound body with the nearest `Rigidbody` among them and their parents; each collider
/// keeps its own identity in queries and trigger events. A collider without a body is static.
///
/// A trigger collider takes no part in contacts; physics reports OnTriggerEnter, OnTriggerStay and
/// OnTriggerExit for every collider that overlaps it, to the scripts of both objects (and of their
/// bodies' objects). A pair needs a rigid body on at least one side and layers that collide.
/// Disabling a collider (or deactivating or destroying its object) ends its pairs without an exit.
class Collider : public Behaviour, private TransformListener {
public:
    ~Collider() override;

    // --- settings ---------------------------------------------------------------------------------
    /// Whether the collider is a trigger volume instead of a solid.
    bool isTrigger() const { return m_isTrigger; }
    /// Makes the collider a trigger or a solid; queries see the change at once, contacts at the next step.
    void SetIsTrigger(bool value);
    /// The surface material, or null for the default (friction 0.6, no bounce).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return m_material; }
    /// Sets or clears the surface material; contacts use it from the next step.
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    // --- state ------------------------------------------------------------------------------------
    /// The rigid body the collider moves with: the nearest enabled one on its object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider as the physics world last placed it.
    Bounds bounds() const;

    /// Copies the settings; the copy joins the physics world when its object becomes active.
    Collider(const Collider& other);

protected:
    Collider();

    /// Marks the shape to be rebuilt at the next synchronisation (after a size change).
    void MarkShapeDirty();
    /// Centre of the shape in the object's local space.
    virtual Vector3 LocalCenter() const { return Vector3::zero(); }
    /// Builds the physics shape for the world scale `scale` (without the centre offset).
    virtual void BuildShape(detail::PhysicsShape& out, Vector3 scale) const = 0;
    /// Whether the shape may move with a dynamic body (false for triangle meshes).
    virtual bool SupportsDynamic() const { return true; }

    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class detail::PhysicsWorld;
    friend class Rigidbody;
    template <class T, int T::*Slot>
    friend class detail::WorldSubset;

    // Only what changed is brought into the world: its transform and layer changes mark it dirty.
    void TransformChanged(Transform& transform) override;
    void LayerChanged(Transform& transform) override;

    bool m_isTrigger = false;

    // Physics world state (never copied). What a step reads of a collider whose body moves comes first, so that
    // it shares one cache line with the component's own fields.
    bool m_syncedTrigger = false;
    bool m_shapeDirty = true;
    bool m_registered = false;
    bool m_inWorld = false;
    bool m_reportedLeftOut = false;              // the "left out of a dynamic body" error was logged
    int m_syncedLayer = -1;
    int m_childIndex = -1;                       // index in the body's compound shape, or -1
    std::uint64_t m_syncedVersion = ~std::uint64_t(0);
    Rigidbody* m_attached = nullptr;             // body it moves with, as of the last synchronisation
    std::unique_ptr<btCollisionObject> m_object; // own object: static solids and triggers

    std::shared_ptr<PhysicMaterial> m_material; // a setting, copied with m_isTrigger

    // The rest of the world state.
    std::unique_ptr<detail::PhysicsShape> m_shape;
    Vector3 m_syncedScale;
    Vector3 m_localPosition;                     // pose relative to the body frame when in a compound
    Quaternion m_localRotation;
    int m_worldIndex = -1;                       // place in the world's list of colliders
    int m_riderIndex = -1;                       // place in m_attached's list of riders
    std::vector<detail::TriggerPair*> m_pairs;   // the trigger pairs it is in, in no order
    int m_dirtySlot = -1;                        // place in the world's list of colliders to sync, or -1
    int m_triggerSlot = -1;                      // place in the world's list of trigger volumes, or -1
};

} // namespace Engine
