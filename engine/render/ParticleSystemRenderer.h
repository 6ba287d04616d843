#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

namespace detail {
struct RenderAccess;
}

/// Draws the live particles of the `ParticleSystem` on the same object in the world, each as a square facing
/// the camera (parallel to its view plane, turned by the particle's rotation). They are drawn with the
/// transparent surfaces, sorted with the sprites by `sortingOrder` and then back to front by the centre of the
/// particles' box; within one system they keep their emission order.
///
/// A particle's colour is its start colour × the system's colour over lifetime × the material's colour, its
/// size (the square's side) its start size × the system's size over lifetime. In the system's local space,
/// positions follow the object's placement and sizes its largest scale axis, so an effect grows with its object;
/// in world space both are taken as they are. The picture is `texture`, else the material's main texture, else
/// a soft round dot. The material ("Transparent" unless another is set; always drawn as transparent) is never
/// changed by the renderer. All the particles of a system are one mesh and one draw call per camera and frame.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    /// A renderer with the shared "Transparent" particle material, casting no shadow.
    ParticleSystemRenderer();
    /// Leaves the frame.
    ~ParticleSystemRenderer() override;
    /// Copies the texture, order and material.
    ParticleSystemRenderer(const ParticleSystemRenderer& other);

    // --- picture ----------------------------------------------------------------------------------
    /// The picture of each particle, or null (the material's main texture, else the soft dot).
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    /// Sets the picture of each particle.
    void SetTexture(std::shared_ptr<Texture2D> texture);
    /// Order among transparent surfaces: higher orders are drawn over lower ones (meshes count as 0).
    int sortingOrder() const { return m_sortingOrder; }
    /// Sets the order.
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// The soft round dot drawn when neither the renderer nor the material gives a picture: white, opaque in
    /// the middle and fading to clear at the rim.
    static const std::shared_ptr<Texture2D>& defaultTexture();

    // --- queries ----------------------------------------------------------------------------------
    /// The box around the live particles' squares in world space (empty at the object's position without any).
    Bounds bounds() const override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend struct detail::RenderAccess;

    /// One particle placed in world space for this frame.
    struct Billboard {
        Vector3 center;
        float half = 0.0f;   // half the side, world units
        float rotation = 0.0f; // degrees about the view axis
        Color color;
    };
    /// One camera's mesh of the particles.
    struct PassMesh {
        std::shared_ptr<Mesh> mesh;
        std::size_t quads = ~std::size_t(0); // quads the indices and texture coordinates were made for
    };

    /// Gathers the live particles into world-space billboards and their bounds; false when nothing is drawn.
    bool Gather() const;
    /// Fills the mesh of camera pass `pass` with squares spanned by the view's `right` and `up` (unit vectors).
    const Mesh* BuildMesh(std::size_t pass, Vector3 right, Vector3 up) const;
    /// The material the particles are drawn with (a copy carrying the picture), or null without a material.
    const Material* DrawMaterial() const;

    std::shared_ptr<Texture2D> m_texture;
    int m_sortingOrder = 0;
    int m_registryIndex = -1;

    mutable std::vector<Particle> m_particles;   // this frame's particles (kept for their capacity)
    mutable std::vector<Billboard> m_billboards; // this frame's squares
    mutable std::vector<PassMesh> m_meshes;      // one per camera pass
    mutable bool m_live = false;                 // whether this frame has particles to draw
    mutable Bounds m_bounds;
    mutable Vector3 m_center;
    mutable float m_radius = 0.0f;
    mutable std::shared_ptr<Material> m_drawMaterial;
    mutable std::shared_ptr<Material> m_drawnFrom;       // the material the draw material was copied from
    mutable std::uint64_t m_drawnFromVersion = 0;
    mutable std::shared_ptr<Texture2D> m_drawnTexture;   // the renderer's texture when it was copied
};

} // namespace Engine
