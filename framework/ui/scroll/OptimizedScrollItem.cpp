/*
 * Turns a pending redraw mark into one content update, with a sample view that shows its index.
 */
#include "framework/ui/scroll/OptimizedScrollItem.h"

#include <string>

#include "engine/core/GameObject.h"

namespace Zandu::UI {

void OptimizedScrollItem::ManualUpdate() {
    if (!m_refresh || !gameObject()->activeInHierarchy()) return;
    // Cleared before the callback, so a Refresh() made inside OnUpdateContent stays pending.
    m_refresh = false;
    OnUpdateContent();
}

void OptimizedScrollItemTest::OnRemap(const Engine::RefRemap& remap) {
    OptimizedScrollItem::OnRemap(remap);
    remap(mTxtIndex);
}

void OptimizedScrollItemTest::OnUpdateContent() {
    std::string text = std::to_string(Index());
    gameObject()->SetName(text);
    if (auto* label = mTxtIndex.Get()) label->SetText(text);
}

} // namespace Zandu::UI
