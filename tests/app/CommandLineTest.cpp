#include "app/CommandLine.h"
#include "tests/support/TempPath.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

int RunBinary(const std::string& args) {
    const std::string command = std::string(GULMORA_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GulmoraBinaryTest, ExitStatusFollowsTheCommandLine) {
    const auto dataDir = Gulmora::Test::UniqueTempPath("app-data");
    std::filesystem::remove_all(dataDir);
    EXPECT_EQ(RunBinary("--headless --frames 5 --data-dir " + dataDir.string()), 0);
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--bogus"), 2);
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Gulmora::App
