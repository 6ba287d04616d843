/*
 * Counts time handed in by its owner towards a target; two flags tell running, finished and
 * stopped apart.
 */
#include "framework/runtime/TimedAction.h"

#include "engine/core/Time.h"

namespace Zandu {

void TimedAction::Start(float pTargetTime) {
    if (pTargetTime > 0.0f) {
        timeTarget = pTargetTime;
        m_elapsedTime = 0.0f;
        m_active = true;
        m_finished = false;
    } else {
        m_active = false;
        m_finished = true;
    }
}

void TimedAction::Update(float pElapsedTime) {
    if (!m_active) return;
    m_elapsedTime += pElapsedTime;
    if (m_elapsedTime > timeTarget) Finish();
}

void TimedAction::UpdateWithTimeScale(float pElapsedTime) { Update(pElapsedTime * Engine::Time::timeScale()); }

void TimedAction::Finish() {
    m_active = false;
    m_finished = true;
    // Pinned to the target so RemainTime() reads 0, not a negative rest. State is settled before
    // the callback, so `onFinished` may call Start again.
    m_elapsedTime = timeTarget;
    if (onFinished) onFinished();
}

void TimedAction::Stop() {
    m_elapsedTime = 0.0f;
    m_active = false;
    m_finished = false;
}

}  // namespace Zandu
