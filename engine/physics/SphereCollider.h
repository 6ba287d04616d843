#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere collider; the largest axis of the object's scale scales the radius.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;

    /// Centre in the object's local space.
    Vector3 center() const { return m_center; }
    /// Moves the centre.
    void SetCenter(Vector3 center) { m_center = center; MarkShapeDirty(); }
    /// Radius before the object's scale (default 0.5).
    float radius() const { return m_radius; }
    /// Sets the radius.
    void SetRadius(float radius) { m_radius = radius; MarkShapeDirty(); }

protected:
    Vector3 LocalCenter() const override { return m_center; }
    void BuildShape(detail::PhysicsShape& out, Vector3 scale) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

} // namespace Engine
