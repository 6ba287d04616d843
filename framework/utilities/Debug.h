#pragma once

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zandu {

/// A persistent on/off switch in a preference int (1 = on; absent or any other value = off), read on first use.
/// The logger's "EnabledLog" and the debug drawing's "EnabledDebugDraw" are two.
class PreferenceSwitch {
public:
    explicit PreferenceSwitch(const char* key) : m_Key(key) {}
    /// The value, read from the preference the first time (and after `Reload`).
    bool Get();
    /// Stores a changed value (the preference 1 or 0); false, and nothing written, when it is already so.
    bool Set(bool value);
    /// Forgets the value so that the next `Get` reads the preference again.
    void Reload() { m_State.store(0, std::memory_order_release); }

private:
    const char* m_Key;
    std::atomic<int> m_State{0}; // 0 unread, 1 off, 2 on
};

/// The framework's logger. It writes to the engine log only while its switch `Enabled` is on (kept in the
/// preference int "EnabledLog"), and starts its lines with "[H] " so the game's lines can be told apart.
/// Messages are any value, written by their text form (`AppendText`); a null pointer writes nothing.
class Debug {
public:
    /// A list of parameterless callbacks; `Add` returns the token that removes the callback.
    class CallbackList {
    public:
        /// Adds `callback`; the token removes it.
        int Add(std::function<void()> callback);
        /// Removes the callback added under `token`.
        void Remove(int token);
        /// Whether no callback is registered.
        bool Empty() const { return m_Callbacks.empty(); }
        /// Calls every callback in the order added.
        void Invoke() const;

    private:
        std::vector<std::pair<int, std::function<void()>>> m_Callbacks;
        int m_NextToken = 1;
    };

    // --- switch --------------------------------------------------------------------------------------
    /// Whether the logger writes. Read from the preference int "EnabledLog" (1 = on) at first use.
    static bool Enabled();
    /// Turns the logger on or off; a change is stored under "EnabledLog" (1 or 0) and then raises
    /// `OnEnabled`. Setting the current value does nothing.
    static void SetEnabled(bool value);
    /// Raised after the switch changes.
    static CallbackList OnEnabled;
    /// Forgets the switch so that the next use reads "EnabledLog" again, as at the start of a run.
    static void Reload();

    // --- lines ---------------------------------------------------------------------------------------
    /// Writes "[H] " + message as an information line.
    template <class T>
    static void Log(const T& message) {
        if (!Enabled()) return;
        Begin(false);
        AppendText(m_StrBuilder, message);
        Flush(Engine::LogLevel::Info);
    }
    /// Writes the prefix ("[H] ", or the local time in brackets when `pShowTime`) + message as information.
    template <class T>
    static void Log(const T& message, bool pShowTime) { Line(Engine::LogLevel::Info, message, pShowTime); }
    /// Writes the prefix + message as a warning.
    template <class T>
    static void LogWarning(const T& message, bool pShowTime = false) { Line(Engine::LogLevel::Warning, message, pShowTime); }
    /// Writes the prefix + message as an error.
    template <class T>
    static void LogError(const T& message, bool pShowTime = false) { Line(Engine::LogLevel::Error, message, pShowTime); }
    /// Writes the prefix + the exception's text as an error.
    static void LogException(const std::exception& e, bool pShowTime = false) { Line(Engine::LogLevel::Error, e, pShowTime); }
    /// Writes "[H] " + the message coloured with `pColor` (transparent black gives the default yellow).
    template <class T>
    static void Log(const T& message, const Engine::Color& pColor) {
        if (!Enabled()) return;
        Begin(false);
        m_StrBuilder += "<color=\"#";
        m_StrBuilder += ColorToHtml(pColor);
        m_StrBuilder += "\">";
        AppendText(m_StrBuilder, message);
        m_StrBuilder += "</color>";
        Flush(Engine::LogLevel::Info);
    }
    /// Writes "[H] " + the title in bold and colour, a blank, then the message.
    template <class T, class U>
    static void Log(const T& title, const U& message, const Engine::Color& pColor) {
        if (!Enabled()) return;
        Begin(false);
        m_StrBuilder += "<b><color=\"#";
        m_StrBuilder += ColorToHtml(pColor);
        m_StrBuilder += "\">";
        AppendText(m_StrBuilder, title);
        m_StrBuilder += "</color></b> ";
        AppendText(m_StrBuilder, message);
        Flush(Engine::LogLevel::Info);
    }
    /// Writes "[H] {a,b,...}" with the objects' texts (a null object writes nothing between its commas).
    template <class... Ts>
    static void LogNull(const Ts&... objs) {
        if (!Enabled()) return;
        Begin(false);
        m_StrBuilder += '{';
        [[maybe_unused]] bool first = true;
        ((m_StrBuilder += first ? "" : ",", first = false, AppendText(m_StrBuilder, objs)), ...);
        m_StrBuilder += '}';
        Flush(Engine::LogLevel::Info);
    }
    /// Has no effect.
    template <class T>
    static void LogNewtonJson(const T& pObj, const Engine::Color& pColor = Engine::Color()) {}
    /// Reports nothing and never stops the program.
    template <class T>
    static void Assert(bool pCondition, const T& pLog) {}
    /// Appends a line to a file inside an editor only: does nothing here.
    template <class T>
    static void LogToFile(const T& context, const std::string& fileName, bool deleteAfterQuit = false) {}

    // --- developer files -----------------------------------------------------------------------------
    /// Writes `pObj`'s record JSON to `pFileName` + ".txt" in the data folder, replacing it. False, with a
    /// logged error, for a name with a path separator or ".." or when the file cannot be written.
    template <class T>
    static bool WriteJsonObject(const T& pObj, const std::string& pFileName);
    /// Writes `pContent` to `pFileName` + ".txt" in the data folder, replacing it; false as above.
    static bool WriteFile(const std::string& pContent, const std::string& pFileName);

    // --- shared with the collection loggers ----------------------------------------------------------
    /// The line being built; every logging call clears and refills it (one buffer per thread).
    static thread_local std::string m_StrBuilder;
    /// Clears the buffer and appends the prefix: "[H] ", or "[<local general date-time>] " when `pShowTime`.
    static void Begin(bool pShowTime);
    /// Hands the buffer's text to the engine log at `level`.
    static void Flush(Engine::LogLevel level);
    /// The colour as eight upper-case hex digits RRGGBBAA, each channel rounded to 0..255; transparent
    /// black (sum of squared channels below 1e-10) gives the default yellow "FFEB04FF".
    static std::string ColorToHtml(const Engine::Color& color);

    /// Appends the text form of `value`: texts as they are, bools as "True"/"False", numbers in their
    /// shortest form, null pointers and null objects as nothing, pointers by their target, exceptions by
    /// their message, and any other type through its `ToString()` or its stream output.
    template <class T>
    static void AppendText(std::string& out, const T& value);
    /// Appends a float in its shortest round-trip form ("1.5", "1E+20").
    static void AppendNumber(std::string& out, float value);
    /// Appends a double in its shortest round-trip form.
    static void AppendNumber(std::string& out, double value);

private:
    template <class T>
    static void Line(Engine::LogLevel level, const T& message, bool pShowTime) {
        if (!Enabled()) return;
        Begin(pShowTime);
        AppendText(m_StrBuilder, message);
        Flush(level);
    }
    static bool WriteDataFile(const std::string& pContent, const std::string& pFileName);
};

namespace DebugDetail {
template <class T>
concept HasToString = requires(const T& v) { { v.ToString() } -> std::convertible_to<std::string>; };
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
} // namespace DebugDetail

template <class T>
void Debug::AppendText(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        // a null object writes nothing
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
        out += value;
    } else if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
        out += static_cast<const char*>(value);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        if (value) out += value;
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        out += value;
    } else if constexpr (std::is_enum_v<V>) {
        out += std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        AppendNumber(out, value);
    } else if constexpr (std::is_pointer_v<V> || DebugDetail::IsSmartPointer<V>::value) {
        if (value) AppendText(out, *value);
    } else if constexpr (std::is_base_of_v<std::exception, V>) {
        out += value.what();
    } else if constexpr (DebugDetail::HasToString<V>) {
        out += value.ToString();
    } else if constexpr (DebugDetail::Streamable<V>) {
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    } else {
        static_assert(sizeof(V) == 0, "Debug: the message has no text form (give it ToString() or operator<<)");
    }
}

template <class T>
bool Debug::WriteJsonObject(const T& pObj, const std::string& pFileName) {
    return WriteDataFile(Engine::JsonUtility::ToJson(pObj), pFileName);
}

} // namespace Zandu
