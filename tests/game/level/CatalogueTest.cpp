// The stage catalogue and the shipped content it holds.

#include <set>

#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

TEST_F(StageTest, ShippedContentValidates) {
    EXPECT_TRUE(database->Validate().empty()) << database->Validate().front();
    std::set<int> sizes;
    int ordinary = 0;
    for (const auto& e : database->allEdibles) {
        if (e->setType == GameSettings::FallingItemSetType::TOYS) {
            ++ordinary;
            sizes.insert(e->size);
        }
        EXPECT_FALSE(e->model.empty()) << e->id;
    }
    EXPECT_GE(ordinary, 40);
    EXPECT_GE(sizes.size(), 5u);
    EXPECT_GE(database->allLevels.size(), 30u);
    EXPECT_FALSE(database->allCoinLevels.empty());
    for (const auto& coin : database->allCoinLevels) {
        EXPECT_TRUE(coin->isCoinLevel);
        EXPECT_TRUE(coin->_recipeList.empty());
    }
    // Stage times rise gently over the regular stages.
    int last = 0;
    for (const auto& level : database->allLevels) {
        if (level->isCoinLevel) continue;
        EXPECT_GE(level->GetDurationInSeconds(false), last) << level->Name;
        last = level->GetDurationInSeconds(false);
    }
    EXPECT_GE(database->playerConfig.MaxLevel(), 20);
}

TEST_F(StageTest, ValidationNamesBrokenEntries) {
    Database broken = *database;
    broken.allLevels.resize(20);
    auto level = std::make_shared<LevelDefinition>(*database->allLevels[0]);
    level->Name = "Level_X";
    level->_recipeList.push_back({"Unicorn", 2});
    level->jsonAssetReference = "levels/layouts/Nowhere.json";
    broken.allLevels.push_back(level);
    broken.allLevels.resize(20); // 20 levels cannot loop
    broken.allCoinLevels = {level};
    broken.edibleDict.erase("Freezee");
    const auto problems = broken.Validate();
    auto has = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("more than 20 are needed"));
    EXPECT_TRUE(has("\"Freezee\""));
    EXPECT_TRUE(has("Level_X.json: mission edible \"Unicorn\""));
    EXPECT_TRUE(has("levels/layouts/Nowhere.json"));
}

TEST_F(StageTest, InitKeepsTheFirstOfRepeatedIdsAndIsRepeatable) {
    Database db;
    auto first = std::make_shared<EdibleDefinition>();
    first->id = "Coin";
    first->xp = 1;
    auto second = std::make_shared<EdibleDefinition>(*first);
    second->xp = 2;
    db.allEdibles = {first, nullptr, second};
    db.Init();
    db.Init();
    ASSERT_EQ(db.edibleDict.size(), 1u);
    EXPECT_EQ(db.edibleDict["Coin"]->xp, 1);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Duplicate edible ID Coin"), 2);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Edible is null at index 1"), 2);
}

TEST_F(StageTest, StagesPastTheEndLoopOverAllButTheFirstTwenty) {
    Database db;
    for (int i = 0; i < 100; ++i) db.allLevels.push_back(std::make_shared<LevelDefinition>());
    struct Case {
        int stage, index;
    };
    for (const Case c : {Case{99, 99}, Case{100, 20}, Case{179, 99}, Case{180, 20}, Case{150, 70}})
        EXPECT_EQ(db.LoopedIndex(c.stage), c.index) << c.stage;
    db.allLevels.resize(20);
    EXPECT_EQ(db.LoopedIndex(20), -1);
    EXPECT_EQ(db.LevelForStage(25), nullptr);
}

TEST_F(StageTest, LoadLoopsPastTheCatalogueAndLogsIt) {
    StageSession& s = NewSession(false);
    const int n = static_cast<int>(database->allLevels.size());
    auto request = s.MakeRequest(0);
    request->stageIndex = n + 3;
    s.Load(request);
    const int looped = (3 % (n - 20)) + 20;
    EXPECT_EQ(request->levelDefinition, database->allLevels[static_cast<std::size_t>(looped)]);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Looped Stage: " + std::to_string(n + 3) + " -> " + std::to_string(looped)),
              infos.end());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
