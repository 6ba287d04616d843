/*
 * Checks how a dictionary that keeps a key/value list beside its map goes to and from JSON, and
 * how a bare list of pairs does. The list can lag behind the map: reading fills both, the
 * dictionary's own indexer updates both, and changes made through base methods reach the list when
 * JSON is written. Expected texts are compared as whole strings, so field order and the index and
 * keyDuplicated fields count too.
 */
#include "framework/runtime/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zandu::SerializableDictionary;
using Zandu::SerializableKeyValue;

struct Owner {
    SerializableDictionary<std::string, int> dict;
    GULMORA_RECORD(dict)
};

enum class Booster { Size = 1, Magnet = 2 };

struct Boosters {
    std::vector<SerializableKeyValue<Booster, int>> boosters;
    GULMORA_RECORD(boosters)
};

TEST(SerializableDictionaryTest, PairListWritesKAndVWithEnumsAsIntegers) {
    Boosters record;
    record.boosters = {{Booster::Size, 3}, {Booster::Magnet, 0}};
    EXPECT_EQ(Engine::JsonUtility::ToJson(record), R"({"boosters":[{"k":1,"v":3},{"k":2,"v":0}]})");
    const std::pair<Booster, int> pair = record.boosters[0];
    EXPECT_EQ(pair.second, 3);
}

TEST(SerializableDictionaryTest, ReadingKeepsTheFirstEntryOfAKeyAndWritingKeepsTheDuplicate) {
    Owner owner;
    ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(
        R"({"dict":{"keyValues":[{"k":"a","v":1},{"k":"b","v":2},{"k":"a","v":3},{"k":null,"v":4},{"v":5}]}})",
        owner));
    EXPECT_EQ(owner.dict.size(), 2u);
    EXPECT_EQ(owner.dict.at("a"), 1);
    EXPECT_EQ(owner.dict.at("b"), 2);
    ASSERT_EQ(owner.dict.KeyValueList().size(), 3u);  // keyless entries are dropped
    EXPECT_TRUE(owner.dict.KeyValueList()[2].keyDuplicated);

    // The write carries 5 into the first "a" entry; the duplicate keeps its 3 and its flag.
    owner.dict.insert_or_assign("a", 5);  // through the base dictionary
    EXPECT_EQ(Engine::JsonUtility::ToJson(owner),
              R"({"dict":{"keyValues":[{"k":"a","v":5,"index":0,"keyDuplicated":false},)"
              R"({"k":"b","v":2,"index":1,"keyDuplicated":false},{"k":"a","v":3,"index":2,"keyDuplicated":true}]}})");
}

TEST(SerializableDictionaryTest, OwnIndexerUpdatesTheListAtOnceAndBaseChangesWaitForTheWrite) {
    Owner owner;
    owner.dict["c"] = 5;
    ASSERT_EQ(owner.dict.KeyValueList().size(), 1u);
    EXPECT_EQ(owner.dict.KeyValueList()[0].v, 5);
    owner.dict["c"] = 6;
    EXPECT_EQ(owner.dict.KeyValueList()[0].v, 6);
    // The const int& cast makes the indexer's result act as a read, so a missing key throws, where
    // std::map would insert it.
    EXPECT_EQ(static_cast<const int&>(owner.dict["c"]), 6);
    EXPECT_THROW(static_cast<void>(static_cast<const int&>(owner.dict["missing"])), std::out_of_range);

    // Neither emplace nor erase touches the list, so it still holds "c" until ToJson rebuilds it
    // with "d" at index 0.
    owner.dict.emplace("d", 7);
    EXPECT_EQ(owner.dict.KeyValueList().size(), 1u);
    owner.dict.erase("c");
    EXPECT_EQ(Engine::JsonUtility::ToJson(owner),
              R"({"dict":{"keyValues":[{"k":"d","v":7,"index":0,"keyDuplicated":false}]}})");

    Owner empty;
    EXPECT_EQ(Engine::JsonUtility::ToJson(empty), R"({"dict":{"keyValues":[]}})");
}

}  // namespace
