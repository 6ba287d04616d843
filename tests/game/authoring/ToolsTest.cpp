// The gulmora-tools commands as the program runs them: usage errors, the hardness table, a generated file
// and a ground rebuilt to disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "game/authoring/AuthoringTools.h"
#include "game/authoring/GroundProcessor.h"
#include "game/level/LevelData.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Runs the commands in-process through RunAuthoringTools, with string streams in place of the
// console. The data path points at the source tree's content, so the commands work on the shipped
// stages, while generated files go to a temporary folder.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        // A unique folder keeps runs that overlap from writing over each other's files; TearDown
        // removes it with everything in it.
        folder = ::Gulmora::Test::UniqueTempPath("tools");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Engine::PlayerLoop::Reset();
    }
    // Both streams are emptied first, so out and err hold the text of the latest call alone. A
    // test must read them before it calls Run again.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunAuthoringTools(args, out, err);
    }
    // Splits on line ends and drops them. A final newline adds no empty line, so the size is the
    // number of printed lines.
    std::vector<std::string> Lines(const std::ostringstream& s) const {
        std::vector<std::string> lines;
        std::istringstream in(s.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::filesystem::path folder;
    std::ostringstream out, err;
};

TEST_F(ToolsTest, HelpAndBadCommandLinesAnswerAsTheGameDoes) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out.str(), AuthoringToolsUsage());
    EXPECT_TRUE(err.str().empty());
    // Each entry pairs a command line with the message it must produce, without the program name
    // that comes before it. The empty list stands for a call with no arguments.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{}, "no command given"},
        {{"polish"}, "unknown command 'polish'"},
        {{"hardness", "extra"}, "hardness takes no argument, got 'extra'"},
        {{"generate", "--seed"}, "option --seed needs a value"},
        {{"generate", "--seed", "seven"}, "option --seed needs a whole number, got 'seven'"},
        {{"generate", "--tilemap", "3"}, "option --tilemap needs 0, 1 or 2, got '3'"},
        {{"generate", "--colour", "red"}, "unknown option '--colour' for generate"},
        {{"ground"}, "ground needs one ground file"},
    };
    for (const auto& [args, line] : bad) {
        // The exit code 2 marks a command line that cannot be understood. Code 1 is returned when
        // the command was understood but its work failed, as for the broken ground file below.
        EXPECT_EQ(Run(args), 2) << line;
        const auto lines = Lines(err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "gulmora-tools: " + line);
        EXPECT_NE(err.str().find(AuthoringToolsUsage()), std::string::npos) << "the usage follows";
        // Errors go to err alone, so a caller that redirects the normal output gets nothing that
        // looks like a result.
        EXPECT_TRUE(out.str().empty());
    }
}

TEST_F(ToolsTest, HardnessPrintsOneRowPerStageInStageOrder) {
    ASSERT_EQ(Run({"hardness"}), 0) << err.str();
    const auto lines = Lines(out);
    // One heading and 32 stages make 33 lines.
    ASSERT_EQ(lines.size(), 33u) << out.str();
    EXPECT_EQ(lines[0].rfind("stage", 0), 0u);
    // With the heading at index 0, a line's index equals its stage number. The space after the
    // number matters: without it the row of stage 10 would also pass as stage 1.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(std::to_string(i) + " ", 0), 0u) << lines[i];
    EXPECT_NE(lines[1].find("Level_001"), std::string::npos);
    EXPECT_NE(lines[10].find("coin stage"), std::string::npos) << "stage 10 is a coin stage";
    EXPECT_EQ(out.str().find("not reached"), std::string::npos) << "every shipped stage can be cleared by the walk";
}

TEST_F(ToolsTest, GenerateWritesALayoutTheLevelReaderTakes) {
    const std::string path = (folder / "g.json").string();
    ASSERT_EQ(Run({"generate", "--seed", "11", "--tilemap", "2", "--out", path}), 0) << err.str();
    // The output offers a command line for playing the new file, so it has to contain the path
    // exactly as given to --out.
    EXPECT_NE(out.str().find("gulmora --level " + path), std::string::npos);
    const auto text = Engine::FileReader::ReadText(path);
    ASSERT_TRUE(text);
    std::string reason;
    const auto layout = LevelData::FromJson(*text, &reason);
    ASSERT_TRUE(layout) << reason;
    EXPECT_EQ(layout->BlockData.size(), 5u) << "the cross map";
    EXPECT_GT(layout->ItemCount(), 0);
    const std::string again = (folder / "again.json").string();
    ASSERT_EQ(Run({"generate", "--seed", "11", "--tilemap", "2", "--out", again}), 0);
    // Comparing the whole text also catches a change in key order or number format, not just a
    // different layout.
    EXPECT_EQ(Engine::FileReader::ReadText(again), text) << "one seed, one file";
}

TEST_F(ToolsTest, GroundRebuildsAndWritesTheLayout) {
    const std::string in = (folder / "ground.json").string(), written = (folder / "out.json").string();
    GroundSerializedData data;
    // "tile" comes before "fence", the reverse of alphabetical order, so a writer that sorted its
    // keys would fail the order check below.
    data.GroundJson = R"({"presetId":"yard","elts":{"tile":[{"p":{"x":1,"y":2},"r":0,"s":{"x":1,"y":1}}],)"
                      R"("fence":[{"p":{"x":0,"y":0},"r":45,"s":{"x":3,"y":1}},{"p":{"x":5,"y":0},"r":0,"s":{"x":1,"y":1}}]}})";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // command opens the file.
    std::ofstream(in) << Engine::JsonUtility::ToJson(data);
    ASSERT_EQ(Run({"ground", in, "--out", written}), 0) << err.str();
    // The heading counts the pieces of all ids, 1 + 2 = 3, and the rows below it give the count
    // for each id in the text's order.
    EXPECT_EQ(Lines(out)[0], "Ground 'yard': 3 pieces");
    EXPECT_EQ(Lines(out)[1], "  tile: 1");
    EXPECT_EQ(Lines(out)[2], "  fence: 2");
    const auto text = Engine::FileReader::ReadText(written);
    ASSERT_TRUE(text);
    // Reading back takes two steps: first the outer text, then the layout held as a string in its
    // GroundJson.
    const auto back = Engine::JsonUtility::FromJson<GroundSerializedData>(*text);
    ASSERT_TRUE(back);
    const auto layout = GroundData::FromJson(back->GroundJson);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->elts.size(), 2u);
    EXPECT_EQ(layout->elts[0].first, "tile") << "key order kept";
    EXPECT_NEAR(layout->elts[1].second[0].r, 45.0f, 1e-3f);

    // Opening the file for writing empties it, so the sound ground from above is gone and the text
    // is just the broken piece.
    std::ofstream(in) << "{broken";
    EXPECT_EQ(Run({"ground", in}), 1);
    EXPECT_NE(err.str().find("is not a ground text"), std::string::npos);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
