/*
 * Answers questions about the running application from one process-wide state, with fixed values
 * for identity and platform. Setters store values in that state; language and reachability are
 * optional overrides, and without one each query asks the environment or /sys/class/net afresh.
 * The data folder is settled and created on first use or when set, whichever comes first.
 */
#include "engine/platform/Application.h"

#include "engine/log/Log.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#ifndef GULMORA_SOURCE_CONTENT_DIR
#define GULMORA_SOURCE_CONTENT_DIR "content"
#endif

namespace Engine {

namespace {

// The mutex guards every field except targetFrameRate, which is atomic and is read and written
// without the lock.
struct ApplicationState {
    std::mutex mutex;
    std::string version = "1.0.0";
    std::string persistentDataPath; // empty until first use or set
    bool dataFolderReady = false;
    std::string dataPath = GULMORA_SOURCE_CONTENT_DIR;
    std::atomic<int> targetFrameRate{-1};
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
};

// Built on the first call, which C++ makes thread-safe, so it also works from another file's
// static initialiser.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

std::string DefaultDataFolder() {
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value counts as unset. XDG_DATA_HOME=/data gives /data/gulmora; a value of "data"
    // falls through to HOME.
    if (xdg && *xdg && xdg[0] == '/') return std::string(xdg) + "/gulmora";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/gulmora";
    // A TMPDIR that names no folder makes the throwing form of the call abort the game; /tmp stands in.
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return ((error ? std::filesystem::path("/tmp") : temporary) / "gulmora").string();
}

// The size check keeps the root: "/a//" becomes "/a", while "/" stays "/" and an empty path stays
// empty.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A folder that already exists is no error. Callers hold the state mutex, which is not recursive,
// so nothing reached from here, logging included, may ask Application for a guarded value.
void EnsureFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Log::Error("Application: cannot create the data folder " + path + ": " + error.message());
}

SystemLanguage LanguageFromLocale(std::string locale) {
    // "vi_VN.UTF-8" -> "vi"; "C" and "POSIX" mean no choice: English.
    const size_t end = locale.find_first_of("_.@-");
    // Without a separator `end` is npos and the whole text is the code. "pt_BR" gives "pt".
    std::string code = locale.substr(0, end);
    // Lower case lets "C" and "POSIX" match their table entries. The unsigned char cast is needed
    // because tolower is undefined for negative values other than EOF.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Indonesian is listed twice because "in" is the older code for "id".
    static const Entry table[] = {
        {"ar", SystemLanguage::Arabic},     {"zh", SystemLanguage::Chinese},   {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},    {"de", SystemLanguage::German},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},    {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},   {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},   {"vi", SystemLanguage::Vietnamese},
        {"c", SystemLanguage::English},     {"posix", SystemLanguage::English},
    };
    for (const Entry& entry : table)
        if (code == entry.code) return entry.language;
    // A real locale outside the table, such as "sv_SE", is Unknown rather than English.
    return SystemLanguage::Unknown;
}

bool AnyNetworkInterfaceUp() {
    // The iterator is stepped with an error code: the increment of a range-for throws.
    std::error_code error;
    // If the directory cannot be opened, the error ends the loop at once and the answer is false.
    for (std::filesystem::directory_iterator it("/sys/class/net", error), end; !error && it != end; it.increment(error)) {
        // Loopback reaches only this machine, so it says nothing about a network.
        if (it->path().filename() == "lo") continue;
        std::ifstream state(it->path() / "operstate");
        std::string text;
        // Extraction drops the trailing newline that would spoil the comparison. An unreadable
        // file leaves the text empty, which counts as not up.
        state >> text;
        if (text == "up") return true;
    }
    return false;
}

} // namespace

std::string Application::identifier() { return "com.qz.gulpex"; }

std::string Application::version() {
    std::lock_guard lock(State().mutex);
    return State().version;
}

std::string Application::productName() { return "Gulmora"; }

void Application::SetVersion(const std::string& version) {
    std::lock_guard lock(State().mutex);
    State().version = version;
}

// The default is worked out once, so later changes to the environment do not move the folder. The
// ready flag is set even when creation fails: the error is logged once and the path is still
// returned, with no new attempt until SetPersistentDataPath.
std::string Application::persistentDataPath() {
    ApplicationState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.persistentDataPath.empty()) s.persistentDataPath = DefaultDataFolder();
    if (!s.dataFolderReady) {
        EnsureFolder(s.persistentDataPath);
        s.dataFolderReady = true;
    }
    return s.persistentDataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    ApplicationState& s = State();
    std::lock_guard lock(s.mutex);
    s.persistentDataPath = WithoutTrailingSlash(path.empty() ? DefaultDataFolder() : path);
    EnsureFolder(s.persistentDataPath);
    s.dataFolderReady = true;
}

std::string Application::dataPath() {
    std::lock_guard lock(State().mutex);
    return State().dataPath;
}

// Unlike the data folder, this one is neither created nor checked, and an empty path is stored as
// empty.
void Application::SetDataPath(const std::string& path) {
    std::lock_guard lock(State().mutex);
    State().dataPath = WithoutTrailingSlash(path);
}

int Application::targetFrameRate() { return State().targetFrameRate.load(); }

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate.store(framesPerSecond); }

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

bool Application::isMobilePlatform() { return false; }

bool Application::isEditor() { return false; }

SystemLanguage Application::systemLanguage() {
    {
        // The inner block releases the lock before the environment is read.
        std::lock_guard lock(State().mutex);
        if (State().language) return *State().language;
    }
    // The first variable that is not empty decides, even when its language is not in the table:
    // LC_ALL=sv_SE with LANG=vi_VN gives Unknown, not Vietnamese.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    std::lock_guard lock(State().mutex);
    State().language = language;
}

NetworkReachability Application::internetReachability() {
    {
        // The lock ends with this block, so the file reads of the interface scan do not hold up
        // other callers.
        std::lock_guard lock(State().mutex);
        if (State().reachability) return *State().reachability;
    }
    // The scan cannot tell kinds of network apart; carrier data is reported only through an
    // override.
    return AnyNetworkInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(State().mutex);
    State().reachability = reachability;
}

// Version, folders and frame rate keep their set values; the next language or reachability query
// asks the system again.
void Application::ClearOverrides() {
    std::lock_guard lock(State().mutex);
    State().language.reset();
    State().reachability.reset();
}

} // namespace Engine
