/*
 * Switches a page's visual root on and off and turns a refresh request into a single redraw: the
 * request enables the component, and its next frame redraws and disables it again unless
 * m_keepActive is set.
 */
#include "framework/ui/scroll/SnapScrollItem.h"

#include "engine/core/GameObject.h"

namespace Zandu::UI {

bool SnapScrollItem::Showing() const { return m_Main && m_Main->gameObject()->activeSelf(); }

Engine::RectTransform* SnapScrollItem::rectTransform() {
    // A failed lookup is not kept, so the next call tries again.
    if (!m_rectTransform) m_rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    return m_rectTransform.Get();
}

void SnapScrollItem::Hide() {
    if (m_Main) m_Main->gameObject()->SetActive(m_keepVisible);
}

void SnapScrollItem::Show() {
    if (m_Main) m_Main->gameObject()->SetActive(true);
}

void SnapScrollItem::MarkRefresh() {
    m_refreshed = true;
    SetEnabled(true);
}

void SnapScrollItem::Update() {
    if (!m_refreshed) return;
    Refresh();
    m_refreshed = false;
    SetEnabled(m_keepActive);
}

void SnapScrollItem::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_Main);
}

} // namespace Zandu::UI
