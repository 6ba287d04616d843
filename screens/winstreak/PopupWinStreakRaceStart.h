#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"

namespace LiveOps::UI {

/// The win-streak race's join popup: the day's countdown and the join button; while the wait before a new
/// race runs it is a wait popup instead, saying how the last race ended and when the next can start.
class PopupWinStreakRaceStart : public Engine::Cloneable<PopupWinStreakRaceStart, Zandu::UI::PanelController> {
public:
    Engine::Ref<Engine::GameObject> m_ready;          ///< the join part
    Engine::Ref<Engine::TextLabel> m_txtEndTime;      ///< time left in the race day
    Engine::Ref<Zandu::UI::JustButton> m_btnJoin;
    Engine::Ref<Engine::GameObject> m_wait;           ///< the wait part
    Engine::Ref<Engine::TextLabel> m_txtNewRoundTime; ///< time until a new race can start
    Engine::Ref<Engine::TextLabel> m_txtNewRoundMessage;
    Engine::Ref<Zandu::UI::JustButton> m_btnOk;
    int m_duration = 0;                               ///< seconds until the race day ends

    PopupWinStreakRaceStart() = default;
    PopupWinStreakRaceStart(const PopupWinStreakRaceStart& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Picks the join or the wait part and writes its texts.
    void UpdateMessage();

protected:
    /// The popup covers its parent, wherever the copy was made.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;

private:
    Engine::IEnumerator IECountdown();
};

} // namespace LiveOps::UI
