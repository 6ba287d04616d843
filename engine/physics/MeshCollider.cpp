#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"

namespace Engine {

namespace {

/// Unscaled triangles of a mesh and their tree, shared by every scale of the shape.
struct TriangleData {
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

} // namespace

void MeshCollider::BuildShape(detail::PhysicsShape& out, Vector3 scale) const {
    if (!m_mesh || m_mesh->vertices().empty()) return;
    const auto& v = m_mesh->vertices();
    if (m_convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The box is computed once after the last point, not after each one.
        for (const Vector3& p : v) hull->addPoint(detail::ToBt(p), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(detail::ToBt(scale));
        // Inner points of the hull are dropped, so each contact test walks the hull's corners only.
        hull->optimizeConvexHull();
        out.shape = std::move(hull);
        return;
    }
    const auto& t = m_mesh->triangles();
    if (t.size() < 3) {
        Log::Error("MeshCollider on '" + name() + "': the mesh has no triangles");
        return;
    }
    auto data = std::make_shared<TriangleData>();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        data->mesh.addTriangle(detail::ToBt(v[t[i]]), detail::ToBt(v[t[i + 1]]), detail::ToBt(v[t[i + 2]]), false);
    // The tree is built over the unscaled triangles; the scaled wrapper applies the object's scale, so the
    // shape keeps pointing at data the collider holds alive.
    data->shape = std::make_unique<btBvhTriangleMeshShape>(&data->mesh, true);
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(data->shape.get(), detail::ToBt(scale));
    out.keepAlive = data;
}

} // namespace Engine
