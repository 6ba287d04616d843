#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, std::shared_ptr<Log::Listener>>> listeners;
    int nextToken = 1;
    std::atomic<int> filter{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> toStderr{true};
};

LogState& State() {
    static LogState* state = new LogState(); // never destroyed: static destructors may still log
    return *state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!IsEnabled(level)) return;
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr.load(std::memory_order_relaxed)) {
            std::fprintf(stderr, "%s %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
        }
        listeners.reserve(s.listeners.size());
        for (auto& entry : s.listeners) listeners.push_back(entry.second);
    }
    if (listeners.empty()) return;
    const std::string text(message);
    for (auto& listener : listeners) (*listener)(level, text);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }
void Log::Assert(std::string_view message) { Write(LogLevel::Assert, message); }

void Log::SetFilter(LogLevel minimum) { State().filter.store(static_cast<int>(minimum)); }

LogLevel Log::Filter() { return static_cast<LogLevel>(State().filter.load()); }

bool Log::IsEnabled(LogLevel level) {
    return static_cast<int>(level) >= State().filter.load(std::memory_order_relaxed);
}

void Log::SetStderrEnabled(bool enabled) { State().toStderr.store(enabled); }

const char* Log::LevelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[info]";
    case LogLevel::Warning: return "[warning]";
    case LogLevel::Assert: return "[assert]";
    case LogLevel::Error: return "[error]";
    case LogLevel::Exception: return "[exception]";
    }
    return "[info]";
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int token = s.nextToken++;
    s.listeners.emplace_back(token, std::make_shared<Listener>(std::move(listener)));
    return token;
}

void Log::RemoveListener(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const auto& entry) { return entry.first == token; });
}

// --- LogCapture --------------------------------------------------------------------------------------

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : m_State(std::make_shared<State>()) {
    std::shared_ptr<State> state = m_State;
    m_Token = Log::AddListener([state](LogLevel level, const std::string& message) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, message});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(m_Token);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->lines;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(m_State->mutex);
    std::vector<std::string> out;
    for (const auto& line : m_State->lines)
        if (line.level == level) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(m_State->mutex);
    std::vector<std::string> out;
    for (const auto& line : m_State->lines) out.push_back(line.message);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(m_State->mutex);
    return std::any_of(m_State->lines.begin(), m_State->lines.end(), [&](const LogLine& line) {
        return line.level == level && line.message.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_State->mutex);
    m_State->lines.clear();
}

} // namespace Engine
