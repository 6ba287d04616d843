/*
 * Keeps a smoothed world position of its own, advances it by one step per frame and writes it over
 * the transform. Awake records the local offset, enabling places the position at target plus
 * offset, and Update or LateUpdate, whichever updateType selects, runs the step.
 */
#include "framework/ui/effects/SmoothGraphic.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Fendrel {

void SmoothGraphic::Awake() {
    if (!target) target = transform()->parent();
    m_currentPosition = transform()->position();
    m_localOffset = transform()->localPosition();
}

void SmoothGraphic::OnEnable() { ResetCurrentPosition(); }

Engine::Vector3 SmoothGraphic::WorldOffset() const { return transform()->TransformVector(m_localOffset); }

void SmoothGraphic::ResetCurrentPosition() {
    if (Engine::Transform* t = target.Get()) m_currentPosition = t->position() + WorldOffset();
}

void SmoothGraphic::Update() {
    Engine::Transform* t = target.Get();
    if (t == nullptr) return;
    if (!enableSmooth) {
        transform()->SetPosition(t->position());
        // Carrying position and velocity along lets smoothing that is switched on later start from
        // here, without an old spring speed.
        m_currentPosition = t->position();
        m_velocity = Engine::Vector3::zero();
        return;
    }
    if (updateType == UpdateType::Update) Step();
}

void SmoothGraphic::LateUpdate() {
    if (enableSmooth && updateType == UpdateType::LateUpdate && target) Step();
}

void SmoothGraphic::Step() {
    const Engine::Vector3 s = m_currentPosition;
    const Engine::Vector3 p = target->position();
    const Engine::Vector3 o = WorldOffset();
    // Extrapolating aims one more step of the target's last movement ahead.
    const Engine::Vector3 aim = extrapolatePosition ? p + (p - (s - o)) : p;
    // On one axis with o = 1, s = 9 and p = 10, the goal is 11, or 13 when extrapolating.
    const Engine::Vector3 goal = aim + o;
    const float dt = Engine::Time::deltaTime();
    // At rate 20 a 0.02 s frame covers 0.4 of the gap; from 0.05 s the clamp lands on the goal.
    if (smoothType == SmoothType::Lerp)
        m_currentPosition = s + (goal - s) * Engine::Mathf::Clamp01(dt * lerpSpeed);
    else
        m_currentPosition = Engine::Vector3::SmoothDamp(s, goal, m_velocity, smoothDampTime, dt);
    transform()->SetPosition(m_currentPosition);
}

} // namespace Fendrel
