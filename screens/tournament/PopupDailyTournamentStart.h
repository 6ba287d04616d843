#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"

namespace LiveOps::UI {

/// The daily tournament's join popup: the day's countdown and Join, which closes it and opens the panel.
class PopupDailyTournamentStart : public Engine::Cloneable<PopupDailyTournamentStart, Zandu::UI::PanelController> {
public:
    Engine::Ref<Engine::TextLabel> m_txtDuration;
    Engine::Ref<Zandu::UI::JustButton> m_btnJoin;
    /// Seconds left in the tournament's day (local clock), counted down once a second.
    int m_duration = 0;
    /// Opens the tournament's panel after the popup has closed.
    std::function<void()> onJoin;

    PopupDailyTournamentStart() = default;
    PopupDailyTournamentStart(const PopupDailyTournamentStart& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Sets the day's time left.
    void UpdateMessage();

protected:
    void Start() override;
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;

private:
    Engine::IEnumerator IECountdown();
};

} // namespace LiveOps::UI
