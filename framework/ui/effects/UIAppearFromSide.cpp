/*
 * Plays each show and hide as two parallel tweens, a fade on the canvas group and a horizontal
 * move on the rectangle; only the move's completion reports the end. Both directions first kill
 * what still runs on either, and both measure from the home position that the first show records.
 */
#include "framework/ui/effects/UIAppearFromSide.h"

#include "sdk/tween/Shortcuts.h"

namespace Fendrel::Runtime::UI {

void UIAppearFromSide::Stop() {
    Sdk::Tween::Tweens::Kill(rectTransform());
    Sdk::Tween::Tweens::Kill(Group());
}

void UIAppearFromSide::ShowEffect() {
    UIEffect::ShowEffect();
    Engine::RectTransform* rect = rectTransform();
    if (rect == nullptr) return;
    // A show takes over from a running hide instead of fighting it; the hide's end never comes.
    Stop();
    // A cancelled hide leaves the rectangle somewhere on its way out, so it goes home before the
    // start shift below is added.
    if (CancelHide() && m_homeSet) rect->SetAnchoredPosition(m_home);
    Engine::CanvasGroup* group = Group();
    group->alpha = 0.0f;
    Sdk::Tween::Fade(group, 1.0f, duration).SetDelay(delay).SetUpdate(deltaTimeIndependent);
    if (!m_homeSet) {
        m_home = rect->anchoredPosition();
        m_homeSet = true;
    }
    // With home x 40 and deltaX 1000 the show slides from 1040 to 40, and a later hide from 40 to
    // -960.
    rect->SetAnchoredPosition({rect->anchoredPosition().x + deltaX, rect->anchoredPosition().y});
    const Engine::Ref<UIAppearFromSide> self(this);
    Sdk::Tween::AnchoredMoveX(rect, m_home.x, duration)
        .SetDelay(delay)
        .SetUpdate(deltaTimeIndependent)
        .OnComplete([self] {
            if (UIAppearFromSide* effect = self.Get()) effect->FinishShowEffect();
        });
}

void UIAppearFromSide::HideEffect(std::function<void()> endCallback, float pDelay) {
    HideChildren(pDelay);
    Engine::RectTransform* rect = rectTransform();
    // Recorded before the null check, so that EndHide still calls the callback when there is no
    // rectangle to move.
    BeginHide(std::move(endCallback));
    if (rect == nullptr) {
        EndHide();
        return;
    }
    Stop();
    Sdk::Tween::Fade(Group(), 0.0f, duration).SetDelay(pDelay).SetUpdate(deltaTimeIndependent);
    const Engine::Ref<UIAppearFromSide> self(this);
    Sdk::Tween::AnchoredMoveX(rect, m_home.x - deltaX, duration)
        .SetDelay(pDelay)
        .SetUpdate(deltaTimeIndependent)
        .OnComplete([self] {
            UIAppearFromSide* effect = self.Get();
            if (effect == nullptr) return;
            effect->EndHide();
            if (Engine::RectTransform* r = effect->rectTransform()) r->SetAnchoredPosition(effect->m_home);
        });
}

} // namespace Fendrel::Runtime::UI
