#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A capsule collider: a cylinder with half-sphere caps along one local axis.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;

    /// Centre in the object's local space.
    Vector3 center() const { return m_center; }
    /// Moves the centre.
    void SetCenter(Vector3 center) { m_center = center; MarkShapeDirty(); }
    /// Radius of the caps before scale (default 0.5).
    float radius() const { return m_radius; }
    /// Sets the radius.
    void SetRadius(float radius) { m_radius = radius; MarkShapeDirty(); }
    /// Total height, caps included, before scale (default 2; at least twice the radius).
    float height() const { return m_height; }
    /// Sets the total height.
    void SetHeight(float height) { m_height = height; MarkShapeDirty(); }
    /// Local axis of the capsule: 0 X, 1 Y (default), 2 Z.
    int direction() const { return m_direction; }
    /// Sets the axis (values outside 0..2 count as 1).
    void SetDirection(int direction) { m_direction = (direction >= 0 && direction <= 2) ? direction : 1; MarkShapeDirty(); }

protected:
    Vector3 LocalCenter() const override { return m_center; }
    void BuildShape(detail::PhysicsShape& out, Vector3 scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace Engine
