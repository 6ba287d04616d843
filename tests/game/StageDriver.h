#pragma once

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/play/AudioLibrary.h"
#include "game/play/AudioManager.h"
#include "game/play/StageManager.h"
#include "game/play/StageRecords.h"
#include "game/session/StageSession.h"

namespace Quenza::Gulmora::Testing {

/// What the stage screens do for a bare stage flow, for the suites below the screens: the intro's count-in
/// after each load (the stage music, the level's name and "Start!" with their sound, then play starts), and
/// the lose screen's hold, which passes the loss on after `loseCloseDelay` unless the stage plays on first
/// (`PlayOnNoCondition`). Frame-stepped in `Update` on game time.
class StageDriver : public Engine::MonoBehaviour {
public:
    Engine::Ref<StageManager> stageManager; ///< the stage flow
    float loseCloseDelay = 0.0f;            ///< seconds the loss shows before it is passed on
    std::string countInText;                ///< what the count-in shows ("Level 3", "Start!"; empty when hidden)

    /// The lose screen's revive: the shown loss gets `time` more seconds and the same stage plays on.
    void PlayOnNoCondition(int time) {
        if (!m_loseRecord) return;
        if (m_loseRecord->timeLeft) m_loseRecord->timeLeft->SetValue(m_loseRecord->timeLeft->Value() + time);
        m_loseRecord = nullptr;
        if (StageManager* manager = stageManager.Get()) manager->PlayOn();
    }

protected:
    void Start() override {
        StageManager* manager = stageManager.Get();
        if (manager == nullptr) return;
        m_loadedToken = manager->completeloadStage->AddListener([this](const std::shared_ptr<LoadStageParameter>& request) {
            m_request = request;
            m_countIn = 0.0f;
            m_step = 0;
            countInText.clear();
            if (AudioManager* audio = AudioManager::instance.Get()) audio->SetBGMusicTrack(audio->Library().bgMusicInGame, 0.6f);
        });
        m_loseToken = manager->loseStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>& record) {
            m_loseRecord = record;
            m_loseWait = 0.0f;
            if (loseCloseDelay <= 0.0f) PassOnLoss();
        });
    }
    void OnDestroy() override {
        if (StageManager* manager = stageManager.Get()) {
            manager->completeloadStage->RemoveListener(m_loadedToken);
            manager->loseStage->RemoveListener(m_loseToken);
        }
    }
    void Update() override {
        const float dt = Engine::Time::deltaTime();
        if (m_loseRecord && loseCloseDelay > 0.0f && (m_loseWait += dt) >= loseCloseDelay) PassOnLoss();
        if (m_step < 0) return;
        // 1.4 s of stage view, 1 s of the level's name, 0.5 s of "Start!" before play, and 0.5 s into play.
        constexpr float kAt[] = {1.4f, 2.4f, 2.9f, 3.4f};
        m_countIn += dt;
        while (m_step >= 0 && m_step < 4 && m_countIn >= kAt[m_step]) Advance();
    }

private:
    void Advance() {
        switch (m_step++) {
        case 0:
            countInText = m_request && m_request->customLoadParameter.empty()
                              ? "Level " + std::to_string(m_request->stageIndex + 1)
                              : "Custom Level";
            PlaySound();
            break;
        case 1:
            countInText = "Start!";
            PlaySound();
            break;
        case 2:
            if (StageManager* manager = stageManager.Get()) manager->StartStage();
            break;
        default:
            countInText.clear();
            m_step = -1;
            break;
        }
    }
    static void PlaySound() {
        const Engine::Camera* camera = Engine::Camera::main();
        AudioLibrary::PlayClipAtPoint(AudioLibrary::Shared().missionCompleteSound,
                                      camera ? camera->transform()->position() : Engine::Vector3::zero());
    }
    void PassOnLoss() {
        std::shared_ptr<CompleteStageParameter> record = std::move(m_loseRecord);
        m_loseRecord = nullptr;
        if (StageManager* manager = stageManager.Get()) manager->PassOnLoss(record);
    }

    std::shared_ptr<LoadStageParameter> m_request;
    std::shared_ptr<CompleteStageParameter> m_loseRecord;
    float m_countIn = 0.0f, m_loseWait = 0.0f;
    int m_step = -1;
    int m_loadedToken = 0, m_loseToken = 0;
};

/// Puts the driver on the flow of `session`.
inline StageDriver* InstallStageDriver(StageSession& session) {
    StageManager* manager = session.manager.Get();
    if (manager == nullptr) return nullptr;
    StageDriver* driver = manager->gameObject()->AddComponent<StageDriver>();
    driver->stageManager = manager;
    return driver;
}

} // namespace Quenza::Gulmora::Testing
