// The meta-game save models: one frame of the whole collection (every model's per-second tick runs in
// it), and the standings requests that generate opponents on every call. Goal: a 100-row standing
// (99 generated opponents and the player) under 1 ms.
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "liveops/models/SaveDataCollection.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using LiveOps::Data::SaveDataCollection;

// A collection of a level-60 player with every competition running, over a store in a temporary folder.
class Models {
public:
    Models() {
        char pattern[] = "/tmp/gulmora-bench-models-XXXXXX";
        m_folder = mkdtemp(pattern);
        Engine::Application::SetPersistentDataPath(m_folder);
        Engine::PlayerPrefs::Open(m_folder + "/prefs.db");
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        collection = std::make_unique<SaveDataCollection>();
        collection->Load();
        collection->player.data->SetStage(60);
        collection->OnPostLoad(0, 0);
        collection->competition.StartNewRound();
        collection->competition.StartNewWinStreakRace();
        collection->player.data->AddCurrency(LiveOps::IDs::Currency::c_Live, -1, "bench");
        collection->player.data->AddInfEnergyDuration(1 << 30, "bench");
    }
    ~Models() {
        collection.reset();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_folder);
    }

    std::unique_ptr<SaveDataCollection> collection;

private:
    std::string m_folder;
};

// One frame that crosses a second, so every model runs its tick.
void BM_CollectionSecondTick(benchmark::State& state) {
    Models models;
    for (auto _ : state) models.collection->OnUpdate(1.001f);
}
BENCHMARK(BM_CollectionSecondTick);

// An ordinary frame (60 per second).
void BM_CollectionFrame(benchmark::State& state) {
    Models models;
    for (auto _ : state) models.collection->OnUpdate(1.0f / 60.0f);
}
BENCHMARK(BM_CollectionFrame);

// The win-streak standing with its opponents generated anew: 100 rows.
void BM_WinStreakStanding100(benchmark::State& state) {
    Models models;
    auto& competition = models.collection->competition;
    for (auto _ : state) {
        benchmark::DoNotOptimize(competition.CreateWinStreakRaceBotRecords());
        benchmark::DoNotOptimize(competition.GetWinStreakRaceRecords());
    }
}
BENCHMARK(BM_WinStreakStanding100)->Unit(benchmark::kMicrosecond);

// The race standing: four opponents, generated on every call.
void BM_RaceStanding(benchmark::State& state) {
    Models models;
    for (auto _ : state) benchmark::DoNotOptimize(models.collection->competition.GetRaceRecords());
}
BENCHMARK(BM_RaceStanding)->Unit(benchmark::kMicrosecond);

// The weekly contest standing: nine opponents with play patterns over the week, generated on every call.
void BM_WeeklyContestStanding(benchmark::State& state) {
    Models models;
    for (auto _ : state) benchmark::DoNotOptimize(models.collection->competition.GetWeeklyContestRecords());
}
BENCHMARK(BM_WeeklyContestStanding)->Unit(benchmark::kMicrosecond);

// The global leaderboard built once per run: one opponent per hour since its start date.
void BM_GlobalLeaderboardBuild(benchmark::State& state) {
    Models models;
    for (auto _ : state) {
        LiveOps::Data::CompetitionModel fresh;
        fresh.data = models.collection->competition.data;
        fresh.m_playerModel = &models.collection->player;
        benchmark::DoNotOptimize(fresh.GetGlobalLeaderboardBots().size());
    }
}
BENCHMARK(BM_GlobalLeaderboardBuild)->Unit(benchmark::kMillisecond);

} // namespace
