/*
 * Appends to, replaces and syncs files through POSIX descriptors, and holds an advisory lock on a
 * folder. Append and Replace go through OpenRegular, which opens first and then checks the
 * descriptor, so the check applies to the very file being written; WriteAll then pushes the bytes
 * out, and Fail builds the message for the log and the caller. Replace keeps a fixed order: check
 * the target, write and sync a temporary, rename it, sync the folder. FolderLock keeps its
 * descriptor in one mutex-guarded state, and the lock lasts while that descriptor stays open.
 */
#include "engine/platform/FileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/platform/FileDescriptor.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;



// Returns false so that callers can end with `return Fail(...)`. `error` may be null; `log`
// silences the log alone, and the message still reaches `error`.
bool Fail(const fs::path& path, const std::string& reason, std::string* error, bool log = true) {
    const std::string message = "cannot write '" + Log::Escape(path.string()) + "': " + reason;
    if (log) Log::Error(message);
    if (error) *error = message;
    return false;
}

// Opens `path` for writing without blocking and checks that the descriptor is a regular file.
bool OpenRegular(const fs::path& path, int flags, FileDescriptor& file, std::string* error, bool log = true) {
    file.fd = ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (file.fd < 0) {
        const int code = errno;
        // A FIFO with no reader refuses a non-blocking open for writing.
        if (code == ENXIO) return Fail(path, "a FIFO, not a regular file", error, log);
        return Fail(path, std::strerror(code), error, log);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Fail(path, std::strerror(errno), error, log);
    if (!S_ISREG(info.st_mode)) return Fail(path, FileKindOf(info.st_mode) + ", not a regular file", error, log);
    return true;
}

// The system may take fewer bytes than offered: if it takes 6 of 10, the loop offers the remaining
// 4. A signal that arrives before anything is written gives EINTR and is retried. On false, errno
// still holds the reason, which callers read; empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Failure is ignored here because the later open then fails too and reports its own reason. A bare
// file name has an empty parent and needs no folder.
void MakeFolder(const fs::path& path) {
    std::error_code ignored;
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ignored);
}

} // namespace

bool FileWriter::RegularOrMissing(const fs::path& path, std::string* error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int code = errno;
        if (code == ENOENT) return true;
        return Fail(path, std::strerror(code), error);
    }
    if (!S_ISREG(info.st_mode)) return Fail(path, FileKindOf(info.st_mode) + ", not a regular file", error);
    return true;
}

bool FileWriter::Append(const fs::path& path, std::string_view text, std::string* error, bool log) {
    MakeFolder(path);
    FileDescriptor file;
    if (!OpenRegular(path, O_APPEND | O_CREAT, file, error, log)) return false;
    if (!WriteAll(file.fd, text)) return Fail(path, std::strerror(errno), error, log);
    return true;
}

bool FileWriter::SyncFile(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    return file.fd >= 0 && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) && ::fdatasync(file.fd) == 0;
}

bool FileWriter::SyncFolder(const fs::path& folder) {
    // The parent of a bare name such as "a.txt" is empty and stands for the current folder.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

fs::path FileWriter::AsideName(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + ".corrupt-" + stamp;
    // Links are not followed, so a link whose target is missing still counts as taken. With the
    // base name and "-1" both in use, the loop below ends at "-2".
    auto taken = [](const fs::path& name) {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(name, ignored));
    };
    fs::path name = base;
    for (int n = 1; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool FileWriter::Replace(const fs::path& path, std::string_view bytes, std::string* error) {
    MakeFolder(path);
    // Whatever is not a regular file at the name stays as it is.
    if (!RegularOrMissing(path, error)) return false;
    // Sits in the target's own folder because rename cannot move a file across file systems.
    const fs::path temporary = path.string() + ".tmp";
    {
        FileDescriptor file;
        if (!OpenRegular(temporary, O_CREAT | O_TRUNC | O_NOFOLLOW, file, error)) return false;
        const bool written = WriteAll(file.fd, bytes) && ::fdatasync(file.fd) == 0;
        if (!written) {
            // Removing the temporary may change errno, so the code is saved first.
            const int code = errno;
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return Fail(path, std::strerror(code), error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Fail(path, std::strerror(code), error);
    }
    // The new bytes are already under the final name here, so false from this step does not mean
    // that the old content is still there.
    if (!SyncFolder(path.parent_path())) return Fail(path.parent_path(), "the folder cannot be synced", error);
    return true;
}

namespace {

struct LockState {
    std::mutex mutex;
    int fd = -1;
    fs::path folder;
};

LockState& Lock() {
    static LockState* state = new LockState(); // never destroyed: the hold lasts to the end of the process
    return *state;
}

} // namespace

bool FolderLock::Acquire(const fs::path& folder, std::string& error, bool* inUse) {
    if (inUse) *inUse = false;
    LockState& s = Lock();
    std::lock_guard guard(s.mutex);
    // A flock belongs to the open file, not to the process, so locking the same file through a
    // second descriptor would be refused; a repeated call is answered before that.
    if (s.fd >= 0 && s.folder == folder) return true;
    const fs::path path = folder / ".lock";
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644));
    if (file.fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = Log::Escape(path.string()) + " is not a regular file";
        return false;
    }
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (inUse) *inUse = code == EWOULDBLOCK;
        error = code == EWOULDBLOCK ? "another game is using it" : std::strerror(code);
        return false;
    }
    // The old hold is dropped only once the new one is taken, so a failed call for another folder
    // leaves the current hold in place.
    if (s.fd >= 0) ::close(s.fd);
    s.fd = file.fd;
    s.folder = folder;
    // The state owns the descriptor now; clearing it here keeps `file` from closing it on return,
    // which would end the lock.
    file.fd = -1;
    return true;
}

void FolderLock::Release() {
    LockState& s = Lock();
    std::lock_guard guard(s.mutex);
    // Closing the descriptor gives up the lock; the ".lock" file itself stays in the folder.
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.folder.clear();
}

} // namespace Engine
