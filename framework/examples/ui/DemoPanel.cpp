/*
 * Plays a panel's opening and closing: a coroutine fires the animator's trigger and waits, while
 * LateUpdate turns the animator's progress into scale and alpha.
 */
#include "framework/examples/ui/DemoPanel.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace Zandu::Example::UI {

void DemoPanel::Validate() {
    OnValidate();
    m_animator = GetComponentInChildren<Engine::Animator>(true);
}

Engine::IEnumerator DemoPanel::IE_ShowFX() {
    if (m_animator) m_animator->SetTrigger("Open");
    co_yield Engine::WaitForSecondsRealtime(kTransition);
}

Engine::IEnumerator DemoPanel::IE_HideFX() {
    // The wait runs even without an animator, so hiding takes 0.3 s either way.
    if (m_animator) m_animator->SetTrigger("Close");
    co_yield Engine::WaitForSecondsRealtime(kTransition);
}

void DemoPanel::LateUpdate() {
    if (!m_animator) return;
    // The open and close states grow and fade the panel in, and shrink and fade it out.
    const Engine::AnimatorStateInfo state = m_animator->GetCurrentAnimatorStateInfo(0);
    float shown = 1.0f;
    if (state.IsName("Opening")) shown = std::min(state.normalizedTime, 1.0f);
    else if (state.IsName("Closing")) shown = 1.0f - std::min(state.normalizedTime, 1.0f);
    // Ease-out: halfway through Opening, shown 0.5 gives eased 0.75, hence scale 0.9625 and alpha
    // 0.75.
    const float eased = 1.0f - (1.0f - shown) * (1.0f - shown);
    const float scale = 0.85f + 0.15f * eased;
    transform()->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = eased;
}

} // namespace Zandu::Example::UI
