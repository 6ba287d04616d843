// Where reading stopped and why: the field path, the kind expected, and the serialiser's message.

#include "engine/json/JsonUtility.h"
#include "engine/json/MathJson.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The Vector3 adds one more level below the array element, which gives paths as deep as
// .cells[0].position.y.
struct Cell {
    int32_t id = 0;
    Vector3 position;
    GULMORA_RECORD(id, position)
};

struct Grid {
    std::string name;
    std::vector<Cell> cells;
    GULMORA_RECORD(name, cells)
};

TEST(JsonReadErrorTest, NamesTheFieldAndTheKindExpected) {
    struct Case {
        const char* text;
        bool notJson;
        const char* path;
        const char* expected;
        const char* message;
    };
    // The same place is named in two forms: Path() gives .cells[1].id, the message "cells: [1]:
    // id:". An empty first cell is valid, so the error falls on index 1. A mismatch at the root
    // has an empty path but still names the kind expected, whereas text that does not parse sets
    // notJson and leaves both empty.
    const Case cases[] = {
        {R"({"cells":[{},{"id":"x"}]})", false, ".cells[1].id", "an integer", R"(cells: [1]: id: expected an integer, found "x")"},
        {R"({"cells":[{"position":{"y":true}}]})", false, ".cells[0].position.y", "a number",
         "cells: [0]: position: y: expected a number, found true"},
        {R"({"cells":[{"id":2147483648}]})", false, ".cells[0].id", "a 32-bit integer",
         "cells: [0]: id: integer out of range: 2147483648"},
        {R"({"cells":{}})", false, ".cells", "an array", "cells: expected an array, found {}"},
        {R"([1])", false, "", "an object", "expected an object, found [1]"},
        {R"({"name":)", true, "", "", nullptr},
    };
    for (const Case& c : cases) {
        JsonReadError error;
        EXPECT_FALSE(JsonUtility::FromJson<Grid>(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error.notJson, c.notJson) << c.text;
        EXPECT_EQ(error.Path(), c.path) << c.text;
        EXPECT_EQ(error.expected, c.expected) << c.text;
        std::string text;
        EXPECT_FALSE(JsonUtility::FromJson<Grid>(c.text, &text).has_value());
        EXPECT_EQ(text, error.Message()) << c.text; // the text form is the same message
        // A null message marks the row whose wording comes from the parser; only its presence is
        // checked.
        if (c.message) EXPECT_EQ(text, c.message);
        else EXPECT_FALSE(error.reason.empty());
    }
}

// Callers that reuse an error object must go by the returned optional, since an old reason
// survives a successful read.
TEST(JsonReadErrorTest, SuccessLeavesTheErrorAsItWas) {
    JsonReadError error;
    error.reason = "earlier";
    EXPECT_TRUE(JsonUtility::FromJson<Grid>(R"({"cells":[{"id":1}]})", error).has_value());
    EXPECT_EQ(error.reason, "earlier");
}

} // namespace
} // namespace Engine
