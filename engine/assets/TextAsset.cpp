/*
 * Reads text from below the content folder, checking the path's shape before the file reader
 * touches the disk.
 */
#include "engine/assets/TextAsset.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"

namespace Engine {

std::optional<std::string> TextAsset::ReadContentFile(std::string_view relativePath, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute()) {
        if (error) *error = "not a content path: '" + std::string(relativePath) + "'";
        return std::nullopt;
    }
    // Comparing whole path components lets "a..b.txt" through while "a/../b.txt" is refused.
    for (const auto& part : relative)
        if (part == "..") {
            if (error) *error = "path leaves the content folder: '" + std::string(relativePath) + "'";
            return std::nullopt;
        }
    const fs::path full = fs::path(Application::dataPath()) / relative;
    FileReader::Failure failure = FileReader::Failure::None;
    std::optional<std::string> text = FileReader::ReadText(full, error, &failure);
    // Only a missing file gets its message replaced, naming the relative path; other failures keep
    // the reader's own reason.
    if (!text && failure == FileReader::Failure::Missing && error)
        *error = "no content file '" + std::string(relativePath) + "'";
    return text;
}

} // namespace Engine
