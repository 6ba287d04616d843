/*
 * Plays an effect through an animator: both Play overloads go through Restart, which activates the
 * object and rewinds the animator, before the lifetime is settled. Stop and Clear both simply
 * deactivate the object.
 */
#include "framework/ui/effects/CFX_AnimationComponent.h"

#include "engine/core/GameObject.h"

namespace Zandu {

const int CFX_AnimationComponent::m_Trigger = Engine::Animator::StringToHash("trigger");

void CFX_AnimationComponent::SetTriggerValue(int value) {
    if (value == mTriggerValue || !animator) return;
    animator->SetInteger("trigger", value);
    lifeTime = animator->GetCurrentAnimatorStateInfo(0).length;
}

bool CFX_AnimationComponent::Restart() {
    if (!initialized) Initialize();
    // Leaves before the object is activated, so a failed Play does not show it.
    if (!animator) return false;
    gameObject()->SetActive(true);
    animator->SetEnabled(true);
    animator->Rebind();
    return true;
}

void CFX_AnimationComponent::Play(int pTriggerValue, bool pAutoDeactivate) {
    if (!Restart()) return;
    // Comes after the rewind in Restart and before GetLifeTime, which measures the state current
    // at that moment. A trigger of 0 equals the stored value, so nothing is sent.
    SetTriggerValue(pTriggerValue);
    mElapsedTime = 0.0f;
    mCustomLifeTime = GetLifeTime();
    mAutoDeactivate = pAutoDeactivate;
    SetEnabled(pAutoDeactivate);
}

void CFX_AnimationComponent::Play(bool pAutoDeactivate, float pCustomLifeTime) {
    if (!Restart()) return;
    CFX_Component::Play(pAutoDeactivate, pCustomLifeTime);
}

void CFX_AnimationComponent::Stop() { gameObject()->SetActive(false); }

void CFX_AnimationComponent::Clear() { gameObject()->SetActive(false); }

float CFX_AnimationComponent::GetLifeTime() {
    if (!initialized) Initialize();
    // Read afresh because the length changes with the animator's state.
    if (animator) lifeTime = animator->GetCurrentAnimatorStateInfo(0).length;
    return lifeTime;
}

int CFX_AnimationComponent::GetCurrentTriggerValue() const { return animator ? animator->GetInteger("trigger") : 0; }

void CFX_AnimationComponent::Validate() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (animator) lifeTime = animator->GetCurrentAnimatorStateInfo(0).length;
    CollectRenderers();
}

} // namespace Zandu
