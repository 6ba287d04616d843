/*
 * Plays one of two skeletal animations to match a toggle, first for its state at start and then on
 * each change.
 */
#include "screens/counters/ToggleSpineAnimation.h"

#include "engine/ui/Toggle.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace LiveOps::UI {

void ToggleSpineAnimation::Start() {
    Engine::Toggle* toggle = m_toggle.Get();
    if (toggle == nullptr) return;
    // Played directly because the listener added below reports only later changes.
    Play(toggle->isOn());
    toggle->onValueChanged.Add([self = Engine::Ref<ToggleSpineAnimation>(this)](bool on) {
        if (ToggleSpineAnimation* view = self.Get()) view->Play(on);
    });
}

void ToggleSpineAnimation::Play(bool on) {
    if (Sdk::Skeletal::SkeletonGraphic* figure = m_skeletonGraphic.Get())
        figure->animationState().SetAnimation(0, on ? m_activeAnim : m_inactiveAnim, false);
}

} // namespace LiveOps::UI
