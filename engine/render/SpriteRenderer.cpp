/*
 * Turns a sprite into a quad, a tinted material and a world placement, and rebuilds only the parts
 * that are out of date. Setters just raise dirty flags; PrepareDraw does the work on demand, in
 * the order quad, material, placement, because the placement reads the quad's bounds. Enabled
 * renderers stand in the RenderWorld sprite list, and each remembers its own index there so that
 * it can leave without a search.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

namespace {

/// The material sprites are drawn with unless another is set: unlit, blended over what is behind.
const std::shared_ptr<Material>& DefaultSpriteMaterial() {
    // Built once and shared by the sprite renderers that keep the default, so a change to it shows
    // on all of those.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Transparent"));
        m->name = "Sprites-Default";
        return m;
    }();
    return material;
}

void Register(SpriteRenderer* r, int& index) {
    auto& list = detail::RenderWorld::Get().sprites;
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(r);
}

} // namespace

SpriteRenderer::SpriteRenderer() {
    m_material = DefaultSpriteMaterial();
    m_castShadows = false;
}

// The caches, dirty flags and registry index keep their initial values, so a copy builds its own
// quad and material and joins the list only when it is enabled itself.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Cloneable(other),
      m_sprite(other.m_sprite),
      m_color(other.m_color),
      m_flipX(other.m_flipX),
      m_flipY(other.m_flipY),
      m_sortingOrder(other.m_sortingOrder) {}

SpriteRenderer::~SpriteRenderer() { OnEngineDisable(); }

void SpriteRenderer::OnEngineEnable() { Register(this, m_registryIndex); }

void SpriteRenderer::OnEngineDisable() {
    if (m_registryIndex < 0) return;
    auto& list = detail::RenderWorld::Get().sprites;
    const auto i = static_cast<std::size_t>(m_registryIndex);
    // The last entry fills the gap and takes over this index, which makes removal constant time
    // but does not keep the list's order. When this renderer is the last entry it is written onto
    // itself, so its own index must be reset after the swap.
    list[i] = list.back();
    list[i]->m_registryIndex = m_registryIndex;
    list.pop_back();
    m_registryIndex = -1;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    m_quadDirty = true;
    m_materialDirty = true;
}

void SpriteRenderer::SetColor(Color color) {
    m_color = color;
    m_materialDirty = true;
}

void SpriteRenderer::SetFlipX(bool value) {
    if (value != m_flipX) m_quadDirty = true;
    m_flipX = value;
}

void SpriteRenderer::SetFlipY(bool value) {
    if (value != m_flipY) m_quadDirty = true;
    m_flipY = value;
}

void SpriteRenderer::RebuildQuad() const {
    m_quadDirty = false;
    // The world bounds come from the quad, so a new quad must force the placement to be computed
    // again even if the transform has not moved.
    m_cachedTransform = ~std::uint64_t(0);
    if (!m_sprite) {
        m_draw.mesh.reset();
        return;
    }
    const Rect rect = m_sprite->rect();
    const Vector2 pivot = m_sprite->pivot();
    const float ppu = m_sprite->pixelsPerUnit();
    // Edges are measured from the pivot, which becomes the local origin. A 200 x 100 rect with
    // pivot (100, 0) at 100 pixels per unit spans x from -1 to 1 and y from 0 to 1.
    float left = -pivot.x / ppu, right = (rect.width - pivot.x) / ppu;
    float bottom = -pivot.y / ppu, top = (rect.height - pivot.y) / ppu;
    if (m_flipX) {
        left = -left;
        right = -right;
    }
    if (m_flipY) {
        bottom = -bottom;
        top = -top;
    }
    const Vector4 uv = m_sprite->uv(); // u0, v0, u1, v1
    auto mesh = std::make_shared<Mesh>("Sprite " + m_sprite->name());
    mesh->SetVertices({{left, bottom, 0.0f}, {left, top, 0.0f}, {right, top, 0.0f}, {right, bottom, 0.0f}});
    mesh->SetUV({{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0.0f, 0.0f, -1.0f)));
    // Both windings: a picture is seen from either side.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    m_draw.mesh = std::move(mesh);
}

const SpriteRenderer::DrawData* SpriteRenderer::PrepareDraw() const {
    if (m_quadDirty) RebuildQuad();
    if (!m_sprite || !m_draw.mesh || !m_material) return nullptr;
    // The version catches edits made to the set material in place, which leave the pointer the
    // same. Holding m_drawnFrom as a shared pointer keeps that material alive, so a new one cannot
    // appear at its address and pass for it.
    if (m_materialDirty || m_drawnFrom != m_material || m_drawnFromVersion != m_material->version()) {
        // A copy of the set material carries this renderer's texture and tint, so the shared one stays as it is.
        auto drawn = std::make_shared<Material>(*m_material);
        // A material with an opaque queue, such as 2000, is moved to 3000 so the picture is still
        // drawn among the transparent surfaces.
        if (drawn->renderQueue() < 2500) drawn->SetRenderQueue(3000);
        const auto& texture = m_sprite->texture();
        drawn->SetMainTexture(texture ? texture->renderTexture() : Texture2D::whiteTexture());
        drawn->SetColor(m_material->color() * m_color);
        m_draw.material = std::move(drawn);
        m_drawnFrom = m_material;
        m_drawnFromVersion = m_material->version();
        m_materialDirty = false;
    }
    Transform* t = transform();
    if (t->version() != m_cachedTransform) {
        m_cachedTransform = t->version();
        m_draw.world = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        const Bounds& b = m_draw.mesh->bounds();
        Vector3 e;
        // The absolute matrix entries give the half size of the axis-aligned box around the
        // transformed quad. Half extents (1, 0.5, 0) turned 90 degrees about Z become (0.5, 1, 0).
        // The radius is the length of that half size, so its sphere encloses the whole box.
        for (int row = 0; row < 3; ++row)
            e[row] = std::fabs(m_draw.world.Get(row, 0)) * b.extents.x + std::fabs(m_draw.world.Get(row, 1)) * b.extents.y +
                     std::fabs(m_draw.world.Get(row, 2)) * b.extents.z;
        m_draw.center = m_draw.world.MultiplyPoint3x4(b.center);
        m_draw.bounds = Bounds(m_draw.center, e * 2.0f);
        m_draw.radius = e.magnitude();
    }
    return &m_draw;
}

Bounds SpriteRenderer::bounds() const {
    if (PrepareDraw() == nullptr) return Bounds(transform()->position(), Vector3::zero());
    return m_draw.bounds;
}

std::shared_ptr<const Mesh> SpriteRenderer::quad() const {
    if (m_quadDirty) RebuildQuad();
    return m_draw.mesh;
}

} // namespace Engine
