#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Gulmora::Fuzz {

/// Quiets the log (its lines would cost most of each run) and points the data folder at a scratch
/// folder of this process, so no target ever writes into a player's saves. Called once per process.
void Prepare();

/// For a target whose every input runs through tens of thousands of edges (a whole loader or save): puts
/// "-entropic=0" before the command line's own flags (which may still turn it on), since the entropic
/// scheduler's bookkeeping of each input's features would cost ten times the input itself. Called from the
/// target's `LLVMFuzzerInitialize`.
void PlainScheduling(int* argc, char*** argv);

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The input cut at every byte 0x00 into pieces (the same input gives the same pieces).
std::vector<std::string> Pieces(std::string_view input, std::size_t maxPieces = 64);

/// Replaces the file at `path` with `bytes`, unsynced (the scratch folder outlives no crash); stops the
/// process when it cannot.
void WriteFile(const std::string& path, std::string_view bytes);

/// Stops the process with `what` on stderr: a broken promise of the code under test.
[[noreturn]] void Fail(std::string_view what);

}  // namespace Gulmora::Fuzz

#define FUZZ_CHECK(condition)                                                           \
    do {                                                                                \
        if (!(condition)) ::Gulmora::Fuzz::Fail("check failed: " #condition);           \
    } while (false)
