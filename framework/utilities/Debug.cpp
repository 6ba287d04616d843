/*
 * Keeps a log switch backed by the player preferences, builds log lines in a per-thread buffer and
 * writes text files to the persistent data folder. The switch is loaded from the preferences on
 * first use and then answered from an atomic; SetEnabled stores a change and then runs the
 * OnEnabled callbacks. Begin clears the buffer and writes the line's prefix, and Flush hands the
 * buffer to the engine log, so both must run on the same thread. Neither of them looks at the
 * switch.
 */
#include "framework/utilities/Debug.h"

#include "engine/format/DateTimeFormat.h"
#include "engine/format/NumberFormat.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/storage/PlayerPrefs.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Zandu {

namespace {

PreferenceSwitch g_Enabled("EnabledLog");

// A function-local static exists from its first use, so Get can lock it even during static
// initialisation. All switches share it.
std::mutex& SwitchMutex() {
    static std::mutex mutex;
    return mutex;
}

// Keeps the file directly inside the data folder. Any ".." is refused, even within a name such as
// "a..b", while single dots pass.
bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

} // namespace

// --- PreferenceSwitch ----------------------------------------------------------------------------------

bool PreferenceSwitch::Get() {
    // State 0 means not loaded yet, 1 off and 2 on. Once loaded, reads take no lock.
    int state = m_State.load(std::memory_order_acquire);
    if (state != 0) return state == 2;
    std::lock_guard lock(SwitchMutex());
    // Checked again because another thread may have loaded the value while this one waited. The
    // mutex already gives the ordering, so a relaxed read is enough.
    state = m_State.load(std::memory_order_relaxed);
    if (state == 0) {
        // A missing key reads as 0, so the switch starts off; only a stored 1 turns it on.
        state = Engine::PlayerPrefs::GetInt(m_Key, 0) == 1 ? 2 : 1;
        m_State.store(state, std::memory_order_release);
    }
    return state == 2;
}

bool PreferenceSwitch::Set(bool value) {
    // Get loads the stored value first, so the comparison is never made against the unloaded
    // state. False tells SetEnabled that there is nothing to announce.
    if (Get() == value) return false;
    m_State.store(value ? 2 : 1, std::memory_order_release);
    Engine::PlayerPrefs::SetInt(m_Key, value ? 1 : 0);
    return true;
}

// One buffer per thread keeps lines built at the same time from mixing.
thread_local std::string Debug::m_StrBuilder;
Debug::CallbackList Debug::OnEnabled;

// --- CallbackList ------------------------------------------------------------------------------------

int Debug::CallbackList::Add(std::function<void()> callback) {
    // Remove does not give tokens back, so an old token cannot match a callback added later.
    const int token = m_NextToken++;
    m_Callbacks.emplace_back(token, std::move(callback));
    return token;
}

void Debug::CallbackList::Remove(int token) {
    std::erase_if(m_Callbacks, [token](const auto& entry) { return entry.first == token; });
}

// Because a copy is walked, a callback removed during the round still runs in it, and one added
// waits for the next Invoke. Empty functions are skipped, as calling one would throw.
void Debug::CallbackList::Invoke() const {
    const auto callbacks = m_Callbacks; // a callback may add or remove others
    for (const auto& entry : callbacks)
        if (entry.second) entry.second();
}

// --- switch ------------------------------------------------------------------------------------------

bool Debug::Enabled() { return g_Enabled.Get(); }

void Debug::SetEnabled(bool value) {
    if (g_Enabled.Set(value) && !OnEnabled.Empty()) OnEnabled.Invoke();
}

void Debug::Reload() { g_Enabled.Reload(); }

// --- lines -------------------------------------------------------------------------------------------

void Debug::Begin(bool pShowTime) {
    m_StrBuilder.clear();
    if (pShowTime) {
        m_StrBuilder += '[';
        m_StrBuilder += Engine::DateTimeFormat::General(Engine::DateTimeFormat::Now(true));
        m_StrBuilder += "] ";
    } else {
        m_StrBuilder += "[H] ";
    }
}

void Debug::Flush(Engine::LogLevel level) { Engine::Log::Write(level, m_StrBuilder); }

std::string Debug::ColorToHtml(const Engine::Color& color) {
    Engine::Color c = color;
    const float squared = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    // A colour with all four channels near zero becomes opaque yellow, FFEB04FF. Opaque black is
    // kept, since its alpha counts in the sum.
    if (squared < 9.9999994e-11f) c = Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    auto channel = [](float v) {
        // The negated test also sends NaN to 0. With the limits here each channel stays within 0
        // to 255, so two hex digits are enough and the text fits its 9 bytes.
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<int>(std::nearbyint(v * 255.0f));
    };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return text;
}

void Debug::AppendNumber(std::string& out, float value) { out += Engine::NumberFormat::ToString(value); }

void Debug::AppendNumber(std::string& out, double value) { out += Engine::NumberFormat::ToString(value); }

// --- developer files ---------------------------------------------------------------------------------

bool Debug::WriteFile(const std::string& pContent, const std::string& pFileName) {
    return WriteDataFile(pContent, pFileName);
}

bool Debug::WriteDataFile(const std::string& pContent, const std::string& pFileName) {
    if (!IsSafeFileName(pFileName)) {
        Engine::Log::Error("Debug: refused to write the file \"" + pFileName +
                           "\": a name must not hold a path separator or \"..\"");
        return false;
    }
    // The extension is always appended, so "save.json" is written as "save.json.txt".
    const std::filesystem::path path = std::filesystem::path(Engine::Application::persistentDataPath()) / (pFileName + ".txt");
    if (!Engine::FileWriter::Replace(path, pContent)) {
        Engine::Log::Error("Debug: cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace Zandu
