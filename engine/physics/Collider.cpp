/*
 * Passes changes of a collider's settings, transform and layer on to the physics world, which
 * applies them. Enabling adds the collider to the world and disabling removes it; until it is
 * registered, a setter changes only its own fields. Bounds are read back from the Bullet objects,
 * so they can lag behind a recent change.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::Collider() = default;

// Members not listed take their in-class defaults, so a copy starts unregistered with its shape
// marked dirty.
Collider::Collider(const Collider& other)
    : Behaviour(other), m_isTrigger(other.m_isTrigger), m_material(other.m_material) {}

Collider::~Collider() {
    if (m_registered && detail::PhysicsWorld::Exists()) detail::PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::SetIsTrigger(bool value) {
    if (m_isTrigger == value) return;
    m_isTrigger = value;
    if (m_registered) detail::PhysicsWorld::Get().MarkDirty(this);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    m_material = std::move(material);
    if (m_registered) detail::PhysicsWorld::Get().MaterialChanged(this);
}

void Collider::MarkShapeDirty() {
    m_shapeDirty = true;
    if (m_registered) detail::PhysicsWorld::Get().MarkDirty(this);
}

void Collider::TransformChanged(Transform&) { detail::PhysicsWorld::Get().ColliderMoved(this); }

void Collider::LayerChanged(Transform&) { detail::PhysicsWorld::Get().MarkDirty(this); }

// Looks the body up afresh, since m_attached may be out of date until the next synchronisation.
Rigidbody* Collider::attachedRigidbody() const {
    if (gameObject() == nullptr) return nullptr;
    return detail::PhysicsWorld::FindBody(transform());
}

Bounds Collider::bounds() const {
    Bounds b;
    if (!m_registered || !m_shape || !m_shape->shape) return b;
    btVector3 lo, hi;
    // A collider of its own has its object in the world; a part of a body sits in the body's compound.
    if (m_object && m_inWorld) {
        m_object->getCollisionShape()->getAabb(m_object->getWorldTransform(), lo, hi);
    } else if (m_attached != nullptr && m_attached->m_body && m_childIndex >= 0 &&
               m_childIndex < m_attached->m_compound->getNumChildShapes()) {
        // A child's transform is relative to the body: with an unrotated body at x = 10 and a
        // child at x = 2, the shape sits at x = 12.
        const btTransform world = m_attached->m_body->getWorldTransform() *
                                  m_attached->m_compound->getChildTransform(m_childIndex);
        m_shape->shape->getAabb(world, lo, hi);
    } else {
        return b;
    }
    b.SetMinMax(detail::FromBt(lo), detail::FromBt(hi));
    return b;
}

void Collider::OnEngineEnable() { detail::PhysicsWorld::Get().AddCollider(this); }

void Collider::OnEngineDisable() {
    if (detail::PhysicsWorld::Exists()) detail::PhysicsWorld::Get().RemoveCollider(this);
}

} // namespace Engine
