// The stage catalogue and the shipped content it holds.

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "game/play/Edible.h"
#include "tests/game/ContentCopy.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

TEST_F(StageTest, ShippedContentValidates) {
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(database->Validate().empty()) << database->Validate().front();
    std::set<int> sizes;
    int ordinary = 0;
    for (const auto& e : database->allEdibles) {
        // Only edibles of this set count towards the minimum number and the spread of sizes, while
        // the model check below applies to every edible.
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
    // Coin stages are skipped and leave `last` untouched, so the stages on either side of one are
    // compared with each other. Equal times are allowed.
    for (const auto& level : database->allLevels) {
        if (level->isCoinLevel) continue;
        EXPECT_GE(level->GetDurationInSeconds(false), last) << level->Name;
        last = level->GetDurationInSeconds(false);
    }
    EXPECT_GE(database->playerConfig.MaxLevel(), 20);
}

TEST_F(StageTest, ValidationNamesBrokenEntries) {
    // This copies the lists but not the definitions, which both databases share through their
    // pointers. Changing one in place would also change the fixture's catalogue, hence the
    // separate copy of level 0 below.
    Database broken = *database;
    broken.allLevels.resize(20);
    auto level = std::make_shared<LevelDefinition>(*database->allLevels[0]);
    level->Name = "Level_X";
    level->_recipeList.push_back({"Unicorn", 2});
    level->jsonAssetReference = "levels/layouts/Nowhere.json";
    broken.allLevels.push_back(level);
    broken.allLevels.resize(20); // 20 levels cannot loop
    // The spoiled level reaches the validation through the coin list, so the checks for unknown
    // mission edibles and missing layout files have to cover coin stages too.
    broken.allCoinLevels = {level};
    // The lookup by id loses the entry while allEdibles still holds the edible; the validation
    // must report the id that can no longer be found.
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
    // The null entry in the middle must be skipped without stopping the pass: the duplicate after
    // it, at index 2, still has to be found.
    db.allEdibles = {first, nullptr, second};
    db.Init();
    // A second Init must start from an empty lookup as far as the result goes: the dictionary
    // still has one entry. The warnings are given again, which is why each is counted twice below.
    db.Init();
    ASSERT_EQ(db.edibleDict.size(), 1u);
    EXPECT_EQ(db.edibleDict["Coin"]->xp, 1);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Duplicate edible ID Coin"), 2);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Edible is null at index 1"), 2);
}

// A stage inside the catalogue keeps its index. Past the end, the overshoot wraps over the levels
// after the first 20: with 100 levels, stage 150 gives (150 - 100) % 80 + 20 = 70, and stage 180
// gives 80 % 80 + 20 = 20.
TEST_F(StageTest, StagesPastTheEndLoopOverAllButTheFirstTwenty) {
    Database db;
    for (int i = 0; i < 100; ++i) db.allLevels.push_back(std::make_shared<LevelDefinition>());
    struct Case {
        int stage, index;
    };
    for (const Case c : {Case{99, 99}, Case{100, 20}, Case{179, 99}, Case{180, 20}, Case{150, 70}})
        EXPECT_EQ(db.LoopedIndex(c.stage), c.index) << c.stage;
    // With exactly 20 levels nothing is left to loop over and the wrap would divide by zero, so
    // the index is -1 and the level null.
    db.allLevels.resize(20);
    EXPECT_EQ(db.LoopedIndex(20), -1);
    EXPECT_EQ(db.LevelForStage(25), nullptr);
}

TEST_F(StageTest, LoadLoopsPastTheCatalogueAndLogsIt) {
    StageSession& s = NewSession(false);
    const int n = static_cast<int>(database->allLevels.size());
    auto request = s.MakeRequest(0);
    // The request is made for stage 0 and then moved past the end, so the level definition checked
    // below has to come from Load.
    request->stageIndex = n + 3;
    s.Load(request);
    // The overshoot is 3, so a catalogue of 32 levels gives 3 % 12 + 20 = 23. The remainder keeps
    // the expectation right for a catalogue of fewer than 24 levels too.
    const int looped = (3 % (n - 20)) + 20;
    EXPECT_EQ(request->levelDefinition, database->allLevels[static_cast<std::size_t>(looped)]);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Looped Stage: " + std::to_string(n + 3) + " -> " + std::to_string(looped)),
              infos.end());
}

// One value out of bounds in the edible catalogue leaves that edible out, named with its file and field;
// every other edible stays.
TEST_F(StageTest, AnEdibleOutOfBoundsIsLeftOutOfTheCatalogue) {
    struct Case {
        const char* field;
        Engine::OrderedJson value;
        const char* error;
    };
    const Case cases[] = {
        {"mass", 0, ".edibles[1].mass is 0, not above 0 and at most 10000"},
        {"mass", 1e30, ".edibles[1].mass is 1E+30, not above 0 and at most 10000"},
        {"scale", -1, ".edibles[1].model[0].scale.x is -1, not above 0 and at most 100"},
        {"scale", 1e30, ".edibles[1].model[0].scale.x is 1E+30, not above 0 and at most 100"},
        {"pos", 1e30, ".edibles[1].model[0].pos.x is 1E+30, not at least -100 and at most 100"},
        {"pos", -150, ".edibles[1].model[0].pos.x is -150, not at least -100 and at most 100"},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy of the content, so the value spoiled in one does not
        // carry over into the next.
        ContentCopy content;
        std::string id;
        content.Edit("edibles/Edibles.json", [&](Engine::OrderedJson& file) {
            Engine::OrderedJson& edible = file["edibles"][1];
            // The id is read from the file, so the test does not depend on which edible stands at
            // index 1.
            id = edible["id"];
            if (std::string(c.field) == "mass") edible["mass"] = c.value;
            else edible["model"][0][c.field]["x"] = c.value;
        });
        content.Use();
        // Clears what earlier cases logged, so that a message found below comes from this load.
        errors.clear();
        std::string error;
        auto loaded = Database::LoadFromContent(&error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->FindEdible(id), nullptr) << c.error;
        // Exactly one entry is missing, which shows that the fault did not take the edibles after
        // it out as well.
        EXPECT_EQ(loaded->edibleDict.size(), database->edibleDict.size() - 1) << c.error;
        EXPECT_TRUE(Logged(std::string("edibles/Edibles.json: ") + c.error + "; the edible \"" + id + "\" is left out"))
            << c.error << (errors.empty() ? "" : " / " + errors.front());
    }
}

// A growth value out of bounds gives way to its default alone, logged with the file and field; the other
// values and the experience table stand as shipped.
TEST_F(StageTest, AGrowthValueOutOfBoundsGivesWayToItsDefault) {
    struct Case {
        const char* field;
        Engine::OrderedJson value;
        const char* error;
    };
    const Case cases[] = {
        {"BaseSpeed", -5, ".BaseSpeed is -5, not above 0 and at most 50; the default 6 is used"},
        {"BaseSpeed", 1e30, ".BaseSpeed is 1E+30, not above 0 and at most 50; the default 6 is used"},
        {"SpeedIncreasePerLevel", -0.25, ".SpeedIncreasePerLevel is -0.25, not at least 0 and at most 5; the default 0.4 is used"},
        {"BaseSize", 0, ".BaseSize is 0, not above 0 and at most 50; the default 1 is used"},
        {"SizeIncreasePerLevel", 6, ".SizeIncreasePerLevel is 6, not at least 0 and at most 5; the default 0.3 is used"},
        {"BaseCameraDistance", -24, ".BaseCameraDistance is -24, not above 0 and at most 500; the default 12 is used"},
        {"CameraDistanceIncreasePerLevel", 1e6,
         ".CameraDistanceIncreasePerLevel is 1000000, not at least 0 and at most 50; the default 1.5 is used"},
        {"BaseCameraDistance", 1e30, ".BaseCameraDistance is 1E+30, not above 0 and at most 500; the default 12 is used"},
    };
    // Comparing the configurations as JSON covers every field that is written out, so a change to
    // a value other than the spoiled one is caught too.
    auto asJson = [](const HoleConfig& config) { return Engine::OrderedJson::parse(Engine::JsonUtility::ToJson(config)); };
    const Engine::OrderedJson shipped = asJson(database->playerConfig);
    const Engine::OrderedJson defaults = asJson(HoleConfig{});
    for (const Case& c : cases) {
        ContentCopy content;
        content.Edit("settings/HoleConfig.json", [&](Engine::OrderedJson& file) { file[c.field] = c.value; });
        content.Use();
        errors.clear();
        auto loaded = Database::LoadFromContent();
        ASSERT_TRUE(loaded);
        Engine::OrderedJson expected = shipped;
        // The expectation is the shipped configuration with one field put back to its default. For
        // a BaseSpeed of -5 that means 6, with all else as shipped.
        expected[c.field] = defaults[c.field];
        EXPECT_EQ(asJson(loaded->playerConfig), expected) << c.error;
        // The whole list is compared, so a second message, for instance about a field that was not
        // touched, fails the case.
        EXPECT_EQ(errors, std::vector<std::string>{std::string("Hole growth value refused: settings/HoleConfig.json: ") + c.error});
    }
    // The shipped content is inside every bound.
    EXPECT_TRUE(database->playerConfig.OutOfBounds().empty());
    for (const auto& e : database->allEdibles) EXPECT_TRUE(e->OutOfBounds().empty()) << e->id;
    // The null check comes first, because a refused definition leaves a null entry in this list.
    for (const auto& level : database->allLevels) EXPECT_TRUE(level && level->OutOfBounds().empty());
}

// A level definition that cannot make a sound stage leaves its entry null with the file and field; the
// other entries load, and the validation names the refusal.
TEST_F(StageTest, AnUnsoundLevelDefinitionIsRefusedWithItsFile) {
    // Each case changes the parsed definition through a function, since the faults sit at
    // different depths and one of them replaces the whole mission list.
    struct Case {
        std::function<void(Engine::OrderedJson&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {[](Engine::OrderedJson& f) { f["playerSpawnLocation"]["z"] = -1e30; },
         ".playerSpawnLocation.z is -1E+30, not at least -1000 and at most 1000"},
        {[](Engine::OrderedJson& f) { f["mapCenter"]["y"] = 1e30; }, ".mapCenter.y is 1E+30, not at least -1000 and at most 1000"},
        {[](Engine::OrderedJson& f) { f["_recipeList"][1]["Count"] = 0; }, "._recipeList[1].Count is 0, not at least 1"},
        {[](Engine::OrderedJson& f) { f["_recipeList"][0]["Count"] = -3; }, "._recipeList[0].Count is -3, not at least 1"},
        {[](Engine::OrderedJson& f) { f["_recipeList"] = Engine::OrderedJson::array(); },
         "._recipeList is empty; a stage that is not a coin stage needs a mission"},
        {[](Engine::OrderedJson& f) { f["_durationInSecondsIAP"] = 0; }, "._durationInSecondsIAP is 0, not at least 1"},
        {[](Engine::OrderedJson& f) { f["_durationInSecondsIAA"] = -5; }, "._durationInSecondsIAA is -5, not at least 1"},
    };
    for (const Case& c : cases) {
        ContentCopy content;
        content.Edit("levels/definitions/Level_003.json", c.spoil);
        content.Use();
        errors.clear();
        auto loaded = Database::LoadFromContent();
        ASSERT_TRUE(loaded);
        // The refused entry keeps its place as null. If it were removed, every later stage would
        // move down by one and saved or requested stage numbers would mean other levels.
        ASSERT_EQ(loaded->allLevels.size(), database->allLevels.size());
        // Level_003.json is the third entry and so has index 2; LevelError below uses the same
        // index.
        EXPECT_EQ(loaded->allLevels[2], nullptr) << c.error;
        EXPECT_NE(loaded->allLevels[3], nullptr);
        const std::string why = std::string("levels/definitions/Level_003.json: ") + c.error;
        EXPECT_EQ(loaded->LevelError(2), why);
        EXPECT_EQ(loaded->LevelError(3), "");
        EXPECT_TRUE(Logged("Level definition refused: " + why)) << why;
        const auto problems = loaded->Validate();
        // The validation repeats the reason kept from loading, word for word, so a refused level
        // is reported there and not passed over because its entry is null.
        EXPECT_NE(std::find(problems.begin(), problems.end(), why), problems.end()) << why;
    }
}

// Start-up reads no layout: the run's catalogue names a layout's problems when a stage first loads it,
// once, while the whole validation still finds them up front.
TEST_F(StageTest, ALayoutIsCheckedWhenItsStageFirstLoadsIt) {
    // The path is taken from the fixture's catalogue before that catalogue is replaced below.
    const std::string layout = database->allLevels[0]->jsonAssetReference;
    ContentCopy content;
    // Two separate faults are planted: an unknown edible in the first group, and in the second
    // group an item on a block that does not exist. Each must be reported in its own right.
    content.Edit(layout, [](Engine::OrderedJson& file) {
        file["InstantiateData"][0]["itemId"] = "Unicorn";
        file["InstantiateData"][1]["itemData"][0]["bId"] = 999;
    });
    content.Use();
    // Dropping the shared catalogue makes the next Shared() call build a new one, this time from
    // the edited content.
    Database::SetShared(nullptr);
    database = Database::Shared();
    const std::string unknown = layout + ": edible \"Unicorn\" is not in the catalogue";
    const std::string noBlock = "\" stands on block 999, which does not exist";
    // This check has to come before Validate(), which does read the layouts.
    EXPECT_FALSE(Logged("Unicorn")) << "start-up read the layout";
    const auto problems = database->Validate();
    EXPECT_NE(std::find(problems.begin(), problems.end(), unknown), problems.end());

    auto count = [&](const std::string& text) {
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    EXPECT_EQ(count("Stage catalogue: " + unknown), 1);
    EXPECT_EQ(count(noBlock), 1);
    s.End();
    // The same stage is loaded a second time after the session ended. The count must stay at 1, so
    // the catalogue has to remember which layouts it has checked.
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    EXPECT_EQ(count("Stage catalogue: " + unknown), 1) << "checked once per run";
    // Drops the catalogue built from the edited copy, so that a later Shared() call does not hand
    // it out.
    Database::SetShared(nullptr);
}

// Coin stages and the developer level play without missions; a coin stage with a mission of count 0 is
// refused all the same.
TEST_F(StageTest, OnlyListedRegularStagesNeedMissions) {
    ASSERT_TRUE(database->customLevelDefinition);
    EXPECT_TRUE(database->customLevelDefinition->_recipeList.empty());
    EXPECT_EQ(database->customLevelDefinition->_durationInSecondsIAP, 120); // read from its file, not a default
    ContentCopy content;
    content.Edit("levels/definitions/Coin_01.json",
                 [](Engine::OrderedJson& f) { f["_recipeList"] = Engine::OrderedJson::parse(R"([{"Id":"Coin","Count":0}])"); });
    content.Use();
    auto loaded = Database::LoadFromContent();
    ASSERT_TRUE(loaded);
    // An empty mission list is fine for a coin stage, but an entry that is present is held to the
    // same minimum count as in a regular stage. The next coin stage still loads.
    EXPECT_EQ(loaded->allCoinLevels[0], nullptr);
    EXPECT_NE(loaded->allCoinLevels[1], nullptr);
    EXPECT_TRUE(Logged("Level definition refused: levels/definitions/Coin_01.json: ._recipeList[0].Count is 0, not at least 1"));
}

// One edible far away would stretch the whole stage's ground; it is left out and the ground fits the rest.
TEST_F(StageTest, AFarEdibleIsLeftOutAndTheGroundFitsTheRest) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    // The definition is copied because the developer level belongs to the shared catalogue. The
    // layout comes from the text in customLoadParameter, which is why the log calls it 'custom
    // layout text'.
    request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
    request->customLoadParameter =
        R"({"InstantiateData":[{"itemId":"Cone","itemData":[{"pos":{"x":0,"y":0,"z":4},"bId":0},)"
        R"({"pos":{"x":1e30,"y":0,"z":4},"bId":0},{"pos":{"x":6,"y":0,"z":4},"bId":0}]}],"BlockData":[{"Size":0}]})";
    ASSERT_TRUE(LoadAndStart(request));
    // Of the three cones, the middle one at x = 1e30 is dropped. The remaining two stand at x = 0
    // and x = 6, so the area ends at 6 and the ground stays small.
    EXPECT_EQ(stage().allEdibles.size(), 2u);
    EXPECT_EQ(stage().areaMax.x, 6.0f);
    ASSERT_TRUE(stage().ground);
    EXPECT_LT(stage().ground->localScale().x, 100.0f);
    // The message gives the item's place in the text, index 1, counted before anything was left
    // out.
    EXPECT_TRUE(Logged("Level layout 'custom layout text': .InstantiateData[0].itemData[1].pos.x is 1E+30"));
}

// An export with a value the reader would refuse writes nothing: the earlier file stays as it was.
TEST_F(StageTest, AnExportThatCouldNotBeReadBackKeepsTheEarlierFile) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
    request->levelDefinition->Name = "KeepProbe";
    request->customLoadParameter =
        R"({"InstantiateData":[{"itemId":"Cone","itemData":[{"pos":{"x":0,"y":0,"z":4},"bId":0},)"
        R"({"pos":{"x":6,"y":0,"z":4},"bId":0}]}],"BlockData":[{"Size":0}]})";
    ASSERT_TRUE(LoadAndStart(request));
    // The first export is sound and provides both the path and the earlier content that the failed
    // one must leave alone.
    const std::string path = stage().Serialize();
    ASSERT_FALSE(path.empty());
    // Reads the file afresh on each call, in binary mode so that line ends are compared as
    // written.
    auto read = [&] {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    };
    const std::string earlier = read();
    // The value is spoiled on the live object, after the layout passed its checks on loading, so
    // only the export itself can catch it.
    stage().allEdibles[1]->transform()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 4});
    EXPECT_EQ(stage().Serialize(), "");
    // The values must be checked before the file is opened for writing, since opening it would
    // already have emptied it.
    EXPECT_EQ(read(), earlier);
    EXPECT_TRUE(Logged("Level not written: .InstantiateData[0].itemData[1].pos.x is NaN, not a finite number"));
}

} // namespace
} // namespace Quenza::Gulmora::Testing
