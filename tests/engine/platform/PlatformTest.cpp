/*
 * Checks the platform services as they behave on desktop Linux: the data folder, system language,
 * device id, safe area and an Android bridge that has no Java behind it. Much of this rests on
 * process-wide state, so the fixture gives each test a temporary data folder and clears the
 * Application overrides and the SystemInfo cache afterwards. Tests that change the environment do
 * it through ScopedEnv, which restores the variables when the test body ends, before TearDown
 * runs. The device id is cached, so the tests reset the cache before they expect a changed folder
 * or file to show.
 */
#include "engine/log/Log.h"
#include "engine/platform/AndroidJava.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv {
public:
    // Saves a variable only the first time it is set, so setting LANG for every row of a table
    // still restores the value from before the first row. A null value removes the variable.
    void Set(const char* name, const char* value) {
        if (!m_Saved.count(name)) {
            const char* old = std::getenv(name);
            // Copied at once because a later setenv may invalidate the pointer from getenv;
            // nullopt records that the variable did not exist.
            m_Saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Tests whether a value was saved, not whether it has text: a variable that was set but empty
    // comes back empty, and one that was absent is removed.
    ~ScopedEnv() {
        for (auto& [name, value] : m_Saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_Saved;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique suffix over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/gulmora-platform-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        // Keeps the tests out of the user's real data folder.
        Application::SetPersistentDataPath(m_Folder + "/data");
        SystemInfo::ResetCache();
    }
    void TearDown() override {
        Application::ClearOverrides();
        SystemInfo::ResetCache();
        // remove_all deletes symbolic links without following them, so the looping links of one
        // test do no harm here.
        fs::remove_all(m_Folder);
    }
    std::string m_Folder;
};

TEST_F(PlatformTest, DataFolderFollowsXdgThenHomeUnlessSet) {
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", (m_Folder + "/xdg").c_str());
    Application::SetPersistentDataPath(""); // back to the default
    EXPECT_EQ(Application::persistentDataPath(), m_Folder + "/xdg/gulmora");
    EXPECT_TRUE(fs::is_directory(m_Folder + "/xdg/gulmora"));

    // The XDG rules accept absolute paths only, so a relative value is skipped and HOME decides.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    env.Set("HOME", (m_Folder + "/home").c_str());
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), m_Folder + "/home/.local/share/gulmora");

    // The trailing slash is dropped from the path reported back.
    Application::SetPersistentDataPath(m_Folder + "/given/");
    EXPECT_EQ(Application::persistentDataPath(), m_Folder + "/given");
    EXPECT_TRUE(fs::is_directory(m_Folder + "/given"));
}

// A folder that cannot be made or examined is said in a logged error, never thrown; a symlink loop and an
// over-long name stop root too. A TMPDIR that names no folder leaves /tmp as the last default.
TEST_F(PlatformTest, DataFolderThatCannotBeMadeIsLoggedNotThrown) {
    // The two links point at each other, so resolving any path through them fails with a loop
    // error.
    fs::create_directory_symlink(m_Folder + "/b", m_Folder + "/a");
    fs::create_directory_symlink(m_Folder + "/a", m_Folder + "/b");
    // A name of 300 characters is over the 255-byte limit of common Linux file systems.
    for (const std::string& folder : {m_Folder + "/a/data", m_Folder + "/" + std::string(300, 'n')}) {
        LogCapture capture;
        Log::SetStderrEnabled(false);
        EXPECT_NO_THROW(Application::SetPersistentDataPath(folder));
        // The path is kept as given even though the folder could not be made.
        EXPECT_EQ(Application::persistentDataPath(), folder);
        Log::SetStderrEnabled(true);
        EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 1u) << folder;
    }

    ScopedEnv env;
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    std::ofstream(m_Folder + "/file") << "not a folder";
    env.Set("TMPDIR", (m_Folder + "/file").c_str());
    EXPECT_NO_THROW(Application::SetPersistentDataPath(""));
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/gulmora");
}

TEST_F(PlatformTest, SystemLanguageFromLocale) {
    ScopedEnv env;
    struct Case {
        const char* lcAll;
        const char* lang;
        SystemLanguage expected;
    };
    // The language is taken from the part before the underscore, with or without a character set
    // behind it. "C" and no locale at all count as English, while a code that is not known gives
    // Unknown.
    const Case cases[] = {
        {nullptr, "vi_VN.UTF-8", SystemLanguage::Vietnamese},
        {nullptr, "pt_BR", SystemLanguage::Portuguese},
        {nullptr, "ja_JP.eucJP", SystemLanguage::Japanese},
        {nullptr, "C", SystemLanguage::English},
        {nullptr, "xx_YY", SystemLanguage::Unknown},
        {"th_TH.UTF-8", "de_DE.UTF-8", SystemLanguage::Thai}, // LC_ALL wins
        {nullptr, nullptr, SystemLanguage::English},
    };
    // By POSIX order this variable ranks between LC_ALL and LANG, so a value from the machine
    // running the test would hide the LANG rows.
    env.Set("LC_MESSAGES", nullptr);
    for (const Case& c : cases) {
        env.Set("LC_ALL", c.lcAll);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
    }
    // A language set by hand beats the environment; ClearOverrides in TearDown takes it away
    // again.
    Application::SetSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(PlatformTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    // 32 lowercase hex digits, which is 128 bits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    SystemInfo::ResetCache(); // as on the next run
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

    // Another data folder is another install.
    Application::SetPersistentDataPath(m_Folder + "/other");
    SystemInfo::ResetCache();
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);

    // A damaged id file gives a new, valid id and is repaired.
    std::ofstream(m_Folder + "/other/device_id", std::ios::trunc) << "garbage";
    SystemInfo::ResetCache();
    LogCapture capture;
    Log::SetStderrEnabled(false);
    const std::string repaired = SystemInfo::deviceUniqueIdentifier();
    Log::SetStderrEnabled(true);
    EXPECT_EQ(repaired.size(), 32u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "device id"));
    SystemInfo::ResetCache();
    // Read back after another reset, so the new id must have been written to the file and not just
    // returned.
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), repaired);
}

TEST_F(PlatformTest, SafeAreaFollowsScreenUntilSet) {
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSafeArea(Rect(0, 60, 1080, 1800));
    // The area set by hand survives the change unclamped, although it is now larger than the
    // screen.
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 1080, 1800));
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
}

TEST_F(PlatformTest, AndroidBridgeAnswersAsNonAndroidAndWarnsAtMostOnce) {
    LogCapture capture;
    Log::SetStderrEnabled(false);
    AndroidJavaClass helper("com.velburn.game.util.ZNative");
    EXPECT_EQ(helper.CallStatic<bool>("isOnline"), std::nullopt);
    EXPECT_EQ(helper.CallStatic<std::string>("getMarketLink", std::string("pkg")), std::nullopt);
    helper.CallStatic("showToast", std::string("hi"));
    // GetStatic has no object to give here, so value_or supplies helper and the Call below has
    // something to run on.
    AndroidJavaObject activity = AndroidJavaClass("com.engine.Player").GetStatic<AndroidJavaObject>("currentActivity").value_or(helper);
    EXPECT_EQ(activity.Call<int32_t>("getVersionCode"), std::nullopt);
    const JavaHandle javaClass = AndroidJNI::FindClass("com/velburn/game/util/ZNative");
    EXPECT_EQ(javaClass, 0);
    // The zero class handle is passed on through both calls, which must accept it and end in 0.
    EXPECT_EQ(AndroidJNI::CallStaticLongMethod(javaClass, AndroidJNI::GetStaticMethodID(javaClass, "getMillisSinceBoot2", "()J")), 0);
    Log::SetStderrEnabled(true);
    // An upper bound, so the check also holds if the warning was already given earlier in the
    // process.
    EXPECT_LE(capture.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

} // namespace
} // namespace Engine
