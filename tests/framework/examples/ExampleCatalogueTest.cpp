/*
 * Runs each entry of the example list for 600 frames and compares its JSON report with a table,
 * then checks the list itself. A new example needs a row in that table, because the sizes must
 * match. The rows share one store, and Restart between them clears the scene but keeps what was
 * saved.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "tests/framework/examples/ExamplesFixture.h"

namespace Zandu::Example::Testing {
namespace {

class ExampleCatalogueTest : public ExamplesTest {};

// Every example runs ten headless seconds as `gulmora --example NAME --headless` does, reports its state,
// and logs no error.
TEST_F(ExampleCatalogueTest, EveryExampleRunsAndReportsItsState) {
    struct Expected {
        const char* name;
        std::vector<std::pair<const char*, nlohmann::json>> state;
    };
    const std::vector<Expected> table = {
        {"keyvalue", {{"initialized", true}}},
        {"jobject", {{"loaded", true}, {"achievements", 3}}},
        {"jobject-models", {{"loaded", true}, {"achievements", 3}}},
        {"pools", {{"initialized", true}, {"timerLines", 5}}},
        {"addressable", {{"step", 4}, {"objects", 5}, {"spawns", 12}}},
        {"panels", {{"stack", 0}, {"queued", 0}}},
    };
    ASSERT_EQ(Examples().size(), table.size()) << "every example has its row";
    for (const Expected& row : table) {
        ExampleHost* host = Open(row.name);
        ASSERT_NE(host, nullptr) << row.name;
        // Drops what building the example logged, so the search for errors covers the 600 frames.
        lines.clear();
        Frames(600);
        const nlohmann::json report = nlohmann::json::parse(ExampleHost::Current()->ReportJson(600));
        EXPECT_EQ(report["example"], row.name);
        EXPECT_EQ(report["frames"], 600);
        for (const auto& [key, value] : row.state) EXPECT_EQ(report["state"][key], value) << row.name << " " << key;
        // Leaving out the first letter matches both the capitalized and the lower-case word.
        for (const std::string& line : lines) EXPECT_EQ(line.find("rror"), std::string::npos) << row.name << ": " << line;
        Restart();
    }
}

TEST_F(ExampleCatalogueTest, NamesAreUniqueAndListedOnePerLine) {
    std::set<std::string> names;
    const std::string list = ExampleListText();
    for (const ExampleEntry& entry : Examples()) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        // Compares addresses, so Examples and FindExample must refer to the same stored entries
        // and not to copies.
        EXPECT_EQ(FindExample(entry.name), &entry);
        // The spaces on both sides keep one name from matching inside another: jobject is not
        // found in the line of jobject-models.
        EXPECT_NE(list.find(std::string("  ") + entry.name + " "), std::string::npos);
    }
    EXPECT_EQ(FindExample("nothing"), nullptr);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'),
              static_cast<std::ptrdiff_t>(Examples().size()));
}

} // namespace
} // namespace Zandu::Example::Testing
