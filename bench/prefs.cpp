// Preference store: a burst of writes followed by one Save (one SQLite transaction in WAL mode, committed on
// the store's writer thread), beside the same Save waited for until committed.
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct TempStore {
    TempStore() {
        char pattern[] = "/tmp/gulmora-bench-prefs-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        Engine::PlayerPrefs::Open(folder + "/prefs.db");
    }
    ~TempStore() {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
};

// 200 writes (ints, floats and texts of a save-record size) and one Save: what the caller pays (the commit
// runs on the store's writer and is waited for untimed), or, with `committed`, the Save waited for until it
// has landed, as every save once cost.
void TwoHundredWritesAndSave(benchmark::State& state, bool committed) {
    TempStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("key." + std::to_string(i));
    const std::string record(512, 'r');
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 200; ++i) {
            switch (i % 3) {
            case 0: Engine::PlayerPrefs::SetInt(keys[i], round + i); break;
            case 1: Engine::PlayerPrefs::SetFloat(keys[i], static_cast<float>(round) * 0.5f); break;
            default: Engine::PlayerPrefs::SetString(keys[i], record); break;
            }
        }
        if (!Engine::PlayerPrefs::Save()) state.SkipWithError("Save failed");
        if (!committed) state.PauseTiming();
        if (!Engine::PlayerPrefs::Flush()) state.SkipWithError("the commit failed");
        if (!committed) state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
void BM_TwoHundredWritesAndSave(benchmark::State& state) { TwoHundredWritesAndSave(state, false); }
BENCHMARK(BM_TwoHundredWritesAndSave)->Unit(benchmark::kMicrosecond);
void BM_TwoHundredWritesAndSaveCommitted(benchmark::State& state) { TwoHundredWritesAndSave(state, true); }
BENCHMARK(BM_TwoHundredWritesAndSaveCommitted)->Unit(benchmark::kMicrosecond);

// The hand-over alone: one write and its Save, the writer idle (its commit is waited for untimed).
void BM_OneWriteAndSave(benchmark::State& state) {
    TempStore store;
    int32_t round = 0;
    for (auto _ : state) {
        Engine::PlayerPrefs::SetInt("coins", ++round);
        if (!Engine::PlayerPrefs::Save()) state.SkipWithError("Save failed");
        state.PauseTiming();
        if (!Engine::PlayerPrefs::Flush()) state.SkipWithError("the commit failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneWriteAndSave)->Unit(benchmark::kMicrosecond);

// Reads of values already in memory.
void BM_GetInt(benchmark::State& state) {
    TempStore store;
    Engine::PlayerPrefs::SetInt("coins", 5);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::PlayerPrefs::GetInt("coins"));
}
BENCHMARK(BM_GetInt);

} // namespace
