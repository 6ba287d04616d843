#include "game/ui/StageScreens.h"

#include "game/play/Edible.h"
#include "game/play/InputManager.h"
#include "game/play/MissionManager.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageManager.h"

namespace Quenza::Gulmora {

void StageScreens::Start() {
    StageManager* manager = stageManager.Get();
    if (manager == nullptr) return;
    m_loadedToken = manager->completeloadStage->AddListener(
        [this](const std::shared_ptr<LoadStageParameter>& request) { StartCoroutine(CountIn(request)); });
    m_loseToken = manager->loseStage->AddListener(
        [this](const std::shared_ptr<CompleteStageParameter>& record) {
            m_loseRecord = record;
            m_closeCor = StartCoroutine(CloseLosePanel(record));
        });
    m_completeToken = manager->completeStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>& record) {
        if (onResult) onResult(record);
    });
    if (MissionManager* missions = missionManager.Get())
        m_missionToken = missions->loadMissionEvent->AddListener([this](const MissionSet& set) {
            missionsShown = set.missions;
            missionsInProgress = static_cast<int>(set.missions.size());
        });
    m_eaten = Zandu::EventDispatcher::Subscribe<EdibleEatenEvent>([this](const EdibleEatenEvent& e) { CheckMission(e); });
}

void StageScreens::OnDestroy() {
    if (StageManager* manager = stageManager.Get()) {
        manager->completeloadStage->RemoveListener(m_loadedToken);
        manager->loseStage->RemoveListener(m_loseToken);
        manager->completeStage->RemoveListener(m_completeToken);
    }
    if (MissionManager* missions = missionManager.Get()) missions->loadMissionEvent->RemoveListener(m_missionToken);
    m_eaten.Reset();
}

Engine::IEnumerator StageScreens::CountIn(std::shared_ptr<LoadStageParameter> request) {
    countInText.clear();
    co_yield Engine::WaitForSeconds(1.4f);
    countInText = request && request->customLoadParameter.empty() ? "Level " + std::to_string(request->stageIndex + 1)
                                                                  : "Custom Level";
    co_yield Engine::WaitForSeconds(1.0f);
    countInText = "Start!";
    co_yield Engine::WaitForSeconds(0.5f);
    if (StageManager* manager = stageManager.Get()) manager->StartStage();
    co_yield Engine::WaitForSeconds(0.5f);
    countInText.clear();
}

void StageScreens::CheckMission(const EdibleEatenEvent& e) {
    Edible* edible = e.edible.Get();
    if (edible == nullptr || !edible->EdibleDefinition()) return;
    for (auto& mission : missionsShown) {
        if (mission.Id != edible->EdibleDefinition()->id || mission.Count <= 0) continue;
        if (--mission.Count == 0) OnMissionComplete();
        return;
    }
}

void StageScreens::OnMissionComplete() {
    const int before = missionsInProgress;
    missionsInProgress -= 1;
    if (before <= 1)
        if (StageManager* manager = stageManager.Get()) manager->onMissionSetComplete->Raise();
}

Engine::IEnumerator StageScreens::CloseLosePanel(std::shared_ptr<CompleteStageParameter> record) {
    if (loseCloseDelay > 0.0f) co_yield Engine::WaitForSeconds(loseCloseDelay);
    m_closeCor = {};
    m_loseRecord = nullptr;
    if (StageManager* manager = stageManager.Get()) manager->completeStage->Raise(record);
}

void StageScreens::PlayOnNoCondition(int time) {
    // Only a loss still on show can be resumed: once given up, the result has been passed on.
    if (!m_loseRecord) return;
    if (m_closeCor) StopCoroutine(m_closeCor);
    m_closeCor = {};
    if (m_loseRecord->timeLeft) m_loseRecord->timeLeft->SetValue(m_loseRecord->timeLeft->Value() + time);
    m_loseRecord = nullptr;
    if (InputManager* input = InputManager::instance.Get()) input->disableInput = false;
    if (StageManager* manager = stageManager.Get())
        if (Player* hole = manager->player.Get()) hole->OnPlayOn();
}

} // namespace Quenza::Gulmora
