/*
 * Makes private copies of shared materials and meshes on first request, and links mesh renderers
 * to a filter on their object. The link is a raw pointer set from both sides: by the renderer when
 * it is enabled or asked for bounds, and by the filter when it is enabled. A filter that is
 * disabled or destroyed takes itself out of the renderers that point to it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

// --- Renderer ---------------------------------------------------------------------------------------

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      m_material(other.m_material),
      m_castShadows(other.m_castShadows),
      m_receiveShadows(other.m_receiveShadows),
      m_decal(other.m_decal) {}

const std::shared_ptr<Material>& Renderer::material() {
    // The copy constructor leaves this flag false, so a cloned renderer shares the material until
    // it asks for its own here.
    if (!m_ownMaterial) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        m_ownMaterial = true;
    }
    return m_material;
}

// --- MeshRenderer -----------------------------------------------------------------------------------

MeshRenderer::~MeshRenderer() { detail::RenderWorld::Get().RemoveRenderer(this); }

void MeshRenderer::OnEngineEnable() {
    m_filter = GetComponent<MeshFilter>();
    detail::RenderWorld::Get().AddRenderer(this);
}

void MeshRenderer::OnEngineDisable() { detail::RenderWorld::Get().RemoveRenderer(this); }

Bounds MeshRenderer::bounds() const {
    auto* self = const_cast<MeshRenderer*>(this);
    // Bounds can be asked for before the renderer was ever enabled, when no filter has been looked
    // up yet.
    if (m_filter == nullptr) self->m_filter = GetComponent<MeshFilter>();
    detail::RenderWorld::UpdateCache(self);
    return m_worldBounds;
}

// --- MeshFilter -------------------------------------------------------------------------------------

MeshFilter::~MeshFilter() {
    if (gameObject() == nullptr) return;
    for (auto* r : GetComponents<MeshRenderer>())
        if (r->m_filter == this) r->m_filter = nullptr;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!m_ownMesh) {
        m_mesh = m_mesh ? std::make_shared<Mesh>(*m_mesh) : std::make_shared<Mesh>();
        m_ownMesh = true;
    }
    return m_mesh;
}

void MeshFilter::OnEngineEnable() {
    for (auto* r : GetComponents<MeshRenderer>()) r->m_filter = this;
}

// A renderer using this filter moves to the one GetComponent finds, or to null when that is this
// filter itself.
void MeshFilter::OnEngineDisable() {
    for (auto* r : GetComponents<MeshRenderer>())
        if (r->m_filter == this) r->m_filter = GetComponent<MeshFilter>() == this ? nullptr : GetComponent<MeshFilter>();
}

} // namespace Engine
