// The difficulty estimate: small fixed layouts with worked answers, and the same walk over a stage in play.

#include "engine/platform/FileReader.h"
#include "game/authoring/StageHelper.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Size decides whether the hole can swallow the edible at its level, and xp is what it gains by
// doing so. The other fields keep their defaults.
std::shared_ptr<EdibleDefinition> Kind(const std::string& id, int32_t size, int32_t xp) {
    auto d = std::make_shared<EdibleDefinition>();
    d->id = id;
    d->size = size;
    d->xp = xp;
    return d;
}

// Every mission gets a count of 1. The walk still goes to both targets in the tie case below, so a
// layout may hold more pieces of an id than its mission asks for.
LevelDefinition Missions(std::vector<std::string> ids) {
    LevelDefinition level;
    for (auto& id : ids) level._recipeList.emplace_back(id, 1);
    return level;
}

// Entry 0 is the experience that takes the hole from level 1 to level 2, entry 1 from level 2 to
// 3, and so on.
HoleConfig Growth(std::vector<int32_t> table) {
    HoleConfig config;
    config.RequiredXpPerLevel = std::move(table);
    return config;
}

// Drops the colours from the path so that a case can be compared by its points alone; the colour
// of the last point is checked separately.
std::vector<Engine::Vector3> PathOf(const HardnessWalk& walk) {
    std::vector<Engine::Vector3> points;
    for (const auto& p : walk.path) points.push_back(p.position);
    return points;
}

TEST(HardnessWalkTest, SmallLayoutsScoreTheirWorkedWalks) {
    const auto target = Kind("T", 1, 1), big = Kind("Big", 2, 1), crumb = Kind("Crumb", 1, 5), other = Kind("O", 1, 1);
    struct Case {
        const char* what;
        LevelDefinition level;
        std::vector<HardnessItem> items;
        int32_t score;
        std::vector<Engine::Vector3> path;
    };
    // Scores are whole numbers taken from the distance walked. In the tie case the first leg is 5
    // and the second, from (4, 0, 3) to (3, 0, 4), about 1.41, giving 6. In the growing case the
    // legs are 2 and 8, giving 10.
    const std::vector<Case> cases = {
        {"no missions: the start point alone", Missions({}), {{other, {3, 0, 4}}}, 0, {{0, 0, 0}}},
        {"one target at (3, 0, 4)", Missions({"T"}), {{target, {3, 0, 4}}}, 5, {{0, 0, 0}, {3, 0, 4}}},
        {"a raised target: flattened in the path, reached at its height", Missions({"T"}), {{target, {3, 2, 4}}}, 5,
         {{0, 0, 0}, {3, 0, 4}}},
        {"a tie at one distance keeps the earlier target", Missions({"T"}), {{target, {4, 0, 3}}, {target, {3, 0, 4}}}, 6,
         {{0, 0, 0}, {4, 0, 3}, {3, 0, 4}}},
        {"too small for the target: it eats another first, grows, then goes", Missions({"Big"}),
         {{big, {10, 0, 0}}, {crumb, {2, 0, 0}}}, 10, {{0, 0, 0}, {2, 0, 0}, {10, 0, 0}}},
        {"nothing small enough to grow on ends the walk", Missions({"Big"}), {{big, {10, 0, 0}}, {other, {0, 0, 3}}}, 3,
         {{0, 0, 0}, {0, 0, 3}}},
    };
    for (const Case& c : cases) {
        // With 5 as the first entry, the crumb's 5 xp lifts the hole to level 2, enough for the
        // edible of size 2. The other edible gives 1 xp, so the hole stays at level 1 and the walk
        // ends after 3 units.
        const HardnessWalk walk = HardnessWalk::Run(c.level, Growth({5, 10, 20}), c.items);
        EXPECT_EQ(walk.score, c.score) << c.what;
        EXPECT_EQ(PathOf(walk), c.path) << c.what;
        // This holds for the case without missions too, where the start point is also the last
        // one.
        EXPECT_EQ(walk.path.back().color, Engine::Color(0, 0, 1, 1)) << c.what << ": the last point is blue";
    }
}

TEST(HardnessWalkTest, LevelsPastTheGrowthTableNeedItsLastEntry) {
    // Table [1]: every edible of 1 xp levels the hole up. From (0,0,0) it walks to (1,0,0) (level 2), heads
    // for (2,0,0) and swallows (3,0,0) within its reach of 1.7 on the way (level 3, plans again), then reaches
    // (2,0,0) (level 4). Levels 2 and 3 lie past the table's end.
    const auto t = Kind("T", 1, 1);
    const std::vector<HardnessItem> items = {{t, {1, 0, 0}}, {t, {2, 0, 0}}, {t, {3, 0, 0}}};
    const HardnessWalk walk = HardnessWalk::Run(Missions({"T"}), Growth({1}), items);
    // Two legs of length 1 make the score. The edible at (3, 0, 0) is swallowed without a stop, so
    // it adds neither distance nor a path point and appears in additionalDraw instead.
    EXPECT_EQ(walk.score, 2);
    EXPECT_EQ(PathOf(walk), (std::vector<Engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(walk.additionalDraw.size(), 1u);
    EXPECT_EQ(walk.additionalDraw[0].position, Engine::Vector3(3, 0, 0));
    EXPECT_EQ(walk.additionalDraw[0].color, Engine::Color(0, 1, 0, 1)) << "a mission edible swallowed on the way";
    // The hole starts at level 1 and gains one level for each of the three edibles.
    EXPECT_EQ(walk.finalLevel, 4);
    EXPECT_TRUE(walk.missionsCleared);
    EXPECT_FALSE(walk.slimeSizeVisualizer.empty());
    EXPECT_EQ(walk.slimeSizeVisualizer[0].size, 0.5f) << "the first mark at level 1";
}

TEST(HardnessWalkTest, RemoveNullElementsDropsNullAndDestroyedEntries) {
    Engine::GameObject* a = Engine::GameObject::Create("a");
    Engine::GameObject* b = Engine::GameObject::Create("b");
    Engine::GameObject* gone = Engine::GameObject::Create("gone");
    std::vector<Engine::Ref<Engine::GameObject>> list = {a, nullptr, b, gone};
    // The list still holds its reference to this object, so the entry is not a plain null pointer:
    // the clean-up has to recognise a destroyed object as well.
    Engine::Object::DestroyImmediate(gone);
    std::vector<std::string> lines;
    // The listener writes to a local vector by reference, so it must be removed before the test
    // returns; a later log message would otherwise write to a vector that is gone.
    const int token = Engine::Log::AddListener([&](Engine::LogLevel, const std::string& m) { lines.push_back(m); });
    EXPECT_EQ(ListExtensions::RemoveNullElements(&list, true), 2);
    // The element type is spelled out because it cannot be deduced from nullptr. A null list
    // counts as 0 removed and logs a message.
    EXPECT_EQ(ListExtensions::RemoveNullElements<Engine::GameObject>(nullptr, true), 0);
    Engine::Log::RemoveListener(token);
    // The surviving entries keep their order.
    EXPECT_EQ(list, (std::vector<Engine::Ref<Engine::GameObject>>{a, b}));
    EXPECT_EQ(lines, (std::vector<std::string>{"Removed 2 null/missing elements from list. List now contains 2 elements.",
                                               "Cannot clean a null list."}));
    Engine::Object::DestroyImmediate(a);
    Engine::Object::DestroyImmediate(b);
}

// The same estimate is reached in two ways: the helper takes it from the stage in play, and the
// test runs the walk over the layout file that the stage was loaded from. Both have to agree on
// the score and on the number of path points.
TEST_F(StageTest, TheStageHelperScoresTheStageInPlayAsTheToolScoresItsLayout) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    auto* helper = stage().gameObject()->AddComponent<StageHelper>();
    helper->stage = &stage();
    Run(0.1f);
    helper->CalculateHardnessScore(true);

    std::string reason;
    // The definition's reference is relative to the content folder, so the folder is put in front
    // of it.
    const auto text = Engine::FileReader::ReadText(std::string(GULMORA_TEST_SOURCE_DIR) + "/content/" +
                                                   stage().levelDefinition->jsonAssetReference, &reason);
    ASSERT_TRUE(text) << reason;
    const auto layout = LevelData::FromJson(*text);
    ASSERT_TRUE(layout);
    const HardnessWalk walk =
        HardnessWalk::Run(*stage().levelDefinition, database->playerConfig, HardnessWalk::ItemsOf(*layout, *database));
    // A positive score matters for the comparison below: an estimate that was never calculated
    // would hold 0 and could match an empty walk.
    EXPECT_GT(walk.score, 0);
    EXPECT_TRUE(walk.missionsCleared);
    EXPECT_EQ(helper->originalHardnessScore, walk.score);
    EXPECT_EQ(helper->path.size(), walk.path.size());

    // The helper is not called here. It has to follow the stage's own clean-up, or the old score
    // and path would outlive the stage they describe.
    stage().OnCleanStage();
    EXPECT_EQ(helper->originalHardnessScore, 0) << "the stage's clean-up resets the estimate";
    EXPECT_TRUE(helper->path.empty());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
