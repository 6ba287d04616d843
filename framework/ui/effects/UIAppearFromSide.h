#pragma once

#include "engine/math/Vector2.h"
#include "framework/ui/effects/UIEffect.h"

namespace Fendrel::Runtime::UI {

/// Slides in from `deltaX` units beside its home position while fading in, and out to the other side while
/// fading out. The home position is the anchored position at the first show (0, 0 before one); after a hide
/// the rectangle is put back there, transparent until the next show.
class UIAppearFromSide : public Engine::Cloneable<UIAppearFromSide, UIEffect> {
public:
    /// Horizontal travel, anchored units (positive: in from the right, out to the left).
    float deltaX = 1000.0f;
    /// Seconds of the show and of the hide.
    float duration = 0.5f;
    /// Seconds before the show starts.
    float delay = 0.0f;

    UIAppearFromSide() = default;
    UIAppearFromSide(const UIAppearFromSide& other)
        : Cloneable(other), deltaX(other.deltaX), duration(other.duration), delay(other.delay) {}

    /// Sets the show delay.
    void SetDelay(float pDelay) { delay = pDelay; }
    void ShowEffect() override;
    void HideEffect(std::function<void()> endCallback, float pDelay) override;

private:
    void Stop();

    Engine::Vector2 m_home;
    bool m_homeSet = false;
};

} // namespace Fendrel::Runtime::UI
