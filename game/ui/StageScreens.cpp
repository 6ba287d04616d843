#include "game/ui/StageScreens.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/play/AudioLibrary.h"
#include "game/play/AudioManager.h"
#include "engine/platform/Window.h"
#include "game/play/StageManager.h"
#include "game/progress/ABTestManager.h"
#include "game/session/StageSession.h"
#include "services/analytics/TrackerManager.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora {

TrackedLevelEnd ToTracked(const CompleteStageParameter& record) {
    TrackedLevelEnd end;
    end.isWin = record.isWin;
    // The index the stage opened with; a win has already advanced the record's own.
    end.stageIndex = record.loadStageParameter ? record.loadStageParameter->stageIndex
                                               : (record.isWin ? record.stage - 1 : record.stage);
    end.secondsLeft = record.timeLeft ? record.timeLeft->Value() : 0;
    end.boosterUsed = record.boosterUsed;
    end.rewardAdsWatched = record.rewardAdsWatched;
    end.loseReason = static_cast<TrackedLevelEnd::LoseReason>(record.loseReason);
    end.eatenItemsCount = record.eatenItemsCount;
    if (record.levelDefinition) {
        end.allEdibleCount = record.levelDefinition->GetAllEdibleCount();
        end.durationIAA = record.levelDefinition->GetDurationInSeconds(true);
        end.durationIAP = record.levelDefinition->GetDurationInSeconds(false);
    }
    return end;
}

void StageScreens::Start() {
    StageManager* manager = stageManager.Get();
    if (manager == nullptr) return;
    m_loadedToken = manager->completeloadStage->AddListener(
        [this](const std::shared_ptr<LoadStageParameter>& request) { StartCoroutine(CountIn(request)); });
    // The stage-complete panel reports the end first, before a win or a loss is shown.
    m_completeToken = manager->completeStage->AddListener([](const std::shared_ptr<CompleteStageParameter>& record) {
        if (TrackerManager* tracker = TrackerManager::instance; tracker && record) tracker->TrackEndLevel(ToTracked(*record));
    });
    m_loseToken = manager->loseStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>& record) {
        m_loseRecord = record;
        m_closeCor = StartCoroutine(CloseLosePanel(record));
    });
}

void StageScreens::OnDestroy() {
    if (StageManager* manager = stageManager.Get()) {
        manager->completeloadStage->RemoveListener(m_loadedToken);
        manager->loseStage->RemoveListener(m_loseToken);
        manager->completeStage->RemoveListener(m_completeToken);
    }
}

namespace {

// The panel's sound, heard at the main camera.
void PlayPanelSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    const Engine::Camera* camera = Engine::Camera::main();
    AudioLibrary::PlayClipAtPoint(clip, camera ? camera->transform()->position() : Engine::Vector3::zero());
}

} // namespace

Engine::IEnumerator StageScreens::CountIn(std::shared_ptr<LoadStageParameter> request) {
    // The start panel's timings, in game time: 1.4 s of stage view, 1 s of the level's name, 0.5 s of "Start!"
    // before play starts, and the text goes 0.5 s into play. The stage music starts with the panel.
    countInText.clear();
    if (AudioManager* audio = AudioManager::instance.Get()) audio->SetBGMusicTrack(audio->Library().bgMusicInGame, 0.6f);
    co_yield Engine::WaitForSeconds(1.4f);
    countInText = request && request->customLoadParameter.empty() ? "Level " + std::to_string(request->stageIndex + 1)
                                                                  : "Custom Level";
    PlayPanelSound(AudioLibrary::Shared().missionCompleteSound);
    co_yield Engine::WaitForSeconds(1.0f);
    countInText = "Start!";
    PlayPanelSound(AudioLibrary::Shared().missionCompleteSound);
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
