#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Reads whole files of the content folder and the data folder, safely against whatever sits at the path.
///
/// Only a regular file is read, after following links: a folder, a FIFO, a socket or a device (a link to
/// /dev/zero) is refused without blocking, as is a file larger than the limit. A refusal other than a missing
/// file is logged once here, with the path and the reason; the caller says what could not be loaded.
class FileReader {
public:
    /// Largest file read by default: 64 MiB, forty times the biggest shipped file (a 1.6 MB font subset)
    /// and far above any save file, so nothing real comes near it while a hostile file cannot eat memory.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

    /// Why a read gave nothing.
    enum class Failure {
        None,       ///< the file was read
        Missing,    ///< nothing at the path (not logged: callers probe for optional files)
        NotRegular, ///< a folder, a FIFO, a socket or a device
        TooLarge,   ///< larger than the limit
        Unreadable, ///< it could not be opened or read (permissions, an I/O error)
    };

    /// The file at `path` as text (bytes unchanged); absent on any failure, with its kind in `failure` and a
    /// sentence naming the path in `error` when they are given.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr,
                                               Failure* failure = nullptr, std::uintmax_t limit = kMaxFileBytes);
    /// The same, as bytes.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                              std::string* error = nullptr, Failure* failure = nullptr,
                                                              std::uintmax_t limit = kMaxFileBytes);
};

} // namespace Engine
