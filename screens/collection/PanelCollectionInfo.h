#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

/// The collection's introduction: the item to find, its progress and reward, the time left and a play button
/// that closes the panel and opens the start popup. The home screen queues it after the stage that reaches
/// level 12, and the collection button opens it while the first milestone runs.
class PanelCollectionInfo : public Engine::Cloneable<PanelCollectionInfo, Zandu::UI::PanelController> {
public:
    /// Seconds between two countdown redraws while an hour or more is left.
    static constexpr float kSlowTick = 60.0f;

    Engine::Ref<Engine::Image> m_imgArchivedItem;   ///< the item to collect
    Engine::Ref<Engine::TextLabel> m_txtDuration;   ///< time left
    Engine::Ref<ProgressBar> m_progressBar;         ///< the current milestone's progress
    Engine::Ref<Engine::TextLabel> m_txtProgress;   ///< its "{0}/{1}"
    Engine::Ref<Engine::Image> m_imgFutureRw;       ///< the current milestone's reward icon
    Engine::Ref<Engine::TextLabel> m_txtFutureRw;   ///< and its value
    Engine::Ref<Zandu::UI::JustButton> m_btnPlay;   ///< closes the panel and opens the start popup

    PanelCollectionInfo() = default;
    PanelCollectionInfo(const PanelCollectionInfo& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Redraws the progress, the reward and the item from the record.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IEnumerator IE_Countdown();
    bool m_bound = false;
    Zandu::EventSubscription m_updated;
};

} // namespace LiveOps::UI
