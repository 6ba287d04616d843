/*
 * Moves one background rectangle onto a chosen target, either by a tween or by a short snap
 * routine. Both write through Place, which reads the target's position and size anew on each call,
 * so a target that moves meanwhile is still met. A new tween starts from wherever the background
 * stands.
 */
#include "framework/ui/controls/CustomToggleGroup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "sdk/tween/Tween.h"

namespace Zandu::UI {

namespace {
// How long a snap keeps the background on a target whose layout may still be settling, in scaled seconds.
constexpr float kSnapSeconds = 0.2f;
} // namespace

// Linear blend: from x = 100 to a target at 300, q = 0.25 gives 150. An axis whose resize flag is
// off keeps its current size.
void CustomToggleGroup::Place(const Engine::RectTransform& target, Engine::Vector2 fromPos, Engine::Vector2 fromSize,
                              float q) {
    Engine::RectTransform* bg = dynamicBackground.Get();
    if (bg == nullptr) return;
    bg->SetAnchoredPosition(fromPos + (target.anchoredPosition() - fromPos) * q);
    const Engine::Vector2 size = fromSize + (target.sizeDelta() - fromSize) * q;
    Engine::Vector2 now = bg->sizeDelta();
    if (resizeX) now.x = size.x;
    if (resizeY) now.y = size.y;
    bg->SetSizeDelta(now);
}

void CustomToggleGroup::SetTarget(Engine::RectTransform* pTarget, float pTweenDuration) {
    Engine::RectTransform* bg = dynamicBackground.Get();
    if (bg == nullptr || pTarget == nullptr) return;
    const Engine::Vector2 fromPos = bg->anchoredPosition();
    const Engine::Vector2 fromSize = bg->sizeDelta();
    const Engine::Ref<Engine::RectTransform> target(pTarget);
    if (pTweenDuration == 0.0f && gameObject()->activeInHierarchy()) StartCoroutine(IESetTarget(target));

    const Engine::Ref<CustomToggleGroup> self(this);
    // Shared because the tween's callbacks outlive this call. The ease shapes this value, so half
    // the duration already gives 0.875.
    auto progress = std::make_shared<float>(0.0f);
    // Ends the previous slide, which would otherwise go on pulling towards its old target.
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    Sdk::Tween::Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, pTweenDuration)
        .SetEase(Sdk::Tween::Ease::OutCubic)
        .SetId(GetInstanceID())
        .OnUpdate([self, target, fromPos, fromSize, progress] {
            if (self && target) self->Place(*target, fromPos, fromSize, std::clamp(*progress, 0.0f, 1.0f));
        })
        .OnComplete([self, target, fromPos, fromSize] {
            if (self && target) self->Place(*target, fromPos, fromSize, 1.0f);
        });
}

Engine::IEnumerator CustomToggleGroup::IESetTarget(Engine::Ref<Engine::RectTransform> pTarget) {
    const Engine::Ref<CustomToggleGroup> self(this);
    float remaining = kSnapSeconds;
    while (remaining > 0.0f) {
        // Checked again after every yield, since the group, target or background may be destroyed
        // between frames.
        if (!self || !pTarget || !dynamicBackground) co_return;
        // At q = 1 the start values cancel out, so zeros will do.
        Place(*pTarget, {}, {}, 1.0f);
        co_yield nullptr;
        remaining -= Engine::Time::deltaTime();
    }
}

void CustomToggleGroup::SetToggleInteractable(bool value) {
    for (Engine::Toggle* toggle : toggles()) toggle->SetInteractable(value);
}

} // namespace Zandu::UI
