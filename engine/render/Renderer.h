#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace Engine {

/// Base of components that draw something at their object's transform. Disabling it hides the object.
class Renderer : public Behaviour {
public:
    /// The material, or null (nothing is drawn).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    /// Sets the material (shared: a change shows on every renderer using it).
    void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    /// This renderer's own material: a copy of the shared one, made on first use and kept.
    const std::shared_ptr<Material>& material();
    /// Whether a soft blob shadow is drawn under it (default true).
    bool castShadows() const { return m_castShadows; }
    /// Switches its blob shadow.
    void SetCastShadows(bool value) { m_castShadows = value; }
    /// Whether blob shadows are drawn onto it (default false; the ground sets it).
    bool receiveShadows() const { return m_receiveShadows; }
    /// Sets whether blob shadows are drawn onto it.
    void SetReceiveShadows(bool value) { m_receiveShadows = value; }
    /// Whether it lies on another surface (a stripe, a label, a window pane): where the two coincide it is drawn
    /// in front, with a depth bias, at any distance (default false).
    bool decal() const { return m_decal; }
    /// Sets whether it lies on another surface.
    void SetDecal(bool value) { m_decal = value; }
    /// Its box in world space.
    virtual Bounds bounds() const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

    std::shared_ptr<Material> m_material;
    bool m_ownMaterial = false;
    bool m_castShadows = true;
    bool m_receiveShadows = false;
    bool m_decal = false;
};

} // namespace Engine
