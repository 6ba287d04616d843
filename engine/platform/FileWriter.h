#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Writes files of the data folder safely against whatever sits at the path, the writing side of `FileReader`.
///
/// Every open is made without blocking (a FIFO at the path would otherwise wait for a reader) and the opened
/// descriptor is checked to be a regular file: a folder, a FIFO, a socket or a device is left alone and
/// refused. Every refusal or failure is logged here, with the path and the reason; callers say what could not
/// be kept.
class FileWriter {
public:
    /// Appends `text` to the file at `path`, created when missing (its folder too). `log` false leaves the
    /// failure to the caller (a log that reports once).
    static bool Append(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr,
                       bool log = true);
    /// Replaces the file at `path` with `bytes` through a temporary file beside it: the temporary is synced
    /// before the rename and the folder after it, so neither a kill nor a power loss leaves a short file.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
    /// Whether nothing is at `path`, or a regular file (links followed); else false, logged, with the reason.
    static bool RegularOrMissing(const std::filesystem::path& path, std::string* error = nullptr);
    /// Syncs the regular file at `path` to the disk; false when it cannot be opened or synced.
    static bool SyncFile(const std::filesystem::path& path);
    /// Syncs the folder `folder` itself, so that a rename or a new name in it survives a power loss.
    static bool SyncFolder(const std::filesystem::path& folder);
    /// A free name for a damaged file kept aside: "<path>.corrupt-<UTC time>", with "-<n>" after it when that
    /// name is taken (two copies in one second), so that no copy ever overwrites another.
    static std::filesystem::path AsideName(const std::filesystem::path& path);
};

/// An exclusive hold on a data folder for the life of the process (a lock on the file ".lock" in it), so that
/// two games never write one folder's saves at once.
class FolderLock {
public:
    /// Takes the hold on `folder`; false when another process holds it, or when the lock file cannot be used
    /// (the reason in `error`). Holding it already answers true. The hold ends with the process.
    static bool Acquire(const std::filesystem::path& folder, std::string& error, bool* inUse = nullptr);
    /// Lets go of the hold (tests).
    static void Release();
};

} // namespace Engine
