#include "sdk/notifications/NotificationCenter.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

extern char** environ;

namespace Sdk::Notifications {

namespace {

/// The first executable `name` on the PATH, or empty.
std::string FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty or relative PATH entry would run whatever sits in the working folder.
        if (folder.empty() || folder.front() != '/') continue;
        const std::string candidate = std::string(folder) + "/" + std::string(name);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

/// Whether a desktop session is there to show anything: notify-send talks to it over the session bus.
bool HasDesktopSession() {
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}

} // namespace

DesktopSink::DesktopSink() {
    if (HasDesktopSession()) m_program = FindOnPath("notify-send");
}

DesktopSink::~DesktopSink() { Reap(); }

void DesktopSink::Reap() {
    std::erase_if(m_children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void DesktopSink::Deliver(const Notification& notification, int64_t) {
    Reap();
    if (m_program.empty()) return;
    // Every text goes as its own argument: nothing in a title or body can become a command or an option.
    std::string app = "--app-name=" + Engine::Application::productName();
    std::string title = notification.title.empty() ? Engine::Application::productName() : notification.title;
    std::string body = notification.text;
    std::string separator = "--";
    char* argv[] = {m_program.data(), app.data(), separator.data(), title.data(), body.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, m_program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Engine::Log::Error("Notifications: " + m_program + " could not be started (error " + std::to_string(failed) + ")");
        return;
    }
    m_children.push_back(pid);
}

} // namespace Sdk::Notifications
