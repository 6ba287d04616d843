/*
 * Checks conversion to and from Roman numerals, clearing of a string used as a builder, and the
 * values that inspector attributes store. The numeral tests cover both directions separately and
 * then chain them, so the writer's output must be readable by the parser.
 */
#include "framework/utilities/InspectorAttributes.h"
#include "framework/utilities/Roman.h"
#include "framework/utilities/StringBuilderExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Zandu::Roman;

TEST(Roman, ToNumerals) {
    struct Case {
        int32_t number;
        const char* roman;
    };
    // Zero and negative numbers have no numeral and give an empty string. 4000 has no symbol of
    // its own, so M is simply repeated.
    const Case cases[] = {{1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {14, "XIV"}, {0, ""},
                          {-5, ""},          {4000, "MMMM"},      {49, "XLIX"}};
    for (const Case& c : cases)
        EXPECT_EQ(Roman::To(c.number), c.roman) << c.number;
}

TEST(Roman, FromNumerals) {
    struct Case {
        const char* roman;
        int32_t number;
    };
    // The parser does not insist on standard forms: a symbol is subtracted when the next one is
    // larger. IM is 1000 - 1 = 999, and IIX is 1 - 1 + 10 = 10.
    const Case cases[] = {{"MCMXCIV", 1994}, {"XLII", 42}, {"", 0}, {"IIII", 4}, {"IM", 999}, {"IIX", 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Roman::From(c.roman), c.number) << c.roman;
    // The step of 37 samples the range from 1 to 3999 without testing each number.
    for (int32_t n = 1; n < 4000; n += 37)
        EXPECT_EQ(Roman::From(Roman::To(n)), n);
    // Lower case is rejected just like a digit, so callers must convert to capitals first.
    EXPECT_THROW(Roman::From("xiv"), std::invalid_argument);
    EXPECT_THROW(Roman::From("X1"), std::invalid_argument);
}

TEST(StringBuilderExtension, ClearReleasesAndStaysUsable) {
    std::string builder(1000, 'x');
    std::string& same = Zandu::StringBuilderExtension::Clear(builder);
    // The returned reference is the builder itself, not a copy, so calls can be chained.
    EXPECT_EQ(&same, &builder);
    EXPECT_TRUE(builder.empty());
    builder += "again";
    EXPECT_EQ(builder, "again");
}

namespace {
enum class Fruit { Apple, Pear };
}

TEST(InspectorAttributes, CarryTheirParameters) {
    EXPECT_EQ(Zandu::Inspector::CommentAttribute("Speed").label, "Speed");
    // A second argument adds a [?] marker to the label.
    EXPECT_EQ(Zandu::Inspector::CommentAttribute("Speed", "units per second").label, "Speed [?]");
    const auto byType = Zandu::Inspector::DisplayEnumAttribute::For<Fruit>();
    ASSERT_TRUE(byType.EnumType.has_value());
    EXPECT_EQ(*byType.EnumType, std::type_index(typeid(Fruit)));
    EXPECT_EQ(Zandu::Inspector::DisplayEnumAttribute("GetEnumType").MethodName, "GetEnumType");
    EXPECT_EQ(Zandu::Inspector::SpriteBoxAttribute().width, 36.0f);
    EXPECT_EQ(Zandu::Inspector::SeparatorAttribute().title, "");
    EXPECT_FALSE(Zandu::Inspector::TagSelectorAttribute().UseDefaultTagFieldDrawer);
}
