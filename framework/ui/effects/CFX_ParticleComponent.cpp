/*
 * Drives a group of particle systems as one effect and flies the live particles of one of them to
 * a target. Playback and colour calls go through ForEachSystem, which initializes on first use and
 * skips empty references. The move coroutines take a snapshot with GetEmitsPosition; each step
 * then blends from the recorded starts in MoveParticle and hands the array back through WriteBack.
 * Coroutines and tween callbacks hold references that they test before use, since the component or
 * the destination can be destroyed meanwhile.
 */
#include "framework/ui/effects/CFX_ParticleComponent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/utilities/Debug.h"
#include "sdk/tween/Tween.h"

namespace Zandu {

using Engine::Vector3;

// The copy constructor copies these references unchanged, so each has to go through the remap; the
// base call covers the renderers.
void CFX_ParticleComponent::OnRemap(const Engine::RefRemap& remap) {
    CFX_Component::OnRemap(remap);
    remap(mMain);
    remap(mParticleSystems);
    remap(mControllableParticle);
}

template <class Fn>
void CFX_ParticleComponent::ForEachSystem(Fn&& fn) {
    // Validate is what fills an empty list, so looping before it could visit nothing on an effect
    // that has not started.
    if (!initialized) Initialize();
    for (const Engine::Ref<Engine::ParticleSystem>& system : mParticleSystems)
        if (system) fn(*system);
}

// --- playback ---------------------------------------------------------------------------------------

void CFX_ParticleComponent::Play(bool pAutoDeactivate, float pCustomLifeTime) {
    if (!initialized) Initialize();
    // An earlier play with auto-deactivation leaves the object inactive, so it is activated before
    // its systems are played.
    gameObject()->SetActive(true);
    ForEachSystem([](Engine::ParticleSystem& s) {
        s.Clear(false);
        s.Play(false);
        // Stop switches emission off, so a replay has to switch it on again.
        s.emission().enabled = true;
    });
    CFX_Component::Play(pAutoDeactivate, pCustomLifeTime);
}

void CFX_ParticleComponent::Stop() {
    ForEachSystem([](Engine::ParticleSystem& s) {
        s.Stop(false);
        s.emission().enabled = false;
    });
}

void CFX_ParticleComponent::Clear() {
    ForEachSystem([](Engine::ParticleSystem& s) { s.Clear(false); });
}

void CFX_ParticleComponent::Loop(bool pValue) {
    isLoop = pValue;
    ForEachSystem([pValue](Engine::ParticleSystem& s) { s.main().loop = pValue; });
}

const std::vector<Engine::Ref<Engine::ParticleSystem>>& CFX_ParticleComponent::GetParticleSystems() {
    if (!initialized) Initialize();
    return mParticleSystems;
}

void CFX_ParticleComponent::Validate() {
    isLoop = false;
    if (!mMain) mMain = gameObject()->GetComponentInChildren<Engine::ParticleSystem>(true);
    if (mParticleSystems.empty())
        for (Engine::ParticleSystem* s : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
            mParticleSystems.emplace_back(s);
    CollectRenderers();
    // The effect lasts as long as its longest emitting system: the longer of a particle's lifetime and the
    // emission cycle. Systems that emit nothing do not lengthen it.
    bool emitting = false;
    float longest = 0.0f;
    for (const Engine::Ref<Engine::ParticleSystem>& system : mParticleSystems) {
        // An empty reference is logged here, at validation; ForEachSystem later passes over it
        // silently.
        if (!system) {
            Debug::LogError(name());
            continue;
        }
        if (!system->emission().enabled) continue;
        const Engine::ParticleSystem::MainModule& main = system->main();
        emitting = true;
        // Two emitting systems, one with lifetime 2 and duration 5, the other with lifetime 3 and
        // duration 1, give 5.
        longest = std::max({longest, main.startLifetime, main.duration});
        if (main.loop) isLoop = true;
    }
    // With no emitting system, lifeTime keeps its earlier value and is not reset to 0, a value at
    // which Update would switch itself off without hiding the effect.
    if (emitting) lifeTime = longest;
}

// --- look -------------------------------------------------------------------------------------------

void CFX_ParticleComponent::SetColor(Engine::Color pColor, bool pOverrideAlpha) {
    ForEachSystem([&](Engine::ParticleSystem& s) {
        Engine::ParticleSystem::MainModule& main = s.main();
        // With the flag set, a system at alpha 0.4 that is given a colour of alpha 1 stays at 0.4.
        const float alpha = pOverrideAlpha ? main.startColor.a : pColor.a;
        // A single colour: no range and no gradient any more.
        main.startColor = Engine::Color(pColor.r, pColor.g, pColor.b, alpha);
        main.randomColor = false;
        main.startColorGradient.reset();
    });
}

void CFX_ParticleComponent::SetColors(Engine::Color pColor1, Engine::Color pColor2, bool pOverrideAlpha) {
    ForEachSystem([&](Engine::ParticleSystem& s) {
        Engine::ParticleSystem::MainModule& main = s.main();
        const float a1 = pOverrideAlpha ? pColor1.a : main.startColor.a;
        const float a2 = pOverrideAlpha ? pColor2.a : main.startColorMax.a;
        main.startColor = Engine::Color(pColor1.r, pColor1.g, pColor1.b, a1);
        main.startColorMax = Engine::Color(pColor2.r, pColor2.g, pColor2.b, a2);
    });
}

void CFX_ParticleComponent::SetGradient(const Engine::Gradient& pGradient) {
    ForEachSystem([&](Engine::ParticleSystem& s) { s.main().startColorGradient = pGradient; });
}

void CFX_ParticleComponent::SetGradient(const std::vector<Engine::Color>& pColors, const std::vector<float>& pAlphas) {
    const std::size_t n = pColors.size();
    std::vector<Engine::GradientColorKey> colorKeys(n);
    std::vector<Engine::GradientAlphaKey> alphaKeys(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Three colours get the times 0, 0.5 and 1. A single colour gets 0, because dividing by n
        // - 1 would be 0 / 0.
        const float t = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
        colorKeys[k] = {pColors[k], t};
        // Alphas beyond the number of colours are ignored, as the loop runs over the colours.
        alphaKeys[k] = {k < pAlphas.size() ? pAlphas[k] : pColors[k].a, t};
    }
    ForEachSystem([&](Engine::ParticleSystem& s) {
        if (s.main().startColorGradient) s.main().startColorGradient->SetKeys(colorKeys, alphaKeys);
    });
}

void CFX_ParticleComponent::Scale(float pRadius) {
    // A design radius of 0 would give an infinite scale.
    if (!(m_radius > 0.0f)) {
        Debug::LogError("CFX_ParticleComponent.Scale: " + name() + " has no design radius");
        return;
    }
    // With a design radius of 2, a request for 3 gives a uniform scale of 1.5. The scale is set,
    // not multiplied, so repeated calls do not accumulate.
    transform()->SetLocalScale(Vector3::one() * (pRadius / m_radius));
}

// A dynamic_cast of a null pointer gives null, so a missing collider falls through every branch. A
// box measuring 3 on x and 3 on z passes a radius of 2; its height plays no part.
void CFX_ParticleComponent::Scale(const Engine::Collider* pCollider) {
    if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(pCollider)) Scale(sphere->radius());
    else if (const auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(pCollider)) Scale(capsule->radius());
    else if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(pCollider)) Scale((box->size().x + box->size().z) / 3.0f);
}

// --- particle moves ---------------------------------------------------------------------------------

std::vector<Engine::Particle>& CFX_ParticleComponent::GetEmits() {
    if (!initialized) Initialize();
    // Every element is replaced by a default particle, so the result has the live count but not
    // the live data. The recorded start positions are left as they were.
    mParticles.assign(mControllableParticle ? static_cast<std::size_t>(mControllableParticle->particleCount()) : 0u,
                      Engine::Particle{});
    return mParticles;
}

std::vector<Vector3>& CFX_ParticleComponent::GetEmitsPosition() {
    if (!initialized) Initialize();
    mParticles.clear();
    if (mControllableParticle) mControllableParticle->GetParticles(mParticles);
    // Both arrays end with the same length and order, so index i names the same particle in each,
    // which MoveParticle relies on.
    mParticlesPos.resize(mParticles.size());
    for (std::size_t i = 0; i < mParticles.size(); ++i) mParticlesPos[i] = mParticles[i].position;
    return mParticlesPos;
}

void CFX_ParticleComponent::StopMovement() {
    if (!initialized) Initialize();
    if (!mControllableParticle) return;
    // The copy is read afresh so that writing it back does not return particles to older
    // positions. The starts in mParticlesPos are not updated.
    mParticles.clear();
    mControllableParticle->GetParticles(mParticles);
    for (Engine::Particle& p : mParticles) p.velocity = Vector3::zero();
    WriteBack();
}

// For a local system whose unrotated, unscaled object sits at x = 10, a target at x = 12 comes out
// as x = 2.
Vector3 CFX_ParticleComponent::Destination(const Engine::Transform& destination) const {
    const Vector3 world = destination.position();
    // Particles of a local system live in its object's space.
    if (mControllableParticle &&
        mControllableParticle->main().simulationSpace == Engine::ParticleSystem::SimulationSpace::Local)
        return mControllableParticle->transform()->InverseTransformPoint(world);
    return world;
}

void CFX_ParticleComponent::MoveParticle(std::size_t i, Vector3 to, float f) {
    // Both sizes are checked because GetEmits and StopMovement can resize the particle copy
    // without touching the starts.
    if (i >= mParticles.size() || i >= mParticlesPos.size()) return;
    f = std::clamp(f, 0.0f, 1.0f);
    // The blend begins at the recorded start, not the current position, so steps do not compound:
    // from 2 to 10 at f = 0.25 gives 4.
    mParticles[i].position = mParticlesPos[i] + (to - mParticlesPos[i]) * f;
}

// The whole copy is written, so particles that are not being moved also go back to their copied
// state.
void CFX_ParticleComponent::WriteBack() {
    if (mControllableParticle) mControllableParticle->SetParticles(mParticles);
}

Engine::IEnumerator CFX_ParticleComponent::IE_MoveEmits(Engine::Transform* pDestination, float pDuration, float pDelay) {
    // The raw pointers become references here, and the coroutine is static with by-value
    // parameters, because its body goes on running after this call has returned.
    return MoveAll(Self(this), Target(pDestination), pDuration, pDelay);
}

Engine::IEnumerator CFX_ParticleComponent::IE_MoveEmitsEase(Engine::Transform* pDestination, float pDuration,
                                                            float pDelay) {
    return MoveAllEased(Self(this), Target(pDestination), pDuration, pDelay);
}

Engine::IEnumerator CFX_ParticleComponent::IE_MoveEmitsSeparately(Engine::Transform* pDestination, float pDuration,
                                                                  float pDelay) {
    return MoveOneByOne(Self(this), Target(pDestination), pDuration, pDelay);
}

// A destination destroyed during a move leaves the particles where they are; the move still ends on time and
// reports it, so whoever waits for the arrival is not left waiting.
Engine::IEnumerator CFX_ParticleComponent::MoveAll(Self self, Target destination, float duration, float delay) {
    if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
    // The component may have been destroyed during the wait, so this test follows each resume
    // before a member is touched.
    if (!self) co_return;
    // Taken after the delay, so the starts are where the particles are when the move begins.
    self->GetEmitsPosition();
    float t = 0.0f;
    for (;;) {
        // Capping t makes the last step land exactly on f = 1: with a duration of 1 and frames of
        // 0.25 the fractions are 0.25, 0.5, 0.75 and 1.
        t = std::min(t + Engine::Time::deltaTime(), duration);
        // A move of no length lands at once.
        const float f = duration > 0.0f ? t / duration : 1.0f;
        if (destination) {
            const Vector3 to = self->Destination(*destination);
            for (std::size_t i = 0; i < self->mParticles.size(); ++i) self->MoveParticle(i, to, f);
            self->WriteBack();
        }
        if (!(t < duration)) break;
        co_yield nullptr;
        if (!self) co_return;
    }
    self->onFinishedMovement.Invoke();
}

Engine::IEnumerator CFX_ParticleComponent::MoveAllEased(Self self, Target destination, float duration, float delay) {
    if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
    if (!self) co_return;
    self->GetEmitsPosition();
    // Shared ownership keeps both values alive for the tween callbacks and for this coroutine,
    // whichever ends first.
    auto value = std::make_shared<float>(0.0f);
    auto done = std::make_shared<bool>(false);
    // The tween applies the ease, so v is already the eased fraction, about 0.13 at half the time.
    // The wait below watches for the kill, not the completion, so a tween killed early also ends
    // the move.
    Sdk::Tween::Tweens::To([value] { return *value; },
                           [self, destination, value](float v) {
                               *value = v;
                               if (!self || !destination) return;
                               const Vector3 to = self->Destination(*destination);
                               for (std::size_t i = 0; i < self->mParticles.size(); ++i) self->MoveParticle(i, to, v);
                               self->WriteBack();
                           },
                           1.0f, duration)
        .SetEase(Sdk::Tween::Ease::InCirc)
        .OnKill([done] { *done = true; });
    while (!*done) co_yield nullptr;
    if (self) self->onFinishedMovement.Invoke();
}

Engine::IEnumerator CFX_ParticleComponent::MoveOneByOne(Self self, Target destination, float duration, float delay) {
    if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
    if (!self) co_return;
    self->GetEmitsPosition();
    const int n = static_cast<int>(self->mParticles.size());
    if (n > 0) {
        // Four particles over 2 seconds launch at 0, 0.5, 1 and 1.5. The loop ends at 2, and the
        // last wait of 1.5 reaches 3.5, when the fourth particle lands.
        const float step = duration / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            // This only starts a tween and returns, so flights overlap; they all work on the one
            // snapshot taken above.
            self->MoveEmit(destination.Get(), duration, i);
            co_yield Engine::WaitForSeconds(step);
            if (!self) co_return;
        }
        // The last particle was launched one step ago; it lands a full duration after its launch.
        co_yield Engine::WaitForSeconds(duration - step);
        if (!self) co_return;
    }
    self->onFinishedMovement.Invoke();
}

// Takes no snapshot itself: GetEmitsPosition has to run first, as in MoveOneByOne, to supply the
// particle and its start.
void CFX_ParticleComponent::MoveEmit(Engine::Transform* pDestination, float pDuration, int pIndex) {
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= mParticles.size()) return;
    const Self self(this);
    const Target destination(pDestination);
    const auto i = static_cast<std::size_t>(pIndex);
    auto value = std::make_shared<float>(0.0f);
    auto stopped = std::make_shared<bool>(false);
    Sdk::Tween::Tweens::To([value] { return *value; },
                           [self, destination, value, stopped, i](float v) {
                               *value = v;
                               // The flag is shared by the successive calls of this callback, so a
                               // lost destination is logged once and not at every update.
                               if (!self || *stopped) return;
                               if (!destination) {
                                   // The particle stays where it is for the rest of the move.
                                   *stopped = true;
                                   Debug::LogError("CFX_ParticleComponent.MoveEmit: the destination was destroyed");
                                   return;
                               }
                               self->MoveParticle(i, self->Destination(*destination), v);
                               self->WriteBack();
                           },
                           1.0f, pDuration)
        .SetEase(Sdk::Tween::Ease::InCirc)
        .OnComplete([self, i] {
            // A move whose destination vanished also gets here when its time is up: its particle
            // is hidden where it stopped and the event is still raised.
            if (!self) return;
            // The copy may have been read again with fewer particles since the launch, so the
            // index is checked once more.
            if (i < self->mParticles.size()) {
                self->mParticles[i].startColor = Engine::Color(0, 0, 0, 0);
                self->WriteBack();
            }
            self->onFinishedMovementSeparately.Invoke();
        });
}

} // namespace Zandu
