#pragma once

#include "tests/support/TempPath.h"
#include "framework/utilities/Debug.h"

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

/// Turns the framework logger on (or off) for one test and collects the engine log's lines. The logger's
/// switch lives in the preference store, so the store is pointed at a scratch file first.
class LogCapture {
public:
    explicit LogCapture(bool pLoggerOn = true) {
        static const std::string store = [] {
            return ::Gulmora::Test::UniqueTempPath("utilities-prefs.db").string();
        }();
        Engine::PlayerPrefs::Open(store);
        m_Token = Engine::Log::AddListener(
            [this](Engine::LogLevel level, const std::string& message) { lines.emplace_back(level, message); });
        Engine::Log::SetStderrEnabled(false);
        Zandu::Debug::SetEnabled(pLoggerOn);
    }
    ~LogCapture() {
        Zandu::Debug::SetEnabled(false);
        Engine::Log::RemoveListener(m_Token);
        Engine::Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The messages written at `level`, in order.
    std::vector<std::string> At(Engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, m] : lines)
            if (l == level)
                out.push_back(m);
        return out;
    }

    /// Every line seen while the capture was alive.
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;

private:
    int m_Token = 0;
};
