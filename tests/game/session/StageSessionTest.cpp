// The session's result line when a stage cannot be played.

#include "engine/json/Json.h"
#include "tests/game/ContentCopy.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// A test may install a catalogue as the shared one, so TearDown clears that static pointer before
// the base fixture is taken down; left in place, it would reach the next test.
class StageSessionTest : public StageTest {
protected:
    void TearDown() override {
        Database::SetShared(nullptr);
        StageTest::TearDown();
    }
    /// Plays stage `stageIndex` of `catalogue` (built from the shipped content folder) and answers its result line.
    Engine::Json PlayedLine(std::shared_ptr<Database> catalogue, int stageIndex) {
        // The catalogue argument is complete before this body starts, so switching the data path
        // here cannot change which files it was loaded from.
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        database = std::move(catalogue);
        StageSession& s = NewSession(false);
        s.Play(stageIndex);
        EXPECT_TRUE(RunUntil([&] { return s.Finished(); }, 10.0f));
        // A result line that does not parse becomes a default Json instead of an empty optional
        // being dereferenced. The timeout above is an EXPECT, so this is reached even when the
        // session never finishes.
        return Engine::ParseJson(s.ResultJson()).value_or(Engine::Json());
    }
};

// The line names the file that was refused and why, not the empty address of a layout nobody knows.
TEST_F(StageSessionTest, ARefusedDefinitionIsNamedInTheResult) {
    ContentCopy content;
    content.Edit("levels/definitions/Level_002.json", [](Engine::OrderedJson& file) { file["mapCenter"]["x"] = 1e30; });
    content.Use();
    // Stage indexes count from zero: index 1 is level 2, whose definition was edited above to lie
    // far outside the range of -1000 to 1000.
    const Engine::Json line = PlayedLine(Database::LoadFromContent(), 1);
    EXPECT_EQ(line["level"], 2);
    EXPECT_EQ(line["result"], "error");
    EXPECT_EQ(line["error"], "levels/definitions/Level_002.json: .mapCenter.x is 1E+30, not at least -1000 and at most 1000");
}

TEST_F(StageSessionTest, AnUnreadableCatalogueIsNamedInTheResult) {
    ContentCopy content;
    content.Write("edibles/Edibles.json", R"({"edibles":[{"id":"Cone","mass":"heavy"}]})");
    content.Use();
    // Clearing the shared catalogue first makes Shared() build a new one, which then reads the
    // edited copy.
    Database::SetShared(nullptr);
    std::shared_ptr<Database> catalogue = Database::Shared();
    ASSERT_TRUE(catalogue);
    // rfind with position 0 can match only at the start, so this is a prefix test: the error has
    // to open with the file's path.
    EXPECT_EQ(catalogue->loadError.rfind("edibles/Edibles.json: ", 0), 0u) << catalogue->loadError;
    const Engine::Json line = PlayedLine(catalogue, 0);
    EXPECT_EQ(line["result"], "error");
    EXPECT_EQ(line["error"], catalogue->loadError);
    EXPECT_NE(line["error"].get<std::string>().find("mass"), std::string::npos) << line.dump();
}

// From stage 12 every regular stage carries 4 to 6 of the week's collection item; coin stages never do.
TEST_F(StageSessionTest, CollectionItemsJoinRegularStagesFromStageTwelve) {
    StageSession& s = NewSession(false);
    auto collectionSpawns = [](const LoadStageParameter& request) {
        std::vector<SpecialEdibleSpawn> out;
        for (const auto& spawn : request.specialSpawns)
            if (spawn.collectionDatabaseIndex >= 0) out.push_back(spawn);
        return out;
    };
    // The search starts at index 11, where regular stages already carry items, so an empty coin
    // stage is due to its kind and not to its being too early.
    int coinStage = -1;
    for (int stage = 11; stage < 60 && coinStage < 0; ++stage)
        if (auto level = database->LevelForStage(stage); level && level->isCoinLevel) coinStage = stage;
    ASSERT_GE(coinStage, 0) << "the catalogue has a coin stage past stage 12";
    struct Case {
        int stageIndex;
        bool carries;
    };
    // Index 10 is stage 11, the last without items, and index 11 is stage 12, the first with them.
    const Case cases[] = {{0, false}, {10, false}, {11, true}, {30, true}, {coinStage, false}};
    for (const Case& c : cases) {
        // The count is drawn anew for each request, so eight draws give a value outside 4 to 6
        // more chances to show. Stages without items leave after one draw, before spawns[0] would
        // be read from an empty list.
        for (int draw = 0; draw < 8; ++draw) {
            const auto spawns = collectionSpawns(*s.MakeRequest(c.stageIndex));
            ASSERT_EQ(spawns.size(), c.carries ? 1u : 0u) << "stage index " << c.stageIndex;
            if (!c.carries) break;
            EXPECT_GE(spawns[0].spawnCount, 4);
            EXPECT_LE(spawns[0].spawnCount, 6);
            EXPECT_TRUE(spawns[0].edibleID.empty());
        }
    }
}

} // namespace
} // namespace Quenza::Gulmora::Testing
