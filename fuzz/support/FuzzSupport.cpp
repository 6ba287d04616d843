/*
 * Gives the fuzz targets their common ground: a quiet process with a scratch data folder, adjusted
 * fuzzer flags, input cut into pieces, raw file writes and a way to stop. Failed file writes end
 * in `Fail`, the same exit that `FUZZ_CHECK` takes, so the fuzzer sees them as crashes.
 */
#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace Gulmora::Fuzz {

namespace {

// The scratch data folder: in memory where the system has such a folder, since the preference store's
// synchronous writes would otherwise cost most of each run.
std::filesystem::path Scratch() {
    std::error_code error;
    // With an error code the test does not throw; a failed look-up counts as no such folder and
    // the temporary directory is used.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files.
    return base / ("gulmora-fuzz-" + std::to_string(::getpid()));
}

}  // namespace

void Prepare() {
    // The static's initialiser runs on the first call only, so later calls cost almost nothing.
    static const bool done = [] {
        Engine::Log::SetStderrEnabled(false);
        Engine::Log::SetFilter(Engine::LogLevel::Exception);
        const std::filesystem::path folder = Scratch();
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder.string());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return true;
    }();
    (void)done;
}

void PlainScheduling(int* argc, char*** argv) {
    // libFuzzer reads the flags after this call; the array must outlive it.
    static std::vector<char*> args;
    static char flag[] = "-entropic=0";
    args.assign(*argv, *argv + *argc);
    // The flag goes after the program name: {prog, -runs=5} becomes {prog, -entropic=0, -runs=5},
    // and the count is 3 without the closing null.
    args.insert(args.begin() + (args.empty() ? 0 : 1), flag);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

// The last piece takes the whole rest, zero bytes included: "a\0b\0c" with a limit of 2 gives "a"
// and "b\0c". Empty input gives one empty piece, so callers may read pieces[0] unchecked.
std::vector<std::string> Pieces(std::string_view input, std::size_t maxPieces) {
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < maxPieces) {
        const std::size_t cut = input.find('\0');
        if (cut == std::string_view::npos) break;
        pieces.emplace_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    pieces.emplace_back(input);
    return pieces;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot write " + path);
    for (std::size_t done = 0; done < bytes.size();) {
        // A write may take fewer bytes than asked, so the loop goes on from the first unwritten
        // one.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) Fail("cannot write " + path);
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace Gulmora::Fuzz
