#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "game/play/StageRecords.h"
#include "services/analytics/TrackerManager.h"

namespace Quenza::Gulmora {

class StageManager;
class StageSession;

/// The stage screens the stage flow needs until the screens of the game exist: the count-in after a load
/// (it starts play) and the lose panel, which gives up after `loseCloseDelay` and passes the loss on unless
/// the stage is resumed first (`PlayOnNoCondition`). They hear the flow's channels (loaded, lose) and answer
/// through its methods (start play, play on, pass the loss on); the missions are the hole's to count.
class StageScreens : public Engine::MonoBehaviour {
public:
    Engine::Ref<StageManager> stageManager; ///< the stage flow
    float loseCloseDelay = 0.0f;            ///< seconds the loss shows before it is passed on
    bool reviveWithAd = false;              ///< a ready rewarded ad offers the play-on before the loss shows
    /// What the count-in shows now ("Level 3", "Start!"; empty when hidden).
    std::string countInText;

    /// The lose panel's revive: the shown loss gets `time` more seconds and the same stage plays on.
    void PlayOnNoCondition(int time);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator CountIn(std::shared_ptr<LoadStageParameter> request);
    Engine::IEnumerator CloseLosePanel(std::shared_ptr<CompleteStageParameter> record);
    std::shared_ptr<CompleteStageParameter> m_loseRecord;
    Engine::Coroutine m_closeCor;
    std::optional<bool> m_reviveAnswer; // the rewarded ad's answer to the play-on offer
    int m_loadedToken = 0, m_loseToken = 0, m_completeToken = 0;
};

/// A stage's result as the analytics tracker reads it: the stage index it opened with (a win has advanced the
/// record's own), the seconds left, and the level's edible count and stage times.
TrackedLevelEnd ToTracked(const CompleteStageParameter& record);

/// Puts the stand-in stage screens on the stage flow of `session` and answers them; null (logged) when the
/// session has no flow.
StageScreens* InstallStageScreens(StageSession& session);

} // namespace Quenza::Gulmora
