#include "game/ui/StageScreens.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "game/play/StageManager.h"
#include "game/progress/ABTestManager.h"
#include "game/session/StageSession.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora {

void StageScreens::Start() {
    StageManager* manager = stageManager.Get();
    if (manager == nullptr) return;
    m_loadedToken = manager->completeloadStage->AddListener(
        [this](const std::shared_ptr<LoadStageParameter>& request) { StartCoroutine(CountIn(request)); });
    m_loseToken = manager->loseStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>& record) {
        m_loseRecord = record;
        m_closeCor = StartCoroutine(CloseLosePanel(record));
    });
}

void StageScreens::OnDestroy() {
    if (StageManager* manager = stageManager.Get()) {
        manager->completeloadStage->RemoveListener(m_loadedToken);
        manager->loseStage->RemoveListener(m_loseToken);
    }
}

Engine::IEnumerator StageScreens::CountIn(std::shared_ptr<LoadStageParameter> request) {
    // The start panel's timings, in game time: 1.4 s of stage view, 1 s of the level's name, 0.5 s of "Start!"
    // before play starts, and the text goes 0.5 s into play.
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

Engine::IEnumerator StageScreens::CloseLosePanel(std::shared_ptr<CompleteStageParameter> record) {
    // A ready rewarded ad offers the play-on: watched to its end, the stage goes on; skipped, the loss is passed on.
    const UserAttributionConfigScenario& scenario = ABTestManager::CurrentScenario();
    Zandu::Service::AdsProvider& ads = Zandu::Service::AdsProvider::Instance();
    if (reviveWithAd && scenario.revive_rwad_enable != 0 && ads.IsRewardedVideoAvailable()) {
        m_reviveAnswer.reset();
        Engine::Ref<StageScreens> self = this;
        ads.ShowRewardedAd("RW_PlayOn", [self](bool ok) {
            if (StageScreens* screens = self.Get()) screens->m_reviveAnswer = ok;
        });
        co_yield Engine::WaitUntil([this] { return m_reviveAnswer.has_value(); });
        if (*m_reviveAnswer) {
            m_closeCor = {};
            PlayOnNoCondition(scenario.revive_bonus_time);
            co_return;
        }
    }
    // With no delay the loss is passed on in the frame it is shown: nobody is there to revive.
    if (loseCloseDelay > 0.0f) co_yield Engine::WaitForSeconds(loseCloseDelay);
    m_closeCor = {};
    m_loseRecord = nullptr;
    if (StageManager* manager = stageManager.Get()) manager->PassOnLoss(record);
}

void StageScreens::PlayOnNoCondition(int time) {
    // Only a loss still on show can be resumed: once given up, the result has been passed on.
    if (!m_loseRecord) return;
    if (m_closeCor) StopCoroutine(m_closeCor);
    m_closeCor = {};
    // The record's time left is the stage countdown itself, so the revive's seconds go straight to the stage.
    if (m_loseRecord->timeLeft) m_loseRecord->timeLeft->SetValue(m_loseRecord->timeLeft->Value() + time);
    m_loseRecord = nullptr;
    if (StageManager* manager = stageManager.Get()) manager->PlayOn();
}

StageScreens* InstallStageScreens(StageSession& session) {
    StageManager* manager = session.manager.Get();
    if (manager == nullptr) {
        Engine::Log::Error("StageScreens: the session has no stage flow; the screens are not built");
        return nullptr;
    }
    // On the flow's own object, so that they go with it.
    StageScreens* screens = manager->gameObject()->AddComponent<StageScreens>();
    screens->stageManager = manager;
    // Only a visible window has someone to watch an ad.
    screens->reviveWithAd = Engine::Window::IsOpen() && !Engine::Window::IsOffscreen();
    return screens;
}

} // namespace Quenza::Gulmora
