#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/race/FeatureButtonLook.h"

namespace LiveOps::UI {

/// The race's button on the home page. Below level 35 it is grey with "Unlock Lv 35"; from 35 it shows a
/// badge when a round can start, the round's countdown while one runs, and "Finished" when one awaits its
/// reward. A press opens the race screen during a round and the join popup otherwise.
class RaceButton : public Engine::MonoBehaviour {
public:
    /// The button's own unlock level.
    static constexpr int kUnlockLevel = 35;

    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;
    /// The badge (`m_start`), the status box (`m_txtDuration`) and the grey tone (`m_uiEffect`).
    FeatureButtonLook look;

    /// Redraws the button from the level and the round's state.
    void Refresh();
    /// What a press does now (toast, race screen or join popup).
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IEnumerator IECountdown();
    Engine::Coroutine m_countdown;
    bool m_countdownRunning = false;
    Zandu::EventSubscription m_roundChanged, m_levelChanged;
};

} // namespace LiveOps::UI
