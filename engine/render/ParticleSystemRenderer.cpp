#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

/// The material particles are drawn with unless another is set: unlit, blended over what is behind.
const std::shared_ptr<Material>& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Transparent"));
        m->name = "Particles-Default";
        return m;
    }();
    return material;
}

} // namespace

const std::shared_ptr<Texture2D>& ParticleSystemRenderer::defaultTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize);
        t->SetName("Particle Dot");
        std::vector<Color32> pixels(static_cast<std::size_t>(kSize) * kSize);
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
                // Opaque core, smooth fall-off to clear at the rim; white everywhere, so edges never darken.
                const float e = std::clamp((d - 0.3f) / 0.7f, 0.0f, 1.0f);
                const float a = 1.0f - e * e * (3.0f - 2.0f * e);
                pixels[static_cast<std::size_t>(y) * kSize + x] = Color32(255, 255, 255, static_cast<std::uint8_t>(a * 255.0f + 0.5f));
            }
        t->SetPixels32(pixels);
        t->Apply();
        return t;
    }();
    return texture;
}

ParticleSystemRenderer::ParticleSystemRenderer() {
    m_material = DefaultParticleMaterial();
    m_castShadows = false;
}

ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& other)
    : Cloneable(other), m_texture(other.m_texture), m_sortingOrder(other.m_sortingOrder) {}

ParticleSystemRenderer::~ParticleSystemRenderer() { OnEngineDisable(); }

void ParticleSystemRenderer::OnEngineEnable() {
    if (m_registryIndex >= 0) return;
    auto& list = detail::RenderWorld::Get().particles;
    m_registryIndex = static_cast<int>(list.size());
    list.push_back(this);
}

void ParticleSystemRenderer::OnEngineDisable() {
    if (m_registryIndex < 0) return;
    auto& list = detail::RenderWorld::Get().particles;
    const auto i = static_cast<std::size_t>(m_registryIndex);
    // The last renderer takes this one's slot, so leaving costs the same however many there are.
    list[i] = list.back();
    list[i]->m_registryIndex = m_registryIndex;
    list.pop_back();
    m_registryIndex = -1;
}

void ParticleSystemRenderer::SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }

bool ParticleSystemRenderer::Gather() const {
    m_billboards.clear();
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->particleCount() == 0) return false;
    system->GetParticles(m_particles);
    const bool local = system->main().simulationSpace == ParticleSystem::SimulationSpace::Local;
    Matrix4x4 world;
    float scale = 1.0f;
    if (local) {
        const Transform* t = transform();
        const Vector3 s = t->lossyScale();
        world = Matrix4x4::TRS(t->position(), t->rotation(), s);
        // One size for a square that faces the camera: the largest scale axis, whatever way the object turns.
        scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    const auto& sizeOverLifetime = system->sizeOverLifetime;
    const auto& colorOverLifetime = system->colorOverLifetime;
    m_billboards.reserve(m_particles.size());
    Vector3 lo, hi;
    for (const Particle& p : m_particles) {
        // Particles written back through SetParticles may carry any lifetimes; the curves read 0 to 1 only.
        const float age = std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        Billboard b;
        b.center = local ? world.MultiplyPoint3x4(p.position) : p.position;
        b.half = std::max(0.0f, 0.5f * p.startSize * scale * (sizeOverLifetime ? sizeOverLifetime(age) : 1.0f));
        b.rotation = p.rotation;
        b.color = colorOverLifetime ? p.startColor * colorOverLifetime(age) : p.startColor;
        // A turned square reaches √2 of its half side from the centre.
        const Vector3 reach = Vector3::one() * (b.half * 1.41421356f);
        if (m_billboards.empty()) {
            lo = b.center - reach;
            hi = b.center + reach;
        } else {
            lo = Vector3::Min(lo, b.center - reach);
            hi = Vector3::Max(hi, b.center + reach);
        }
        m_billboards.push_back(b);
    }
    m_bounds.SetMinMax(lo, hi);
    m_center = m_bounds.center;
    m_radius = m_bounds.extents.magnitude();
    return true;
}

const Mesh* ParticleSystemRenderer::BuildMesh(std::size_t pass, Vector3 right, Vector3 up) const {
    if (pass >= m_meshes.size()) m_meshes.resize(pass + 1);
    PassMesh& target = m_meshes[pass];
    if (!target.mesh) target.mesh = std::make_shared<Mesh>("Particles " + name());
    const std::size_t n = m_billboards.size();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    vertices.reserve(n * 4);
    colors.reserve(n * 4);
    for (const Billboard& b : m_billboards) {
        Vector3 r = right * b.half, u = up * b.half;
        if (b.rotation != 0.0f) {
            const float c = std::cos(b.rotation * kDeg2Rad), s = std::sin(b.rotation * kDeg2Rad);
            r = (right * c + up * s) * b.half;
            u = (up * c - right * s) * b.half;
        }
        // Lower left, upper left, upper right, lower right as the camera sees them.
        vertices.insert(vertices.end(), {b.center - r - u, b.center - r + u, b.center + r + u, b.center + r - u});
        colors.insert(colors.end(), {b.color, b.color, b.color, b.color});
    }
    Mesh& mesh = *target.mesh;
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    if (target.quads != n) {
        // The same layout for the same number of squares: only positions and colours change between frames.
        std::vector<Vector2> uv;
        std::vector<std::uint32_t> triangles;
        uv.reserve(n * 4);
        triangles.reserve(n * 6);
        for (std::uint32_t q = 0; q < n; ++q) {
            uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            const std::uint32_t v = q * 4;
            triangles.insert(triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        mesh.SetUV(std::move(uv));
        mesh.SetTriangles(std::move(triangles));
        target.quads = n;
    }
    return target.mesh.get();
}

const Material* ParticleSystemRenderer::DrawMaterial() const {
    if (!m_material) return nullptr;
    if (!m_drawMaterial || m_drawnFrom != m_material || m_drawnFromVersion != m_material->version() ||
        m_drawnTexture != m_texture) {
        // A copy of the set material carries the picture, so the shared one stays as it is.
        auto drawn = std::make_shared<Material>(*m_material);
        // Queues below 2500 are drawn as opaque; particles always blend, in the transparent queue (3000).
        if (drawn->renderQueue() < 2500) drawn->SetRenderQueue(3000);
        std::shared_ptr<Texture2D> picture = m_texture ? m_texture : m_material->mainTexture();
        drawn->SetMainTexture(picture ? std::move(picture) : defaultTexture());
        m_drawMaterial = std::move(drawn);
        m_drawnFrom = m_material;
        m_drawnFromVersion = m_material->version();
        m_drawnTexture = m_texture;
    }
    return m_drawMaterial.get();
}

Bounds ParticleSystemRenderer::bounds() const {
    if (!Gather()) return Bounds(transform()->position(), Vector3::zero());
    return m_bounds;
}

} // namespace Engine
