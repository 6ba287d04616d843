#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class TextLabel;
}

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

/// The info popup of a chest that is not full: how far the progress is between the previous chest and the
/// next, and what opens the next ("Reach level {0} to open the chest!"). Logs its impression and its close.
class PopupChestInfo : public Engine::Cloneable<PopupChestInfo, Zandu::UI::PanelController> {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnContinue;
    Engine::Ref<Engine::TextLabel> m_txtMessage;
    Engine::Ref<ProgressBar> m_progressBar;
    Engine::Ref<Engine::TextLabel> m_txtProgress;   ///< "3/5" over the bar

    PopupChestInfo() = default;
    PopupChestInfo(const PopupChestInfo& other)
        : Cloneable(other), m_btnContinue(other.m_btnContinue), m_txtMessage(other.m_txtMessage),
          m_progressBar(other.m_progressBar), m_txtProgress(other.m_txtProgress) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Redraws from the save and the table.
    void Refresh();
    /// Closes, then logs the close.
    void Back() override;

protected:
    void Start() override;
    void OnEnable() override;
    /// "level_chest" or "star_chest".
    virtual std::string EventName() const { return ""; }
    /// The progress, the previous chest's point, the next chest's point (0: none).
    virtual void Progress(int& progress, int& previous, int& next) const { progress = previous = next = 0; }
    /// The message's localization id.
    virtual int MessageId() const { return 0; }
};

/// The level chest's info popup.
class PopupLevelChestInfo : public Engine::Cloneable<PopupLevelChestInfo, PopupChestInfo> {
protected:
    std::string EventName() const override { return "level_chest"; }
    void Progress(int& progress, int& previous, int& next) const override;
    int MessageId() const override;
};

/// The star chest's info popup.
class PopupStarChestInfo : public Engine::Cloneable<PopupStarChestInfo, PopupChestInfo> {
protected:
    std::string EventName() const override { return "star_chest"; }
    void Progress(int& progress, int& previous, int& next) const override;
    int MessageId() const override;
};

} // namespace LiveOps::UI
