#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

/// Base of the pages of a snap scroll view. The view shows and hides each page's visual root as it slides,
/// and marks the active pages whenever a drag or a snap begins: a marked page redraws once on its next frame,
/// then stops receiving frames unless `m_keepActive` keeps it running.
class SnapScrollItem : public Engine::MonoBehaviour {
public:
    /// The page's visual root; showing and hiding switch its object on and off.
    Engine::Ref<Engine::RectTransform> m_Main;
    /// Hiding leaves `m_Main` active.
    bool m_keepVisible = false;
    /// The per-frame step stays enabled after a refresh.
    bool m_keepActive = false;

    /// Whether `m_Main`'s object is active.
    bool Showing() const;
    /// The item's own rectangle, looked up once.
    Engine::RectTransform* rectTransform();

    /// Deactivates `m_Main` unless the item must stay visible.
    virtual void Hide();
    /// Activates `m_Main`.
    virtual void Show();
    /// Redraws the page's content.
    virtual void Refresh() = 0;

    /// Asks for one Refresh on the item's next frame (and enables its frames for it).
    void MarkRefresh();
    /// Whether a refresh is due.
    bool refreshPending() const { return m_refreshed; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    SnapScrollItem() = default;
    SnapScrollItem(const SnapScrollItem& other)
        : MonoBehaviour(other), m_Main(other.m_Main), m_keepVisible(other.m_keepVisible),
          m_keepActive(other.m_keepActive) {}
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> m_rectTransform;
    bool m_refreshed = false;
};

} // namespace Zandu::UI
