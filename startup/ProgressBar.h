#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace LiveOps {

/// A horizontal progress bar: a filled image whose fill follows `FillAmount` (0 to 1), with the value form
/// `Value` out of `Max` beside it.
class ProgressBar : public Engine::Cloneable<ProgressBar, Engine::MonoBehaviour> {
public:
    /// The image that shows the fill (a filled image, horizontal from the left).
    Engine::Ref<Engine::Image> fill;

    /// Share filled, 0 to 1.
    float FillAmount() const { return m_fill; }
    /// Sets the share filled (clamped to 0 to 1); the value follows.
    void SetFillAmount(float amount);
    /// The value at a full bar.
    float Max() const { return m_max; }
    /// Sets the value at a full bar (above 0); the fill follows.
    void SetMax(float max);
    /// The value shown, 0 to `Max`.
    float Value() const { return m_fill * m_max; }
    /// Sets the value shown (clamped to 0 to `Max`); the fill follows.
    void SetValue(float value) { SetFillAmount(m_max > 0.0f ? value / m_max : 0.0f); }
    /// A copied bar drives its own copy of the fill.
    void OnRemap(const Engine::RefRemap& remap) override { remap(fill); }

private:
    float m_fill = 0.0f;
    float m_max = 1.0f;
};

} // namespace LiveOps
