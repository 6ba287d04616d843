#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

/// Holds the mesh that the object's `MeshRenderer` draws.
class MeshFilter : public Cloneable<MeshFilter, Component> {
public:
    MeshFilter() = default;
    ~MeshFilter() override;

    /// The mesh (shared), or null.
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    /// Sets the mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    /// This object's own mesh: a copy of the shared one, made on first use and kept.
    const std::shared_ptr<Mesh>& mesh();

    /// Copies the mesh reference.
    MeshFilter(const MeshFilter& other) : Cloneable(other), m_mesh(other.m_mesh) {}

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_ownMesh = false;
};

} // namespace Engine
