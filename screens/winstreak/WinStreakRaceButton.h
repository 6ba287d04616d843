#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"

namespace LiveOps::UI {

/// The win-streak race's button on the campaign page: greyed with its unlock level below level 45; else the
/// time left in the race, "Finished", the wait before the next race, or "Start". A press opens the ladder
/// while a race runs or waits to be settled, else the join popup; locked and offline presses get a toast.
class WinStreakRaceButton : public Engine::MonoBehaviour {
public:
    /// The level that opens the race.
    static constexpr int kUnlockLevel = 45;

    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;
    Engine::Ref<Engine::TextLabel> m_txtDuration;            ///< the status line
    std::vector<Engine::Ref<Engine::Graphic>> m_uiEffect;    ///< what the grey tone covers while locked
    Engine::Ref<Engine::Image> m_imgIcon;                    ///< the flame, drawn grey while locked

    /// Redraws the button.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    Engine::IEnumerator IECountdown();
    Zandu::EventSubscription m_raceChanged, m_levelChanged;
};

/// Builds the button under `parent` at `position` from `anchor`.
WinStreakRaceButton* BuildWinStreakRaceButton(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

} // namespace LiveOps::UI
