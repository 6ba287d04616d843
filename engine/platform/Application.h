#pragma once

#include <string>

namespace Engine {

/// The platform the game runs on.
enum class RuntimePlatform {
    LinuxPlayer,    ///< desktop Linux, window or headless
    Android,        ///< an Android phone
    WindowsPlayer,  ///< desktop Windows
    OSXPlayer,      ///< desktop macOS
    IPhonePlayer,   ///< an iPhone
};

/// How the device reaches the internet.
enum class NetworkReachability {
    NotReachable,                   ///< no network
    ReachableViaCarrierDataNetwork, ///< mobile data
    ReachableViaLocalAreaNetwork,   ///< Wi-Fi or cable
};

/// The language of the user's system, as far as the game distinguishes them.
enum class SystemLanguage {
    Arabic, Chinese, Dutch, English, French, German, Indonesian, Italian, Japanese, Korean, Polish,
    Portuguese, Russian, Spanish, Thai, Turkish, Vietnamese, Unknown,
};

/// Facts about the running application and its data folder.
class Application {
public:
    // --- identity ------------------------------------------------------------------------------------
    /// The application's identifier, "com.qz.gulpex".
    static std::string identifier();
    /// The application's version text, e.g. "1.0.0".
    static std::string version();
    /// The product name, "Gulmora".
    static std::string productName();
    /// Overrides the version text (tools and tests).
    static void SetVersion(const std::string& version);

    // --- folders -------------------------------------------------------------------------------------
    /// The writable data folder: the one set by --data-dir, else $XDG_DATA_HOME/gulmora, else
    /// ~/.local/share/gulmora. Created on first use. No trailing slash.
    static std::string persistentDataPath();
    /// Sets the data folder (from --data-dir, or a test's temporary folder), created when missing; an empty
    /// path goes back to the default folder. A folder that cannot be made is a logged error, never thrown.
    static void SetPersistentDataPath(const std::string& path);
    /// The read-only content folder (shipped data); set by --content-dir, else the source tree's content/.
    static std::string dataPath();
    /// Sets the content folder.
    static void SetDataPath(const std::string& path);

    // --- frame rate ----------------------------------------------------------------------------------
    /// The frame rate the loop aims for, in frames per second; -1 for the platform default.
    static int targetFrameRate();
    /// Sets the frame rate the loop aims for, in frames per second.
    static void SetTargetFrameRate(int framesPerSecond);

    // --- platform ------------------------------------------------------------------------------------
    /// The platform the game runs on: `RuntimePlatform::LinuxPlayer` here.
    static RuntimePlatform platform();
    /// Whether the platform is a phone or tablet: false here.
    static bool isMobilePlatform();
    /// Whether the game runs inside an editor: false here.
    static bool isEditor();
    /// The user's system language, from LC_ALL, LC_MESSAGES or LANG, unless set.
    static SystemLanguage systemLanguage();
    /// Overrides the system language (command line, tests).
    static void SetSystemLanguage(SystemLanguage language);
    /// How the device reaches the internet: a network interface other than loopback that is up counts as
    /// the local network; unless set.
    static NetworkReachability internetReachability();
    /// Overrides the reachability (tests, offline runs).
    static void SetInternetReachability(NetworkReachability reachability);
    /// Forgets the overrides of language and reachability.
    static void ClearOverrides();
};

} // namespace Engine
