#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"
#include "game/play/StageRecords.h"
#include "screens/stage/StageScreenServices.h"

namespace Engine {
class GameObject;
class Image;
class Sprite;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
class JustToggle;
} // namespace Zandu::UI

namespace Fendrel::Runtime::UI {
class UIEffect;
}

namespace Quenza::Gulmora {

class Player;

/// What the quit question warns about for these competition states.
struct CompetitionWarning {
    std::string text;      ///< the warning (empty with neither competition running)
    bool setProgress = false; ///< the win-streak race progress text is set
    bool shown = false;    ///< the warning box shows
};
/// The warning for a running race round and a running win-streak race.
CompetitionWarning CompetitionWarningFor(bool raceRunning, bool winStreakRaceRunning);

/// The pause panel during play: freezes game time, offers the sound, music and vibration switches, continue
/// and quit. A quit asks first and walks through the win-streak warning and the competition warning, each a
/// press of its own, before the stage ends at the cost of a life (none while infinite lives run).
class PanelInGamePause : public Engine::Cloneable<PanelInGamePause, Zandu::UI::PanelController> {
public:
    std::shared_ptr<StageScreenServices> services;
    Engine::Ref<Zandu::UI::JustToggle> m_togSfx, m_togMusic, m_togVibration;
    Engine::Ref<Zandu::UI::JustButton> m_btnContinue, m_btnQuit, m_btnStay, m_btnQuitConfirm;
    Engine::Ref<Engine::GameObject> pauseBox, quitAskPopup;
    Engine::Ref<Engine::GameObject> BoxWinStreak;
    Engine::Ref<Fendrel::Runtime::UI::UIEffect> boxWinStreakEffect;    ///< closes `BoxWinStreak`; none: it hides at once
    Engine::Ref<Engine::Image> WinstreakIcon;
    std::vector<std::shared_ptr<Engine::Sprite>> winStreakSprites; ///< streaks 1, 2 and 3 or more
    std::shared_ptr<ScriptableEventNoParam> endStageEvent = std::make_shared<ScriptableEventNoParam>("endStage");
    Engine::Ref<Engine::TextLabel> stageLife, stageCoin, loseDes;
    Engine::Ref<Engine::GameObject> m_competitionWarning;
    Engine::Ref<Fendrel::Runtime::UI::UIEffect> competitionWarningEffect; ///< closes the warning; none: it hides at once
    Engine::Ref<Engine::TextLabel> m_txtCompetitionWarning, m_txtWinStreakRaceProgress;
    Engine::Ref<Engine::GameObject> m_imgWinStreakRaceIcon, m_imgRaceIcon;
    /// Makes the race strip under the given parent; none until the race screens exist (no strip then).
    std::function<Engine::GameObject*(Engine::Transform*)> raceBottomUIFactory;
    Engine::Ref<Player> player;                             ///< the running stage's hole
    Engine::Ref<Engine::GameObject> m_raceBottomUITemp;     ///< the one race strip, made on first need


    /// Called by the home screen right after it shows the panel.
    void OpenPauseMenu(Player* hole);
    void OnQuitPress();
    /// One step of the quit: the streak warning, the competition warning, then the quit itself.
    void OnQuitYes();
    void OnStay();
    void OnUnpause();
    /// Unpauses, then closes.
    void Back() override;
    /// Shows the race strip while a round runs (one instance, made once), hides it otherwise.
    void CreateRaceBottomUI();
    /// Coins the hole has collected in this stage.
    int CollectedCoins() const;

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool m_streakStep = false, m_competitionStep = false;
    bool m_holdsPause = false, m_pauseFound = false; // the pause state found when the panel opened
};

/// A plain pause box with continue and quit; no warnings, no interstitial, the streak kept.
class PauseMenu : public Engine::Cloneable<PauseMenu, Engine::MonoBehaviour> {
public:
    std::shared_ptr<StageScreenServices> services;
    Engine::Ref<Engine::GameObject> pauseBox, quitAskPopup;
    std::shared_ptr<ScriptableEventNoParam> endStageEvent = std::make_shared<ScriptableEventNoParam>("endStage");
    Engine::Ref<Engine::TextLabel> stageLife, stageCoin;
    Engine::Ref<Fendrel::Runtime::UI::UIEffect> closeEffect; ///< closes the menu; none: it deactivates
    int stage = 0;

    void OpenPauseMenu(int pStage);
    void OnQuitPress();
    void OnQuitYes();
    void OnStay();
    void OnUnpause();

protected:
    void OnEnable() override;
};

/// Pauses or resumes game time.
void SetGamePaused(bool paused);

} // namespace Quenza::Gulmora
