#pragma once

#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Draws the particles of the ParticleSystem on the same object in a canvas: one quad per particle, sized
/// in canvas units, in the system's local space.
class UIParticles : public Cloneable<UIParticles, Graphic> {
public:
    /// The texture of each particle (null: white squares).
    std::shared_ptr<UITexture> texture;
    /// The texture the quads are drawn with.
    std::shared_ptr<UITexture> mainTexture() const override { return texture; }
    /// One quad per live particle, at its position in this object's space, with its size and colour.
    void OnPopulateMesh(std::vector<UIQuad>& quads) const override;

protected:
    /// The particles move on their own: the quads are made every frame.
    unsigned PollChanges() override { return Graphic::PollChanges() | kChangeMesh; }
};

} // namespace Engine
