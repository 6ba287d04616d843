#pragma once

#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace Gulmora::Test {

/// Collects the messages logged at a level or above into a vector of the fixture's, with the log's own
/// standard-error output off meanwhile. Started at the end of a fixture's set-up and stopped first in its
/// tear-down, so that only what the test itself logs is seen.
class LogCollector {
public:
    explicit LogCollector(std::vector<std::string>& into) : m_into(into) {}
    ~LogCollector() { Stop(); }
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    void Start(Engine::LogLevel atLeast) {
        Stop();
        m_token = Engine::Log::AddListener([this, atLeast](Engine::LogLevel level, const std::string& message) {
            if (level >= atLeast) m_into.push_back(message);
        });
        Engine::Log::SetStderrEnabled(false);
        m_started = true;
    }
    void Stop() {
        if (!m_started) return;
        Engine::Log::RemoveListener(m_token);
        Engine::Log::SetStderrEnabled(true);
        m_started = false;
    }

private:
    std::vector<std::string>& m_into;
    int m_token = 0;
    bool m_started = false;
};

} // namespace Gulmora::Test
