// Start-up: the game run headless to its first frame, as a fresh process each time (the save, the catalogue,
// the services, the first stage's build and one frame, then the exit); beside it, the catalogue's share:
// its load with the start-up check, and the same load with every layout read and validated, as each launch
// once did. Goal: headless start to the first frame under 50 ms.
//
// GULMORA_STARTUP_PEER=<path of another gulmora binary> times that binary too, in the same run, for a
// before-and-after figure.
#include "game/level/Database.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Quenza::Gulmora::Database;

// The game binary built beside this benchmark.
std::string GameBinary() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "gulmora").string();
}

// Runs `binary` headless for one frame over the save in `dataDir`; answers whether it exited with 0.
bool RunToFirstFrame(const std::string& binary, const std::string& dataDir) {
    std::vector<std::string> args = {binary, "--headless", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A headless run of `binary` to its first frame and out, over a save that earlier runs made (a returning
// player's start).
void StartToFirstFrame(benchmark::State& state, const std::string& binary) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/gulmora-bench-startup-XXXXXX";
    const std::string dataDir = mkdtemp(pattern) ? pattern : "/tmp";
    if (!RunToFirstFrame(binary, dataDir)) state.SkipWithError(("cannot run " + binary).c_str());
    for (auto _ : state)
        if (!RunToFirstFrame(binary, dataDir)) state.SkipWithError("the run failed");
    std::filesystem::remove_all(dataDir);
}

void BM_StartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, GameBinary()); }
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same run of the binary GULMORA_STARTUP_PEER names, when set.
[[maybe_unused]] const bool kPeerRegistered = [] {
    const char* peer = std::getenv("GULMORA_STARTUP_PEER");
    if (!peer || !*peer) return false;
    benchmark::RegisterBenchmark("BM_StartToFirstFrame_Peer",
                                 [binary = std::string(peer)](benchmark::State& state) { StartToFirstFrame(state, binary); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    return true;
}();

// What start-up pays for the catalogue: its files read, the levels loaded and the checks that need no layout.
void BM_LoadCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        auto database = Database::LoadFromContent();
        if (!database) state.SkipWithError("the catalogue does not load");
        else benchmark::DoNotOptimize(database->ValidateCatalogue().size());
    }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The peer: the same load with every layout read and validated (the tests' whole-catalogue check).
void BM_LoadCatalogueAndValidateEveryLayout(benchmark::State& state) {
    for (auto _ : state) {
        auto database = Database::LoadFromContent();
        if (!database) state.SkipWithError("the catalogue does not load");
        else benchmark::DoNotOptimize(database->Validate().size());
    }
}
BENCHMARK(BM_LoadCatalogueAndValidateEveryLayout)->Unit(benchmark::kMillisecond);

} // namespace
