/*
 * Moves the background in a straight line towards a random target, and PickTarget supplies a new
 * one whenever Update finds it close enough. With no background assigned, Start logs the error and
 * Update does nothing.
 */
#include "screens/widgets/MoveUIBackground.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace LiveOps::UI {

MoveUIBackground::MoveUIBackground(const MoveUIBackground& other)
    : Engine::Cloneable<MoveUIBackground, Engine::MonoBehaviour>(other), background(other.background),
      moveSpeed(other.moveSpeed), moveRange(other.moveRange) {}

void MoveUIBackground::Start() {
    if (!background) {
        Engine::Log::Error(kNoBackground);
        return;
    }
    PickTarget();
}

void MoveUIBackground::PickTarget() {
    const float x = Engine::Random::Range(-moveRange, moveRange);
    const float y = Engine::Random::Range(-moveRange, moveRange);
    m_targetPosition = Engine::Vector2(x, y);
}

void MoveUIBackground::Update() {
    Engine::RectTransform* rect = background.Get();
    if (rect == nullptr) return;
    const Engine::Vector2 at = rect->anchoredPosition();
    const Engine::Vector2 towards = m_targetPosition - at;
    // Closer than this the direction is left at zero rather than taken from rounding noise.
    const Engine::Vector2 direction = towards.magnitude() < 0.00001f ? Engine::Vector2::zero() : towards.normalized();
    const Engine::Vector2 moved = at + direction * (moveSpeed * Engine::Time::deltaTime());
    rect->SetAnchoredPosition(moved);
    // Arrival is a distance under 1 unit, as an exact hit is unlikely with steps of varying
    // length. At speed 25 a frame of 0.02 s moves 0.5, less than that radius, so the target is not
    // jumped over.
    if ((m_targetPosition - moved).magnitude() < 1.0f) PickTarget();
}

} // namespace LiveOps::UI
