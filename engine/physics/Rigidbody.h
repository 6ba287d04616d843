#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/InlineList.h"
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btCompoundShape;

namespace Engine {

class Collider;

namespace detail {
class PhysicsWorld;
template <class T, int T::*Slot>
class WorldSubset;
} // namespace detail

/// How `Rigidbody::AddForce` applies its vector.
enum class ForceMode {
    Force,          ///< continuous force in newtons, over the step (uses mass)
    Acceleration,   ///< continuous acceleration in units/s², over the step (ignores mass)
    Impulse,        ///< instant impulse in newton-seconds (uses mass)
    VelocityChange, ///< instant change of velocity in units/s (ignores mass)
};

/// Whether the transform shows the latest physics pose or one interpolated between the last two steps.
enum class RigidbodyInterpolation {
    None,        ///< the transform takes the pose of each physics step
    Interpolate, ///< the transform is placed between the last two step poses every frame
};

/// Axes a body may not move or turn along; combine with `|`.
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,           ///< free
    FreezePositionX = 1 << 1,               ///< no motion along world X
    FreezePositionY = 1 << 2,               ///< no motion along world Y
    FreezePositionZ = 1 << 3,               ///< no motion along world Z
    FreezeRotationX = 1 << 4,               ///< no turning about world X
    FreezeRotationY = 1 << 5,               ///< no turning about world Y
    FreezeRotationZ = 1 << 6,               ///< no turning about world Z
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ, ///< no motion
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ, ///< no turning
    FreezeAll = FreezePosition | FreezeRotation,                          ///< neither
};

/// A simulated body. The colliders on its object and on children without a body of their own form
/// its shape. A dynamic body drives its transform after every physics step; a kinematic body follows
/// its transform (moving it pushes dynamic bodies) and is not moved by forces or contacts.
/// Values set while the object is inactive are kept and applied when it becomes active.
class Rigidbody : public Cloneable<Rigidbody, Component>, private TransformListener {
public:
    Rigidbody();
    ~Rigidbody() override;
    /// Copies the settings and velocities; the copy joins the world when its object becomes active.
    Rigidbody(const Rigidbody& other);

    // --- settings ---------------------------------------------------------------------------------
    /// Mass in kilograms (default 1).
    float mass() const { return m_mass; }
    /// Sets the mass (values at or below 0 are refused with an error).
    void SetMass(float mass);
    /// Linear damping per second (default 0).
    float drag() const { return m_drag; }
    /// Sets the linear damping.
    void SetDrag(float drag);
    /// Angular damping per second (default 0.05).
    float angularDrag() const { return m_angularDrag; }
    /// Sets the angular damping.
    void SetAngularDrag(float drag);
    /// Whether gravity pulls the body (default true).
    bool useGravity() const { return m_useGravity; }
    /// Switches gravity for this body.
    void SetUseGravity(bool value);
    /// Whether the body follows its transform instead of being simulated.
    bool isKinematic() const { return m_isKinematic; }
    /// Switches between kinematic and dynamic (the world takes it in before the next step or query).
    /// Becoming kinematic drops the velocity.
    void SetIsKinematic(bool value);
    /// Interpolation mode of the transform.
    RigidbodyInterpolation interpolation() const { return m_interpolation; }
    /// Sets the interpolation mode.
    void SetInterpolation(RigidbodyInterpolation mode) { m_interpolation = mode; }
    /// Frozen axes.
    int constraints() const { return m_constraints; }
    /// Sets the frozen axes (a `RigidbodyConstraints` combination).
    void SetConstraints(int constraints);

    // --- motion -----------------------------------------------------------------------------------
    /// Velocity in world units per second (zero while kinematic).
    Vector3 velocity() const;
    /// Sets the velocity and wakes the body (ignored while kinematic).
    void SetVelocity(Vector3 velocity);
    /// Angular velocity in radians per second, world axes.
    Vector3 angularVelocity() const;
    /// Sets the angular velocity and wakes the body (ignored while kinematic).
    void SetAngularVelocity(Vector3 velocity);
    /// Adds a force for the next step, or an instant impulse or velocity change; wakes the body.
    /// Ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (world axes) in the same modes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Position of the body in world space, as of the last step or teleport.
    Vector3 position() const;
    /// Teleports the body and its transform.
    void SetPosition(Vector3 position);
    /// Rotation of the body in world space.
    Quaternion rotation() const;
    /// Teleports the body's rotation and its transform.
    void SetRotation(Quaternion rotation);
    /// Moves a kinematic body to `position` over the next step (its speed pushes dynamic bodies);
    /// a dynamic body is teleported.
    void MovePosition(Vector3 position);
    /// Turns a kinematic body to `rotation` over the next step; a dynamic body is turned at once.
    void MoveRotation(Quaternion rotation);
    /// World position of the centre of mass.
    Vector3 worldCenterOfMass() const;

    // --- sleeping ---------------------------------------------------------------------------------
    /// Whether the simulation has put the body to sleep (it rests until something touches or wakes it).
    bool IsSleeping() const;
    /// Puts the body to sleep now.
    void Sleep();
    /// Wakes the body.
    void WakeUp();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class detail::PhysicsWorld;
    friend class Collider;
    template <class T, int T::*Slot>
    friend class detail::WorldSubset;

    // Only what changed is brought into the world: its transform and layer changes mark it dirty.
    void TransformChanged(Transform& transform) override;
    void LayerChanged(Transform& transform) override;

    // Physics world state (never copied). What every step reads and writes of an awake body comes first, so that
    // it spans two cache lines with the component's own fields.
    std::unique_ptr<btRigidBody> m_body;
    Vector3 m_centerOfMass;                // in the body frame, world units
    bool m_registered = false;
    bool m_inWorld = false;
    bool m_hasStepPose = false;
    std::uint64_t m_syncedVersion = ~std::uint64_t(0);
    std::uint64_t m_writtenVersion = ~std::uint64_t(0);
    Vector3 m_currentPosition;             // step poses of the object, for interpolation
    Quaternion m_currentRotation;
    Vector3 m_previousPosition;
    Quaternion m_previousRotation;
    InlineList<Collider*, 1> m_children;   // solid colliders in the compound, by child index

    // Settings.
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyInterpolation m_interpolation = RigidbodyInterpolation::None;
    int m_constraints = RigidbodyConstraintsNone;
    Vector3 m_velocity;        // kept while the body is not in the world
    Vector3 m_angularVelocity;

    // The rest of the world state.
    std::unique_ptr<btCompoundShape> m_compound;
    InlineList<Collider*, 2> m_riders;     // every collider attached to it (parts and triggers), in no order
    int m_syncedLayer = -1;
    bool m_compoundDirty = true;
    bool m_modeDirty = true;
    int m_worldIndex = -1;                 // place in the world's list of bodies
    int m_dirtySlot = -1;                  // place in the world's list of bodies to sync, or -1
    int m_rebuildSlot = -1;                // place in the world's list of compounds to rebuild, or -1
    int m_dynamicSlot = -1;                // place in the world's list of dynamic bodies, or -1
    int m_awakeSlot = -1;                  // place in the world's list of awake kinematic bodies, or -1
    std::uint64_t m_movedStep = 0;         // the world's step count when code last moved it (kinematic)
};

} // namespace Engine
