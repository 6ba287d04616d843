#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Database.h"
#include "game/play/GameplayHud.h"
#include "liveops/models/PlayerModel.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

class MissionManager;
class Player;
class Stage;
class StageLoader;
class StagePlayState;

/// Runs one stage from request to result: has the stage and hole built, sets the countdown, starts play when
/// the stage screen says so, counts seconds and ends the stage once with a win or a loss record.
class StageManager : public Engine::Cloneable<StageManager, Engine::MonoBehaviour> {
public:
    // --- wiring --------------------------------------------------------------------------------------
    GameplayHudState gameplayUI;                            ///< what the stage HUD shows of the core's counters
    Engine::Ref<StageLoader> stageLoader;                   ///< the loader
    Engine::Ref<MissionManager> missionManager;             ///< the mission manager
    std::shared_ptr<ScriptableEventCompleteStageParameter> enterGameplay =
        std::make_shared<ScriptableEventCompleteStageParameter>("enterGameplay"); ///< null: entering; a record: leaving
    std::shared_ptr<IntVariable> stageTimer = std::make_shared<IntVariable>("stageTimer"); ///< seconds left
    std::shared_ptr<ScriptableEventNoParam> onMissionSetComplete =
        std::make_shared<ScriptableEventNoParam>("onMissionSetComplete"); ///< the last mission is done
    std::shared_ptr<ScriptableEventCompleteStageParameter> completeStage =
        std::make_shared<ScriptableEventCompleteStageParameter>("completeStage"); ///< results
    std::shared_ptr<ScriptableEventCompleteStageParameter> loseStage =
        std::make_shared<ScriptableEventCompleteStageParameter>("loseStage"); ///< a loss, before the lose panel
    std::shared_ptr<ScriptableEventLoadStageParameter> completeloadStage =
        std::make_shared<ScriptableEventLoadStageParameter>("completeloadStage"); ///< the stage is built
    std::shared_ptr<Sdk::Channels::ScriptableEventBool> showFreezeEffect =
        std::make_shared<Sdk::Channels::ScriptableEventBool>("showFreezeEffect"); ///< the freezes' visual switch
    std::shared_ptr<ScriptableEventInt> triggerTutorial = std::make_shared<ScriptableEventInt>("triggerTutorial"); ///< booster tutorial
    std::shared_ptr<Database> database;                     ///< the stage catalogue
    /// Called with each request as its load starts (first loads and retries): the loading screen's cue.
    std::function<void(const std::shared_ptr<LoadStageParameter>&)> onLoadStarted;
    LiveOps::Data::PlayerModel* playerModel = nullptr;      ///< the player's save model (not owned; none: group 0)

    // --- state ---------------------------------------------------------------------------------------
    Engine::Coroutine decreaseTimerCor;                     ///< the countdown routine
    bool levelPlaying = false;                              ///< a stage was started and not yet cleaned up
    std::shared_ptr<LoadStageParameter> loadStageParameter; ///< the current request
    std::shared_ptr<CompleteStageParameter> completeStageParameter; ///< the last record built
    Engine::Ref<Stage> currentLevel;                        ///< the built stage
    Engine::Ref<Player> player;                             ///< the built hole
    bool isBoosterUsed = false;                             ///< a booster or power-up was used
    bool isAdsWatched = false;                              ///< a rewarded ad finished during the stage
    int reviveCount = 0;                                    ///< retries since the first load
    int timeElapsed = 0;                                    ///< whole seconds counted since the start
    bool PauseTimer = false;                                ///< the countdown does not count while set
    std::vector<Engine::Ref<Engine::Rigidbody>> edibleRbs;  ///< bodies the settle wait watches
    float elaspedTime = 0.0f;                               ///< seconds of the settle wait's second phase

    /// The player's attribution group from the player record (0 without a model or record).
    int AttributionGroup() const {
        return playerModel && playerModel->data ? playerModel->data->curUserAttributionGroupIdx : 0;
    }
    /// Whether the level's countdown uses the IAA times (attribution group 1).
    bool IsIAA() const { return AttributionGroup() == 1; }

    /// The index into a level list of `allLevelsCount` entries that stage index `stage` plays: the stage
    /// itself inside the list; past its end the levels from `startLoopIndex` (raised to 20 when 20 or less)
    /// to the last one repeat. A list too short to loop past its end, or a negative stage, gives 0 and an
    /// error line.
    static int CalculateLoopedLevel(int stage, int allLevelsCount, int startLoopIndex);

    // --- operations ----------------------------------------------------------------------------------
    /// Stores the request and has the stage built.
    void LoadStage(std::shared_ptr<LoadStageParameter> request);
    /// Starts play.
    void StartStage();
    /// The win.
    void OnMissionSetComplete();
    /// The hole swallowed the last mission item: the countdown stops; the win follows from the mission list
    /// when one listens, else at once.
    void OnHoleMissionsDone();
    /// The hole exploded: the settle wait with reason Exploded.
    void OnPlayerDie();
    /// Stops the countdown.
    void StopStageTimer();
    /// Tears the stage down and loads the same request again.
    void RetryStage(std::shared_ptr<LoadStageParameter> request);
    /// Cleans up and resets the retry count.
    void EndLevel();
    /// The loader's completion callback.
    void OnStageLoaded(const std::vector<RecipeItem>& missions, Stage* stage, Player* hole);
    /// Back in play after a revive: input on, and the hole plays on (`Player::OnPlayOn`).
    void PlayOn();
    /// Whether the current load has finished building, or failed.
    bool LoadFinished() const;
    /// Whether the current load failed.
    bool LoadFailed() const;
    /// A load that failed: logs it and returns home (cleans up, which raises `enterGameplay` with a record).
    void AbandonFailedLoad();
    /// The lose panel gave up: passes the loss `record` on as the stage's result over `completeStage`.
    void PassOnLoss(std::shared_ptr<CompleteStageParameter> record);
    /// What the stage's objects ask and tell the flow; the loader and the hole get it.
    const std::shared_ptr<StagePlayState>& PlayState();

protected:
    void Start() override;
    void OnDestroy() override;
#if GULMORA_DEVELOPER
    /// The developer keys: Space wins, Backspace explodes, Left Shift sets the countdown to 5.
    void Update() override;
#endif

private:
    void ProcessLoadLevel();
    void CallLoadLevel(int stage);
    void CleanUpStage();
    void StopRoutines();
    std::shared_ptr<CompleteStageParameter> BuildRecord(bool win, LoseReason reason);
    Engine::IEnumerator IE_DecreaseStageTimer();
    Engine::IEnumerator IE_ActivateLoadStagePowerUp();
    Engine::IEnumerator IE_TriggerTutorial(int boosterId);
    Engine::IEnumerator IE_WaitForAllEdiblesToFallBeforeLosing(LoseReason loseReason);
    void Unhook();
    void HookStage(Stage* stage);
    void UnhookStage();

    Engine::Coroutine m_powerUpCor, m_tutorialCor, m_settleCor;
    int m_missionToken = 0;
    int m_explodedToken = 0, m_boosterToken = 0, m_powerUpToken = 0, m_rewardedToken = 0;
    int m_coinToken = 0, m_specialToken = 0, m_missionsDoneToken = 0;
    int m_bonusToken = 0, m_cleanedToken = 0;
    Engine::Ref<Player> m_hooked;
    Engine::Ref<Stage> m_hookedStage;
    std::shared_ptr<StagePlayState> m_playState;
};

} // namespace Quenza::Gulmora
