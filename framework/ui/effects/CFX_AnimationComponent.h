#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "framework/ui/effects/CFX_Component.h"

namespace Zandu {

/// An effect played by an animator through its integer parameter "trigger"; its lifetime is the length of the
/// animator's current state.
class CFX_AnimationComponent : public Engine::Cloneable<CFX_AnimationComponent, CFX_Component> {
public:
    /// The animator parameter id of the name "trigger".
    static const int m_Trigger;
    /// The driven animator (the one on the same object when not set).
    Engine::Ref<Engine::Animator> animator;

    CFX_AnimationComponent() = default;
    CFX_AnimationComponent(const CFX_AnimationComponent& other) : Cloneable(other), animator(other.animator) {}
    void OnRemap(const Engine::RefRemap& remap) override {
        CFX_Component::OnRemap(remap);
        remap(animator);
    }

    /// The stored trigger value (no operation changes it, so it stays 0).
    int triggerValue() const { return mTriggerValue; }
    /// A value other than the stored one goes to the animator's "trigger", and `lifeTime` becomes the length of
    /// its current state.
    void SetTriggerValue(int value);
    /// Plays from the initial state with `pTriggerValue`; the lifetime is the state current right after.
    /// Nothing without an animator.
    void Play(int pTriggerValue, bool pAutoDeactivate);
    /// Plays from the initial state without a trigger. Nothing without an animator.
    void Play(bool pAutoDeactivate, float pCustomLifeTime) override;
    /// Deactivates the effect's object.
    void Stop() override;
    /// Deactivates the effect's object.
    void Clear() override;
    /// With an animator the length of its current state (also stored in `lifeTime`), else `lifeTime`.
    float GetLifeTime() override;
    /// The animator's "trigger" (0 without an animator).
    int GetCurrentTriggerValue() const;
    void Validate() override;

private:
    /// Activates the object, enables the animator and takes it back to its initial state.
    bool Restart();
    int mTriggerValue = 0;
};

} // namespace Zandu
