/*
 * Holds a bar's share and maximum in range and draws the share.
 */
#include "startup/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace LiveOps {

void ProgressBar::SetFillAmount(float amount) {
    // std::clamp would let NaN through, so non-finite amounts become 0.
    m_fill = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (Engine::Image* image = fill.Get(); image && image->fillAmount() != m_fill) image->SetFillAmount(m_fill);
}

void ProgressBar::SetMax(float max) {
    if (!(max > 0.0f) || !std::isfinite(max)) return;
    m_max = max;
}

} // namespace LiveOps
