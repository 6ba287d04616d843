#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/race/FeatureButtonLook.h"

namespace LiveOps::UI {

/// The daily tournament's button on the home page. The tournament opens only at level 9999, so in play the
/// button stays grey with "Unlock Lv 9999"; from that level it shows the day's countdown, "Finished" while a
/// past day's reward waits, or the badge once it is taken, and a press opens the tournament.
class DailyTournamentButton : public Engine::MonoBehaviour {
public:
    /// The button's own unlock level.
    static constexpr int kUnlockLevel = 9999;

    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;
    /// The badge (`m_start`), the status box (`m_txtDuration`) and the grey tone (`m_uiEffect`).
    FeatureButtonLook look;
    /// Opens the tournament's screens once unlocked and online (the hub has no opener for them).
    std::function<void()> open;

    /// Redraws the button from the level and the tournament's day.
    void Refresh();
    /// What a press does now.
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IEnumerator IECountdown();
    Engine::Coroutine m_countdown;
    bool m_countdownRunning = false;
    Zandu::EventSubscription m_stateChanged, m_levelChanged;
};

} // namespace LiveOps::UI
