/*
 * Times the stable string hash on two kinds of input, short ASCII type names taken in rotation and
 * one non-ASCII name hashed over and over, with each result passed to DoNotOptimize so that the
 * call is not removed.
 */
#include "framework/utilities/ZUtil.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The dispatcher hashes an event type's simple name on every raise, registration and removal.
static void BM_StableHashEventTypeNames(benchmark::State& state) {
    const std::vector<std::string> names = {
        "CurrencyChangedEvent",  "BoosterChangedEvent",         "PowerUpChangedEvent",
        "RewardsClaimedEvent",   "PlayerSkinChangedEvent",      "DailyQuestUpdatedEvent",
        "PiggyBankChangedEvent", "RaceRoundChangedEvent",       "WeeklyContestChangedEvent",
        "WinStreakRaceEvent",    "TournamentStateChangedEvent", "EdibleEatenEvent",
        "PlayerAddExpEvent",     "UISfxTriggeredEvent",         "SaveGameEvent",
    };
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zandu::ZUtil::GetStableHashCode(names[i]));
        // Wraps by comparison, so the timed loop has no division: with 15 names, index 14 is
        // followed by 0.
        i = (i + 1 == names.size()) ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StableHashEventTypeNames);

// A non-ASCII name takes the full UTF-8 decoding path.
static void BM_StableHashNonAscii(benchmark::State& state) {
    // Every character takes two bytes, so none goes through as plain ASCII.
    const std::string name = "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80"; // Cyrillic
    for (auto _ : state)
        benchmark::DoNotOptimize(Zandu::ZUtil::GetStableHashCode(name));
}
BENCHMARK(BM_StableHashNonAscii);
