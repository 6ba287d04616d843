#include "screens/start/MultiTapBtn.h"

#include "engine/core/Time.h"

namespace Quenza::Gulmora {

void MultiTapBtn::OnClick() {
    const float now = Engine::Time::unscaledTime();
    // The reset timer ran out since the last tap.
    if (currentTapCount > 0 && now > m_resetAt) currentTapCount = 0;
    ++currentTapCount;
    m_resetAt = now + kResetSeconds;
    if (currentTapCount >= tapCount) {
        currentTapCount = 0;
        OnMultiTap();
    }
}

} // namespace Quenza::Gulmora
