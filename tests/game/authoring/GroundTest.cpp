// The ground layout tool: reading, building, rebuilding and writing a ground, and the reference grid.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "game/authoring/GroundProcessor.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// The authored text around a layout: its JSON as the `GroundJson` text.
std::string Serialized(const std::string& layout) {
    // The layout travels as a string value inside the outer JSON, so its quotes are escaped and it
    // is parsed on its own. A broken layout can therefore sit inside a sound outer text, which the
    // unreadable-text test relies on.
    GroundSerializedData data;
    data.GroundJson = layout;
    data.GroundSkin = "grass";
    return Engine::JsonUtility::ToJson(data);
}

// The fixture builds one ground object with a single template, registered under "tile". The raw
// pointers belong to the engine's objects, so they are of no use once the loop has been reset in
// TearDown.
class GroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        host = Engine::GameObject::Create("Ground");
        ground = host->AddComponent<GroundProcessor>();
        Engine::GameObject* tile = Engine::GameObject::CreatePrefab("Tile");
        tile->AddComponent<GroundElement>()->Id = "tile";
        ground->groundPrefabs.push_back({"tile", tile});
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Engine::GameObject* host = nullptr;
    GroundProcessor* ground = nullptr;
};

// Pieces under "tile" (which has a template) and "border" (which has none), "border" first in the text.
const char* kLayout = R"({"presetId":"p1","elts":{"border":[{"p":{"x":9,"y":9},"r":0,"s":{"x":1,"y":1}}],)"
                      R"("tile":[{"p":{"x":2,"y":3},"r":90,"s":{"x":4,"y":5}},{"p":{"x":-1,"y":0},"r":0,"s":{"x":1,"y":1}}]}})";

TEST_F(GroundTest, SpawnBuildsThePiecesOfTheIdsWithATemplateWhereTheTextPutsThem) {
    ground->jsonInput = Serialized(kLayout);
    ASSERT_TRUE(ground->Spawn());
    ASSERT_EQ(ground->groundElements.size(), 2u) << "the border has no template and is skipped";
    // Index 0 is the first "tile" piece even though "border" comes first in the text, since ids
    // without a template add no entry to groundElements.
    Engine::Transform* piece = ground->groundElements[0]->transform();
    EXPECT_EQ(piece->parent(), host->transform());
    // The layout is two-dimensional: its y becomes the world's z, and height stays 0. The piece at
    // p (2, 3) stands at (2, 0, 3), and its size s (4, 5) becomes the scale (4, 1, 5).
    EXPECT_EQ(piece->position(), Engine::Vector3(2, 0, 3));
    EXPECT_EQ(piece->localScale(), Engine::Vector3(4, 1, 5));
    const Engine::Vector3 forward = piece->forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "a quarter turn about the vertical axis";
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_EQ(ground->groundSerializedData.GroundSkin, "grass");

    // Spawning again from the same text must replace the pieces, not add to them; otherwise the
    // host would have 4 children here.
    ASSERT_TRUE(ground->Spawn());
    EXPECT_EQ(ground->groundElements.size(), 2u);
    EXPECT_EQ(host->transform()->childCount(), 2) << "the first set went before the second was built";
}

TEST_F(GroundTest, TheRebuiltLayoutKeepsTheTextsKeyOrder) {
    ground->jsonInput = Serialized(kLayout);
    ASSERT_TRUE(ground->Spawn());
    const std::string written = ground->CurrentLayout().ToJson();
    EXPECT_LT(written.find("\"border\""), written.find("\"tile\"")) << written;
    const auto back = GroundData::FromJson(written);
    ASSERT_TRUE(back);
    // Both ids come back although "border" built no piece, so a missing template does not lose
    // that part of the layout on writing.
    ASSERT_EQ(back->elts.size(), 2u);
    EXPECT_EQ(back->elts[0].first, "border");
    ASSERT_EQ(back->elts[1].second.size(), 2u);
    EXPECT_EQ(back->elts[1].second[0].p.x, 2.0f);
    EXPECT_NEAR(back->elts[1].second[0].r, 90.0f, 1e-3f);
    EXPECT_EQ(back->elts[1].second[0].s.y, 5.0f);
}

TEST_F(GroundTest, AnUnreadableTextBuildsAndDestroysNothing) {
    ground->jsonInput = Serialized(kLayout);
    ASSERT_TRUE(ground->Spawn());
    // The three texts fail at different depths: the outer JSON is malformed, the outer JSON is
    // sound but the layout inside it is malformed, and the layout is valid JSON with a string
    // where the point "p" belongs.
    for (const std::string& bad : {std::string("{not json"), Serialized("{\"elts\": [}"), Serialized(R"({"elts":{"tile":[{"p":"x"}]}})")}) {
        ground->jsonInput = bad;
        std::string error;
        EXPECT_FALSE(ground->Spawn(&error)) << bad;
        EXPECT_FALSE(error.empty());
        // The pieces of the earlier good text must survive, so the whole text has to be read
        // before the old set is destroyed.
        EXPECT_EQ(ground->groundElements.size(), 2u) << bad;
        EXPECT_TRUE(ground->groundElements[0]) << bad;
    }
}

TEST_F(GroundTest, TheDefaultGridDrawsElevenLinesEachWayOverTenByTenCells) {
    auto* grid = host->AddComponent<GridDrawer>();
    // Moving the host shows that the grid is centred on it: ten cells about x = 100 run from 95 to
    // 105, while z runs from -5 to 5.
    host->transform()->SetPosition({100, 0, 0});
    const auto lines = grid->Lines();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.front().first, Engine::Vector3(95, 0, -5));
    EXPECT_EQ(lines.front().second, Engine::Vector3(105, 0, -5));
    EXPECT_EQ(lines[10].first, Engine::Vector3(95, 0, 5));
    EXPECT_EQ(lines[11].first, Engine::Vector3(95, 0, -5));
    EXPECT_EQ(lines.back().second, Engine::Vector3(105, 0, 5));
}

} // namespace
} // namespace Quenza::Gulmora::Testing
