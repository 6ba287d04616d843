#include "app/CommandLine.h"
#include "tests/support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace Gulmora::App {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = ParseCommandLine({"--headless", "--frames", "12", "--data-dir", "/tmp/g"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.dataDir, "/tmp/g");
    EXPECT_FALSE(r.options.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_FALSE(ParseCommandLine({}).options.frames.has_value());
    ParseResult play = ParseCommandLine({"--level", "7", "--autoplay"});
    ASSERT_EQ(play.error, "");
    EXPECT_EQ(play.options.level, 7);
    EXPECT_TRUE(play.options.autoplay);
    EXPECT_EQ(ParseCommandLine({}).options.level, 1);
    EXPECT_FALSE(ParseCommandLine({}).options.autoplay);
    EXPECT_EQ(ParseCommandLine({"--seed", "-12"}).options.seed, -12);
    EXPECT_FALSE(ParseCommandLine({}).options.seed.has_value());
}

TEST(CommandLineTest, RefusesBadOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "0"}, "option --frames needs a positive whole number, got '0'"},
        {{"--frames", "3x"}, "option --frames needs a positive whole number, got '3x'"},
        {{"--frames", "-4"}, "option --frames needs a positive whole number, got '-4'"},
        {{"--data-dir", ""}, "option --data-dir needs a folder"},
        {{"--level"}, "option --level needs a value"},
        {{"--level", "0"}, "option --level needs a stage number from 1, got '0'"},
        {{"--level", "two"}, "option --level needs a stage number from 1, got 'two'"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "7.5"}, "option --seed needs a whole number, got '7.5'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

int RunBinary(const std::string& args) {
    const std::string command = std::string(GULMORA_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GulmoraBinaryTest, ExitStatusFollowsTheCommandLine) {
    const auto dataDir = ::Gulmora::Test::UniqueTempPath("app-data");
    std::filesystem::remove_all(dataDir);
    EXPECT_EQ(RunBinary("--headless --frames 5 --data-dir " + dataDir.string()), 0);
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--bogus"), 2);
    std::filesystem::remove_all(dataDir);
}

/// Runs the binary and answers its standard output and exit status.
std::pair<std::string, int> RunBinaryOutput(const std::string& args) {
    const std::string command = std::string(GULMORA_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(GulmoraBinaryTest, HeadlessAutoplayPlaysTheStageAndPrintsOneJsonLine) {
    const auto dataDir = ::Gulmora::Test::UniqueTempPath("app-autoplay");
    std::filesystem::remove_all(dataDir);
    auto [out, status] = RunBinaryOutput("--headless --autoplay --level 1 --data-dir " + dataDir.string());
    EXPECT_EQ(status, 0) << out;
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind("{\"level\":1,\"result\":\"won\",\"reason\":\"none\",\"stars\":", 0), 0u) << out;
    EXPECT_NE(out.find("\"time\":"), std::string::npos) << out;
    EXPECT_NE(out.find("\"swallowed\":"), std::string::npos) << out;
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Gulmora::App
