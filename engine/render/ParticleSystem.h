#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// One live particle.
struct Particle {
    Vector3 position;          ///< local or world position (by the system's simulation space)
    Vector3 velocity;          ///< units per second
    Color startColor = Color::white(); ///< colour at birth (the current colour unless overridden)
    float startSize = 1.0f;    ///< size in units
    float rotation = 0.0f;     ///< degrees
    float startLifetime = 1.0f; ///< seconds it lives in all
    float remainingLifetime = 1.0f; ///< seconds left; at or below 0 it dies
};

/// A small CPU particle system: emits particles over its duration (looping or not) at a rate and in bursts,
/// moves them, and lets them die. Particles can be read and written back. It only simulates: whatever draws
/// the particles (a `ParticleSystemRenderer` in the world, a canvas graphic in the UI) reads `GetParticles`.
class ParticleSystem : public Cloneable<ParticleSystem, MonoBehaviour> {
public:
    /// Where particles live once emitted.
    enum class SimulationSpace { Local, World };
    /// What Stop does.
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    /// The main settings.
    struct MainModule {
        float duration = 5.0f;          ///< seconds of one emission cycle
        bool loop = true;               ///< whether the cycle repeats
        float startDelay = 0.0f;        ///< seconds before emission starts
        float startLifetime = 5.0f;     ///< seconds each particle lives
        float startSpeed = 5.0f;        ///< initial speed, units per second
        float startSpeedMax = 5.0f;     ///< with `randomSpeed`, the other end of the random speed range
        bool randomSpeed = false;       ///< whether the speed is picked between startSpeed and startSpeedMax
        float startSize = 1.0f;         ///< initial size, units
        float startSizeMax = 1.0f;      ///< with `randomSize`, the other end of the random size range
        bool randomSize = false;        ///< whether the size is picked between startSize and startSizeMax
        Color startColor = Color::white(); ///< colour at birth
        Color startColorMax = Color::white(); ///< with `randomColor`, the other end of the random colour range
        bool randomColor = false;       ///< whether the colour is picked between startColor and startColorMax
        /// When set, each particle's colour at birth is picked at random along it (in place of the above).
        std::optional<Gradient> startColorGradient;
        float gravityModifier = 0.0f;   ///< multiplier of (0, -9.81, 0)
        int maxParticles = 1000;        ///< live particles at most
        bool playOnAwake = true;        ///< whether it starts playing when enabled
        bool useUnscaledTime = false;   ///< runs on real time
        SimulationSpace simulationSpace = SimulationSpace::Local; ///< where particles live
    };
    /// A number of particles emitted at once at a time of the cycle.
    struct Burst {
        float time = 0.0f;              ///< seconds into the cycle
        int count = 10;                 ///< particles
    };
    /// Emission settings.
    struct EmissionModule {
        bool enabled = true;            ///< whether it emits at all
        float rateOverTime = 10.0f;     ///< particles per second
        std::vector<Burst> bursts;      ///< extra bursts per cycle
    };
    /// Where particles start and which way they go.
    struct ShapeModule {
        /// Emission shapes.
        enum class Shape { Point, Sphere, Circle, Cone };
        bool enabled = true;            ///< off: everything from the centre along +y
        Shape shape = Shape::Cone;      ///< the shape
        float radius = 1.0f;            ///< units
        /// Share of the radius that emits, from the rim inwards (Sphere, Circle, Cone): 1 the whole shape,
        /// 0 the rim only.
        float radiusThickness = 1.0f;
        float angle = 25.0f;            ///< cone half angle, degrees
    };

    /// The main settings (editable).
    MainModule& main() { return m_main; }
    /// The main settings.
    const MainModule& main() const { return m_main; }
    /// The emission settings (editable).
    EmissionModule& emission() { return m_emission; }
    /// The shape settings (editable).
    ShapeModule& shape() { return m_shape; }
    /// Size over the lifetime, as a factor of startSize (null: constant).
    std::function<float(float normalizedAge)> sizeOverLifetime;
    /// Colour over the lifetime, multiplied with the start colour (null: constant).
    std::function<Color(float normalizedAge)> colorOverLifetime;

    // --- playback ---------------------------------------------------------------------------------
    /// Starts (or resumes) emitting; with `withChildren` also the systems below.
    void Play(bool withChildren = true);
    /// Stops emitting (and clears with StopEmittingAndClear).
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Freezes the simulation.
    void Pause(bool withChildren = true);
    /// Removes every particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now.
    void Emit(int count);
    /// Advances the simulation by `seconds` (the frame update calls it).
    void Simulate(float seconds);

    // --- state ------------------------------------------------------------------------------------
    /// Whether it is playing (emitting or with particles alive after Play).
    bool isPlaying() const { return m_playing && !m_paused; }
    /// Whether it is paused.
    bool isPaused() const { return m_paused; }
    /// Whether it is stopped with no particles left.
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    /// Whether it is emitting.
    bool isEmitting() const { return m_playing && m_emitting && !m_paused; }
    /// Live particles.
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    /// Copies the live particles into `out` (resized); answers how many.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles with the first `size` of `particles` (all when -1).
    void SetParticles(const std::vector<Particle>& particles, int size = -1);
    /// Seeds the system's own random generator (it never touches the game's shared one).
    void SetRandomSeed(std::uint32_t seed) { m_random.seed(seed); }

    ParticleSystem() = default;
    /// Copies the settings, not the live particles.
    ParticleSystem(const ParticleSystem& other);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EmitOne();
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);

    MainModule m_main;
    EmissionModule m_emission;
    ShapeModule m_shape;
    std::vector<Particle> m_particles;
    std::mt19937 m_random{12345u};
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_emitAccumulator = 0.0f;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
};

} // namespace Engine
