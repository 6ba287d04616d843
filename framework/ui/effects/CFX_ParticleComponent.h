#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "framework/ui/effects/CFX_Component.h"

namespace Engine {
class Collider;
class SphereCollider;
class CapsuleCollider;
} // namespace Engine

namespace Zandu {

/// An effect over every particle system under its object: played, stopped and cleared together, recoloured
/// and rescaled, and able to fly the live particles of one system (`mControllableParticle`) to a target
/// transform, together or one after another. Its lifetime is the longest lifetime or duration of its emitting
/// systems.
///
/// The movers work on a copy of the controllable system's particles (`mParticles`) and their start positions
/// (`mParticlesPos`), taking the destination's position afresh each step so a moving target is followed, and
/// write the whole copy back after each change. Two moves at once share the copy: the later re-reads it.
class CFX_ParticleComponent : public Engine::Cloneable<CFX_ParticleComponent, CFX_Component> {
public:
    /// Some emitting system loops.
    bool isLoop = false;
    /// Raised when a particle move has finished.
    Engine::Event<> onFinishedMovement;
    /// Raised each time one particle of a one-by-one move arrives.
    Engine::Event<> onFinishedMovementSeparately;
    /// The main system (the first under the object when not set).
    Engine::Ref<Engine::ParticleSystem> mMain;
    /// Every system of the effect (found under the object when empty).
    std::vector<Engine::Ref<Engine::ParticleSystem>> mParticleSystems;
    /// The system whose live particles the movers read and write.
    Engine::Ref<Engine::ParticleSystem> mControllableParticle;
    /// The radius the effect was designed for, world units: the reference of `Scale`.
    float m_radius = 1.0f;
    /// Draw the design sphere in the editor.
    bool m_Gizmos = false;
    /// Colour of the design sphere (drawn at alpha 0.15).
    Engine::Color m_gizmosColor = Engine::Color::white();

    CFX_ParticleComponent() = default;
    CFX_ParticleComponent(const CFX_ParticleComponent& other)
        : Cloneable(other), isLoop(other.isLoop), mMain(other.mMain), mParticleSystems(other.mParticleSystems),
          mControllableParticle(other.mControllableParticle), m_radius(other.m_radius), m_Gizmos(other.m_Gizmos),
          m_gizmosColor(other.m_gizmosColor) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    // --- playback ---------------------------------------------------------------------------------
    /// Activates the object, clears and plays every system with its emission on, then counts the lifetime.
    void Play(bool pAutoDeactivate, float pCustomLifeTime) override;
    /// Stops every system and switches its emission off.
    void Stop() override;
    /// Clears every system of its particles.
    void Clear() override;
    /// Sets `isLoop` and every system's loop.
    void Loop(bool pValue);
    void Validate() override;
    /// Every system of the effect.
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& GetParticleSystems();

    // --- look -------------------------------------------------------------------------------------
    /// Every system's start colour becomes `pColor`; with `pOverrideAlpha` each keeps its own alpha.
    void SetColor(Engine::Color pColor, bool pOverrideAlpha);
    /// Start colours from `pColor1` to `pColor2`; with `pOverrideAlpha` the given alphas are used, without it
    /// each system keeps its own. (The flag reads the opposite way round from `SetColor`.)
    void SetColors(Engine::Color pColor1, Engine::Color pColor2, bool pOverrideAlpha);
    /// Every system's start colour becomes `pGradient`.
    void SetGradient(const Engine::Gradient& pGradient);
    /// Keys at even times from 0 to 1, one per colour; an alpha key takes `pAlphas`[k] where given, else the
    /// colour's own alpha. Only systems whose start colour is a gradient change.
    void SetGradient(const std::vector<Engine::Color>& pColors, const std::vector<float>& pAlphas);
    /// Local scale (1, 1, 1) x `pRadius` / `m_radius`.
    void Scale(float pRadius);
    /// Scales to a sphere's or capsule's radius, or to (size x + size z) / 3 of a box; any other collider, or
    /// none, leaves the scale.
    void Scale(const Engine::Collider* pCollider);

    // --- particle moves ---------------------------------------------------------------------------
    /// Sizes `mParticles` to the controllable system's particle count.
    std::vector<Engine::Particle>& GetEmits();
    /// Copies the live particles into `mParticles` and records their positions as the moves' start.
    std::vector<Engine::Vector3>& GetEmitsPosition();
    /// Every particle's velocity becomes zero.
    void StopMovement();
    /// After `pDelay` scaled seconds, every particle moves linearly to the destination over `pDuration` scaled
    /// seconds (the first step in the frame the move starts); then `onFinishedMovement`.
    Engine::IEnumerator IE_MoveEmits(Engine::Transform* pDestination, float pDuration, float pDelay);
    /// The same with an in-circular ease.
    Engine::IEnumerator IE_MoveEmitsEase(Engine::Transform* pDestination, float pDuration, float pDelay);
    /// After `pDelay`, launches the n particles one every `pDuration`/n seconds, each taking `pDuration`;
    /// `onFinishedMovement` once the last has arrived (at once without particles).
    Engine::IEnumerator IE_MoveEmitsSeparately(Engine::Transform* pDestination, float pDuration, float pDelay);
    /// Tweens particle `pIndex` to the destination (in-circular ease); on arrival it turns transparent and
    /// `onFinishedMovementSeparately` is raised. Nothing for an index outside the copy.
    void MoveEmit(Engine::Transform* pDestination, float pDuration, int pIndex);

    /// The copy the movers work on.
    const std::vector<Engine::Particle>& particles() const { return mParticles; }

private:
    using Self = Engine::Ref<CFX_ParticleComponent>;
    using Target = Engine::Ref<Engine::Transform>;
    static Engine::IEnumerator MoveAll(Self self, Target destination, float duration, float delay);
    static Engine::IEnumerator MoveAllEased(Self self, Target destination, float duration, float delay);
    static Engine::IEnumerator MoveOneByOne(Self self, Target destination, float duration, float delay);
    /// The destination in the controllable system's simulation space.
    Engine::Vector3 Destination(const Engine::Transform& destination) const;
    /// Particle i at fraction f of its way from its start to `to`.
    void MoveParticle(std::size_t i, Engine::Vector3 to, float f);
    void WriteBack();
    template <class Fn>
    void ForEachSystem(Fn&& fn);

    std::vector<Engine::Particle> mParticles;
    std::vector<Engine::Vector3> mParticlesPos;
};

} // namespace Zandu
