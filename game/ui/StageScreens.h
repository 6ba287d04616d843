#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/GameplayEvents.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

class MissionManager;
class StageManager;

/// The stage screens the stage flow needs until the screens of the game exist: the count-in after a load
/// (it starts play), the mission box (it reports the last mission done), and the lose panel, which gives
/// up after `loseCloseDelay` and passes the loss on as the result unless the stage is resumed first
/// (`PlayOnNoCondition`). Every result reaches `onResult`.
class StageScreens : public Engine::MonoBehaviour {
public:
    Engine::Ref<StageManager> stageManager;     ///< the stage flow
    Engine::Ref<MissionManager> missionManager; ///< source of the mission list
    float loseCloseDelay = 0.0f;                ///< seconds the loss shows before it is passed on
    /// Called once per stage with its result.
    std::function<void(const std::shared_ptr<CompleteStageParameter>&)> onResult;
    /// What the count-in shows now ("Level 3", "Start!"; empty when hidden).
    std::string countInText;
    /// Remaining count per mission as the mission box shows them.
    std::vector<RecipeItem> missionsShown;
    /// Missions not yet done.
    int missionsInProgress = 0;

    /// The mission box's report of one finished mission.
    void OnMissionComplete();
    /// The lose panel's revive: the shown loss gets `time` more seconds and the same stage plays on.
    void PlayOnNoCondition(int time);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator CountIn(std::shared_ptr<LoadStageParameter> request);
    Engine::IEnumerator CloseLosePanel(std::shared_ptr<CompleteStageParameter> record);
    void CheckMission(const EdibleEatenEvent& e);
    std::shared_ptr<CompleteStageParameter> m_loseRecord;
    Engine::Coroutine m_closeCor;
    int m_loadedToken = 0, m_missionToken = 0, m_loseToken = 0, m_completeToken = 0;
    Zandu::EventSubscription m_eaten;
};

} // namespace Quenza::Gulmora
