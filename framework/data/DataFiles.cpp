#include "framework/data/DataFiles.h"

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"

namespace Zandu::Data {

namespace fs = std::filesystem;

bool DataFiles::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string DataFiles::ResolveInDataFolder(const std::string& path) {
    const fs::path p(path);
    if (p.is_absolute()) return p.string();
    return (fs::path(Engine::Application::persistentDataPath()) / p).string();
}

bool DataFiles::IsInDataFolder(const std::string& path) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(Engine::Application::persistentDataPath()), ec);
    if (ec) return false;
    const fs::path target = fs::weakly_canonical(fs::path(ResolveInDataFolder(path)), ec);
    if (ec) return false;
    auto r = root.begin();
    auto t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        if (r->empty()) continue; // trailing separator of the root
        if (t == target.end() || *r != *t) return false;
    }
    return t != target.end(); // strictly inside, not the folder itself
}

bool DataFiles::WriteText(const std::string& path, const std::string& text) {
    return Engine::FileWriter::Replace(fs::path(path), text);
}

std::optional<std::string> DataFiles::ReadTextInDataFolder(const std::string& path) {
    if (!IsInDataFolder(path)) {
        Engine::Log::Error("Refused to read '" + path + "': it is outside the data folder");
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = Engine::FileReader::ReadText(ResolveInDataFolder(path), &error);
    if (!text) Engine::Log::Error("Cannot read the file '" + path + "': " + error);
    return text;
}

} // namespace Zandu::Data
