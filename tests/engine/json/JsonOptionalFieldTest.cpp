// Optional fields: an empty one is written as null, null reads back as empty.

#include "engine/json/JsonUtility.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    GULMORA_RECORD(x, y)
    friend bool operator==(const Point&, const Point&) = default;
};

struct Marker {
    std::optional<std::string> label;
    std::optional<Point> at;
    std::optional<int32_t> weight = 5;
    std::vector<std::optional<float>> samples;
    GULMORA_RECORD(label, at, weight, samples)
};

TEST(JsonOptionalFieldTest, EmptyIsNullAndAValueIsWrittenAsItself) {
    EXPECT_EQ(JsonUtility::ToJson(Marker{}), R"({"label":null,"at":null,"weight":5,"samples":[]})");
    Marker m;
    m.label = "gate";
    m.at = Point{3, -4};
    m.weight.reset();
    m.samples = {1.5f, std::nullopt};
    EXPECT_EQ(JsonUtility::ToJson(m), R"({"label":"gate","at":{"x":3,"y":-4},"weight":null,"samples":[1.5,null]})");
}

TEST(JsonOptionalFieldTest, NullEmptiesMissingKeepsAndAHeldRecordIsFilledInPlace) {
    Marker m;
    m.label = "keep";
    m.at = Point{1, 2};
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"weight":null,"at":{"y":9},"samples":[null,2]})", m));
    EXPECT_EQ(m.label, "keep");            // missing: kept
    EXPECT_FALSE(m.weight.has_value());    // null: emptied
    EXPECT_EQ(m.at, (Point{1, 9}));        // held record filled in place
    ASSERT_EQ(m.samples.size(), 2u);
    EXPECT_FALSE(m.samples[0].has_value());
    EXPECT_EQ(m.samples[1], 2.0f);

    auto fresh = JsonUtility::FromJson<Marker>(R"({"at":{"x":7},"label":"a"})");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->at, (Point{7, 0})); // an empty optional starts from the default value
    EXPECT_EQ(fresh->label, "a");
}

TEST(JsonOptionalFieldTest, AValueOfTheWrongKindFailsAndLeavesTheRecordUntouched) {
    Marker m;
    m.label = "keep";
    std::string error;
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(R"({"label":null,"at":{"x":"left"}})", m, &error));
    EXPECT_EQ(error, R"(at: x: expected an integer, found "left")");
    EXPECT_EQ(m.label, "keep"); // the null before the bad field is not applied either
}

TEST(JsonOptionalFieldTest, MinimizedFormReadsBackToTheSameRecord) {
    Marker m;
    m.weight.reset(); // differs from the default: written as null
    m.at = Point{0, 0};
    EXPECT_EQ(JsonUtility::ToMinimizedJson(m), R"({"at":{},"weight":null,"samples":[]})");
    EXPECT_EQ(JsonUtility::ToMinimizedJson(Marker{}), R"({"samples":[]})");
    auto back = JsonUtility::FromJson<Marker>(JsonUtility::ToMinimizedJson(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonUtility::ToJson(*back), JsonUtility::ToJson(m));
}

} // namespace
} // namespace Engine
