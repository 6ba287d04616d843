#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
}

// The generator's state is copied too, so a copy emits the same pattern as its template.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, MonoBehaviour>(other), sizeOverLifetime(other.sizeOverLifetime),
      colorOverLifetime(other.colorOverLifetime), m_main(other.m_main), m_emission(other.m_emission),
      m_shape(other.m_shape), m_random(other.m_random) {}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A paused system resumes where it was; a playing one is left alone rather than restarted.
        if (ps.m_paused) {
            ps.m_paused = false;
            return;
        }
        if (ps.m_playing && ps.m_emitting) return;
        ps.m_playing = true;
        ps.m_emitting = true;
        ps.m_time = 0.0f;
        ps.m_delayLeft = ps.m_main.startDelay;
        ps.m_emitAccumulator = 0.0f;
        // Bursts at time 0 fire at once.
        for (const Burst& b : ps.m_emission.bursts)
            if (b.time <= 0.0f && ps.m_emission.enabled && ps.m_delayLeft <= 0.0f) ps.Emit(b.count);
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.m_emitting = false;
        ps.m_paused = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            ps.m_particles.clear();
            ps.m_playing = false;
        }
        // Without StopEmittingAndClear the live particles play out; the system counts as playing until they die.
        if (ps.m_particles.empty()) ps.m_playing = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.m_playing) ps.m_paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.m_particles.clear(); });
}

void ParticleSystem::EmitOne() {
    // At the cap, new particles are dropped rather than old ones replaced.
    if (static_cast<int>(m_particles.size()) >= std::max(0, m_main.maxParticles)) return;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Distance from the centre as a share of the radius, uniform over the area (or the volume) of the band that
    // reaches radiusThickness of the radius in from the rim.
    const float inner = 1.0f - std::clamp(m_shape.radiusThickness, 0.0f, 1.0f);
    const auto band = [&](bool volume) {
        const float lo = volume ? inner * inner * inner : inner * inner;
        const float x = lo + (1.0f - lo) * u(m_random);
        return volume ? std::cbrt(x) : std::sqrt(x);
    };
    Particle p;
    Vector3 dir(0.0f, 1.0f, 0.0f);
    Vector3 pos = Vector3::zero();
    if (m_shape.enabled) {
        switch (m_shape.shape) {
        case ShapeModule::Shape::Point: break;
        case ShapeModule::Shape::Sphere: {
            // A uniform height and angle give a uniform direction over the sphere (Archimedes' hat-box rule).
            float z = u(m_random) * 2.0f - 1.0f, a = u(m_random) * 360.0f * kDeg2Rad;
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = Vector3(r * std::cos(a), r * std::sin(a), z);
            pos = dir * (m_shape.radius * band(true));
            break;
        }
        case ShapeModule::Shape::Circle: {
            float a = u(m_random) * 360.0f * kDeg2Rad;
            dir = Vector3(std::cos(a), std::sin(a), 0.0f);
            pos = dir * (m_shape.radius * band(false));
            break;
        }
        case ShapeModule::Shape::Cone: {
            float a = u(m_random) * 360.0f * kDeg2Rad;
            // Directions spread evenly over the cone's opening disc (hence the square root); the angle stops at
            // 89° because the tangent grows without bound towards 90°.
            float spread = std::tan(std::clamp(m_shape.angle, 0.0f, 89.0f) * kDeg2Rad) * std::sqrt(u(m_random));
            Vector3 d(std::cos(a) * spread, 1.0f, std::sin(a) * spread);
            dir = d.normalized();
            pos = Vector3(std::cos(a), 0.0f, std::sin(a)) * (m_shape.radius * band(false));
            break;
        }
        }
    }
    // World-space particles are placed once at birth and then no longer follow the emitter.
    if (m_main.simulationSpace == SimulationSpace::World) {
        pos = transform()->TransformPoint(pos);
        dir = transform()->TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * (m_main.randomSpeed ? m_main.startSpeed + (m_main.startSpeedMax - m_main.startSpeed) * u(m_random)
                                           : m_main.startSpeed);
    if (m_main.startColorGradient) p.startColor = m_main.startColorGradient->Evaluate(u(m_random));
    else p.startColor = m_main.randomColor ? Color::Lerp(m_main.startColor, m_main.startColorMax, u(m_random)) : m_main.startColor;
    p.startSize = m_main.randomSize ? m_main.startSize + (m_main.startSizeMax - m_main.startSize) * u(m_random) : m_main.startSize;
    // A lifetime above 0, so a particle's age (the share of its lifetime gone) is always defined.
    p.startLifetime = std::max(0.0001f, m_main.startLifetime);
    p.remainingLifetime = p.startLifetime;
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (!m_playing || m_paused || seconds <= 0.0f) return;
    // Age and move the live particles first, so those emitted in this step start at their birth place.
    Vector3 gravity(0.0f, -9.81f * m_main.gravityModifier, 0.0f);
    for (Particle& p : m_particles) {
        p.remainingLifetime -= seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                      m_particles.end());
    // Emission walks the step cycle by cycle, so a step that crosses the end of a cycle fires the bursts of
    // both and a non-looping system stops exactly at its duration.
    if (m_emitting) {
        float dt = seconds;
        if (m_delayLeft > 0.0f) {
            float used = std::min(m_delayLeft, dt);
            m_delayLeft -= used;
            dt -= used;
        }
        while (dt > 0.0f && m_emitting) {
            float cycleLeft = m_main.duration - m_time;
            float step = std::min(dt, std::max(0.0f, cycleLeft));
            float before = m_time;
            m_time += step;
            dt -= step;
            if (m_emission.enabled) {
                // Fractions of a particle carry over, so a low rate still emits at its average pace.
                m_emitAccumulator += m_emission.rateOverTime * step;
                int n = static_cast<int>(std::floor(m_emitAccumulator));
                m_emitAccumulator -= static_cast<float>(n);
                Emit(n);
                for (const Burst& b : m_emission.bursts)
                    if (b.time > before && b.time <= m_time) Emit(b.count);
            }
            if (m_time >= m_main.duration) {
                if (m_main.loop) {
                    m_time = 0.0f;
                    if (m_emission.enabled)
                        for (const Burst& b : m_emission.bursts)
                            if (b.time <= 0.0f) Emit(b.count);
                    // A cycle of no length would loop forever within one step.
                    if (m_main.duration <= 0.0f) break;
                } else {
                    m_emitting = false;
                }
            }
        }
    }
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::OnEnable() {
    if (m_main.playOnAwake && !m_playing) Play(false);
}

// The frame's delta, scaled unless the system runs on real time (effects over a paused game).
void ParticleSystem::Update() { Simulate(m_main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = m_particles;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    std::size_t n = size < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(size));
    m_particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    // Particles written back already dead are dropped, as the next update would drop them.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                      m_particles.end());
    if (!m_particles.empty()) m_playing = true;
}

} // namespace Engine
