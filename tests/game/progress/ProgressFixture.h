#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "game/progress/DataManager.h"
#include "tests/liveops/models/ModelsFixture.h"

namespace Quenza::Gulmora::Testing {

/// The save models over a real store with a data manager on the stage channels, and a restart that closes
/// the store and starts over from the file.
class ProgressTest : public LiveOps::Data::Testing::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        Engine::PlayerLoop::Reset();
        StartManager();
    }
    void TearDown() override {
        StopManager();
        Engine::PlayerLoop::Reset();
        ModelsTest::TearDown();
    }

    /// A new data manager over a new collection loaded from the store.
    void StartManager() {
        m_Collection.reset();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        m_Collection = std::make_unique<LiveOps::Data::SaveDataCollection>();
        manager = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        manager->SetDataCollection(m_Collection.get());
        manager->m_enterGamePlaySE = enterGameplay;
        manager->m_completeStageSE = completeStage;
        manager->m_loseStageSE = loseStage;
        manager->attributionCampaign = [] { return std::optional<std::string>("organic"); };
        ASSERT_TRUE(manager->Init());
    }
    void StopManager() {
        if (manager != nullptr) Engine::Object::DestroyImmediate(manager->gameObject());
        manager = nullptr;
    }
    /// Drops the manager and the collection without saving, reopens the store file and starts again.
    void Restart() {
        StopManager();
        m_Collection.reset();
        Engine::PlayerPrefs::Close();
        ASSERT_TRUE(Engine::PlayerPrefs::Open((m_Folder / "prefs.db").string()));
        StartManager();
    }
    /// Steps the loop `seconds` of time, 0.1 s per frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) Engine::PlayerLoop::Step(0.1f);
    }

    /// A result as the stage flow raises it: `stage` is the advanced index on a win, the played one on a
    /// loss; `secondsLeft` of a 90 s stage gives the stars.
    std::shared_ptr<CompleteStageParameter> Result(bool won, int32_t stage, int32_t secondsLeft) {
        auto level = std::make_shared<LevelDefinition>();
        level->_durationInSecondsIAA = level->_durationInSecondsIAP = 90;
        auto record = std::make_shared<CompleteStageParameter>();
        record->isWin = won;
        record->stage = stage;
        record->levelDefinition = level;
        record->timeLeft = std::make_shared<IntVariable>("timeLeft", secondsLeft);
        record->realStagePlayTime = 90 - secondsLeft;
        record->loadStageParameter = std::make_shared<LoadStageParameter>();
        record->loadStageParameter->stageIndex = won ? stage - 1 : stage;
        if (!won) record->loseReason = LoseReason::TimeOut;
        return record;
    }

    std::shared_ptr<ScriptableEventCompleteStageParameter> enterGameplay =
        std::make_shared<ScriptableEventCompleteStageParameter>("enterGameplay");
    std::shared_ptr<ScriptableEventCompleteStageParameter> completeStage =
        std::make_shared<ScriptableEventCompleteStageParameter>("completeStage");
    std::shared_ptr<ScriptableEventCompleteStageParameter> loseStage =
        std::make_shared<ScriptableEventCompleteStageParameter>("loseStage");
    DataManager* manager = nullptr;
};

} // namespace Quenza::Gulmora::Testing
