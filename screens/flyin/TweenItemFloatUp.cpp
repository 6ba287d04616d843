/*
 * Lifts and fades a copy of a scene object; Init has to run before the mover is activated, because
 * OnEnable starts the float only when a copy is already held.
 */
#include "screens/flyin/TweenItemFloatUp.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "sdk/tween/Shortcuts.h"

namespace LiveOps {

void TweenItemFloatUp::Init(const Engine::GameObject* pOriginal, Engine::Transform* pMoveFrom,
                            std::function<void()> pOnCompleted) {
    if (pMoveFrom) transform()->SetPosition(pMoveFrom->position());
    m_onCompleted = std::move(pOnCompleted);
    if (m_cloned) Destroy(m_cloned.Get());
    m_cloned = pOriginal ? Instantiate(pOriginal, transform()) : nullptr;
    if (Engine::GameObject* copy = m_cloned.Get()) {
        copy->transform()->SetLocalPosition(Engine::Vector3::zero());
        // A copy of a hidden object floats unseen.
        copy->SetActive(pOriginal->activeSelf());
    }
}

void TweenItemFloatUp::OnEnable() {
    if (m_cloned) StartCoroutine(IEFloat());
}

Engine::IEnumerator TweenItemFloatUp::IEFloat() {
    Sdk::Tween::LocalMoveY(transform(), m_height, m_moveDuration);
    if (Engine::CanvasGroup* group = m_canvasGroup.Get()) {
        group->alpha = 1.0f;
        Sdk::Tween::Fade(group, 0.0f, m_fadeDuration);
    }
    // Both tweens run together, so the longer one sets the wait.
    co_yield Engine::WaitForSeconds(std::max(m_moveDuration, m_fadeDuration));
    // The callback runs while the copy still exists, so it can still use Cloned(); the way-point
    // mover destroys its copy first.
    if (auto done = std::move(m_onCompleted)) done();
    if (m_cloned) Destroy(m_cloned.Get());
    m_cloned = nullptr;
    gameObject()->SetActive(false);
}

} // namespace LiveOps
