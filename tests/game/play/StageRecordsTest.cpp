// Requests, edible swaps and the seeded shuffle of blocks.

#include <algorithm>

#include "game/play/Edible.h"
#include "game/play/MissionManager.h"
#include "liveops/config/EdibleSwapMap.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using SwapMap = std::map<std::string, std::string>;

// Items differ only in id; both numbers are 1 for each, so the cases that use this turn on ids and
// their order alone.
std::vector<LevelDefinition::ItemData> Items(std::initializer_list<const char*> ids) {
    std::vector<LevelDefinition::ItemData> items;
    for (const char* id : ids) items.push_back({id, 1, 1});
    return items;
}

// A listener runs only when SetValue changes the stored value. One counter serves both variables,
// so the final 3 is the sum of two experience changes and one pair change.
TEST(StageRecordChannelsTest, ExperienceVariablesAnnounceOnlyAChangedField) {
    PlayerExperienceVariable experience("experience");
    ExpPairVariable pair("pair");
    int heard = 0;
    experience.AddListener([&](const PlayerExperience&) { ++heard; });
    pair.AddListener([&](const ExpPair&) { ++heard; });
    // Both writes repeat what a new variable already holds, so neither may notify.
    experience.SetValue({});
    pair.SetValue(ExpPair(0, 0));
    EXPECT_EQ(heard, 0);
    experience.SetValue({1.0f, 10.0f, 1.0f, 0});
    experience.SetValue({1.0f, 10.0f, 1.0f, 0});
    // Only the last field differs here, and that is enough to notify. The three experience writes
    // leave the counter at 1, 1 and 2; the pair going from (0, 0) to (0, 5) makes it 3.
    experience.SetValue({1.0f, 10.0f, 1.0f, 1});
    pair.SetValue(ExpPair(0, 5));
    EXPECT_EQ(heard, 3);
}

// Each distinct item id gets one key, and two ids may not end on the same target. When they would,
// the swapped one falls back to its own id, which can cause a new clash that has to be settled in
// turn.
TEST_F(StageTest, SwapDictionaryNeverMergesTwoKindsOfALevel) {
    struct Case {
        const char* name;
        SwapMap map;
        std::vector<LevelDefinition::ItemData> items;
        SwapMap expected;
        bool loopError;
    };
    // In the chain case A and B both claim B, so A returns to A; C, swapped onto A, now clashes
    // with it and returns to C. A repeated item cannot be settled that way, because both copies
    // already stand for A, and the search ends with the logged error. Without items the dictionary
    // stays empty even though the map has an entry.
    const Case cases[] = {
        {"plain swap", {{"A", "X"}}, Items({"A", "B"}), {{"A", "X"}, {"B", "B"}}, false},
        {"swap onto a level item", {{"A", "B"}}, Items({"A", "B"}), {{"A", "A"}, {"B", "B"}}, false},
        {"chain resolved a link per round", {{"A", "B"}, {"C", "A"}}, Items({"A", "B", "C"}), {{"A", "A"}, {"B", "B"}, {"C", "C"}}, false},
        {"two onto one", {{"A", "X"}, {"B", "X"}}, Items({"A", "B"}), {{"A", "A"}, {"B", "B"}}, false},
        {"repeated item", {}, Items({"A", "A"}), {{"A", "A"}}, true},
        {"no items", {{"A", "X"}}, {}, {}, false},
    };
    for (const Case& c : cases) {
        // The logs belong to the fixture and outlive a case. Uncleared, the loop error of
        // "repeated item" would still be found in "no items", which expects none.
        errors.clear();
        warnings.clear();
        LoadStageParameter request;
        request.GenerateSwapDictionary(c.map, c.items, {{"A", 5}, {"B", 3}});
        EXPECT_EQ(request.swapIdDictionary, c.expected) << c.name;
        EXPECT_EQ(Logged("Infinite loop detected in swap dictionary generation."), c.loopError) << c.name;
        if (c.loopError) {
            // Existing and New are both A: the second copy meets the entry of the first, and one
            // key is left.
            EXPECT_EQ(warnings, std::vector<std::string>{"Duplicate entry for A in swap dictionary. Existing: A, New: A"});
        }
    }
}

// The request builds its own mission list, with ids swapped and counts kept, so play can count it
// down without altering the list it was given.
TEST_F(StageTest, SwappedMissionsAreNewEntries) {
    LoadStageParameter request;
    std::vector<RecipeItem> missions = {{"A", 5}, {"B", 3}};
    request.GenerateSwapDictionary({{"A", "X"}}, Items({"A", "B"}), missions);
    ASSERT_EQ(request.swappedMissionList.size(), 2u);
    EXPECT_EQ(request.swappedMissionList[0].Id, "X");
    EXPECT_EQ(request.swappedMissionList[0].Count, 5);
    EXPECT_EQ(request.swappedMissionList[1].Id, "B");
    // B has no swap, so its entry is the one that could pass through unchanged; zeroing the
    // request's count and still reading 3 in the source shows that it is a separate entry too.
    request.swappedMissionList[1].Count = 0;
    EXPECT_EQ(missions[1].Count, 3) << "the level's own list is untouched";
    EXPECT_EQ(request.TryGetSwapEdible("Z"), "Z");

    // This route takes the raw map and no level items, yet an id missing from the map likewise
    // keeps its name.
    const auto direct = LiveOps::Config::EdibleSwapMap::GetSwappedRecipeItems(SwapMap{{"A", "X"}}, missions);
    EXPECT_EQ(direct[0].Id, "X");
    EXPECT_EQ(direct[1].Id, "B");
}

// Sorting afterwards compares contents, not order: nothing may be lost or doubled, while a shuffle
// that happens to return the same order still passes. Lists of zero and one entry are the boundary
// cases.
TEST_F(StageTest, ShuffleListMovesEveryEntryWithinTheList) {
    std::vector<int> none, one{7}, many{1, 2, 3, 4, 5, 6};
    MissionManager::ShuffleList(none);
    MissionManager::ShuffleList(one);
    MissionManager::ShuffleList(many);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// Three blocks of Size 0 stand at x 0, 30 and 60, and a single block of Size 2 at (90, 0, 30).
// Each cone has its block's position and carries its index as bId, so a cone and its block can be
// compared by x after a shuffle.
constexpr const char* kFourBlocks =
    R"({"InstantiateData":[{"itemId":"Cone","itemData":[{"pos":{"x":0,"y":0,"z":0},"bId":0},{"pos":{"x":30,"y":0,"z":0},"bId":1},)"
    R"({"pos":{"x":60,"y":0,"z":0},"bId":2},{"pos":{"x":90,"y":0,"z":30},"bId":3}]}],"BlockData":[)"
    R"({"Pos":{"x":0,"y":0,"z":0},"Size":0},{"Pos":{"x":30,"y":0,"z":0},"Size":0},{"Pos":{"x":60,"y":0,"z":0},"Size":0},)"
    R"({"Pos":{"x":90,"y":0,"z":30},"Size":2}]})";

TEST_F(StageTest, SeededShuffleSwapsSameSizedBlocksAndRepeatsForTheSameSeed) {
    std::vector<std::vector<Engine::Vector3>> arrangements;
    for (int run = 0; run < 2; ++run) {
        StageSession& s = NewSession(false);
        auto request = s.MakeRequest(0);
        // The definition is copied before the seed is set; writing through the shared one would
        // change the database for the second run.
        request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
        request->levelDefinition->shuffleSeed = 424242;
        request->customLoadParameter = kFourBlocks;
        ASSERT_TRUE(LoadAndStart(request));
        std::vector<Engine::Vector3> places;
        for (auto& [index, block] : stage().blocks) {
            places.push_back(block->transform()->position());
            const float yaw = block->transform()->eulerAngles().y;
            // Rounding comes first because a yaw of 89.99 would otherwise leave 89.99 as remainder
            // instead of 0. Adding 360 keeps the remainder from going negative: -90 becomes 270,
            // which leaves 0.
            const float quarter = std::fmod(std::round(yaw) + 360.0f, 90.0f);
            EXPECT_NEAR(quarter, 0.0f, 0.01f) << "block " << index << " turned by " << yaw;
        }
        EXPECT_EQ(places[3], Engine::Vector3(90, 0, 30)) << "the only small block keeps its place";
        // Sorted, the x values show that the three equal blocks traded places among themselves,
        // whichever order the seed gave.
        std::vector<float> bigX = {places[0].x, places[1].x, places[2].x};
        std::sort(bigX.begin(), bigX.end());
        EXPECT_EQ(bigX, (std::vector<float>{0, 30, 60}));
        // The edibles move with their blocks.
        EXPECT_EQ(stage().allEdibles[0]->transform()->position().x, places[0].x);
        arrangements.push_back(places);
        // Each run ends by resetting the loop and dropping the session, so the second arrangement
        // is built anew and can match the first only through the seed.
        Engine::PlayerLoop::Reset();
        session.reset();
    }
    EXPECT_EQ(arrangements[0], arrangements[1]);
}

// A layout read from the running stage must survive being written as JSON and parsed again without
// any difference.
TEST_F(StageTest, ExportWritesTheLayoutAsItStandsInTheFileFormat) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
    request->levelDefinition->Name = "ExportProbe";
    request->customLoadParameter = kFourBlocks;
    ASSERT_TRUE(LoadAndStart(request));
    const LevelData layout = stage().CurrentLayout();
    // The four cones share one itemId, so they form a single group with four placements, while the
    // blocks are listed one by one.
    ASSERT_EQ(layout.InstantiateData.size(), 1u);
    EXPECT_EQ(layout.InstantiateData[0].itemId, "Cone");
    EXPECT_EQ(layout.InstantiateData[0].itemData.size(), 4u);
    EXPECT_EQ(layout.BlockData.size(), 4u);
    auto reread = LevelData::FromJson(layout.ToJson().value_or(""));
    // The parsed layout is optional, so it has to be checked before the comparison dereferences
    // it.
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, layout);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
