#pragma once

#include <optional>
#include <string>

namespace Zandu::Data {

/// The data folder's files of the save stores (backups, binary saves): plain names only, every path
/// checked to stay inside Application::persistentDataPath().
class DataFiles {
public:
    /// Whether `name` is a file name without a folder part ("..", "/" and "\" refused).
    static bool IsPlainFileName(const std::string& name);
    /// Whether `path` (absolute, or relative to the data folder) lies inside the data folder.
    static bool IsInDataFolder(const std::string& path);
    /// `path` made absolute against the data folder.
    static std::string ResolveInDataFolder(const std::string& path);
    /// Writes `text` to `path` through a temporary file and a rename, so a kill leaves the old file or the
    /// new one. False, with a logged error, when it cannot be written.
    static bool WriteText(const std::string& path, const std::string& text);
    /// The whole file at `path` (inside the data folder). Absent, with a logged error, for a path outside
    /// the data folder or a missing or unreadable file.
    static std::optional<std::string> ReadTextInDataFolder(const std::string& path);
};

} // namespace Zandu::Data
