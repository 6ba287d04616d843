// Save data: one real save of the game-sized collection (five records: the session and four models, each
// written in full, then one flush) and its load at start-up. Goals: the save under 0.3 ms of the main
// thread (beside it the same save waited for until committed), the load under 2 ms.
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "framework/data/JObjectModelCollection.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Zandu::Data::JObject;

struct Opponent {
    std::string name;
    std::string country;
    int32_t score = 0;
    int32_t avatar = 0;
    int32_t frame = 0;
    GULMORA_RECORD(name, country, score, avatar, frame)
};

struct Reward {
    int32_t rwType = 0;
    int32_t rwId = 0;
    float rwValue = 0.0f;
    GULMORA_RECORD(rwType, rwId, rwValue)
};

// Shaped like the game's player record: counters, per-stage stars of 300 stages, skins, boosters.
struct PlayerBenchData : JObjectData {
    int32_t stage = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t coin = 0;
    int32_t live = 5;
    int32_t infLiveEnd = 0;
    std::string playerName = "Player";
    std::string country = "VN";
    int32_t avatar = 0;
    int32_t frame = 0;
    int32_t selectedSkin = 0;
    std::vector<int32_t> stars = std::vector<int32_t>(300, 3);
    std::vector<int32_t> skins = std::vector<int32_t>(40, 1);
    std::vector<int32_t> boosters = {3, 3, 3, 3};
    std::vector<int32_t> powerUps = {2, 2, 2};
    int32_t winStreak = 0;
    int32_t countPlays = 0;
    bool noAds = false;
    ZANDU_JOBJECT_DATA(PlayerBenchData, stage, level, exp, coin, live, infLiveEnd, playerName, country, avatar, frame,
                       selectedSkin, stars, skins, boosters, powerUps, winStreak, countPlays, noAds)
};

// Shaped like the reward record: chests, daily and online rewards, piggy bank, claimed lists.
struct RewardBenchData : JObjectData {
    int32_t levelChest = 0;
    int32_t starChest = 0;
    int32_t piggyBank = 0;
    int32_t piggyCooldown = 0;
    std::vector<int32_t> dailyClaimed = std::vector<int32_t>(30, 1);
    std::vector<int32_t> onlineClaimed = std::vector<int32_t>(12, 0);
    std::vector<Reward> pending = std::vector<Reward>(20, Reward{1, 1, 100.0f});
    ZANDU_JOBJECT_DATA(RewardBenchData, levelChest, starChest, piggyBank, piggyCooldown, dailyClaimed, onlineClaimed,
                       pending)
};

// Shaped like the quest record: daily tasks and collections.
struct QuestBenchData : JObjectData {
    int32_t refreshAt = 0;
    std::vector<int32_t> taskIds = std::vector<int32_t>(10, 7);
    std::vector<int32_t> progress = std::vector<int32_t>(10, 42);
    std::vector<int32_t> claimed = std::vector<int32_t>(10, 0);
    std::vector<int32_t> collection = std::vector<int32_t>(60, 2);
    ZANDU_JOBJECT_DATA(QuestBenchData, refreshAt, taskIds, progress, claimed, collection)
};

// Shaped like the competition record: race, weekly contest and tournament standings of generated opponents.
struct CompetitionBenchData : JObjectData {
    int32_t raceRound = 0;
    int32_t raceEnd = 0;
    std::vector<Opponent> race;
    std::vector<Opponent> weekly;
    std::vector<Opponent> tournament;
    ZANDU_JOBJECT_DATA(CompetitionBenchData, raceRound, raceEnd, race, weekly, tournament)
    CompetitionBenchData() {
        for (int i = 0; i < 5; ++i) race.push_back({"Racer " + std::to_string(i), "US", i * 3, i, 0});
        for (int i = 0; i < 50; ++i) weekly.push_back({"Nguyễn Văn " + std::to_string(i), "VN", i * 10, i % 8, i % 4});
        for (int i = 0; i < 30; ++i) tournament.push_back({"Player " + std::to_string(i), "DE", i * 7, i % 8, i % 4});
    }
};

template <class T>
class BenchModel : public JObjectModel<T> {};

class BenchCollection : public JObjectModelCollection {
public:
    BenchModel<PlayerBenchData> player;
    BenchModel<RewardBenchData> reward;
    BenchModel<QuestBenchData> quest;
    BenchModel<CompetitionBenchData> competition;
    void Load() override {
        JObjectModelCollection::Load();
        CreateModel<PlayerBenchData>(&player);
        CreateModel<RewardBenchData>(&reward);
        CreateModel<QuestBenchData>(&quest);
        CreateModel<CompetitionBenchData>(&competition);
    }
};

struct TempStore {
    TempStore() {
        char pattern[] = "/tmp/gulmora-bench-save-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        Engine::Application::SetPersistentDataPath(folder);
        Engine::PlayerPrefs::Open(folder + "/prefs.db");
    }
    ~TempStore() {
        JObjectDB::ClearRegistry();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
};

// One real save as the main thread pays for it: every model's pre-save step, five records written in full,
// the hand-over to the store's writer. The commit itself runs on the writer and is waited for untimed.
void BM_SaveCollection(benchmark::State& state) {
    TempStore store;
    BenchCollection collection;
    collection.Load();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ++collection.player.data->coin;
        if (!collection.Save()) state.SkipWithError("the save failed");
        state.PauseTiming();
        if (!Engine::PlayerPrefs::Flush()) state.SkipWithError("the commit failed");
        state.ResumeTiming();
    }
    for (IJObjectModel* model : collection.Models()) bytes += model->Data()->ToJson().size();
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveCollection)->Unit(benchmark::kMicrosecond);

// The peer: the same save waited for until its commit has landed, as every save once cost the main thread.
void BM_SaveCollectionCommitted(benchmark::State& state) {
    TempStore store;
    BenchCollection collection;
    collection.Load();
    for (auto _ : state) {
        ++collection.player.data->coin;
        if (!collection.Save() || !Engine::PlayerPrefs::Flush()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveCollectionCommitted)->Unit(benchmark::kMicrosecond);

// Loading the saved collection at start-up: every record created and read from the open store.
void BM_LoadCollection(benchmark::State& state) {
    TempStore store;
    {
        BenchCollection saved;
        saved.Load();
        saved.Save();
    }
    for (auto _ : state) {
        JObjectDB::ClearRegistry();
        BenchCollection collection;
        collection.Load();
        benchmark::DoNotOptimize(collection.player.data->stars.size());
    }
}
BENCHMARK(BM_LoadCollection)->Unit(benchmark::kMicrosecond);

// The same load after the store file is opened again, as at a cold start.
void BM_OpenAndLoadCollection(benchmark::State& state) {
    TempStore store;
    {
        BenchCollection saved;
        saved.Load();
        saved.Save();
    }
    const std::string file = store.folder + "/prefs.db";
    for (auto _ : state) {
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(file);
        JObjectDB::ClearRegistry();
        BenchCollection collection;
        collection.Load();
        benchmark::DoNotOptimize(collection.player.data->stars.size());
    }
}
BENCHMARK(BM_OpenAndLoadCollection)->Unit(benchmark::kMicrosecond);

} // namespace
