/*
 * Passes a body component's settings and motion on to its Bullet body and reads the results back.
 * Setters store the value in a member first and then tell the physics world, so values set while
 * there is no Bullet body are kept. Forces, torques and sleep calls act directly on the Bullet
 * body and do nothing without one. Pose changes go to the transform instead, and the transform
 * callbacks report moves and layer changes to the world for its next sync.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

Rigidbody::Rigidbody() = default;

// Velocities are read through the accessors because the source's live values may be in its Bullet
// body; a kinematic source gives zero. World state is left at its defaults, so the copy starts
// unregistered with its mode and compound marked dirty.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable<Rigidbody, Component>(other),
      m_mass(other.m_mass),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag),
      m_useGravity(other.m_useGravity),
      m_isKinematic(other.m_isKinematic),
      m_interpolation(other.m_interpolation),
      m_constraints(other.m_constraints),
      m_velocity(other.velocity()),
      m_angularVelocity(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    // The Exists check keeps Get from creating a world just to remove a body from it.
    if (m_registered && PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEngineEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnEngineDisable() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveBody(this);
}

// --- settings -------------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too, since NaN > 0 is false. The old mass
    // stays.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody on '" + name() + "': mass must be above 0");
        return;
    }
    m_mass = mass;
    if (m_registered) PhysicsWorld::Get().MarkCompoundDirty(this);
    else m_compoundDirty = true;
}

void Rigidbody::TransformChanged(Transform&) { PhysicsWorld::Get().BodyMoved(this); }

void Rigidbody::LayerChanged(Transform&) { PhysicsWorld::Get().MarkDirty(this); }

namespace {
/// Applies a changed setting to the world body at once.
void ApplyMode(Rigidbody* rb) {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().ApplyBodyMode(rb);
}
} // namespace

void Rigidbody::SetDrag(float drag) {
    m_drag = drag;
    // Raised before ApplyMode so the world can see it; with no world yet, the flag simply stays
    // set.
    m_modeDirty = true;
    ApplyMode(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    m_modeDirty = true;
    ApplyMode(this);
}

void Rigidbody::SetUseGravity(bool value) {
    m_useGravity = value;
    m_modeDirty = true;
    ApplyMode(this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (m_isKinematic == value) return;
    m_isKinematic = value;
    m_modeDirty = true;
    // Without this, a body that has no Bullet object would report its old speed again once
    // switched back to dynamic.
    if (value) {
        m_velocity = Vector3::zero();
        m_angularVelocity = Vector3::zero();
    }
    ApplyMode(this);
}

void Rigidbody::SetConstraints(int constraints) {
    m_constraints = constraints;
    m_modeDirty = true;
    ApplyMode(this);
}

// --- motion ---------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    if (m_isKinematic) return Vector3::zero();
    return m_body ? FromBt(m_body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (m_isKinematic) return;
    // Stored unmasked, while Bullet gets the masked value: (3, 2, 0) with a linear factor of (1,
    // 0, 1) becomes (3, 0, 0).
    m_velocity = velocity;
    if (m_body) {
        // Frozen axes stay still, and a sleeping body wakes to take the new speed.
        m_body->setLinearVelocity(ToBt(velocity) * m_body->getLinearFactor());
        m_body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (m_isKinematic) return Vector3::zero();
    return m_body ? FromBt(m_body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (m_isKinematic) return;
    m_angularVelocity = velocity;
    if (m_body) {
        m_body->setAngularVelocity(ToBt(velocity) * m_body->getAngularFactor());
        m_body->activate(true);
    }
}

// Without a Bullet body the force is dropped, not kept as SetVelocity keeps its value. With mass
// 2, an Acceleration of 3 is applied as a force of 6.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (m_isKinematic || !m_body) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: m_body->applyCentralForce(f); break;
    // An acceleration is the force that gives it whatever the mass.
    case ForceMode::Acceleration: m_body->applyCentralForce(f * m_mass); break;
    case ForceMode::Impulse: m_body->applyCentralImpulse(f); break;
    // setLinearVelocity does not apply the linear factor itself, so frozen axes are masked here.
    case ForceMode::VelocityChange: m_body->setLinearVelocity(m_body->getLinearVelocity() + f * m_body->getLinearFactor()); break;
    }
    m_body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (m_isKinematic || !m_body) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: m_body->applyTorque(t); break;
    // An angular acceleration times the inertia tensor is the torque that gives it.
    case ForceMode::Acceleration: m_body->applyTorque(m_body->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: m_body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor()); break;
    }
    m_body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!m_body || !m_inWorld) return transform()->position();
    // Bullet places the body's frame at its centre of mass; the object's origin sits that offset away.
    const btTransform& pose = m_body->getWorldTransform();
    // The shortcut needs a finite basis; otherwise a broken rotation would no longer show in the
    // result. With no rotation, a Bullet origin of (5, 1, 0) and a centre of mass of (0, 1, 0)
    // give (5, 0, 0).
    if (detail::NoCenterOffset(pose.getOrigin(), m_centerOfMass) && detail::IsFinite(pose.getBasis()))
        return FromBt(pose.getOrigin());
    return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * m_centerOfMass;
}

Quaternion Rigidbody::rotation() const {
    if (!m_body || !m_inWorld) return transform()->rotation();
    return FromBt(m_body->getWorldTransform().getRotation());
}

// Placing goes through the transform: the next sync moves the body (and a kinematic one pushes on its way).
void Rigidbody::SetPosition(Vector3 position) { transform()->SetPosition(position); }

void Rigidbody::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

void Rigidbody::MovePosition(Vector3 position) { transform()->SetPosition(position); }

void Rigidbody::MoveRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

// The reverse of position(): Bullet's origin already is the centre of mass, while the transform
// needs the rotated offset added.
Vector3 Rigidbody::worldCenterOfMass() const {
    if (m_body && m_inWorld) return FromBt(m_body->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * m_centerOfMass;
}

// --- sleeping -------------------------------------------------------------------------------------

bool Rigidbody::IsSleeping() const { return m_body && m_body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!m_body) return;
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced because setActivationState leaves a body alone when its deactivation is disabled.
    m_body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!m_body) return;
    m_body->activate(true);
    if (m_registered) detail::PhysicsWorld::Get().KeepAwake(this);
}

} // namespace Engine
