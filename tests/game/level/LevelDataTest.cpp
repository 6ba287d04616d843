// The layout file format and the level records.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "game/level/EdibleDefinition.h"
#include "game/level/LevelData.h"
#include "game/level/LevelDefinition.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {
namespace {

// The constructor rounds each component to hundredths, and an exact tie goes to the even hundredth
// in either sign.
TEST(SerializedVector3Test, KeepsTwoDecimalsWithHalvesToEven) {
    // All three inputs are exact in binary, so they are true ties: 12.5 hundredths goes to 12,
    // while 37.5 goes to 38. A decimal such as 0.005 has no exact float and would not test the tie
    // rule.
    const SerializedVector3 v(0.125f, -0.125f, 0.375f);
    EXPECT_FLOAT_EQ(v.x, 0.12f);
    EXPECT_FLOAT_EQ(v.y, -0.12f);
    EXPECT_FLOAT_EQ(v.z, 0.38f);
    EXPECT_EQ(SerializedVector3(), SerializedVector3::Exact(0, 0, 0));
}

// Written by the game's own writer: the reader and writer must give the same text back.
constexpr const char* kLayout =
    R"({"InstantiateData":[{"itemId":"Cone","itemData":[{"pos":{"x":1.5,"y":0,"z":-2.25},"rot":{"x":0,"y":90,"z":0},)"
    R"("bId":0,"sk":true,"cont":null,"oLvl":0,"spId":0},{"pos":{"x":3,"y":0,"z":4},"rot":{"x":0,"y":0,"z":0},"bId":1,)"
    R"("sk":false,"cont":"row A","oLvl":7,"spId":2}]},{"itemId":null,"itemData":[]}],"BlockData":[{"CanShuffle":true,)"
    R"("Hide":false,"Pos":{"x":0,"y":0,"z":11},"Rot":null,"Size":0},{"CanShuffle":false,"Hide":true,"Pos":{"x":-12,)"
    R"("y":0,"z":2},"Rot":{"x":0,"y":270,"z":0},"Size":2}],"SpawnerData":[{"Hide":false,"Pos":{"x":1,"y":2,"z":3},)"
    R"("Size":{"x":4,"y":1,"z":4},"Rot":{"x":0,"y":45,"z":0},"YRot":45.5,"Mode":1,"Bounds":{"x":2,"y":1,"z":2},)"
    R"("Spacing":{"x":0.5,"y":0,"z":0.5},"Fill":true,"Type":3,"bId":1,"pfbId":"Tree","spfbId":null}]})";

// The comparison is byte for byte, so key order, explicit nulls and the number form (3 rather than
// 3.0) all belong to the format. Changing any of them in the writer breaks this test.
TEST(LevelDataTest, LayoutTextRoundTripsExactly) {
    std::string error;
    auto data = LevelData::FromJson(kLayout, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->ToJson(), kLayout);
    ASSERT_EQ(data->InstantiateData.size(), 2u);
    // A null text stays absent instead of turning into an empty string, otherwise the writer could
    // not give the null back.
    EXPECT_FALSE(data->InstantiateData[1].itemId.has_value());
    EXPECT_EQ(data->InstantiateData[0].itemData[1].cont, "row A");
    EXPECT_FALSE(data->BlockData[0].Rot.has_value());
    EXPECT_EQ(data->BlockData[1].Size, LevelGeneratorSlot::SlotSize::Small);
    // Only edibles are counted: two in the first group and none in the second. Groups, blocks and
    // spawners add nothing.
    EXPECT_EQ(data->ItemCount(), 2);
}

TEST(LevelDataTest, EveryShippedLayoutRoundTripsExactly) {
    const auto folder = std::filesystem::path(GULMORA_TEST_SOURCE_DIR) / "content" / "levels" / "layouts";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode keeps line ends as they are on disk, which the byte comparison below depends
        // on.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto data = LevelData::FromJson(text.str(), &error);
        // A layout that cannot be read ends the test here, as there is no data to write back. One
        // that reads but writes differently is reported, and the loop goes on to the next file.
        ASSERT_TRUE(data) << entry.path() << ": " << error;
        EXPECT_EQ(data->ToJson(), text.str()) << entry.path();
        ++files;
    }
    // With an empty folder the loop would pass without checking anything, so a minimum number of
    // files is required too.
    EXPECT_GE(files, 30);
}

TEST(LevelDataTest, MissingAndUndeclaredKeysChangeNothing) {
    // This text has no SpawnerData, Rot or Size, while the second one adds an empty SpawnerData
    // and two keys the format does not know.
    auto bare = LevelData::FromJson(R"({"InstantiateData":[],"BlockData":[{"Pos":{"x":1,"y":0,"z":2}}]})");
    auto extra = LevelData::FromJson(
        R"({"InstantiateData":[],"BlockData":[{"Pos":{"x":1,"y":0,"z":2},"Colour":"red"}],"SpawnerData":[],"Author":"x"})");
    ASSERT_TRUE(bare && extra);
    // The whole records are compared, so an unknown key leaves no trace and a missing list equals
    // an empty one. A layout that held unknown keys would therefore lose them when written again.
    EXPECT_EQ(*bare, *extra);
    EXPECT_FALSE(bare->BlockData[0].Rot.has_value());
    EXPECT_EQ(bare->BlockData[0].Size, LevelGeneratorSlot::SlotSize::Big);
}

// A failed read returns no layout and puts the reason in the error text, with the path of the
// value for a wrong type. Indices in the path count from 0.
TEST(LevelDataTest, BrokenTextIsRefusedWithWhereItBroke) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"InstantiateData":[{"itemId":"Cone",)", "not JSON"},
        {R"([1,2])", "expected an object"},
        {R"({"BlockData":[{"Pos":{"x":"left"}}]})", "expected a number at .BlockData[0].Pos.x"},
        {R"({"InstantiateData":[{"itemData":[{"bId":1.5}]}]})", "expected an integer at .InstantiateData[0].itemData[0].bId"},
        {R"({"BlockData":{"Pos":1}})", "expected an array at .BlockData"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(c.text, &error)) << c.text;
        // Only a part of the message has to match here, so the first case does not depend on what
        // else is said about the broken text.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// Every way a layout value can miss its field names that field; whole numbers out of the field's range
// are refused rather than cut down.
TEST(LevelDataTest, EveryRefusedValueNamesItsField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 2147483648 is one more than a 32-bit integer holds and gets a message of its own. 1e10 is a
    // whole number too, but its exponent form already fails as an integer. An enum such as Size is
    // read from its number, so the name "Big" is refused.
    const Case cases[] = {
        {R"({"BlockData":[{"Hide":1}]})", "expected true or false at .BlockData[0].Hide"},
        {R"({"InstantiateData":[{"itemData":[{"bId":2147483648}]}]})", "expected a 32-bit integer at .InstantiateData[0].itemData[0].bId"},
        {R"({"InstantiateData":[{"itemData":[{"oLvl":1e10}]}]})", "expected an integer at .InstantiateData[0].itemData[0].oLvl"},
        {R"({"SpawnerData":[{"pfbId":7}]})", "expected a text at .SpawnerData[0].pfbId"},
        {R"({"BlockData":[{"Rot":[0,90,0]}]})", "expected an object at .BlockData[0].Rot"},
        {R"({"BlockData":[3]})", "expected an object at .BlockData[0]"},
        {R"({"BlockData":[{"Size":"Big"}]})", "expected an integer at .BlockData[0].Size"},
        {R"("layout")", "expected an object at the top"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(c.text, &error)) << c.text;
        // The full message is compared, so tools and people can rely on this wording. A wrong
        // value at the root has no path and is reported as being at the top.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A block or spawner is named by index by the edibles, so one out of bounds refuses the whole layout. A
// number no float can hold (1e39) does not fit its field and is refused by the reader.
TEST(LevelDataTest, GroundOrSpawnerOutOfBoundsRefusesTheLayout) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Two stages refuse numbers. 1e30 fits a float, so it is read and then fails the bounds of
    // -1000 to 1000, whereas 1e39 already fails while being read. With several values out of
    // bounds, the first is spelled out and the rest are only counted: x and y at 1e30 give the
    // message for x and "and 1 more".
    const Case cases[] = {
        {R"({"BlockData":[{"Pos":{"x":1e30,"y":0,"z":0}}]})", ".BlockData[0].Pos.x is 1E+30, not at least -1000 and at most 1000"},
        {R"({"BlockData":[{},{"Pos":{"x":0,"y":0,"z":-1000.5}}]})", ".BlockData[1].Pos.z is -1000.5, not at least -1000 and at most 1000"},
        {R"({"BlockData":[{"Rot":{"x":0,"y":1e39,"z":0}}]})", "expected a number in the float range at .BlockData[0].Rot.y"},
        {R"({"SpawnerData":[{"Pos":{"x":0,"y":-1e31,"z":0}}]})", ".SpawnerData[0].Pos.y is -1E+31, not at least -1000 and at most 1000"},
        {R"({"SpawnerData":[{"Spacing":{"x":-1e39,"y":0,"z":0}}]})", "expected a number in the float range at .SpawnerData[0].Spacing.x"},
        {R"({"SpawnerData":[{"YRot":1e39}]})", "expected a number in the float range at .SpawnerData[0].YRot"},
        {R"({"BlockData":[{"Pos":{"x":1e30,"y":1e30,"z":0}}]})", ".BlockData[0].Pos.x is 1E+30, not at least -1000 and at most 1000; and 1 more"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelData::FromJson(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // The bound itself is inside.
    EXPECT_TRUE(LevelData::FromJson(R"({"BlockData":[{"Pos":{"x":-1000,"y":0,"z":1000}}]})"));
}

// An edible stands alone: one out of bounds is left out, logged with the file and field, and the others stay.
TEST(LevelDataTest, AnEdibleOutOfBoundsIsLeftOutAlone) {
    std::vector<std::string> errors;
    const int token = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& message) {
        // Only error lines are collected, so other log output during the read does not disturb the
        // count below.
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    });
    struct Case {
        const char* item;
        const char* field;
    };
    const Case cases[] = {
        {R"({"pos":{"x":1e30,"y":0,"z":0}})", ".pos.x is 1E+30"},
        {R"({"pos":{"x":0,"y":0,"z":-2000}})", ".pos.z is -2000"},
        {R"({"pos":{"x":0,"y":1e30,"z":0}})", ".pos.y is 1E+30"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // The bad edible sits between oLvl 2 and oLvl 3 in the second group, so the test sees that
        // its neighbours on both sides and the other group survive.
        const std::string text = std::string(R"({"InstantiateData":[{"itemId":"A","itemData":[{"oLvl":1}]},{"itemId":"B","itemData":[{"oLvl":2},)") +
                                 c.item + R"(,{"oLvl":3}]}],"BlockData":[{}]})";
        std::string error;
        auto data = LevelData::FromJson(text, &error, "levels/layouts/Probe.json");
        ASSERT_TRUE(data) << error;
        // Four edibles are written and three remain. The read still succeeds, unlike with a block
        // or spawner out of bounds.
        ASSERT_EQ(data->ItemCount(), 3) << c.item;
        EXPECT_EQ(data->InstantiateData[1].itemData[0].oLvl, 2);
        // The edible with oLvl 3 was at index 2 in the text and moves up to 1, so indices in the
        // loaded data can differ from those in the file.
        EXPECT_EQ(data->InstantiateData[1].itemData[1].oLvl, 3);
        ASSERT_EQ(errors.size(), 1u) << c.item;
        // Searching backwards from position 0 can only match at the start, so this checks the
        // beginning of the message. The index named is the one in the text, before anything was
        // left out.
        EXPECT_EQ(errors[0].rfind("Level layout 'levels/layouts/Probe.json': .InstantiateData[1].itemData[1]" +
                                      std::string(c.field), 0), 0u) << errors[0];
    }
    Engine::Log::RemoveListener(token);
}

// The writer would turn a number that is not finite into null, which reads back as 0: such a layout, and
// one with a position the reader refuses, is not written at all.
TEST(LevelDataTest, WritingRefusesWhatTheReaderWouldRefuse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::function<void(LevelData&)> spoil;
        const char* error;
    };
    // The writer checks blocks, spawners and edibles alike, rotations and sizes included.
    // Rotations only have to be finite here, while a position of 1e30 is finite and still refused
    // for its bounds.
    const Case cases[] = {
        {[&](LevelData& d) { d.BlockData[0].Pos.x = nan; }, ".BlockData[0].Pos.x is NaN, not a finite number"},
        {[&](LevelData& d) { d.BlockData[0].Rot = SerializedVector3::Exact(0, inf, 0); }, ".BlockData[0].Rot.y is Infinity, not a finite number"},
        {[&](LevelData& d) { d.SpawnerData.emplace_back().Bounds.z = nan; }, ".SpawnerData[0].Bounds.z is NaN, not a finite number"},
        {[&](LevelData& d) { d.InstantiateData[0].itemData[0].pos.x = 1e30f; }, ".InstantiateData[0].itemData[0].pos.x is 1E+30, not at least -1000 and at most 1000"},
        {[&](LevelData& d) { d.InstantiateData[0].itemData[0].rot.z = -inf; }, ".InstantiateData[0].itemData[0].rot.z is -Infinity, not a finite number"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        LevelData data;
        data.BlockData.emplace_back();
        data.InstantiateData.push_back({"Cone", {LevelItemData{}}});
        // The layout must be writable before it is spoiled, otherwise the refusal below could come
        // from something other than the one changed value.
        ASSERT_TRUE(data.ToJson());
        cases[i].spoil(data);
        std::string error;
        EXPECT_FALSE(data.ToJson(&error)) << i;
        EXPECT_EQ(error, cases[i].error) << i;
    }
}

/// A layout of `blocks` empty blocks and `edibles` empty edibles, split over two groups.
std::string LayoutOf(std::size_t blocks, std::size_t edibles) {
    // Joins n empty objects with commas: 3 gives "{},{},{}" and 0 gives an empty text, so the
    // surrounding brackets stay valid JSON.
    auto list = [](std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "{}" : ",{}";
        return out;
    };
    // The second group takes whatever the halving leaves over, so an odd total is kept: 5 edibles
    // become 2 and 3.
    const std::size_t first = edibles / 2;
    return R"({"InstantiateData":[{"itemData":[)" + list(first) + R"(]},{"itemData":[)" + list(edibles - first) +
           R"(]}],"BlockData":[)" + list(blocks) + "]}";
}

TEST(LevelDataTest, LayoutOverTheObjectLimitIsRefusedWithItsCount) {
    const std::size_t limit = LevelData::kMaxObjects;
    // Edibles of both groups and blocks all count.
    std::string error;
    // Exactly the limit is still accepted: 10 blocks and limit - 10 edibles.
    auto atLimit = LevelData::FromJson(LayoutOf(10, limit - 10), &error);
    ASSERT_TRUE(atLimit) << error;
    EXPECT_EQ(atLimit->BlockData.size() + atLimit->InstantiateData[0].itemData.size() +
                  atLimit->InstantiateData[1].itemData.size(),
              limit);
    // All three pairs add up to limit + 1, once mixed and once with each kind alone, so one
    // message fits them all. The explicit std::size_t gives every pair the same type, which the
    // list needs to compile.
    for (const auto& [blocks, edibles] : {std::pair{std::size_t{1}, limit}, std::pair{limit + 1, std::size_t{0}},
                                          std::pair{std::size_t{0}, limit + 1}}) {
        error.clear();
        EXPECT_FALSE(LevelData::FromJson(LayoutOf(blocks, edibles), &error)) << blocks << " + " << edibles;
        EXPECT_EQ(error, "the layout holds " + std::to_string(limit + 1) + " edibles and blocks; at most " +
                             std::to_string(limit) + " are allowed");
    }
}

TEST(LevelDataTest, CopiesRoundTheirVectorsAndKeepAnUnrotatedBlockUnrotated) {
    BlockData block(true, false, SerializedVector3::Exact(1.005f, 0, 2.125f), std::nullopt, LevelGeneratorSlot::SlotSize::Medium);
    // The z of 2.125 is a tie at 212.5 hundredths and becomes 2.12 in the copy. A missing rotation
    // must stay missing, since a zero rotation would be written as an object instead of null.
    BlockData copy = BlockData::Copy(block);
    EXPECT_FLOAT_EQ(copy.Pos.z, 2.12f);
    EXPECT_FALSE(copy.Rot.has_value());
    EXPECT_EQ(copy.Size, LevelGeneratorSlot::SlotSize::Medium);
}

TEST(LevelDefinitionTest, QueriesOfTheDefinition) {
    LevelDefinition level;
    EXPECT_EQ(level.boosterTutorialIndex, -1);
    // Neither query may return this value; it is set to 999 so that a mix-up with the other two
    // durations would show.
    level._durationInSeconds = 999;
    level._durationInSecondsIAA = 90;
    level._durationInSecondsIAP = 120;
    EXPECT_EQ(level.GetDurationInSeconds(true), 90);
    EXPECT_EQ(level.GetDurationInSeconds(false), 120);
    level.ItemList = {{"A", 1, 5}, {"B", 2, 0}, {"C", 3, 7}};
    // The sum runs over the last number of each entry, 5 + 0 + 7 = 12. The middle numbers would
    // give 6.
    EXPECT_EQ(level.GetAllEdibleCount(), 12);
    EXPECT_EQ(LevelDefinition().GetAllEdibleCount(), 0);
}

TEST(HoleConfigTest, RequiredExperienceStaysAtTheLastEntryPastTheTable) {
    HoleConfig config;
    config.RequiredXpPerLevel = {10, 20, 30};
    config.RequiredXpPerLevelCoins = {1, 2, 3};
    // Levels count from 1, so level 1 reads the first entry and level 3 the last. Level 9 is past
    // the table and gets the last entry, 30. The flag picks the coin table.
    EXPECT_EQ(config.GetRequiredXp(1, false), 10);
    EXPECT_EQ(config.GetRequiredXp(3, true), 3);
    EXPECT_EQ(config.GetRequiredXp(9, false), 30);
    EXPECT_EQ(config.MaxLevel(), 3);
    // An empty table has no last entry to fall back on, so the answer is 0.
    EXPECT_EQ(HoleConfig().GetRequiredXp(1, false), 0);
}

TEST(CompleteStageParameterTest, StarsFollowTheShareOfTimeLeft) {
    struct Case {
        int duration, left;
        bool coin;
        int stars;
    };
    // With 90 seconds the limits are 60 and 30: three stars need more than 60 left, and two need
    // at least 30. A coin level gives three even with no time left. With a duration of 0 there is
    // no share to compare: 5 seconds left give three stars and none left give one.
    const Case cases[] = {
        {90, 61, false, 3}, {90, 60, false, 2}, {90, 30, false, 2}, {90, 29, false, 1},
        {90, 0, true, 3},   {0, 5, false, 3},   {0, 0, false, 1},
    };
    for (const Case& c : cases) {
        CompleteStageParameter record;
        record.levelDefinition = std::make_shared<LevelDefinition>();
        record.levelDefinition->_durationInSecondsIAP = c.duration;
        record.levelDefinition->isCoinLevel = c.coin;
        record.timeLeft = std::make_shared<IntVariable>("t", c.left);
        EXPECT_EQ(record.CalcStar(false), c.stars) << c.duration << "/" << c.left;
    }
    // The record holds the live countdown: a revive that adds seconds shows in an earlier record.
    CompleteStageParameter record;
    record.levelDefinition = std::make_shared<LevelDefinition>();
    record.levelDefinition->_durationInSecondsIAP = 90;
    record.timeLeft = std::make_shared<IntVariable>("t", 10);
    EXPECT_EQ(record.CalcStar(false), 1);
    // The record shares the variable instead of holding a number, so the same record goes from 10
    // of 90 seconds, one star, to 70 of 90, three stars.
    record.timeLeft->SetValue(70);
    EXPECT_EQ(record.CalcStar(false), 3);
}

} // namespace
} // namespace Quenza::Gulmora
