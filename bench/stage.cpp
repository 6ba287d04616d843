// A stage in play: one simulated frame of the largest authored stage with the hole moving through it, and a
// headless play-through of 120 s of stage time (the speed over real time is reported as a counter).

#include <benchmark/benchmark.h>

#include <chrono>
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

using namespace Quenza::Gulmora;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The stage index whose layout holds the most edibles.
int LargestStage(const Database& db) {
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

struct Fixture {
    std::shared_ptr<Database> db;
    std::unique_ptr<StageSession> session;
    explicit Fixture(int stage, int duration = 0) {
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
    ~Fixture() {
        Engine::PlayerLoop::Reset();
        session.reset();
        Engine::Addressables::Reset();
    }
};

void BM_StageFrame(benchmark::State& state) {
    auto db = Database::LoadFromContent();
    Fixture f(LargestStage(*db), 900);
    for (int i = 0; i < 60 * 3; ++i) Engine::PlayerLoop::Step(kFrame); // the hole under way
    for (auto _ : state) {
        Engine::PlayerLoop::Step(kFrame);
        if (f.session->Finished()) state.SkipWithError("the stage ended during the measurement");
    }
    state.counters["edibles"] = static_cast<double>(f.session->manager->currentLevel->GetAllEdibleCount());
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_HeadlessPlayThrough120s(benchmark::State& state) {
    double speed = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = Database::LoadFromContent();
        Fixture f(LargestStage(*db), 130);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 120 && !f.session->Finished(); ++i) Engine::PlayerLoop::Step(kFrame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        speed = 120.0 / seconds;
    }
    state.counters["x_realtime"] = speed;
}
BENCHMARK(BM_HeadlessPlayThrough120s)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
