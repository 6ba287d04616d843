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

    /// A whole file's bytes, read-only, mapped from the disk: a page is read only when it is first touched, so
    /// a large file of which a run uses little (a font's outlines, with text laid out but never drawn) costs
    /// little memory. Where the file system cannot map, the bytes are read. Move only; unmapped when destroyed.
    /// The file must not be shortened while it is mapped.
    class MappedFile {
    public:
        MappedFile() = default;
        MappedFile(MappedFile&& other) noexcept;
        MappedFile& operator=(MappedFile&& other) noexcept;
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        ~MappedFile();

        /// The first byte; null for an empty file.
        const std::uint8_t* data() const {
            return m_mapped != nullptr ? static_cast<const std::uint8_t*>(m_mapped) : (m_copy.empty() ? nullptr : m_copy.data());
        }
        /// The number of bytes.
        std::size_t size() const { return m_mapped != nullptr ? m_mappedSize : m_copy.size(); }

    private:
        friend class FileReader;
        void* m_mapped = nullptr;
        std::size_t m_mappedSize = 0;
        std::vector<std::uint8_t> m_copy; // the bytes read where mapping failed
    };
    /// The file at `path` mapped, refused as `ReadText` refuses.
    static std::optional<MappedFile> MapBytes(const std::filesystem::path& path, std::string* error = nullptr,
                                              Failure* failure = nullptr, std::uintmax_t limit = kMaxFileBytes);
};

} // namespace Engine
