// Progress: one stage result applied through the data manager (the models' updates, every record written,
// one flush), beside the bare save of the same collection; and loading the whole save collection at start,
// from the open store and from a store file opened again. Goals: a result with its save under 0.3 ms of the
// main thread (beside it the same save waited for until committed), the load under 5 ms.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "framework/runtime/TimeHelper.h"
#include "game/progress/DataManager.h"
#include "liveops/models/SaveDataCollection.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using LiveOps::Data::SaveDataCollection;
using Quenza::Gulmora::CompleteStageParameter;
using Quenza::Gulmora::DataManager;

// A level-150 player (150 stage entries, ten finish times) with every competition running, saved once,
// over a store in a temporary folder.
class Progress {
public:
    Progress() {
        char pattern[] = "/tmp/gulmora-bench-progress-XXXXXX";
        folder = mkdtemp(pattern);
        Engine::Application::SetPersistentDataPath(folder);
        Engine::PlayerPrefs::Open(folder + "/prefs.db");
        Engine::PlayerLoop::Reset();
        // Without a server address every due upload logs its failure; the lines are not what is measured.
        Engine::Log::SetStderrEnabled(false);
        Start();
        for (int stage = 1; stage < 150; ++stage) {
            Step();
            manager->OnCompleteStage(Win(stage, 60));
        }
        collection->competition.StartNewRound();
        collection->competition.StartNewWinStreakRace();
        Step();
        manager->Save(true);
    }
    ~Progress() {
        Stop();
        Engine::PlayerLoop::Reset();
        Engine::Log::SetStderrEnabled(true);
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }

    // A data manager over a collection loaded from the store.
    void Start() {
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        collection = std::make_unique<SaveDataCollection>();
        manager = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        manager->SetDataCollection(collection.get());
        manager->attributionCampaign = [] { return std::optional<std::string>("organic"); };
        manager->Init();
    }
    void Stop() {
        if (manager) Engine::Object::DestroyImmediate(manager->gameObject());
        manager = nullptr;
        collection.reset();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
    }
    // A frame long enough to pass the guard between two real saves.
    static void Step() { Engine::PlayerLoop::Step(0.25f); }

    static std::shared_ptr<CompleteStageParameter> Win(int stage, int secondsLeft) {
        auto level = std::make_shared<Quenza::Gulmora::LevelDefinition>();
        level->_durationInSecondsIAA = level->_durationInSecondsIAP = 90;
        auto record = std::make_shared<CompleteStageParameter>();
        record->isWin = true;
        record->stage = stage;
        record->levelDefinition = level;
        record->timeLeft = std::make_shared<Quenza::Gulmora::IntVariable>("timeLeft", secondsLeft);
        record->realStagePlayTime = 90 - secondsLeft;
        record->eatenItemsCount = 120;
        record->specialItemCount = 4;
        return record;
    }

    std::string folder;
    std::unique_ptr<SaveDataCollection> collection;
    DataManager* manager = nullptr;
};

// Waits until the save handed to the store's writer has landed.
void Committed(benchmark::State& state) {
    if (!Engine::PlayerPrefs::Flush()) state.SkipWithError("the commit failed");
}
// Runs `step` outside the timing.
void Untimed(benchmark::State& state, void (*step)(benchmark::State&)) {
    state.PauseTiming();
    step(state);
    state.ResumeTiming();
}

// One won stage through the result handler: stage and stars, competitions, piggy bank, quests, collection,
// finish time, then the real save handed to the store's writer. `main_thread` times what the main thread
// pays (the commit is waited for untimed); `committed` also waits for it, as every save once did. The frame
// that passes the save guard is not timed.
void BM_ApplyStageResultAndSave(benchmark::State& state, bool committed) {
    Progress p;
    auto& player = *p.collection->player.data;
    for (auto _ : state) {
        state.PauseTiming();
        // The same stage won again from the same save, so the record keeps its size.
        player.stage = 149;
        player.stageStars.resize(149);
        Progress::Step();
        auto record = Progress::Win(150, 50);
        state.ResumeTiming();
        if (!p.manager->OnCompleteStage(record)) state.SkipWithError("the result was not saved");
        if (committed) Committed(state);
        else Untimed(state, Committed);
    }
    state.counters["stage_entries"] = static_cast<double>(player.stageStars.size());
}
BENCHMARK_CAPTURE(BM_ApplyStageResultAndSave, main_thread, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyStageResultAndSave, committed, true)->Unit(benchmark::kMicrosecond);

// The peer: the same real save with its flush, without a result.
void BM_SaveOnly(benchmark::State& state, bool committed) {
    Progress p;
    for (auto _ : state) {
        state.PauseTiming();
        Progress::Step();
        ++p.collection->player.data->coin;
        state.ResumeTiming();
        if (!p.manager->Save(true)) state.SkipWithError("the save did not write");
        if (committed) Committed(state);
        else Untimed(state, Committed);
    }
}
BENCHMARK_CAPTURE(BM_SaveOnly, main_thread, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveOnly, committed, true)->Unit(benchmark::kMicrosecond);

// Start-up's load of the whole save collection from the open store: every record read, the load repairs,
// then every model's post-load step.
void BM_LoadSaveCollection(benchmark::State& state) {
    Progress p;
    p.Stop();
    for (auto _ : state) {
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        SaveDataCollection collection;
        collection.Load();
        collection.OnPostLoad(Zandu::TimeHelper::GetNowTimestamp(true), 0);
        benchmark::DoNotOptimize(collection.player.data->stageStars.size());
    }
}
BENCHMARK(BM_LoadSaveCollection)->Unit(benchmark::kMicrosecond);

// The same as at a cold start: the store file opened again first.
void BM_OpenStoreAndLoadSaveCollection(benchmark::State& state) {
    Progress p;
    p.Stop();
    const std::string file = p.folder + "/prefs.db";
    for (auto _ : state) {
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(file);
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        SaveDataCollection collection;
        collection.Load();
        collection.OnPostLoad(Zandu::TimeHelper::GetNowTimestamp(true), 0);
        benchmark::DoNotOptimize(collection.player.data->stageStars.size());
    }
}
BENCHMARK(BM_OpenStoreAndLoadSaveCollection)->Unit(benchmark::kMicrosecond);

} // namespace
