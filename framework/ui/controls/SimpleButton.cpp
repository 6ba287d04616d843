/*
 * Finds the label on first use; m_findLabel also records a failed search, preventing repeats.
 */
#include "framework/ui/controls/SimpleButton.h"

namespace Zandu::UI {

Engine::TextLabel* SimpleButton::Label() {
    if (!label && !m_findLabel) {
        label = GetComponentInChildren<Engine::TextLabel>(true);
        m_findLabel = true;
    }
    return label.Get();
}

} // namespace Zandu::UI
