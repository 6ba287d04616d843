// The game as a player starts it: whole `gulmora` processes, each from a new data folder, with the CPU time
// (user and system) and the peak resident memory of each (`cpu_ms`, `peak_MiB`; the time column is the same
// CPU time). Goals: the splash handing over to the drawn home screen under 100 ms of CPU (`SplashToHome`:
// headless, stopped at the home screen's first frames), a headless stage-1 autoplay from start to exit under
// a third of a second, the headless stage-32 autoplay under 40 MiB, and the window (offscreen, a screenshot
// of stage 32 in play) under 96 MiB. A run whose process fails, or whose line does not say it reached its
// state, fails with an error instead of a figure.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    bool ok = false;       ///< it exited with 0
    double cpuSeconds = 0; ///< user and system time
    double peakMiB = 0;    ///< peak resident memory
    std::string out;       ///< what it printed
};

/// Runs the game with `args` (after the data folder) and waits for it.
ProcessRun RunGame(const std::vector<std::string>& args) {
    ProcessRun run;
    const fs::path folder = fs::temp_directory_path() / ("gulmora-bench-process-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path outFile = folder / "out.txt";
    std::vector<std::string> all{GULMORA_EXECUTABLE, "--data-dir", (folder / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    std::stringstream text;
    text << std::ifstream(outFile).rdbuf();
    run.out = text.str();
    fs::remove_all(folder);
    return run;
}

/// Runs `args` once per iteration; `expect` must appear in what the game printed, and `refuse` must not.
void Measure(benchmark::State& state, const std::vector<std::string>& args, const std::string& expect,
             const std::string& refuse = "\x01") {
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunGame(args);
        if (!run.ok || run.out.find(expect) == std::string::npos || run.out.find(refuse) != std::string::npos) {
            state.SkipWithError(("the game did not reach its state: " + run.out).c_str());
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
    state.counters["peak_MiB"] = peak;
}

/// Frames a headless run takes to reach the home scene and show it: the splash's 0.8 s and a few frames (a new
/// player's home screen then takes them into stage 1: "loading").
constexpr const char* kHomeFrames = "60";

void BM_Process_SplashToHome(benchmark::State& state) {
    Measure(state, {"--headless", "--frames", kHomeFrames}, "\"level\":1", "\"state\":\"starting\"");
}
void BM_Process_SplashAlone(benchmark::State& state) {
    // The peer: the same run stopped before the splash hands over.
    Measure(state, {"--headless", "--frames", "20"}, "\"state\":\"starting\"");
}
void BM_Process_HeadlessStage1(benchmark::State& state) {
    Measure(state, {"--headless", "--autoplay", "--level", "1", "--seed", "7"}, "\"level\":1");
}
void BM_Process_HeadlessStage32(benchmark::State& state) {
    Measure(state, {"--headless", "--autoplay", "--level", "32", "--seed", "7"}, "\"level\":32");
}
void BM_Process_WindowStage32(benchmark::State& state) {
    const std::string shot = (fs::temp_directory_path() / ("gulmora-bench-shot-" + std::to_string(getpid()) + ".png")).string();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Measure(state, {"--screenshot", shot, "--level", "32", "--autoplay", "--seed", "7", "--frames", "120"}, "");
    fs::remove(shot);
}

BENCHMARK(BM_Process_SplashAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Process_SplashToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Process_HeadlessStage1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Process_HeadlessStage32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Process_WindowStage32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
