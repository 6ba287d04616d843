#include "engine/platform/FileReader.h"

#include <fcntl.h>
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



template <class Buffer>
std::optional<Buffer> Read(const std::filesystem::path& path, std::string* error, Failure* failure, std::uintmax_t limit) {
    auto fail = [&](Failure kind, const std::string& reason) -> std::optional<Buffer> {
        const std::string message = "cannot read '" + Log::Escape(path.string()) + "': " + reason;
        if (kind != Failure::Missing) Log::Error(message);
        if (error) *error = message;
        if (failure) *failure = kind;
        return std::nullopt;
    };
    if (failure) *failure = Failure::None;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. The type is then checked on
    // the opened descriptor, so a file swapped in between a check and the open cannot slip through.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        const int code = errno;
        return fail(code == ENOENT || code == ENOTDIR ? Failure::Missing : Failure::Unreadable, std::strerror(code));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(Failure::Unreadable, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail(Failure::NotRegular, FileKindOf(info.st_mode) + ", not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    auto tooLarge = [&] {
        return fail(Failure::TooLarge, "larger than the limit of " + std::to_string(limit) + " bytes");
    };
    if (size > limit) return tooLarge();

    Buffer bytes;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t used = 0;
    // Read to the end, not to the size measured: a file that grows meanwhile is still held to the limit.
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() >= limit) {
                char probe = 0;
                const ssize_t more = ::read(file.fd, &probe, 1);
                if (more == 0) break;
                if (more > 0) return tooLarge();
                if (errno == EINTR) continue;
                return fail(Failure::Unreadable, std::strerror(errno));
            }
            bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, bytes.size() + 4096)));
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

std::optional<std::vector<std::uint8_t>> FileReader::ReadBytes(const std::filesystem::path& path, std::string* error,
                                                               Failure* failure, std::uintmax_t limit) {
    return Read<std::vector<std::uint8_t>>(path, error, failure, limit);
}

} // namespace Engine
