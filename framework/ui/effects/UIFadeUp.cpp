/*
 * Drives the canvas group's alpha with one tween per show or hide; each kills the tween before it
 * and reports its own end to the base class.
 */
#include "framework/ui/effects/UIFadeUp.h"

#include "sdk/tween/Shortcuts.h"

namespace Fendrel::Runtime::UI {

void UIFadeUp::Awake() {
    UIEffect::Awake();
    Group(); // the fade needs a group; one is added rather than leaving the hide without an end
}

void UIFadeUp::ShowEffect() {
    UIEffect::ShowEffect();
    Engine::CanvasGroup* group = Group();
    Sdk::Tween::Tweens::Kill(group);
    // The killed hide tween no longer reaches EndHide, so its flag and callbacks are cleared here.
    CancelHide();
    group->alpha = 0.0f;
    const Engine::Ref<UIFadeUp> self(this);
    Sdk::Tween::Fade(group, 1.0f, duration).SetUpdate(deltaTimeIndependent).OnComplete([self] {
        if (UIFadeUp* effect = self.Get()) effect->FinishShowEffect();
    });
}

void UIFadeUp::HideEffect(std::function<void()> endCallback, float pDelay) {
    HideChildren(pDelay);
    BeginHide(std::move(endCallback));
    Engine::CanvasGroup* group = Group();
    // This removes an earlier hide's tween but not its recorded callback, which then runs when the
    // new fade ends.
    Sdk::Tween::Tweens::Kill(group);
    const Engine::Ref<UIFadeUp> self(this);
    Sdk::Tween::Fade(group, 0.0f, duration).SetDelay(pDelay).SetUpdate(deltaTimeIndependent).OnComplete([self] {
        if (UIFadeUp* effect = self.Get()) effect->EndHide();
    });
}

} // namespace Fendrel::Runtime::UI
