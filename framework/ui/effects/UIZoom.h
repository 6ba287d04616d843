#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "framework/ui/effects/UIEffect.h"

namespace Fendrel::Runtime::UI {

/// Scales up from `startScale` to `endScale` on show and back down on hide, optionally fading. A hide's delay
/// reaches only the child effects: the zoom's own hide starts at once.
class UIZoom : public Engine::Cloneable<UIZoom, UIEffect> {
public:
    /// Scale at the start of the show and at the end of the hide.
    Engine::Vector3 startScale = Engine::Vector3::zero();
    /// Scale at the end of the show.
    Engine::Vector3 endScale = Engine::Vector3::one();
    /// Ease the scale by `curve` instead of the library's default ease.
    bool useCustomCurve = false;
    /// The custom ease, over [0, 1].
    Engine::AnimationCurve curve;
    /// Also fade the group alpha.
    bool useFade = false;
    /// Seconds of the show.
    float duration = 0.5f;
    /// Seconds of the hide.
    float closeDuration = 0.5f;

    UIZoom() = default;
    UIZoom(const UIZoom& other)
        : Cloneable(other), startScale(other.startScale), endScale(other.endScale), useCustomCurve(other.useCustomCurve),
          curve(other.curve), useFade(other.useFade), duration(other.duration), closeDuration(other.closeDuration) {}

    void ShowEffect() override;
    void HideEffect(std::function<void()> endCallback, float pDelay) override;
};

} // namespace Fendrel::Runtime::UI
