#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace Gulmora::Test {

/// A path under the system's temporary folder that no other test process uses: CTest runs every test in
/// its own process, many at once, so fixed names would collide. Nothing is created at the path.
inline std::filesystem::path UniqueTempPath(const std::string& stem) {
    static std::atomic<int> counter{0};
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "gulmora-tests";
    std::filesystem::create_directories(root);
    return root / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

} // namespace Gulmora::Test
