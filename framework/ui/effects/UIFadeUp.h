#pragma once

#include "framework/ui/effects/UIEffect.h"

namespace Fendrel::Runtime::UI {

/// Fades the object and its children in on show and out on hide, through its canvas group (added at
/// creation when the object has none).
class UIFadeUp : public Engine::Cloneable<UIFadeUp, UIEffect> {
public:
    /// Seconds of the show and of the hide.
    float duration = 0.4f;

    UIFadeUp() = default;
    UIFadeUp(const UIFadeUp& other) : Cloneable(other), duration(other.duration) {}

    void ShowEffect() override;
    void HideEffect(std::function<void()> endCallback, float pDelay) override;

protected:
    void Awake() override;
};

} // namespace Fendrel::Runtime::UI
