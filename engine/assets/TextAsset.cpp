#include "engine/assets/TextAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"

namespace Engine {

std::optional<std::string> TextAsset::ReadContentFile(std::string_view relativePath, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute()) {
        if (error) *error = "not a content path: '" + std::string(relativePath) + "'";
        return std::nullopt;
    }
    for (const auto& part : relative)
        if (part == "..") {
            if (error) *error = "path leaves the content folder: '" + std::string(relativePath) + "'";
            return std::nullopt;
        }
    const fs::path full = fs::path(Application::dataPath()) / relative;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        if (error) *error = "no content file '" + std::string(relativePath) + "'";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read content file '" + std::string(relativePath) + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Engine
