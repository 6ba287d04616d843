#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

namespace detail {
class RenderWorld;
struct RenderAccess;
}

/// Draws the mesh of the object's `MeshFilter` with its material. Renderers that share a mesh and a
/// material are drawn together in one instanced call.
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    ~MeshRenderer() override;
    /// Copies the material and shadow settings.
    MeshRenderer(const MeshRenderer& other) : Cloneable(other) {}

    /// Its box in world space (empty without a mesh).
    Bounds bounds() const override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class detail::RenderWorld;
    friend struct detail::RenderAccess;
    friend class MeshFilter;

    MeshFilter* m_filter = nullptr;    // the filter on the same object, kept current by both
    int m_registryIndex = -1;
    std::uint64_t m_cachedVersion = ~std::uint64_t(0);
    std::uint64_t m_cachedMeshVersion = 0;
    const void* m_cachedMesh = nullptr;
    Matrix4x4 m_world;                 // local-to-world matrix as of m_cachedVersion
    Vector3 m_worldCenter;             // bounding sphere in world space
    float m_worldRadius = 0.0f;
    Bounds m_worldBounds;
};

} // namespace Engine
