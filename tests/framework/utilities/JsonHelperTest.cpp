/*
 * Checks the text JsonHelper writes and reads for bare arrays, and the log lines DebugCollections
 * builds from containers and records. Round-trip tests feed ToJson output straight back into the
 * readers, so both directions must agree on escaping and number formatting. Tests that look at
 * logging hold a LogCapture, which switches the framework logger and gathers lines for comparison
 * by level. It has to exist before the calls under test, because its constructor sets the switch
 * and registers the listener.
 */
#include "framework/utilities/DebugCollections.h"
#include "framework/utilities/JsonHelper.h"

#include "tests/framework/utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using Zandu::JsonHelper;

namespace Demo {
// The order of names in GULMORA_RECORD is the key order the expected JSON strings rely on. The
// defaulted equality compares the float exactly, so a round trip may not lose a single digit of
// rwValue.
struct Reward {
    int32_t rwType = 0;
    float rwValue = 0;
    std::string id;
    GULMORA_RECORD(rwType, rwValue, id)
    friend bool operator==(const Reward&, const Reward&) = default;
};
// A record with no fields, used to show that LogJson writes no Info line when there is nothing to
// print.
struct Empty {
    GULMORA_RECORD()
};
} // namespace Demo

TEST(JsonHelper, WritesBareArrays) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int32_t>{1, 2, 3}), "[1,2,3]");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int32_t>{}), "[]");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{"a\"b", "JObjectDB"}), R"(["a\"b","JObjectDB"])");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Demo::Reward>{{1, 2.5f, "x"}}),
              R"([{"rwType":1,"rwValue":2.5,"id":"x"}])");
}

TEST(JsonHelper, RoundTrips) {
    // An empty key, raw UTF-8 bytes and a string holding both a comma and a closing bracket. A
    // reader that split on commas or stopped at the first bracket would break the last one.
    const std::vector<std::string> keys = {"PlayerData", "", "Quest \xE2\x98\x85", "a,b]"};
    EXPECT_EQ(JsonHelper::ToList<std::string>(JsonHelper::ToJson(keys)), keys);
    // The smallest 32-bit integer is built by subtraction because 2147483648 does not fit in an
    // int, even before the minus sign is applied.
    const std::vector<int32_t> ints = {-2147483647 - 1, 0, 2147483647};
    EXPECT_EQ(JsonHelper::ToArray<int32_t>(JsonHelper::ToJson(ints)), ints);
    // Vector equality is exact here, so the writer must emit enough digits to restore each float,
    // including the largest finite one.
    const std::vector<float> floats = {0.1f, 1e-7f, 3.4028235e38f};
    EXPECT_EQ(JsonHelper::ToList<float>(JsonHelper::ToJson(floats)), floats);
    const std::vector<Demo::Reward> rewards = {{1, 0.5f, "coin"}, {3, 10, "exp"}};
    EXPECT_EQ(JsonHelper::ToList<Demo::Reward>(JsonHelper::ToJson(rewards)), rewards);
}

TEST(JsonHelper, ReadsAndFails) {
    LogCapture log;
    EXPECT_EQ(JsonHelper::ToList<int32_t>("[1,2]"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(JsonHelper::ToList<int32_t>("[]"), std::vector<int32_t>{});
    EXPECT_EQ(JsonHelper::ToArray<int32_t>("[4,5]"), (std::vector<int32_t>{4, 5}));
    // Checked before the bad inputs run, since the same capture goes on collecting and would then
    // hold their errors.
    EXPECT_TRUE(log.At(Engine::LogLevel::Error).empty());

    // The last two would pass for lists if spliced into a wrapper object's text.
    for (const char* bad : {"", "abc", "null", "{}", "[\"x\"]", "[1,2", "[1], \"list\": [2]", "[1], \"x\": 2"})
        EXPECT_FALSE(JsonHelper::ToList<int32_t>(bad).has_value()) << bad;
    // There are eight bad inputs and eight expected lines, so each failed read logs exactly one
    // error. The first line belongs to the empty input.
    const std::vector<std::string> errors = log.At(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_EQ(errors[0], "[H] Int32");

    // The result starts out holding {9}, so a failed read has to clear it rather than leave the
    // old value behind.
    std::optional<std::vector<int32_t>> out = std::vector<int32_t>{9};
    JsonHelper::ToArray<int32_t>("nope", out);
    EXPECT_FALSE(out.has_value());
    JsonHelper::ToList<int32_t>("[7]", out);
    EXPECT_EQ(out, std::vector<int32_t>{7});
}

TEST(JsonHelper, FailureIsSilentWhileTheLoggerIsOff) {
    LogCapture log(false);
    EXPECT_FALSE(JsonHelper::ToList<int32_t>("").has_value());
    EXPECT_TRUE(log.lines.empty());
}

TEST(DebugCollections, LinesOfArraysListsAndDictionaries) {
    LogCapture log;
    int a = 1, c = 3;
    Zandu::DebugCollections::LogArray(std::vector<int>{1, 2, 3}, "Scores");
    Zandu::DebugCollections::LogList(std::vector<int>{1, 2, 3}, "Scores");
    // The null in the middle tells the two forms apart: LogArray prints the word null, while
    // LogList leaves nothing between its commas.
    Zandu::DebugCollections::LogArray(std::vector<int*>{&a, nullptr, &c}, "P");
    Zandu::DebugCollections::LogList(std::vector<int*>{&a, nullptr, &c}, "P");
    Zandu::DebugCollections::LogDictionary(std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}, "Scores");
    Zandu::DebugCollections::LogDictionary(std::map<std::string, int>{{"a", 1}}, "");
    Zandu::DebugCollections::LogDictionary(std::map<std::string, int>{}, "Scores");
    EXPECT_EQ(log.At(Engine::LogLevel::Info),
              (std::vector<std::string>{"[H] Scores{1, 2, 3}", "[H] Scores{1,2,3}", "[H] P{1, null, 3}", "[H] P{1,,3}",
                                        "[H] Scores{{a:1},{b:2},{c:3}}", "[H] {{a:1}}", "[H] Scores{}"}));
}

TEST(DebugCollections, LogJsonColoursTheTypeName) {
    LogCapture log;
    const Demo::Reward reward{2, 1.5f, "gem"};
    // A fully zero colour comes out as FFEB04FF in the tag, whereas (1, 0, 0, 1) is written
    // channel by channel as FF0000FF.
    Zandu::DebugCollections::LogJson(&reward, Engine::Color(0, 0, 0, 0));
    Zandu::DebugCollections::LogJson(&reward, Engine::Color(1, 0, 0, 1));
    const Demo::Empty empty;
    Zandu::DebugCollections::LogJson(&empty, Engine::Color(1, 0, 0, 1));
    Zandu::DebugCollections::LogJson<Demo::Reward>(nullptr, Engine::Color(1, 0, 0, 1));
    // Four calls give two lines: the empty record and the null pointer add nothing at Info level.
    EXPECT_EQ(log.At(Engine::LogLevel::Info),
              (std::vector<std::string>{
                  R"([H] <color="#FFEB04FF">Demo::Reward</color>{"rwType":2,"rwValue":1.5,"id":"gem"})",
                  R"([H] <color="#FF0000FF">Demo::Reward</color>{"rwType":2,"rwValue":1.5,"id":"gem"})"}));
}

TEST(DebugCollections, NothingWhileTheLoggerIsOff) {
    LogCapture log(false);
    const Demo::Reward reward;
    Zandu::DebugCollections::LogArray(std::vector<int>{1}, "x");
    Zandu::DebugCollections::LogList(std::vector<int>{1}, "x");
    Zandu::DebugCollections::LogDictionary(std::map<int, int>{{1, 1}}, "x");
    Zandu::DebugCollections::LogJson(&reward, Engine::Color());
    EXPECT_TRUE(log.lines.empty());
}
