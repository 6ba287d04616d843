#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

class CollectionItemView;

/// The collection panel: every milestone of the table in a list, the current item with its progress and
/// reward, and the time left in the collection. Its info button opens the collection's introduction.
class PanelCollection : public Engine::Cloneable<PanelCollection, Zandu::UI::PanelController> {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnInfo;               ///< opens the introduction
    Engine::Ref<Engine::TextLabel> m_txtDuration;               ///< time left
    Engine::Ref<Engine::Image> m_imgArchivedItem;               ///< the current item
    Engine::Ref<ProgressBar> m_currentItemProgress;             ///< the current milestone's progress
    Engine::Ref<Engine::TextLabel> m_txtCurrentItemProgress;    ///< its "{0}/{1}"
    Engine::Ref<Engine::Image> m_imgFutureRw;                   ///< the current milestone's reward icon
    Engine::Ref<Engine::TextLabel> m_txtFutureRw;               ///< and its value
    std::vector<Engine::Ref<CollectionItemView>> m_archiveItemViews; ///< the rows; the first is the template of more
    Engine::Ref<Engine::RectTransform> m_scrollRectMask;        ///< the visible part of the list

    PanelCollection() = default;
    PanelCollection(const PanelCollection& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Lays out one row per milestone of the table, in table order.
    void Init() override;
    /// Redraws the progress, the reward and the item from the record.
    void Refresh();
    /// The rows shown, in table order.
    std::vector<CollectionItemView*> ShownViews() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::IEnumerator IE_Countdown();
    bool m_inited = false;
    bool m_bound = false;
    Zandu::EventSubscription m_updated;
};

} // namespace LiveOps::UI
