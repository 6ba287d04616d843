#include "engine/ui/UIParticles.h"

namespace Engine {

void UIParticles::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    auto* ps = GetComponent<ParticleSystem>();
    if (ps == nullptr) return;
    std::vector<Particle> particles;
    ps->GetParticles(particles);
    // The canvas draws in this object's space: world-space particles are brought back into it.
    const bool world = ps->main().simulationSpace == ParticleSystem::SimulationSpace::World;
    for (const Particle& p : particles) {
        float age = 1.0f - p.remainingLifetime / p.startLifetime;
        float size = p.startSize * (ps->sizeOverLifetime ? ps->sizeOverLifetime(age) : 1.0f);
        Color c = p.startColor * color();
        if (ps->colorOverLifetime) c = c * ps->colorOverLifetime(age);
        Vector3 at = world ? transform()->InverseTransformPoint(p.position) : p.position;
        // A square of the particle's size around its position, the whole texture on it.
        float h = size * 0.5f;
        AddQuad(quads, at.x - h, at.y - h, at.x + h, at.y + h, 0.0f, 0.0f, 1.0f, 1.0f, Color32(c));
    }
}

} // namespace Engine
