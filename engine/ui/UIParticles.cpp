#include "engine/ui/UIParticles.h"

namespace Engine {

void UIParticles::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    auto* ps = GetComponent<ParticleSystem>();
    if (ps == nullptr) return;
    std::vector<Particle> particles;
    ps->GetParticles(particles);
    bool world = const_cast<ParticleSystem*>(ps)->main().simulationSpace == ParticleSystem::SimulationSpace::World;
    for (const Particle& p : particles) {
        float age = 1.0f - p.remainingLifetime / p.startLifetime;
        float size = p.startSize * (ps->sizeOverLifetime ? ps->sizeOverLifetime(age) : 1.0f);
        Color c = p.startColor * color();
        if (ps->colorOverLifetime) c = c * ps->colorOverLifetime(age);
        Vector3 at = world ? transform()->InverseTransformPoint(p.position) : p.position;
        float h = size * 0.5f;
        AddQuad(quads, at.x - h, at.y - h, at.x + h, at.y + h, 0.0f, 0.0f, 1.0f, 1.0f, Color32(c));
    }
}

} // namespace Engine
