#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box collider, centred at `center` in the object's local space.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;

    /// Centre in the object's local space.
    Vector3 center() const { return m_center; }
    /// Moves the centre.
    void SetCenter(Vector3 center) { m_center = center; MarkShapeDirty(); }
    /// Full size on each local axis, before the object's scale (default 1, 1, 1).
    Vector3 size() const { return m_size; }
    /// Sets the full size; negative values count as their absolute value.
    void SetSize(Vector3 size) { m_size = size; MarkShapeDirty(); }

protected:
    Vector3 LocalCenter() const override { return m_center; }
    void BuildShape(detail::PhysicsShape& out, Vector3 scale) const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one();
};

} // namespace Engine
