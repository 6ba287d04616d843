/*
 * Sends each log line to stderr and to registered listeners, escapes outside text, and records
 * lines for later inspection. One process-wide state holds the filter, the stderr switch and the
 * listener list. A write checks the filter first, then prints and copies the list under the lock,
 * and calls the listeners after releasing it. The capture class is an ordinary listener whose
 * buffer is shared between the object and its callback.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/format/Utf8.h"

namespace Engine {

namespace {

// The mutex guards `listeners` and `nextToken` and keeps stderr lines whole; the two atomics are
// read and set without it.
struct LogState {
    std::mutex mutex;
    // Shared ownership lets a listener stay alive while `Write` is calling it, even if it is
    // removed from this list meanwhile.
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
    // A filtered line costs one atomic load and takes no lock.
    if (!IsEnabled(level)) return;
    std::vector<std::shared_ptr<Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr.load(std::memory_order_relaxed)) {
            // The precision bounds the print because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "%s %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
        }
        listeners.reserve(s.listeners.size());
        // Only the pointers are copied, so a listener may itself log, or add and remove listeners,
        // without locking this non-recursive mutex twice. The price is that a listener removed
        // just after the copy can still receive this line.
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

namespace {

// Appends the escaped form of `text`, stopping after `maxCharacters` characters; true when all of it fitted.
bool AppendEscaped(std::string& out, std::string_view text, std::size_t maxCharacters) {
    static const char* hex = "0123456789ABCDEF";
    std::size_t characters = 0;
    // `characters` counts source characters, not output: a newline counts once though it writes
    // two. The `continue` branches below still pass through this increment.
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Checked before a character is consumed, so text of exactly `maxCharacters` characters
        // leaves through the loop condition and counts as whole.
        if (characters == maxCharacters) return false;
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const Utf8::Sequence sequence = Utf8::Decode(text, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F || !sequence.valid) {
            // A control byte would break the line on a terminal; a stray byte would make the line itself
            // invalid UTF-8 for every listener. Each bad byte is shown alone and the next one read afresh.
            out += "\\x";
            // High half first: byte 0x1B is written as \x1B.
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else if (sequence.codePoint >= 0x80 && sequence.codePoint <= 0x9F) {
            // A C1 control: some terminals take U+009B for the start of a command, as they do ESC [.
            out += "\\u00";
            out += hex[sequence.codePoint >> 4];
            out += hex[sequence.codePoint & 0xF];
            i += sequence.length;
            continue;
        } else {
            out.append(text.substr(i, sequence.length));
            // Steps over the whole sequence and skips the one-byte step at the end of the loop.
            i += sequence.length;
            continue;
        }
        ++i;
    }
    return true;
}

} // namespace

std::string Log::Quote(std::string_view text, std::size_t maxCharacters) {
    std::string out = "\"";
    const bool whole = AppendEscaped(out, text, maxCharacters);
    out += '"';
    // The dots stand outside the quotes, so a cut differs from text that ends in dots: abcdef with
    // a limit of 3 gives "abc"...
    if (!whole) out += "...";
    return out;
}

std::string Log::Escape(std::string_view text) {
    std::string out;
    // A character takes at least one byte, so the byte count is a limit that never cuts the text.
    AppendEscaped(out, text, text.size());
    return out;
}

void Log::SetFilter(LogLevel minimum) { State().filter.store(static_cast<int>(minimum)); }

LogLevel Log::Filter() { return static_cast<LogLevel>(State().filter.load()); }

bool Log::IsEnabled(LogLevel level) {
    // Relies on the enumerators being declared in order of severity: with the filter at Error,
    // Assert is stopped and Exception passes.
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
    // Reached only by a value outside the enumeration.
    return "[info]";
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Counts up from 1; removing a listener does not free its token for reuse.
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
    // The callback holds the buffer itself, not `this`, since a `Write` on another thread may
    // still call it after the capture object is destroyed.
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
    // The copy is made before the lock is released, so the caller gets a consistent snapshot.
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
