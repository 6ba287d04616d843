#include "engine/platform/FileReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/FileDescriptor.h"

namespace Engine {

namespace {

using Failure = FileReader::Failure;

/// Reports a failed read: logged unless the file is missing, the sentence in `error` and the kind in `failure`
/// when given. The sentence is not built when nobody reads it.
void Refuse(const std::filesystem::path& path, Failure kind, const std::string& reason, std::string* error,
            Failure* failure) {
    if (failure) *failure = kind;
    const bool logged = kind != Failure::Missing && Log::IsEnabled(LogLevel::Error);
    if (!logged && !error) return;
    const std::string message = "cannot read '" + Log::Escape(path.string()) + "': " + reason;
    if (logged) Log::Error(message);
    if (error) *error = message;
}

/// Opens the regular file at `path` no larger than `limit` into `file` with its size; false, as `Read` fails,
/// otherwise.
bool OpenRegular(const std::filesystem::path& path, std::string* error, Failure* failure, std::uintmax_t limit,
                 FileDescriptor& file, std::uintmax_t& size) {
    auto fail = [&](Failure kind, const std::string& reason) {
        Refuse(path, kind, reason, error, failure);
        return false;
    };
    if (failure) *failure = Failure::None;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. The type is then checked on
    // the opened descriptor, so a file swapped in between a check and the open cannot slip through.
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
        const int code = errno;
        return fail(code == ENOENT || code == ENOTDIR ? Failure::Missing : Failure::Unreadable, std::strerror(code));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(Failure::Unreadable, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail(Failure::NotRegular, FileKindOf(info.st_mode) + ", not a regular file");
    size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit) return fail(Failure::TooLarge, "larger than the limit of " + std::to_string(limit) + " bytes");
    return true;
}

template <class Buffer>
std::optional<Buffer> Read(const std::filesystem::path& path, std::string* error, Failure* failure, std::uintmax_t limit) {
    auto fail = [&](Failure kind, const std::string& reason) -> std::optional<Buffer> {
        Refuse(path, kind, reason, error, failure);
        return std::nullopt;
    };
    FileDescriptor file;
    std::uintmax_t size = 0;
    if (!OpenRegular(path, error, failure, limit, file, size)) return std::nullopt;
    auto tooLarge = [&] {
        return fail(Failure::TooLarge, "larger than the limit of " + std::to_string(limit) + " bytes");
    };

    Buffer bytes;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t used = 0;
    // Read to the end, not to the size measured: a file that grows meanwhile is still held to the limit.
    for (;;) {
        if (used == bytes.size()) {
            // One byte read aside tells the end of the file from a file that grew, so a whole read makes no
            // room it does not fill.
            char probe = 0;
            const ssize_t more = ::read(file.fd, &probe, 1);
            if (more == 0) break;
            if (more < 0) {
                if (errno == EINTR) continue;
                return fail(Failure::Unreadable, std::strerror(errno));
            }
            if (bytes.size() >= limit) return tooLarge();
            bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, bytes.size() + 4096)));
            bytes[used++] = static_cast<typename Buffer::value_type>(probe);
            continue;
        }
        const ssize_t got = ::read(file.fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(Failure::Unreadable, std::strerror(errno));
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace

std::optional<std::string> FileReader::ReadText(const std::filesystem::path& path, std::string* error, Failure* failure,
                                                std::uintmax_t limit) {
    return Read<std::string>(path, error, failure, limit);
}

std::optional<FileReader::MappedFile> FileReader::MapBytes(const std::filesystem::path& path, std::string* error,
                                                        Failure* failure, std::uintmax_t limit) {
    FileDescriptor file;
    std::uintmax_t size = 0;
    if (!OpenRegular(path, error, failure, limit, file, size)) return std::nullopt;
    MappedFile mapped;
    if (size == 0) return mapped; // nothing to map: an empty view
    void* data = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (data == MAP_FAILED) {
        // Some file systems cannot map: the file is read instead.
        std::optional<std::vector<std::uint8_t>> bytes = Read<std::vector<std::uint8_t>>(path, error, failure, limit);
        if (!bytes) return std::nullopt;
        mapped.m_copy = std::move(*bytes);
        return mapped;
    }
    mapped.m_mapped = data;
    mapped.m_mappedSize = static_cast<std::size_t>(size);
    return mapped;
}

FileReader::MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_mapped(other.m_mapped), m_mappedSize(other.m_mappedSize), m_copy(std::move(other.m_copy)) {
    other.m_mapped = nullptr;
    other.m_mappedSize = 0;
}

FileReader::MappedFile& FileReader::MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (m_mapped != nullptr) ::munmap(m_mapped, m_mappedSize);
        m_mapped = other.m_mapped;
        m_mappedSize = other.m_mappedSize;
        m_copy = std::move(other.m_copy);
        other.m_mapped = nullptr;
        other.m_mappedSize = 0;
    }
    return *this;
}

FileReader::MappedFile::~MappedFile() {
    if (m_mapped != nullptr) ::munmap(m_mapped, m_mappedSize);
}

std::optional<std::vector<std::uint8_t>> FileReader::ReadBytes(const std::filesystem::path& path, std::string* error,
                                                               Failure* failure, std::uintmax_t limit) {
    return Read<std::vector<std::uint8_t>>(path, error, failure, limit);
}

} // namespace Engine
