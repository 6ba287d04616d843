/*
 * Tweens the transform's scale and, with useFade, the canvas group's alpha beside it over the same
 * time. Show and hide each kill the earlier tweens first, and the scale tween alone reports the
 * end, so the hide also finishes when no fade is used.
 */
#include "framework/ui/effects/UIZoom.h"

#include "sdk/tween/Shortcuts.h"

namespace Fendrel::Runtime::UI {

void UIZoom::ShowEffect() {
    UIEffect::ShowEffect();
    Sdk::Tween::Tweens::Kill(transform());
    CancelHide();
    // A show restarts from startScale even when it interrupts a hide, whereas a hide shrinks from
    // whatever scale has been reached.
    transform()->SetLocalScale(startScale);
    const Engine::Ref<UIZoom> self(this);
    Sdk::Tween::Tween scale = Sdk::Tween::Scale(transform(), endScale, duration).SetUpdate(deltaTimeIndependent);
    if (useCustomCurve) scale.SetEase(curve);
    scale.OnComplete([self] {
        if (UIZoom* effect = self.Get()) effect->FinishShowEffect();
    });
    if (useFade) {
        Engine::CanvasGroup* group = Group();
        // The group is a separate tween target, so killing the transform's tweens above does not
        // stop a running fade.
        Sdk::Tween::Tweens::Kill(group);
        group->alpha = 0.0f;
        Sdk::Tween::Fade(group, 1.0f, duration).SetUpdate(deltaTimeIndependent);
    }
}

void UIZoom::HideEffect(std::function<void()> endCallback, float pDelay) {
    HideChildren(pDelay);
    BeginHide(std::move(endCallback));
    Sdk::Tween::Tweens::Kill(transform());
    const Engine::Ref<UIZoom> self(this);
    Sdk::Tween::Tween scale = Sdk::Tween::Scale(transform(), startScale, closeDuration).SetUpdate(deltaTimeIndependent);
    if (useCustomCurve) scale.SetEase(curve);
    scale.OnComplete([self] {
        if (UIZoom* effect = self.Get()) effect->EndHide();
    });
    if (useFade) {
        Engine::CanvasGroup* group = Group();
        Sdk::Tween::Tweens::Kill(group);
        Sdk::Tween::Fade(group, 0.0f, closeDuration).SetUpdate(deltaTimeIndependent);
    }
}

} // namespace Fendrel::Runtime::UI
