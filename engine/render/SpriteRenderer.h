#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

namespace detail {
struct RenderAccess;
}

/// Draws a sprite as a flat picture in the world: a quad in the object's local XY plane, sized by the sprite's
/// pixels per unit and placed by its pivot at the object's position, seen from both sides. It is drawn with
/// the transparent surfaces, after the opaque ones: lower `sortingOrder` first, and back to front between
/// equal orders. The picture is the sprite's texture × `color` × the material's colour; the material
/// ("Transparent" unless another is set) is never changed by the renderer. Without a sprite nothing is drawn.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    /// A renderer without a sprite, white, drawn with the shared "Transparent" sprite material.
    SpriteRenderer();
    /// Leaves the frame.
    ~SpriteRenderer() override;
    /// Copies the sprite, colour, flips, order and material.
    SpriteRenderer(const SpriteRenderer& other);

    // --- picture ----------------------------------------------------------------------------------
    /// The sprite drawn, or null.
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    /// Sets the sprite (null hides the picture).
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Tint multiplied with the sprite's pixels (default white).
    Color color() const { return m_color; }
    /// Sets the tint.
    void SetColor(Color color);
    /// Whether the picture is mirrored along the local X axis (about the pivot).
    bool flipX() const { return m_flipX; }
    /// Mirrors the picture along X.
    void SetFlipX(bool value);
    /// Whether the picture is mirrored along the local Y axis (about the pivot).
    bool flipY() const { return m_flipY; }
    /// Mirrors the picture along Y.
    void SetFlipY(bool value);
    /// Order among transparent surfaces: higher orders are drawn over lower ones (meshes count as 0).
    int sortingOrder() const { return m_sortingOrder; }
    /// Sets the order.
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // --- queries ----------------------------------------------------------------------------------
    /// Its box in world space (empty at the object's position without a sprite).
    Bounds bounds() const override;
    /// The quad drawn, in the object's space (null without a sprite).
    std::shared_ptr<const Mesh> quad() const;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend struct detail::RenderAccess;

    /// What one frame draws: the quad, the material with the sprite's texture and the tint, the placement.
    struct DrawData {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Matrix4x4 world;
        Vector3 center;
        float radius = 0.0f;
        Bounds bounds;
    };
    /// Refreshes what changed since the last frame; null when there is nothing to draw.
    const DrawData* PrepareDraw() const;
    void RebuildQuad() const;

    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
    int m_sortingOrder = 0;
    int m_registryIndex = -1;

    mutable DrawData m_draw;
    mutable bool m_quadDirty = true;
    mutable bool m_materialDirty = true;
    mutable std::shared_ptr<Material> m_drawnFrom;       // the material the draw material was copied from
    mutable std::uint64_t m_drawnFromVersion = 0;
    mutable std::uint64_t m_cachedTransform = ~std::uint64_t(0);
};

} // namespace Engine
