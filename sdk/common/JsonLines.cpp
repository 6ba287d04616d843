#include "sdk/common/JsonLines.h"

#include <chrono>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"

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
    // A first run may write before anything else has made the data folder; the writer makes it. Whatever
    // is not a regular file at the name (a FIFO) is refused without blocking and left alone.
    std::string error;
    if (Engine::FileWriter::Append(Path(), text, &error, false)) return;
    if (!m_reported) Engine::Log::Error(error);
    m_reported = true;
}

} // namespace Sdk
