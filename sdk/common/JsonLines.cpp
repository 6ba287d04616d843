#include "sdk/common/JsonLines.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace Sdk {

std::string JsonLines::Path() const {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / m_fileName).string();
}

void JsonLines::Append(Engine::OrderedJson record) {
    using namespace std::chrono;
    Engine::OrderedJson line = Engine::OrderedJson::object();
    line["time"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    for (auto& [key, value] : record.items()) line[key] = std::move(value);
    const std::string text = line.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace) + "\n";
    std::lock_guard lock(m_mutex);
    const std::filesystem::path path = Path();
    // A first run may write before anything else has made the data folder.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out && out << text && out.flush()) return;
    if (!m_reported) Engine::Log::Error("Could not write " + Path());
    m_reported = true;
}

} // namespace Sdk
