#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/GameplayHud.h"
#include "game/play/StageRecords.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora {

class BlindBoxAnimation;
class BoxCollectionGameplayUI;
class Database;
class MissionBox;
class MissionIndicators;
class PlayerExpBar;
class PlayerWordEffectSpawner;
class StageManager;
class TimerBox;

/// The stage HUD's root: shown exactly while a stage runs, it sets the countdown up for each loaded level,
/// keeps the booster row clear of the banner, relays the core's counters to its boxes, and answers the back
/// key with the pause request.
class GameplayUI : public Engine::Cloneable<GameplayUI, Engine::MonoBehaviour> {
public:
    /// Names of the booster rewards in `tempBoosterButtons`.
    static constexpr const char* kFreeze = "b_Freeze";
    static constexpr const char* kMagnet = "b_Magnet";
    static constexpr const char* kNavigation = "b_Navigation";
    static constexpr const char* kSize = "b_Size";

    std::shared_ptr<ScriptableEventCompleteStageParameter> enterGameplay;      ///< null: a stage starts; a record: it ended
    std::shared_ptr<ScriptableEventLoadStageParameter> completeLoadStageEvent; ///< the level is loaded
    std::shared_ptr<ScriptableEventLoadStageParameter> openPanelInGamePauseEvent; ///< the pause request
    Engine::Ref<Engine::CanvasGroup> hidablePanel;
    Engine::Ref<TimerBox> timerBox;
    Engine::Ref<Engine::GameObject> missionBox;
    Engine::Ref<StageManager> stageManager;
    Engine::Ref<BoxCollectionGameplayUI> boxCollectionGameplayUI, coinCollectionGameplayUI;
    Engine::Ref<BlindBoxAnimation> winStreakBonusVisual;
    /// Where the four booster buttons sit (the buttons' own rectangles once they are placed in them).
    Engine::Ref<Engine::RectTransform> btnBoosterSize, btnBoosterMagnet, btnBoosterNavigation, btnBoosterFreeze;
    Engine::Ref<Engine::Transform> boosterBox;
    Engine::Ref<Engine::Transform> boosterBoxPosNoBanner, boosterBoxPosBanner;
    std::shared_ptr<LoadStageParameter> loadStageParameter;
    std::shared_ptr<Database> database; ///< icons of the counters (none: the shared catalogue)

    /// Stage start (null) or end (a record).
    void OnEnterGameplay(const std::shared_ptr<CompleteStageParameter>& record);
    /// A level loaded: the countdown and the booster row for it.
    void OnStageLoad(const std::shared_ptr<LoadStageParameter>& request);
    /// Raises the pause request with the running stage's request.
    void OpenPauseMenu();
    /// Moves the booster row to the anchor for the banner state.
    void OnBannerDisplayed(bool displayed);
    /// Fades the hidable part out (alpha 0) or in (1).
    void HideIngameUI(bool isHidden);

    /// The booster slots in row order: Size, Magnet, Navigation, Freeze.
    std::array<Engine::RectTransform*, 4> boosterSlots() const;
    Engine::Ref<Engine::RectTransform> pauseButton; ///< the HUD's pause button
    Engine::Ref<MissionBox> missionList;            ///< the mission list on `missionBox`
    Engine::Ref<PlayerExpBar> expBar;               ///< the size and experience bar
    /// The words over the hole: each hole the flow loads raises its boosters' and power-ups' words here.
    Engine::Ref<PlayerWordEffectSpawner> playerWords;
    /// The navigation booster's markers: a box over each in view, an arrow at the edge toward the others.
    Engine::Ref<MissionIndicators> missionIndicators;

    /// The booster rectangles by reward name while a stage runs (empty otherwise), for rewards that fly to them.
    const std::map<std::string, Engine::Ref<Engine::RectTransform>>& tempBoosterButtons() const { return m_tempBoosterButtons; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Relay(BoxCollectionGameplayUI* box, const CollectionProgress& progress);
    std::map<std::string, Engine::Ref<Engine::RectTransform>> m_tempBoosterButtons;
    int m_enterToken = 0, m_loadToken = 0, m_bannerToken = 0;
    int m_coinToken = 0, m_boxToken = 0, m_bonusToken = 0;
    Engine::Ref<StageManager> m_hookedFlow;
    bool m_started = false;  ///< a stage start was heard (the first frame then keeps the HUD up)
};

/// Builds the whole stage HUD under `canvas` (a screen-space canvas of the 540 x 960 reference; the HUD fits
/// the safe area): countdown with its fill bar at the top centre, the pause button, coin and collection
/// counters, the mission list row, the size and experience bar with hearts, the win-streak bonus box and
/// the booster row at the bottom with its two banner anchors and four empty slots, and the words a booster or
/// power-up shows over the hole when it fires. It binds the HUD to
/// `flow`'s channels, counters and countdown, and `flow.missionManager`'s mission channel (the flow then
/// waits for the list's win), and answers the root. The booster slots are `boosterSlots()` (a button built
/// into a slot, stretched over it, takes its place in the row and follows it past the banner). `pauseRequest` is the channel the pause
/// button and the back key raise (none: a channel of the HUD's own, on `root->openPanelInGamePauseEvent`).
GameplayUI* BuildGameplayUI(Engine::Transform* canvas, StageManager& flow,
                                std::shared_ptr<ScriptableEventLoadStageParameter> pauseRequest = nullptr);

} // namespace Quenza::Gulmora
