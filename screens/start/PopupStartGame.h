#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/ui/panels/PanelController.h"
#include "game/level/Database.h"
#include "game/play/StageRecords.h"
#include "screens/boosters/PowerUpBtn.h"
#include "screens/start/BoxWinStreak.h"
#include "screens/start/MultiTapBtn.h"

namespace Engine {
class GameObject;
class Image;
class InputField;
class RectTransform;
class TextLabel;
class Transform;
} // namespace Engine

namespace LiveOps::Data {
class CompetitionModel;
class QuestsModel;
} // namespace LiveOps::Data

namespace Quenza::Gulmora {

class StageManager;

/// The popup between the home screen and a stage: the next level's number and hardness, the win streak,
/// the power-up toggles and the play button. `StartGame` is the road into a stage: it builds the stage
/// request with its extra spawns, raises it on `onLoadStage` and counts the play.
class PopupStartGame : public Engine::Cloneable<PopupStartGame, Zandu::UI::PanelController> {
public:
    /// Levels before this index are played once; past the end of the list the ones from here repeat.
    static constexpr int kLoopStart = 20;

    Engine::Ref<Engine::Image> m_imgPopup;                    ///< background; follows the hardness
    Engine::Ref<Zandu::UI::JustButton> m_btnPlay;             ///< play
    std::shared_ptr<ScriptableEventLoadStageParameter> onLoadStage; ///< the stage request channel
    std::vector<Engine::Ref<PowerUpBtn>> powerUpBtnList;      ///< the power-up toggles
    Engine::Ref<Engine::TextLabel> m_txtStage;                ///< "Level N"
    Engine::Ref<BoxWinStreak> winStreakBox;                   ///< the win-streak tier box
    Engine::Ref<Engine::TextLabel> m_winStreakCount;          ///< "N/3" or the unlock hint
    std::vector<Engine::Ref<Engine::GameObject>> doneChecks;  ///< one tick per win of the streak
    Engine::Ref<MultiTapBtn> m_btnCustomLevel;                ///< the hidden developer button
    Engine::Ref<Engine::InputField> m_inputCustomLevel;       ///< the developer's level text, hidden until asked
    Engine::Ref<Zandu::UI::JustButton> m_btnWinStreakInfo;    ///< opens the win-streak info bubble
    Engine::Ref<Engine::RectTransform> m_winStreakInfo;       ///< the win-streak info bubble
    std::shared_ptr<Engine::Sprite> m_sptNormalMode, m_sptHardMode, m_sptSuperHardMode; ///< backgrounds by hardness
    Engine::Ref<Engine::GameObject> m_lblNormalMode, m_lblHardMode, m_lblSuperHardMode;  ///< hardness labels
    Engine::Ref<Engine::GameObject> m_bgPopupHard, m_bgPopupSuperHard;                    ///< hardness decorations
    /// Makes the race strip under the popup; none while the race screens are absent.
    std::function<Engine::GameObject*(Engine::Transform* parent)> m_abRaceBottomUI;
    Engine::Ref<Engine::GameObject> m_raceBottomUITemp;       ///< the race strip, once made
    /// Makes the weekly contest strip under the popup; none while the contest screens are absent.
    std::function<Engine::GameObject*(Engine::Transform* parent)> m_weeklyContestBottomUI;
    /// Whether the weekly contest strip shows (a running or unclaimed contest).
    std::function<bool()> weeklyContestShown;
    Engine::Ref<Engine::GameObject> m_weeklyContestTemp;      ///< the weekly contest strip, once made

    // --- neighbours (none: the run's) ---
    std::shared_ptr<Database> database;                       ///< the stage catalogue
    std::map<std::string, std::string> swapMap;               ///< the design's edible swap map
    LiveOps::Data::PlayerModel* playerModel = nullptr;        ///< the player's save model
    LiveOps::Data::QuestsModel* questModel = nullptr;         ///< the collection's save model
    LiveOps::Data::CompetitionModel* competitionModel = nullptr; ///< the race's save model
    /// The hub's lives refill popup, opened by play without lives.
    std::function<void()> showPopupRefillLive;

    PopupStartGame() = default;
    PopupStartGame(const PopupStartGame& other);

    /// One frame later: builds the stage request, raises it and counts the play. Nothing is raised (and the
    /// failure is logged) when the catalogue is refused or the level cannot be read.
    void StartGame();
    /// The play button: with lives or infinite lives, closes and starts the stage; else closes and asks for
    /// the lives refill.
    void BtnPlay_Pressed();
    /// Redraws level, hardness, win streak and strips.
    void Refresh();
    /// Shows the win-streak info bubble.
    void ShowWinStreakInfo();
    /// Shows the developer's level input.
    void ShowCustomLevelInput();
    /// The request `StartGame` raises for the save data now; null (logged) when none can be built.
    std::shared_ptr<LoadStageParameter> BuildRequest() const;

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    static Engine::IEnumerator IE_StartGame(Engine::Ref<PopupStartGame> popup);
    std::shared_ptr<Database> Catalogue() const;
    void RefreshStrips();

    bool m_listening = false;
    bool m_stripsAbsentLogged = false;
};

/// What `BuildPopupStartGame` needs; only `flow` or `onLoadStage` is required.
struct StartPopupContext {
    StageManager* flow = nullptr;                             ///< loads the raised request (when no channel is given)
    std::shared_ptr<ScriptableEventLoadStageParameter> onLoadStage; ///< the request channel (none: a new one to `flow`)
    std::shared_ptr<Database> database;                       ///< none: the data manager's, else the run's
    std::map<std::string, std::string> swapMap;               ///< none: the design configuration's
    LiveOps::Data::PlayerModel* playerModel = nullptr;        ///< none: the save collection's
    std::function<void()> showPopupRefillLive;                ///< the hub's ShowPopupRefillLive
    std::shared_ptr<ScriptableEventBuyItemParameter> buyItem; ///< the purchase request channel of the toggles
    /// Carries the fired power-up's index (the data manager's `m_activePowerUpSE`; none: a new one); with
    /// `flow` set it also starts the power-up on the flow's hole.
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> activatePowerUp;
    std::shared_ptr<Sdk::Channels::IntVariable> expPowerUpCount;   ///< the data manager's stock variables
    std::shared_ptr<Sdk::Channels::IntVariable> timePowerUpCount;  ///< (none: new ones)
};

/// Builds the start popup under `parent` (a panel root's object or canvas), hidden: title band "Level N" in
/// the hardness colour, the experience and time power-up toggles, the win-streak box with three ticks, the
/// play and close buttons, the hidden developer button. Push it on a panel stack to show it.
PopupStartGame* BuildPopupStartGame(Engine::Transform* parent, const StartPopupContext& context);

} // namespace Quenza::Gulmora
