/*
 * Checks the loading of platform ids from a JSON setting, their masking in the log, and a shuffle
 * helper. Each id test writes its own file below a temporary data path that the fixture installs,
 * then asks the configuration class for it. Loaded settings are cached between calls, so the
 * fixture, and a test that rewrites its file, clear them first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <span>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/ui/settings/IDsConfig.h"
#include "framework/ui/settings/RandomExtension.h"
#include "framework/utilities/Debug.h"
#include "tests/support/TempPath.h"

namespace {

using Fendrel::Data::Configs::IDsConfig;

class IDsConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A unique directory keeps tests that run at the same time from reading each other's file.
        m_content = Gulmora::Test::UniqueTempPath("ids-content").string();
        std::filesystem::create_directories(m_content + "/settings");
        m_oldContent = Engine::Application::dataPath();
        Engine::Application::SetDataPath(m_content);
        Engine::SettingsAssets::Clear();
        Engine::Resources::Clear();
    }
    void TearDown() override {
        // What was loaded from the temporary directory is dropped before the old path returns, so
        // later tests do not see these ids.
        Engine::SettingsAssets::Clear();
        Engine::Resources::Clear();
        Engine::Application::SetDataPath(m_oldContent);
        std::filesystem::remove_all(m_content);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const std::string& json) { std::ofstream(m_content + "/settings/IDsConfig.json") << json; }

    std::string m_content, m_oldContent;
};

TEST_F(IDsConfigTest, FirstRecordOfThePlatformOrAnEmptyAndroidRecord) {
    Write(R"({"platformIDs":[{"platform":1,"applovinBannerID":"ios"},
                            {"platform":0,"applovinBannerID":"first"},
                            {"platform":0,"applovinBannerID":"second"}]})");
    // Two records carry platform 0; the one that comes first in the file is used.
    EXPECT_EQ(IDsConfig::GetPlatformIDs(IDsConfig::Platform::Android).applovinBannerID, "first");
    EXPECT_EQ(IDsConfig::GetPlatformIDs(IDsConfig::Platform::iOS).applovinBannerID, "ios");

    // Drops the records already loaded, so that the next lookup reads the rewritten file.
    Engine::SettingsAssets::Clear();
    Write(R"({"platformIDs":[{"platform":1,"adjustAppToken":"abc","applovinBannerID":"ios"}]})");
    const IDsConfig::PlatformIds none = IDsConfig::GetPlatformIDs(IDsConfig::Platform::Android);
    // Without a matching record the result is an empty one marked Android, not the iOS record that
    // does exist.
    EXPECT_EQ(none.platform, IDsConfig::Platform::Android);
    EXPECT_TRUE(none.adjustAppToken.empty() && none.applovinBannerID.empty());
}

TEST_F(IDsConfigTest, MissingSettingFailsEveryUseUntilItExists) {
    EXPECT_FALSE(IDsConfig::IsExist());
    // Caught by hand because the exact message is compared, not just the exception type.
    try {
        IDsConfig::Instance();
        FAIL() << "no setting, no instance";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Scriptable setting for Fendrel.Data.Configs.IDsConfig must be create before use!");
    }
    EXPECT_FALSE(IDsConfig::IsExist());
    Write(R"({"platformIDs":[]})");
    // No clearing in between: the earlier failure must not be remembered once the file exists.
    EXPECT_TRUE(IDsConfig::IsExist());
    EXPECT_TRUE(IDsConfig::Instance().platformIDs.empty());
}

TEST_F(IDsConfigTest, LogLineOnlyWithTheLoggerOnEveryIdMaskedWhateverTheFilter) {
    Write(R"({"platformIDs":[{"platform":0,"adjustAppToken":"gm7x2k9qwd4h","adjustIapID":"p8r3zt",
                             "applovinRewardedID":"reward-unit","applovinBannerID":"bn1"}]})");
    const bool wasEnabled = Zandu::Debug::Enabled();
    const Engine::LogLevel filter = Engine::Log::Filter();
    // The strictest filter is set on purpose: the ids' line has to get through it, and the filter
    // must be unchanged afterwards.
    Engine::Log::SetFilter(Engine::LogLevel::Exception);
    Engine::LogCapture log;

    Zandu::Debug::SetEnabled(false);
    IDsConfig::LogAllIDs();
    EXPECT_TRUE(log.Messages().empty()) << "a player's log never shows the ids";

    Zandu::Debug::SetEnabled(true);
    IDsConfig::LogAllIDs();
    EXPECT_EQ(Engine::Log::Filter(), Engine::LogLevel::Exception);
    // The global filter and logger flag are restored before the ASSERT below, which would leave
    // the test early on failure.
    Engine::Log::SetFilter(filter);
    Zandu::Debug::SetEnabled(wasEnabled);
    const std::vector<std::string> lines = log.Messages();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("Project IDs: \n", 0), 0u);
    // Masking keeps the length: a twelve-character id shows two characters and ten stars. An id of
    // three characters is hidden completely.
    for (const char* shown : {"gm**********", "p8****", "re*********", "\"***\""}) EXPECT_NE(line.find(shown), std::string::npos) << shown;
    for (const char* hidden : {"gm7x2k9qwd4h", "p8r3zt", "reward-unit", "bn1"}) EXPECT_EQ(line.find(hidden), std::string::npos) << hidden;
}

TEST(FendrelShuffleTest, TwoElementsSwapAboutHalfTheTimeAndShortListsStay) {
    // A fixed seed makes the count repeatable. For 2000 fair swaps the standard deviation is about
    // 22, so a tolerance of 100 is wide but still catches a biased shuffle.
    Engine::Random::InitState(7);
    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> two{1, 2};
        Fendrel::Runtime::Ultils::RandomExtension::Shuffle(two);
        swapped += two[0] == 2 ? 1 : 0;
    }
    EXPECT_NEAR(swapped, 1000, 100);
    std::vector<int> one{5};
    std::vector<int> none;
    Fendrel::Runtime::Ultils::RandomExtension::Shuffle(one);
    Fendrel::Runtime::Ultils::RandomExtension::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
    int array[] = {1, 2, 3, 4, 5};
    Fendrel::Runtime::Ultils::RandomExtension::Shuffle(std::span<int>(array));
    // The order after shuffling is not predicted. Sorting it back shows that no element was lost
    // or doubled.
    std::sort(std::begin(array), std::end(array));
    EXPECT_EQ(std::vector<int>(std::begin(array), std::end(array)), (std::vector<int>{1, 2, 3, 4, 5}));
}

} // namespace
