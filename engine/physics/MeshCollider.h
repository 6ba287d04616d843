#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace Engine {

class Mesh;

/// A collider made from a mesh: its convex hull when `convex`, else its triangles. A triangle-mesh
/// collider is for static and kinematic objects: on a dynamic body it is left out (with an error).
class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;

    /// The mesh the shape is built from (null: no shape).
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    /// Sets the mesh; the shape is rebuilt at the next synchronisation.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); MarkShapeDirty(); }
    /// Whether the shape is the mesh's convex hull.
    bool convex() const { return m_convex; }
    /// Chooses the convex hull or the triangles.
    void SetConvex(bool convex) { m_convex = convex; MarkShapeDirty(); }

protected:
    void BuildShape(detail::PhysicsShape& out, Vector3 scale) const override;
    bool SupportsDynamic() const override { return m_convex; }

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_convex = false;
};

} // namespace Engine
