/*
 * Checks the settings asset, the scrambler key taken from it and the two environment files.
 * Configuration, Env and the application's data path are shared by the whole process, so a test
 * that points the data path at a temporary folder must put the old path back and load again before
 * it ends. The temporary folder names carry the process id, which keeps test processes running
 * side by side out of each other's files.
 */
#include "framework/runtime/Configuration.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/runtime/DateTime.h"
#include "framework/runtime/Env.h"
#include "framework/utilities/Encryption.h"

namespace {

using Zandu::Configuration;
using Zandu::Encryption;
using Zandu::Env;

// No load is called here, so the settings have to be available on plain access.
TEST(ConfigurationTest, ShippedAssetHoldsTheServiceAddressesAndTheScramblerKey) {
    const auto& values = Configuration::KeyValues();
    for (const char* key : {"EncryptionKey", "TimeServiceUrl", "WorldTimeServiceUrl", "IpInfoServiceUrl", "GameServerUrl"}) {
        EXPECT_TRUE(values.contains(key)) << key;
    }
    // Searching backwards from position 0 can match at index 0 alone, so a result of 0 means
    // "starts with"; a match further on would give npos.
    EXPECT_EQ(Configuration::GetValue("WorldTimeServiceUrl").rfind("https://", 0), 0u);
}

TEST(ConfigurationTest, ScramblerKeyComesFromTheShippedAssetThroughTheInstalledSource) {
    const auto key = Encryption::BuiltInKey();
    EXPECT_EQ(key.size(), 255u);
    Encryption a;
    Encryption b;
    // Two separate instances give the same text, so the result depends on the key and the input
    // and not on the object.
    EXPECT_EQ(a.Encrypt("QuestSpeedUp"), b.Encrypt("QuestSpeedUp"));  // no random part
    // The right side is the plain Base64 of the same twelve characters; a scrambler that merely
    // encoded its input would fail here.
    EXPECT_NE(a.Encrypt("QuestSpeedUp"), Encryption::ToBase64({'Q', 'u', 'e', 's', 't', 'S', 'p', 'e', 'e', 'd', 'U', 'p'}));
}

TEST(ConfigurationTest, AMissingOrBrokenAssetIsALoudErrorAndTheGameGoesOnWithoutSettings) {
    const std::string oldDataPath = Engine::Application::dataPath();
    const auto root = std::filesystem::temp_directory_path() / ("gulmora_configuration_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "settings");
    Engine::Application::SetDataPath(root.string());
    const auto file = root / "settings" / "Configuration.json";

    struct Case {
        const char* text;  // null: no file
        const char* reason;
    };
    // The reasons separate three stages. With no file, reading fails; text cut off in the middle
    // of a value, or a number where the settings object belongs, fails as a configuration; "{}"
    // and a file with just "envs" are well formed but bring no settings.
    const Case broken[] = {
        {nullptr, "cannot read"},
        {"", "not a valid configuration"},
        {R"({"keyValues": {"keyValues": [{"k": "EncryptionKey", "v": "AA)", "not a valid configuration"},
        {R"({"keyValues": 5})", "not a valid configuration"},
        {"{}", "holds no settings"},
        {R"({"envs": []})", "holds no settings"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        std::filesystem::remove(file);
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before Load reads it.
        if (c.text) std::ofstream(file) << c.text;
        // A new capture for each round keeps the count of one error tied to this round's Load.
        Engine::LogCapture capture;
        EXPECT_FALSE(Configuration::Load());
        const auto errors = capture.Messages(Engine::LogLevel::Error);
        // Has to stop the test on failure, because errors[0] is read right after it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("no scrambler key"), std::string::npos) << errors[0];
        // A failed load leaves an empty table, and a lookup then hands back the caller's fallback.
        EXPECT_TRUE(Configuration::KeyValues().empty());
        EXPECT_EQ(Configuration::GetValue("EncryptionKey", "none"), "none");
    }

    // The list of k/v pairs sits in a "keyValues" object inside another "keyValues"; this is the
    // smallest text here that Load accepts.
    std::ofstream(file) << R"({"keyValues": {"keyValues": [{"k": "EncryptionKey", "v": "AAAA"}]}})";
    Engine::LogCapture capture;
    EXPECT_TRUE(Configuration::Load());
    EXPECT_TRUE(capture.Messages(Engine::LogLevel::Error).empty());
    EXPECT_EQ(Configuration::GetValue("EncryptionKey"), "AAAA");

    // The path goes back before the last Load. Otherwise the one-entry table with "AAAA" would
    // stay in place for the tests that follow.
    Engine::Application::SetDataPath(oldDataPath);
    std::filesystem::remove_all(root);
    EXPECT_TRUE(Configuration::Load());
}

TEST(ConfigurationTest, EditorRepairPutsTheDefaultEnvironmentFirst) {
    Configuration configuration;
    Configuration::Env release;
    release.name = "release";
    release.AddDirective("IN_APP_REVIEW", true);
    configuration.envs.push_back(release);
    configuration.OnValidate();
    // One environment went in and two come out: the default is inserted at the front and "release"
    // moves from index 0 to 1.
    ASSERT_EQ(configuration.envs.size(), 2u);
    EXPECT_EQ(configuration.envs[0].name, "do_not_remove");
    EXPECT_EQ(configuration.envs[1].name, "release");
    const auto& switches = configuration.envs[0].directives;
    ASSERT_EQ(switches.size(), 18u);
    EXPECT_EQ(switches[0].name, "DEVELOPMENT");
    for (const auto& s : switches) EXPECT_FALSE(s.enabled) << s.name;

    // GetDirective returns a pointer to the stored entry, so this write changes the configuration
    // itself and the second OnValidate has a changed state to preserve.
    configuration.envs[0].GetDirective("IN_APP_UPDATE")->enabled = true;
    configuration.OnValidate();  // a second repair keeps states and adds nothing
    EXPECT_EQ(configuration.envs.size(), 2u);
    EXPECT_EQ(configuration.envs[0].directives.size(), 18u);
    EXPECT_TRUE(configuration.envs[0].GetDirective("IN_APP_UPDATE")->enabled);
    EXPECT_EQ(configuration.envs[0].GetDirective(""), nullptr);
}

TEST(ConfigurationTest, StartStepWritesNumbersWithAPointAndDatesDayFirst) {
    // Where that locale is not installed, setlocale returns null and changes nothing, so the test
    // runs on either kind of machine.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, where installed
    Configuration::RunOnGameStart();
    EXPECT_TRUE(Configuration::CultureApplied());
    char buffer[32];
    // snprintf takes its decimal sign from the C locale; under the German one this would print
    // "1,50".
    std::snprintf(buffer, sizeof(buffer), "%.2f", 1.5);
    EXPECT_STREQ(buffer, "1.50");
    // Day 4 and month 3 differ, so swapped fields would show up as "03-04-2026".
    EXPECT_EQ(Zandu::DateTime(2026, 3, 4, 5, 6, 7).ToString(), "04-03-2026 05:06:07");
}

TEST(EnvTest, ParsesKeysUpperCasedValuesUnquotedAndRefusesRepeats) {
    // Nine lines give seven pairs. A # in the first column drops the line, but after leading
    // blanks it becomes part of the key, as in "#HIDDEN". A line without an equals sign is
    // dropped, while one that starts with it gets an empty key. Quotes are stripped from both
    // ends, even when nested or unpaired, and the one inside "it's" stays.
    const auto pairs = Env::ParseEnvironmentFile(
        "  foo=1\n"
        "# comment=1\n"
        "   #hidden = 2\n"
        "empty=\n"
        "=nokey\n"
        "no equals here\n"
        "quoted = \"'value'\"\n"
        "mixed=\"it's\"'\r\n"
        "hash=a#b\n");
    const std::map<std::string, std::string> expected = {
        {"FOO", "1"}, {"#HIDDEN", "2"}, {"EMPTY", ""}, {"", "nokey"}, {"QUOTED", "value"}, {"MIXED", "it's"},
        {"HASH", "a#b"}};
    EXPECT_EQ(pairs, expected);
    // Both keys become "A" once upper-cased, so they count as a repeat.
    EXPECT_THROW(Env::ParseEnvironmentFile("a=1\nA=2"), std::invalid_argument);
}

TEST(EnvTest, LookUpsReadOnlyTheBuiltInText) {
    const std::string oldDataPath = Engine::Application::dataPath();
    const auto root = std::filesystem::temp_directory_path() / ("gulmora_env_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "content" / "Resources");
    std::ofstream(root / ".env") << "ONLY_DOTENV=1\n";
    std::ofstream(root / "content" / "Resources" / "env.txt")
        << "name=gulmora\nflag= TRUE \nratio=2.5\ncount=+42\nbad=4x\n";
    // The data path is the "content" folder, so ".env" lies beside it, one level up, and "env.txt"
    // in its Resources folder.
    Engine::Application::SetDataPath((root / "content").string());
    ASSERT_TRUE(Env::Load());

    std::string text;
    EXPECT_TRUE(Env::TryParse("NAME", text));
    EXPECT_EQ(text, "gulmora");
    EXPECT_FALSE(Env::TryParse("name", text));  // stored keys are upper case
    // Load did read this key, as the LogEnv check below shows, but TryParse does not look among
    // the ".env" values.
    EXPECT_FALSE(Env::TryParse("ONLY_DOTENV", text));
    bool flag = false;
    EXPECT_TRUE(Env::TryParse("FLAG", flag));
    EXPECT_TRUE(flag);
    double ratio = 0;
    EXPECT_TRUE(Env::TryParse("RATIO", ratio));
    EXPECT_EQ(ratio, 2.5);
    int count = 0;
    EXPECT_TRUE(Env::TryParse("COUNT", count));
    EXPECT_EQ(count, 42);
    // "4x" is refused as a whole instead of being read as 4, and the failed parse overwrites the
    // 42 in count with 0.
    EXPECT_FALSE(Env::TryParse("BAD", count));
    EXPECT_EQ(count, 0);

    Engine::LogCapture capture;
    Env::LogEnv();
    const auto lines = capture.Messages(Engine::LogLevel::Info);
    // The two prefixes differ in spacing: "[.env]" is followed by a blank and "[builtIn env]" is
    // not. The search compares whole lines, so this matters.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[.env] ONLY_DOTENV 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[builtIn env]NAME gulmora"), lines.end());

    std::ofstream(root / ".env") << "X=1\nx=2\n";  // a repeated key: nothing more is read
    EXPECT_FALSE(Env::Load());

    Engine::Application::SetDataPath(oldDataPath);
    std::filesystem::remove_all(root);
    // The result is not checked, so the test does not depend on environment files being present at
    // the restored path.
    Env::Load();
}

}  // namespace
