/*
 * Checks how the per-platform ID settings are found, read and logged. Every test works on a fresh
 * temporary content folder: the fixture points the application's data path there, a test writes
 * the JSON, and the configuration is then read through its static functions. Loaded settings are
 * cached, so the caches are cleared around each test and also before a test replaces a file that
 * has been read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/ui/IDsConfig.h"
#include "tests/support/TempPath.h"

namespace {

using Fendrel::Data::Configs::IDsConfig;

class IDsConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_content = Gulmora::Test::UniqueTempPath("ids-content").string();
        std::filesystem::create_directories(m_content + "/settings");
        m_oldContent = Engine::Application::dataPath();
        Engine::Application::SetDataPath(m_content);
        // Cleared once the data path has moved, so that nothing loaded from the previous folder
        // answers for this one.
        Engine::SettingsAssets::Clear();
        Engine::Resources::Clear();
    }
    void TearDown() override {
        Engine::SettingsAssets::Clear();
        Engine::Resources::Clear();
        // The old path is put back before the folder is removed, so the application is never left
        // pointing at a deleted directory.
        Engine::Application::SetDataPath(m_oldContent);
        std::filesystem::remove_all(m_content);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next read. Writing again replaces the file.
    void Write(const std::string& json) { std::ofstream(m_content + "/settings/IDsConfig.json") << json; }

    std::string m_content, m_oldContent;
};

// Records are matched by their platform value and not by position: iOS stands first in the JSON,
// yet Android gets its own record, and the earlier of its two.
TEST_F(IDsConfigTest, FirstRecordOfThePlatformOrAnEmptyAndroidRecord) {
    Write(R"({"platformIDs":[{"platform":1,"applovinBannerID":"ios"},
                            {"platform":0,"applovinBannerID":"first"},
                            {"platform":0,"applovinBannerID":"second"}]})");
    EXPECT_EQ(IDsConfig::GetPlatformIDs(IDsConfig::Platform::Android).applovinBannerID, "first");
    EXPECT_EQ(IDsConfig::GetPlatformIDs(IDsConfig::Platform::iOS).applovinBannerID, "ios");

    // Without this the first file's cached records would answer, and the fallback for a platform
    // with no record would not be reached.
    Engine::SettingsAssets::Clear();
    Write(R"({"platformIDs":[{"platform":1,"adjustAppToken":"abc","applovinBannerID":"ios"}]})");
    const IDsConfig::PlatformIds none = IDsConfig::GetPlatformIDs(IDsConfig::Platform::Android);
    EXPECT_EQ(none.platform, IDsConfig::Platform::Android);
    EXPECT_TRUE(none.adjustAppToken.empty() && none.applovinBannerID.empty());
}

TEST_F(IDsConfigTest, MissingSettingFailsEveryUseUntilItExists) {
    EXPECT_FALSE(IDsConfig::IsExist());
    try {
        IDsConfig::Instance();
        FAIL() << "no setting, no instance";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Scriptable setting for Fendrel.Data.Configs.IDsConfig must be create before use!");
    }
    // The failed call leaves nothing behind. No cache is cleared before the file is written, so a
    // remembered failure would show in the checks that follow.
    EXPECT_FALSE(IDsConfig::IsExist());
    Write(R"({"platformIDs":[]})");
    EXPECT_TRUE(IDsConfig::IsExist());
    EXPECT_TRUE(IDsConfig::Instance().platformIDs.empty());
}

TEST_F(IDsConfigTest, LogLineShowsEveryIdWithTheTokensAndAdUnitsMaskedWhateverTheFilter) {
    Write(R"({"platformIDs":[{"platform":0,"adjustAppToken":"gm7x2k9qwd4h","adjustIapID":"p8r3zt",
                             "applovinRewardedID":"reward-unit"}]})");
    const Engine::LogLevel filter = Engine::Log::Filter();
    // The strictest filter used here would drop an ordinary line. The ID line must still come out,
    // and LogAllIDs must leave the filter as it found it, which is checked before the old one
    // returns.
    Engine::Log::SetFilter(Engine::LogLevel::Exception);
    Engine::LogCapture log;
    IDsConfig::LogAllIDs();
    EXPECT_EQ(Engine::Log::Filter(), Engine::LogLevel::Exception);
    Engine::Log::SetFilter(filter);
    const std::vector<std::string> lines = log.Messages();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("Project IDs: \n", 0), 0u);
    // A mask keeps two characters and the length: the 11 characters of reward-unit become re and
    // nine stars. The full values are searched for as well, because a masked copy does not rule
    // out a plain one elsewhere in the line.
    EXPECT_NE(line.find("re*********"), std::string::npos);
    EXPECT_EQ(line.find("reward-unit"), std::string::npos);
    EXPECT_NE(line.find("gm**********"), std::string::npos);
    EXPECT_NE(line.find("p8****"), std::string::npos);
    EXPECT_EQ(line.find("gm7x2k9qwd4h"), std::string::npos);
    EXPECT_EQ(line.find("p8r3zt"), std::string::npos);
}

} // namespace
