#pragma once

// A stage loaded and in play for benchmarks: the catalogue, the session and the stage flow, stepped at 60 Hz.

#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "game/level/Database.h"
#include "game/level/LevelData.h"
#include "game/play/Stage.h"
#include "game/play/StageManager.h"
#include "game/session/StageSession.h"

namespace Quenza::Gulmora::Bench {

constexpr float kFrame = 1.0f / 60.0f;

/// The stage index whose layout holds the most edibles.
inline int LargestStage(const Database& db) {
    int best = 0, most = -1;
    for (int i = 0; i < static_cast<int>(db.allLevels.size()); ++i) {
        const int count = db.allLevels[static_cast<std::size_t>(i)]->GetAllEdibleCount();
        if (count > most) {
            most = count;
            best = i;
        }
    }
    return best;
}

/// Stage `stage` (0-based) with the autopilot, stepped until it is in play. With `duration` > 0 the stage runs
/// that many seconds and its missions never complete, so it cannot end early.
struct StageFixture {
    std::shared_ptr<Database> db;
    std::unique_ptr<StageSession> session;
    explicit StageFixture(int stage, int duration = 0) {
        Engine::PlayerLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Addressables::Reset();
        Engine::Log::SetFilter(Engine::LogLevel::Error);
        db = Database::LoadFromContent();
        session = std::make_unique<StageSession>(db, true);
        auto request = session->MakeRequest(stage);
        if (duration > 0) {
            request->levelDefinition = std::make_shared<LevelDefinition>(*request->levelDefinition);
            request->levelDefinition->_durationInSecondsIAP = duration;
            request->levelDefinition->_recipeList.push_back({"NoSuchEdible", 1}); // a mission that never ends the stage
            request->ImportSwapMission(request->levelDefinition->_recipeList);
        }
        session->Load(request);
        for (int i = 0; i < 60 * 10 && !session->manager->levelPlaying; ++i) Engine::PlayerLoop::Step(kFrame);
    }
    ~StageFixture() {
        Engine::PlayerLoop::Reset();
        session.reset();
        Engine::Addressables::Reset();
    }
    StageFixture(const StageFixture&) = delete;
    StageFixture& operator=(const StageFixture&) = delete;
};

} // namespace Quenza::Gulmora::Bench
