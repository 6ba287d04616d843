// Text from outside the program: refused with a short message fit for a log line, never a crash.

#include "engine/format/Utf8.h"
#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace Engine {
namespace {

// Target record for the refusals. The three numeric fields each have their own range to overflow,
// and ids brings an array index into the message path.
struct Sample {
    int32_t count = 0;
    int64_t total = 0;
    float ratio = 0.0f;
    std::string name;
    std::vector<int32_t> ids;
    GULMORA_RECORD(count, total, ratio, name, ids)
};

// Builds depth opening brackets, the inner text and as many closing ones: Nested(2, "1") is [[1]].
std::string Nested(size_t depth, std::string_view inner = "") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// Valid UTF-8 without control bytes: safe to write to a log line.
bool IsClean(std::string_view text) {
    // The step is the length of the decoded sequence, so a multi-byte character is tested once as
    // a code point. The valid flag is tested rather than the code point, because a well-formed
    // U+FFFD is allowed. 0x7F needs its own test, being a control character above 0x20.
    for (size_t i = 0; i < text.size();) {
        const Utf8::Sequence sequence = Utf8::Decode(text, i);
        if (!sequence.valid || sequence.codePoint < 0x20 || sequence.codePoint == 0x7F) return false;
        i += sequence.length;
    }
    return true;
}

// The text packs in the largest unsigned 64-bit integer, a large double, an escape, empty
// containers and objects nested in arrays, so a difference from the library's own tree in any of
// these shows up.
TEST(JsonBadInputTest, TheCheckedParseBuildsTheSameDocumentAsTheLibrary) {
    const std::string text = R"({"z":[1,-2,18446744073709551615,0.5,1e300,"s\u00e9",true,false,null,[],{}],
        "a":{"deep":[[{"k":[{"x":{}}]}],[2,[3,[4]]]],"empty":""},"m":{"b":1,"a":2}})";
    const std::optional<Json> parsed = ParseJson(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, Json::parse(text));
    const std::optional<OrderedJson> ordered = ParseOrderedJson(text);
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ordered->dump(), OrderedJson::parse(text).dump()); // members in the order written
    for (const char* scalar : {"7", "\"x\"", "null", " false "}) EXPECT_EQ(ParseJson(scalar), Json::parse(scalar)) << scalar;
}

// Every reader of outside JSON refuses each hostile text with the parser's message.
TEST(JsonBadInputTest, EveryReaderRefusesNulBytesDeepNestingAndDuplicateKeys) {
    // One row is a whole document and a piece of the message it must produce. The text is a
    // std::string, not a char pointer, because two rows contain a NUL byte.
    struct Case {
        std::string text;
        const char* errorFragment; // null: the text is accepted
    };
    // The NUL rows pass an explicit length, since a plain literal would end at the NUL; in the
    // first, two braces precede it, hence offset 2. Depth counts open containers of both kinds, so
    // kMaxJsonDepth levels are accepted and one more is refused.
    const Case cases[] = {
        {std::string("{}\0{\"x\":1}", 10), "NUL byte at offset 2"},
        {std::string("[\"a\0b\"]", 7), "NUL byte at offset 3"},
        {Nested(kMaxJsonDepth + 1), "nesting deeper than 256 levels"},
        {Nested(100'000), "nesting deeper than 256 levels"},
        {"{\"a\":" + Nested(300) + "}", "nesting deeper than 256 levels"},
        {Nested(kMaxJsonDepth), nullptr},
        {R"({"a":1,"b":2,"a":3})", R"(duplicate key "a")"},
        {R"({"o":{"k":1,"k":{}}})", R"(duplicate key "k")"},
        {R"({"\u0061":1,"a":2})", R"(duplicate key "a")"}, // the same key however it is spelt
        {"{\"\\n\\u0001\":1,\"\\n\\u0001\":2}", R"(duplicate key "\n\x01")"},
        {R"({"a":{"a":1},"b":[{"a":1},{"a":2}]})", nullptr}, // the same key in different objects
        {"tru\xFF", "parse error"},
        {"[1,\x01]", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::string orderedError;
        const bool parsed = ParseJson(c.text, &error).has_value();
        const bool parsedOrdered = ParseOrderedJson(c.text, &orderedError).has_value();
        // Failure output shows 40 bytes at most, because one of the texts is 200,000 bytes long.
        const std::string shown = c.text.substr(0, 40);
        EXPECT_EQ(parsed, c.errorFragment == nullptr) << shown;
        EXPECT_EQ(parsedOrdered, parsed) << shown;
        // Accepted rows stop here: they have no message to compare, and their text need not fit
        // Sample or an integer array.
        if (!c.errorFragment) continue;
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << shown << " -> " << error;
        EXPECT_EQ(orderedError, error) << shown;
        EXPECT_TRUE(IsClean(error)) << error;
        // Both typed readers must repeat the parser's message word for word, even where the text
        // also has the wrong shape for them, such as an object given to the array reader. The
        // parse error therefore has to win over the shape check.
        std::string recordError;
        std::string arrayError;
        EXPECT_FALSE(JsonUtility::FromJson<Sample>(c.text, &recordError).has_value()) << shown;
        EXPECT_FALSE(JsonUtility::FromJsonArray<int32_t>(c.text, &arrayError).has_value()) << shown;
        EXPECT_EQ(recordError, error) << shown;
        EXPECT_EQ(arrayError, error) << shown;
    }
}

TEST(JsonBadInputTest, DeepValueInARecordFieldIsRefusedWithAShortMessage) {
    // 100,000 levels (200 KB) where a number is expected: refused at parse, not serialised for the message.
    std::string error;
    EXPECT_FALSE(JsonUtility::FromJson<Sample>(R"({"count":)" + Nested(100'000) + "}", &error).has_value());
    EXPECT_LT(error.size(), 200u) << error;
    EXPECT_NE(error.find("nesting deeper than"), std::string::npos) << error;
}

TEST(JsonBadInputTest, MismatchQuotesAtMostFortyBytesOfTheValue) {
    struct Case {
        std::string text;
        std::string message;
    };
    std::string manyIds;
    // Gives 100,000 elements "x" with a comma before each one but the first.
    for (int i = 0; i < 100'000; ++i) manyIds += i ? ",\"x\"" : "\"x\"";
    // The limit counts bytes of the value's JSON text, quotes and brackets included. Ten "x" with
    // nine commas and the opening bracket make exactly 40, and a quoted run of 41 letters keeps
    // the quote and 39 of them. Nested(200) stays under the depth limit, so it gets as far as the
    // field check. Control characters arrive as JSON escapes, which parse, and are shown as \xNN.
    const Case cases[] = {
        {R"({"count":)" + Nested(200, "1") + "}", "count: expected an integer, found " + std::string(40, '[') + "..."},
        {R"({"ids":[)" + manyIds + "]}", R"(ids: [0]: expected an integer, found "x")"},
        {R"({"count":[)" + manyIds + "]}", R"(count: expected an integer, found ["x","x","x","x","x","x","x","x","x","x"...)"},
        {R"({"count":{"k\u0000":"\u001b[31m"}})", R"(count: expected an integer, found {"k\x00":"\x1B[31m"})"},
        {R"({"count":")" + std::string(41, 'a') + "\"}", "count: expected an integer, found \"" + std::string(39, 'a') + "..."},
        // two-byte characters: the cut falls before the character that would cross 40 bytes
        {R"({"count":")" + std::string(38, 'a') + "\xC3\xA9\xC3\xA9\"}",
         "count: expected an integer, found \"" + std::string(38, 'a') + "..."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJson<Sample>(c.text, &error).has_value()) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(IsClean(error)) << error;
    }
}

TEST(JsonBadInputTest, NumbersBeyondTheirFieldsTypeAreRefused) {
    struct Case {
        const char* text;
        const char* errorFragment;
    };
    // The notation decides the message. A literal with a fraction or exponent that does not fit is
    // "expected an integer", while a plain integer literal one past the int64 maximum is "out of
    // range". 1e39 is a fine double but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"count":1e10})", "count: expected an integer"},
        {R"({"count":-1e10})", "count: expected an integer"},
        {R"({"count":2147483648.0})", "count: expected an integer"},
        {R"({"total":1e300})", "total: expected an integer"},
        {R"({"total":9223372036854775808})", "total: integer out of range"},
        {R"({"ratio":1e39})", "ratio: number out of range: 1e+39"},
        {R"({"ratio":-3.5e38})", "ratio: number out of range"},
        {R"({"ids":[1,1e10]})", "ids: [1]: expected an integer"},
    };
    for (const Case& c : cases) {
        Sample sample;
        // A value other than the default shows that a failed read leaves the record alone, also
        // when count is itself the bad field.
        sample.count = 5;
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, sample, &error)) << c.text;
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(sample.count, 5) << c.text;
    }
    // The edges themselves still read: the largest float from its shortest text, the int32 bounds as doubles.
    const std::optional<Sample> edges = JsonUtility::FromJson<Sample>(R"({"ratio":-3.4028235e38,"count":-2147483648.0})");
    ASSERT_TRUE(edges.has_value());
    // As a double, 3.4028235e38 lies slightly above FLT_MAX and only rounds to it. A range check
    // that simply compared the double with FLT_MAX would refuse the text written for the largest
    // float.
    EXPECT_EQ(edges->ratio, -FLT_MAX);
    EXPECT_EQ(edges->count, INT32_MIN);
}

// One stack frame per level could exhaust the stack at this depth, so the removal has to keep its
// own list of pending nodes or an equivalent.
TEST(JsonBadInputTest, RemovingDefaultMembersOfAVeryDeepTreeDoesNotRecurse) {
    // A tree built by code is not limited by the parser: 100,000 objects, each with a default member.
    Json root = Json::object();
    Json* node = &root;
    for (int i = 0; i < 100'000; ++i) {
        (*node)["zero"] = 0;
        (*node)["kept"] = i + 1;
        // Assignment returns the element stored inside the tree, so node moves down into the new
        // child and not to a temporary.
        node = &((*node)["next"] = Json::object());
    }
    (*node)["zero"] = false;
    RemoveDefaultMembers(root);
    int depth = 0;
    // Walks down the "next" links. "kept" starts at 1, so it is never a default and must survive
    // at each level.
    for (const Json* at = &root; at->contains("next"); at = &(*at)["next"], ++depth) {
        ASSERT_FALSE(at->contains("zero")) << depth;
        ASSERT_EQ((*at)["kept"], depth + 1);
    }
    // The innermost object held only "zero" and is now empty, yet its parent must still contain
    // it, or the count would be one short.
    EXPECT_EQ(depth, 100'000);
}

TEST(JsonBadInputTest, IdenticalDocumentsAreThoseThatDumpAlike) {
    struct Case {
        const char* a;
        const char* b;
    };
    // Equal by `==` yet different texts, and plain differences, at the top and deep inside.
    const Case differ[] = {
        {"1", "1.0"},
        {"0.0", "-0.0"},
        {R"({"a":1})", R"({"a":1.0})"},
        {R"({"a":{"b":[1,2]}})", R"({"a":{"b":[1,2.0]}})"},
        {R"({"a":"x"})", R"({"a":"y"})"},
        {R"({"a":1})", R"({"b":1})"},
        {R"({"a":1})", R"({"a":1,"b":2})"},
        {R"([1,[2]])", R"([1,[2,3]])"},
        {R"({"a":null})", R"({"a":false})"},
    };
    // Both argument orders are tried, because a comparison that walks only the first document
    // would miss a member or element that just the second one has.
    for (const Case& c : differ) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const Json a = Json::parse(c.a), b = Json::parse(c.b);
        EXPECT_FALSE(Identical(a, b));
        EXPECT_FALSE(Identical(b, a));
        EXPECT_FALSE(Identical(OrderedJson::parse(c.a), OrderedJson::parse(c.b)));
    }
    // Both values dump as 1, so here Identical is stricter than comparing texts: the stored number
    // types must match too.
    EXPECT_FALSE(Identical(Json(std::int64_t{1}), Json(std::uint64_t{1}))) << "a signed and an unsigned integer";
    // The insertion-ordered model tells member order apart; the sorted one has none.
    EXPECT_FALSE(Identical(OrderedJson::parse(R"({"a":1,"b":2})"), OrderedJson::parse(R"({"b":2,"a":1})")));
    EXPECT_TRUE(Identical(Json::parse(R"({"a":1,"b":2})"), Json::parse(R"({"b":2,"a":1})")));
    const char* same = R"({"n":1,"f":0.5,"t":"x","z":null,"o":{"l":[true,{"d":-0.0}]}})";
    EXPECT_TRUE(Identical(Json::parse(same), Json::parse(same)));
    EXPECT_TRUE(Identical(OrderedJson::parse(same), OrderedJson::parse(same)));
}

} // namespace
} // namespace Engine
