// The session's result line when a stage cannot be played.

#include "engine/json/Json.h"
#include "tests/game/ContentCopy.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

class StageSessionTest : public StageTest {
protected:
    void TearDown() override {
        Database::SetShared(nullptr);
        StageTest::TearDown();
    }
    /// Plays stage `stageIndex` of `catalogue` (built from the shipped content folder) and answers its result line.
    Engine::Json PlayedLine(std::shared_ptr<Database> catalogue, int stageIndex) {
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        database = std::move(catalogue);
        StageSession& s = NewSession(false);
        s.Play(stageIndex);
        EXPECT_TRUE(RunUntil([&] { return s.Finished(); }, 10.0f));
        return Engine::ParseJson(s.ResultJson()).value_or(Engine::Json());
    }
};

// The line names the file that was refused and why, not the empty address of a layout nobody knows.
TEST_F(StageSessionTest, ARefusedDefinitionIsNamedInTheResult) {
    ContentCopy content;
    content.Edit("levels/definitions/Level_002.json", [](Engine::OrderedJson& file) { file["mapCenter"]["x"] = 1e30; });
    content.Use();
    const Engine::Json line = PlayedLine(Database::LoadFromContent(), 1);
    EXPECT_EQ(line["level"], 2);
    EXPECT_EQ(line["result"], "error");
    EXPECT_EQ(line["error"], "levels/definitions/Level_002.json: .mapCenter.x is 1E+30, not at least -1000 and at most 1000");
}

TEST_F(StageSessionTest, AnUnreadableCatalogueIsNamedInTheResult) {
    ContentCopy content;
    content.Write("edibles/Edibles.json", R"({"edibles":[{"id":"Cone","mass":"heavy"}]})");
    content.Use();
    Database::SetShared(nullptr);
    std::shared_ptr<Database> catalogue = Database::Shared();
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->loadError.rfind("edibles/Edibles.json: ", 0), 0u) << catalogue->loadError;
    const Engine::Json line = PlayedLine(catalogue, 0);
    EXPECT_EQ(line["result"], "error");
    EXPECT_EQ(line["error"], catalogue->loadError);
    EXPECT_NE(line["error"].get<std::string>().find("mass"), std::string::npos) << line.dump();
}

} // namespace
} // namespace Quenza::Gulmora::Testing
