/*
 * Pins down the text JsonUtility writes for records and what it accepts back. The list given to
 * GULMORA_RECORD, not the struct body, decides which fields take part and in what order. FromJson
 * starts from a default record and FromJsonOverwrite from the caller's, so a field missing from
 * the text ends up with the default or the held value respectively. Many checks compare two
 * records by their JSON text, with Filled() as the shared fully populated one. The later tests
 * cover the minimized form, which leaves out values equal to the defaults.
 */
#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

// The values have gaps, so a written 5 for Epic can only be the enumerator's value and not its
// position.
enum class Rarity { Common = 0, Rare = 2, Epic = 5 };

struct Reward {
    int32_t id = 0;
    int32_t amount = 0;
    GULMORA_RECORD(id, amount)
};

// An empty field list is allowed, and the member left out of it must not reach the text.
struct Nothing {
    int32_t notSerialised = 3;
    GULMORA_RECORD()
};

// Covers the field kinds side by side, alone and in arrays. std::vector<bool> earns its place
// because its elements are proxies and not real bool references, so generic element code can fail
// on it alone.
struct Everything {
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string name;
    Rarity rarity = Rarity::Common;
    Reward reward;
    std::vector<int32_t> ids;
    std::vector<std::string> tags;
    std::vector<Reward> rewards;
    std::vector<Rarity> rarities;
    std::vector<bool> switches;
    std::vector<float> weights;
    int32_t hidden = 99; // not declared: never written or read
    GULMORA_RECORD(flag, count, big, ratio, precise, name, rarity, reward, ids, tags, rewards, rarities, switches, weights)
};

struct Base {
    int32_t level = 1;
    std::string key = "base";
    GULMORA_RECORD(level, key)
};

struct Derived : Base {
    bool vip = false;
    GULMORA_RECORD_DERIVED(Base, vip)
};

// Each level names its direct base, so the fields of the whole chain are written from the root
// down.
struct MoreDerived : Derived {
    std::vector<int64_t> stamps;
    GULMORA_RECORD_DERIVED(Derived, stamps)
};

Everything Filled() {
    Everything e;
    e.flag = true;
    e.count = -7;
    // This is 2^53 + 1, which a double cannot hold, so the exact digits in the output prove that
    // integers do not pass through one.
    e.big = 9007199254740993LL;
    e.ratio = 0.1f;
    e.precise = 0.1;
    // Mixes characters that must be escaped with a slash and a multi-byte letter that are written
    // as they are. The space after \x01 ends the hex escape.
    e.name = "A \"q\" \\ / \n\t\x01 ố";
    e.rarity = Rarity::Epic;
    e.reward = {3, 250};
    e.ids = {1, 2, 3};
    e.tags = {"a", ""};
    e.rewards = {{1, 10}, {2, 20}};
    e.rarities = {Rarity::Rare, Rarity::Common};
    e.switches = {true, false};
    e.weights = {1.5f, 1e-7f, 3.0f};
    return e;
}

TEST(JsonUtilityTest, WritesEveryFieldKindCompactInDeclarationOrder) {
    // Whole floats lose their fraction (3.0f is written as 3), enums are numbers, and 1e-7f takes
    // exponent form with two digits.
    EXPECT_EQ(JsonUtility::ToJson(Filled()),
              R"({"flag":true,"count":-7,"big":9007199254740993,"ratio":0.1,"precise":0.1,)"
              R"("name":"A \"q\" \\ / \n\t\u0001 ố","rarity":5,"reward":{"id":3,"amount":250},)"
              R"("ids":[1,2,3],"tags":["a",""],"rewards":[{"id":1,"amount":10},{"id":2,"amount":20}],)"
              R"("rarities":[2,0],"switches":[true,false],"weights":[1.5,1e-07,3]})");
    EXPECT_EQ(JsonUtility::ToJson(Everything{}),
              R"({"flag":false,"count":0,"big":0,"ratio":0,"precise":0,"name":"","rarity":0,)"
              R"("reward":{"id":0,"amount":0},"ids":[],"tags":[],"rewards":[],"rarities":[],"switches":[],"weights":[]})");
}

TEST(JsonUtilityTest, RecordWithoutFieldsIsEmptyObject) {
    EXPECT_EQ(JsonUtility::ToJson(Nothing{}), "{}");
    EXPECT_EQ(JsonUtility::ToJson(Nothing{}, true), "{}");
}

// The macro also has to work inside a class template. With a single field, the text around the
// array is the same for each T.
template <class T>
struct ListWrapper {
    std::vector<T> list;
    GULMORA_RECORD(list)
};

// The stored list form cuts the wrapper's fixed prefix {"list": and its closing brace off the compact text.
TEST(JsonUtilityTest, TemplateWrapperRecordHasFixedPrefixBeforeItsArray) {
    // The prefix is 8 characters and the closing brace 1, hence size - 9: the 16 characters of
    // {"list":[1,2,3]} leave 7 for the array.
    const std::string ints = JsonUtility::ToJson(ListWrapper<int32_t>{{1, 2, 3}});
    EXPECT_EQ(ints.substr(0, 8), R"({"list":)");
    EXPECT_EQ(ints.substr(8, ints.size() - 9), "[1,2,3]");
    // A comma and a bracket inside the strings show why the cut goes by position and not by
    // searching for delimiters.
    const std::string texts = JsonUtility::ToJson(ListWrapper<std::string>{{"a,b", "]"}});
    EXPECT_EQ(texts.substr(8, texts.size() - 9), R"(["a,b","]"])");
    EXPECT_EQ(JsonUtility::ToJson(ListWrapper<Reward>{}), R"({"list":[]})");
    auto back = JsonUtility::FromJson<ListWrapper<std::string>>(std::string(R"({"list":)") + R"(["x",""])" + "}");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->list, (std::vector<std::string>{"x", ""}));
}

TEST(JsonUtilityTest, DerivedRecordsWriteBaseFieldsFirst) {
    MoreDerived d;
    d.level = 4;
    d.vip = true;
    d.stamps = {-1, 1700000000000};
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"level":4,"key":"base","vip":true,"stamps":[-1,1700000000000]})");
    // Keys may come in another order than declared, and the absent level keeps the 1 that Base
    // gives it.
    auto back = JsonUtility::FromJson<MoreDerived>(R"({"stamps":[5],"key":"k","vip":true})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 1);
    EXPECT_EQ(back->key, "k");
    EXPECT_TRUE(back->vip);
    EXPECT_EQ(back->stamps, std::vector<int64_t>{5});
}

TEST(JsonUtilityTest, PrettyPrintIndentsByFourSpaces) {
    Derived d;
    Reward r{1, 2};
    EXPECT_EQ(JsonUtility::ToJson(d, true), "{\n    \"level\": 1,\n    \"key\": \"base\",\n    \"vip\": false\n}");
    EXPECT_EQ(JsonUtility::ToJson(r, true), "{\n    \"id\": 1,\n    \"amount\": 2\n}");
    Everything e;
    e.ids = {1, 2};
    // Each depth adds four spaces, so array elements inside the record get eight, while an empty
    // array stays on its line as [].
    const std::string pretty = JsonUtility::ToJson(e, true);
    EXPECT_NE(pretty.find("\"ids\": [\n        1,\n        2\n    ],"), std::string::npos) << pretty;
    EXPECT_NE(pretty.find("\"tags\": [],"), std::string::npos) << pretty;
    EXPECT_NE(pretty.find("\"reward\": {\n        \"id\": 0,\n        \"amount\": 0\n    },"), std::string::npos) << pretty;
    // Pretty and compact forms read back to the same record.
    Everything back;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(Filled(), true), back));
    EXPECT_EQ(JsonUtility::ToJson(back), JsonUtility::ToJson(Filled()));
}

TEST(JsonUtilityTest, FloatsAndDoublesRoundTripExactly) {
    // Takes in the largest float, the smallest normal and the smallest subnormal one, and negative
    // zero. 16777217 is 2^24 + 1, which already becomes 16777216 in the literal, so the round trip
    // is measured from the stored float.
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, -0.0f,
                            123456.789f, 0.3f, 2.5e-5f, 7.038531e-26f};
    for (float f : floats) {
        Everything e;
        e.ratio = f;
        e.weights = {f};
        Everything back;
        // Starting from 42 shows that ratio was read from the text and not just left at a matching
        // value.
        back.ratio = 42.0f;
        ASSERT_TRUE(JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(e), back)) << f;
        // Bytes are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back.ratio, &f, sizeof f), 0) << JsonUtility::ToJson(e);
        EXPECT_EQ(std::memcmp(&back.weights[0], &f, sizeof f), 0) << f;
    }
    const double doubles[] = {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 9007199254740993.0};
    for (double d : doubles) {
        Everything e;
        e.precise = d;
        auto back = JsonUtility::FromJson<Everything>(JsonUtility::ToJson(e));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->precise, d);
    }
    // Shortest form: 0.3f is "0.3", not its 17-digit double expansion.
    Everything e;
    e.ratio = 0.3f;
    EXPECT_NE(JsonUtility::ToJson(e).find("\"ratio\":0.3,"), std::string::npos);
}

// JSON has no notation for infinity or NaN, so such values do not survive a round trip: the null
// leaves the target's own 2.0 in place.
TEST(JsonUtilityTest, NonFiniteNumbersWriteNullAndReadAsMissing) {
    Everything e;
    e.ratio = std::numeric_limits<float>::infinity();
    e.precise = std::nan("");
    const std::string json = JsonUtility::ToJson(e);
    EXPECT_NE(json.find("\"ratio\":null,\"precise\":null"), std::string::npos) << json;
    Everything back;
    back.ratio = 2.0f;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, back));
    EXPECT_EQ(back.ratio, 2.0f);
}

TEST(JsonUtilityTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    Everything e;
    e.count = 1;
    // FF is never valid, C3 lacks its continuation byte, and ED A0 80 encodes a surrogate. They
    // give one, one and three replacement characters, while the parenthesis and the valid text
    // around them are kept.
    e.name = "ok\xff\xc3(\xed\xa0\x80 ố 😀";
    const std::string json = JsonUtility::ToJson(e);
    EXPECT_NE(json.find("\"ok\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD ố 😀\""), std::string::npos) << json;
    EXPECT_NE(JsonUtility::ToMinimizedJson(e).find("\"count\":1"), std::string::npos); // the record is not lost
    EXPECT_TRUE(JsonUtility::FromJson<Everything>(json).has_value());
}

// The writer counts bytes, not sequences. Utf8::Decode reports E2 82 as a single invalid sequence
// of length 2, but two replacement characters are written for it.
TEST(JsonUtilityTest, ACutSequenceGivesOneReplacementCharacterPerByte) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string name, written;
    };
    const Case cases[] = {
        {"\xE2\x82(", fffd + fffd + "("},
        {"a\xF0\x9F\x98", "a" + fffd + fffd + fffd},
        {"\xEF\xBF\xBD", fffd}, // a well-formed U+FFFD is kept as it is
    };
    for (const Case& c : cases) {
        Everything e;
        e.name = c.name;
        const std::string json = JsonUtility::ToJson(e);
        EXPECT_NE(json.find("\"" + c.written + "\""), std::string::npos) << json;
    }
}

TEST(JsonUtilityTest, OverwriteIgnoresUnknownKeysAndKeepsMissingFields) {
    Everything e = Filled();
    // Differs both from the default 99 and from the 1 in the text, so a read or a reset would
    // show.
    e.hidden = 5;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(
        R"({"count":12,"unknown":{"deep":[1,2]},"reward":{"amount":7},"ids":[9],"hidden":1,"rewards":[{"id":4}]})", e));
    EXPECT_EQ(e.count, 12);
    EXPECT_TRUE(e.flag);                        // missing: kept
    EXPECT_EQ(e.name, Filled().name);           // missing: kept
    EXPECT_EQ(e.reward.id, 3);                  // nested record filled in place
    EXPECT_EQ(e.reward.amount, 7);
    EXPECT_EQ(e.ids, std::vector<int32_t>{9});  // arrays replaced whole
    ASSERT_EQ(e.rewards.size(), 1u);            // new elements start from their defaults
    EXPECT_EQ(e.rewards[0].id, 4);
    EXPECT_EQ(e.rewards[0].amount, 0);
    EXPECT_EQ(e.hidden, 5);                     // undeclared field: not read
}

TEST(JsonUtilityTest, AcceptsWholeNumbersInAnyNotationAndNullAsMissing) {
    Everything e;
    e.name = "keep";
    // A null field keeps its value, but a null array element has no earlier value to keep, so it
    // becomes the element type's default, here 0.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"count":3.0,"big":1e3,"ratio":2,"name":null,"ids":[1,null,3]})", e));
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.big, 1000);
    EXPECT_EQ(e.ratio, 2.0f);
    EXPECT_EQ(e.name, "keep");
    EXPECT_EQ(e.ids, (std::vector<int32_t>{1, 0, 3}));
}

TEST(JsonUtilityTest, MalformedOrMistypedTextFailsAndLeavesRecordUntouched) {
    struct Case {
        const char* text;
        const char* errorFragment;
    };
    // There are no conversions between kinds: "1" is not a number, 1 is not a bool, and 1.5 is not
    // cut to an integer. 2147483648 is one above the int32 maximum.
    const Case cases[] = {
        {"", "parse"},
        {"abc", "parse"},
        {R"({"count":1,)", "parse"},
        {"[1,2]", "expected an object"},
        {R"({"count":"1"})", "count"},
        {R"({"count":2147483648})", "count"},
        {R"({"count":1.5})", "count"},
        {R"({"flag":1})", "flag"},
        {R"({"name":5})", "name"},
        {R"({"ids":{}})", "ids"},
        {R"({"rewards":[{"id":1},{"id":"x"}]})", "rewards"},
        {R"({"reward":[1]})", "reward"},
        {R"({"count":9,"switches":[true,2]})", "switches"}, // a good field before the bad one is not applied either
    };
    for (const Case& c : cases) {
        Everything e = Filled();
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, e, &error)) << c.text;
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.text << " -> " << error;
        // Comparing the whole text catches a partial write to any declared field, not only to the
        // one that failed.
        EXPECT_EQ(JsonUtility::ToJson(e), JsonUtility::ToJson(Filled())) << c.text;
        EXPECT_FALSE(JsonUtility::FromJson<Everything>(c.text).has_value()) << c.text;
    }
}

// The defaults here are not zero, so a zero, a false or an empty text is a real change that the
// minimized form must keep.
struct Tuned {
    int32_t level = 1;
    float scale = 1.5f;
    bool sound = true;
    std::string skin = "basic";
    Reward bonus{7, 70};
    GULMORA_RECORD(level, scale, sound, skin, bonus)
};

struct TunedList {
    int32_t zero = 0;
    std::vector<Tuned> items;
    Vector3 offset{0.0f, 2.0f, 0.0f};
    GULMORA_RECORD(zero, items, offset)
};

// Objects and arrays stay even when empty, and the all-default reward is written as {} so that the
// next one keeps its index. The NaN ratio, which would be null, is left out.
TEST(JsonUtilityTest, MinimizedFormLeavesOutDefaultsAtEveryDepth) {
    Everything e;
    e.count = 2;
    e.reward = {0, 5};
    e.rewards = {{0, 0}, {1, 0}};
    e.ratio = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(JsonUtility::ToMinimizedJson(e),
              R"({"count":2,"reward":{"amount":5},"ids":[],"tags":[],"rewards":[{},{"id":1}],)"
              R"("rarities":[],"switches":[],"weights":[]})");
    EXPECT_EQ(JsonUtility::ToMinimizedJson(Nothing{}), "{}");
}

// A member is left out only when it equals the record type's own default, so zeros and empty texts that
// differ from a non-zero default are kept and the text reads back to the same record.
TEST(JsonUtilityTest, MinimizedFormReadsBackExactlyWithNonZeroDefaults) {
    TunedList list;
    Tuned changed;
    changed.level = 0;
    changed.sound = false;
    changed.skin = "";
    changed.bonus.amount = 0;
    list.items = {Tuned{}, changed};
    list.offset = Vector3(0.0f, 0.0f, 0.0f);
    const std::string json = JsonUtility::ToMinimizedJson(list);
    // A nested record is compared with the default its owner gives it: bonus.amount 0 equals
    // Reward's own default but differs from Tuned's 70, so it is written, while id 7 matches and
    // is dropped. Likewise offset keeps only y, where 0 replaces 2.
    EXPECT_EQ(json, R"({"items":[{"bonus":{}},{"level":0,"sound":false,"skin":"","bonus":{"amount":0}}],"offset":{"y":0}})");
    auto back = JsonUtility::FromJson<TunedList>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonUtility::ToJson(*back), JsonUtility::ToJson(list));
}

TEST(JsonUtilityTest, ObjectModelKeepsDeclarationOrder) {
    const OrderedJson object = JsonUtility::ToJsonObject(Filled());
    EXPECT_EQ(object.begin().key(), "flag");
    EXPECT_EQ(object.dump(), JsonUtility::ToJson(Filled()));
    OrderedJson node = OrderedJson::parse(R"({"a":0,"b":false,"c":null,"d":"","e":[0,{"f":0,"g":1}],"h":{}})");
    // This works on a bare tree without a record type, so zero, false and null count as defaults.
    // Empty strings and containers stay, and so does the 0 in the array, whose removal would shift
    // the elements after it.
    RemoveDefaultMembers(node);
    EXPECT_EQ(node.dump(), R"({"d":"","e":[0,{"g":1}],"h":{}})");
}

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Color tint;
    Vector2Int cell;
    std::vector<Vector2> path;
    GULMORA_RECORD(position, rotation, tint, cell, path)
};

TEST(JsonUtilityTest, EngineValueTypesAreObjectsOfTheirComponents) {
    Placement p;
    p.position = Vector3(1.5f, 0.0f, -2.0f);
    p.rotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    p.tint = Color(1.0f, 0.5f, 0.25f, 1.0f);
    p.cell = Vector2Int(3, -4);
    p.path = {Vector2(0.1f, 0.2f)};
    const std::string json = JsonUtility::ToJson(p);
    EXPECT_EQ(json, R"({"position":{"x":1.5,"y":0,"z":-2},"rotation":{"x":0,"y":0,"z":0,"w":1},)"
                    R"("tint":{"r":1,"g":0.5,"b":0.25,"a":1},"cell":{"x":3,"y":-4},"path":[{"x":0.1,"y":0.2}]})");
    Placement back;
    // Shows below that a component missing from the text keeps its value, as a missing record
    // field does.
    back.position.y = 9.0f;
    // The valid position comes before the fractional cell component, yet the call as a whole must
    // fail.
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(R"({"position":{"x":4},"cell":{"y":1.5}})", back)); // int component
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"position":{"x":4},"path":[{"y":2}]})", back));
    EXPECT_EQ(back.position.x, 4.0f);
    EXPECT_EQ(back.position.y, 9.0f);
    ASSERT_EQ(back.path.size(), 1u);
    EXPECT_EQ(back.path[0].y, 2.0f);
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, back));
    EXPECT_EQ(JsonUtility::ToJson(back), json);
}

} // namespace
} // namespace Engine
