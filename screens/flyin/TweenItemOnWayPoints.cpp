/*
 * Carries a copy of a scene object along its legs, stepping the position each frame with CurveMove
 * and FlightDuration; Init has to come before activation, since OnEnable starts the trip only with
 * a copy in place.
 */
#include "screens/flyin/TweenItemOnWayPoints.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace LiveOps::UI {

using Engine::Vector3;

void TweenItemOnWayPoints::Init(const Engine::GameObject* pOriginal, Engine::Transform* pMoveFrom,
                                std::function<void()> pOnCompleted) {
    if (pMoveFrom) transform()->SetPosition(pMoveFrom->position());
    m_onCompleted = std::move(pOnCompleted);
    if (m_cloned) Destroy(m_cloned.Get());
    m_cloned = pOriginal ? Instantiate(pOriginal, transform()) : nullptr;
    if (Engine::GameObject* copy = m_cloned.Get()) {
        copy->transform()->SetLocalPosition(Vector3::zero());
        copy->SetActive(true);
    }
}

void TweenItemOnWayPoints::OnEnable() {
    if (m_cloned) StartCoroutine(IEMove());
}

Engine::IEnumerator TweenItemOnWayPoints::IEMove() {
    if (wayPoints.empty()) co_return; // the copy stays, and no callback runs
    for (std::size_t i = 0; i < wayPoints.size(); ++i) {
        const WayPoint& leg = wayPoints[i];
        const Vector3 start = transform()->position();
        const Vector3 startScale = transform()->localScale();
        // A leg without a target ends where it starts, so it serves for its delay, its scale and
        // its callback.
        const Vector3 end = leg.target ? leg.target->position() : start;
        if (leg.delay > 0.0f) co_yield Engine::WaitForSeconds(leg.delay);
        const float duration = FlightDuration(Vector3::Distance(start, end), static_cast<float>(leg.moveSpeed));
        float elapsed = 0.0f;
        // A leg of zero duration still gets a pass, with t set to 1. On longer legs the last step
        // can pass the end, say 0.51 s of 0.5 s, which makes t 1.02: the scale is clamped for
        // that, while the position takes whatever the curves give there.
        while (elapsed <= duration) {
            elapsed += Engine::Time::deltaTime();
            const float t = duration > 0.0f ? elapsed / duration : 1.0f;
            const Vector3 at = CurveMove(moveType, start, end, leg.posXCurve.Evaluate(t), leg.posYCurve.Evaluate(t));
            transform()->SetPosition(Vector3(at.x, at.y, start.z));
            if (leg.targetScale > 0.0f)
                transform()->SetLocalScale(Vector3::Lerp(startScale, Vector3::one() * leg.targetScale, Engine::Mathf::Clamp01(t)));
            co_yield nullptr;
        }
        if (wayPoints[i].onCompleted) wayPoints[i].onCompleted();
    }
    if (m_cloned) Destroy(m_cloned.Get());
    m_cloned = nullptr;
    if (auto done = std::move(m_onCompleted)) done();
    gameObject()->SetActive(false);
}

} // namespace LiveOps::UI
