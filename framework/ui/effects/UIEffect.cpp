/*
 * Holds the state the effects share: a hiding flag and a list of end callbacks. BeginHide sets the
 * flag and adds to the list, EndHide calls and empties it, and CancelHide empties it without
 * calling. An override of HideEffect must follow BeginHide with EndHide when its animation ends,
 * or Close never deactivates the object.
 */
#include "framework/ui/effects/UIEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace Fendrel::Runtime::UI {

void UIEffect::OnEnable() {
    UIBehaviour::OnEnable();
    if (autoPlay) ShowEffect();
}

void UIEffect::RefreshLayout() {
    if (Engine::RectTransform* rect = rectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UIEffect::ShowEffect() { RefreshLayout(); }

void UIEffect::FinishShowEffect() { RefreshLayout(); }

void UIEffect::HideChildren(float pDelay) {
    // Children get an empty callback: this effect's end does not wait for theirs.
    for (const auto& child : childEffects)
        if (UIEffect* effect = child.Get()) effect->HideEffect({}, pDelay);
}

void UIEffect::HideEffect(std::function<void()> endCallback, float pDelay) {
    HideChildren(pDelay);
    // A bare effect has no animation of its own: its hide ends here, so a close still deactivates.
    BeginHide(std::move(endCallback));
    EndHide();
}

void UIEffect::Close(bool disable, float pDelay) {
    const Engine::Ref<UIEffect> self(this);
    HideEffect(
        [self, disable] {
            if (UIEffect* effect = self.Get(); effect != nullptr && disable) effect->gameObject()->SetActive(false);
        },
        pDelay);
}

void UIEffect::BeginHide(std::function<void()> endCallback) {
    m_hiding = true;
    if (endCallback) m_endCallbacks.push_back(std::move(endCallback));
}

void UIEffect::EndHide() {
    m_hiding = false;
    std::vector<std::function<void()>> callbacks;
    // Swapping first lets a callback start another hide: its callback goes into the emptied member
    // list, not the one being walked here.
    callbacks.swap(m_endCallbacks);
    for (auto& callback : callbacks) callback();
}

bool UIEffect::CancelHide() {
    const bool was = m_hiding;
    m_hiding = false;
    m_endCallbacks.clear();
    return was;
}

Engine::CanvasGroup* UIEffect::Group() {
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    return group;
}

} // namespace Fendrel::Runtime::UI
