#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Severity of an engine log line, from the least to the most severe.
enum class LogLevel {
    Info,      ///< ordinary information line
    Warning,   ///< something looks wrong but the game goes on
    Assert,    ///< a failed assertion
    Error,     ///< an operation failed
    Exception, ///< an unexpected failure reached a handler
};

/// The engine log: every line of the game and of the engine goes through here.
/// Lines at or above the filter level go to stderr with a level tag and to every listener.
/// Safe to call from any thread; listeners are called on the caller's thread, outside the log's lock.
class Log {
public:
    /// Receiver of one log line (the message without the level tag).
    using Listener = std::function<void(LogLevel level, const std::string& message)>;

    // --- writing -------------------------------------------------------------------------------------
    /// Writes `message` at `level`, when the filter lets it through.
    static void Write(LogLevel level, std::string_view message);
    /// Writes an information line.
    static void Info(std::string_view message);
    /// Writes a warning line.
    static void Warning(std::string_view message);
    /// Writes an error line.
    static void Error(std::string_view message);
    /// Writes an exception line.
    static void Exception(std::string_view message);
    /// Writes a failed-assertion line.
    static void Assert(std::string_view message);

    // --- quoting outside text ------------------------------------------------------------------------
    /// `text` (read as UTF-8) in double quotes for a log line: `Escape`d, and cut after `maxCharacters`
    /// characters with "..." after the closing quote. Every name, value or answer that comes from outside
    /// the program (a file, the network, a save) goes into a message through here.
    static std::string Quote(std::string_view text, std::size_t maxCharacters = 80);
    /// `text` with nothing raw left for a log line: `"` and `\` escaped, control bytes as "\n", "\r",
    /// "\t" or "\xNN", C1 controls as "\u00NN", and each byte that does not start well-formed UTF-8 as
    /// "\xNN"; other well-formed characters above ASCII stay as they are.
    static std::string Escape(std::string_view text);

    // --- filter and output ---------------------------------------------------------------------------
    /// Sets the least severe level written; `LogLevel::Exception` keeps exceptions only. Default `Info`.
    static void SetFilter(LogLevel minimum);
    /// The least severe level written.
    static LogLevel Filter();
    /// Whether `level` passes the filter.
    static bool IsEnabled(LogLevel level);
    /// Turns the copy of every line to stderr on or off (on by default).
    static void SetStderrEnabled(bool enabled);
    /// The tag written before a line of `level` on stderr, e.g. "[error]".
    static const char* LevelTag(LogLevel level);

    // --- listeners -----------------------------------------------------------------------------------
    /// Adds a receiver of every line that passes the filter; the token removes it.
    static int AddListener(Listener listener);
    /// Removes the receiver added under `token`; unknown tokens are ignored.
    static void RemoveListener(int token);
};

/// One captured log line.
struct LogLine {
    LogLevel level = LogLevel::Info; ///< severity
    std::string message;             ///< text without the level tag
};

/// Collects every log line written while it lives (a listener added at construction, removed at destruction).
/// Tests and tools use it to see what was logged.
class LogCapture {
public:
    /// Starts capturing.
    LogCapture();
    /// Stops capturing.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line captured so far, in order.
    std::vector<LogLine> Lines() const;
    /// The messages of the captured lines at `level`, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    /// The messages of every captured line, in order.
    std::vector<std::string> Messages() const;
    /// Whether any captured line at `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    /// Forgets the lines captured so far.
    void Clear();

private:
    struct State;
    std::shared_ptr<State> m_State;
    int m_Token;
};

} // namespace Engine
