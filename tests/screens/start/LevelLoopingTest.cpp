/*
 * Checks how a stage number past the end of the catalogue is turned into a level index, and what
 * happens when the catalogue is too short for that. The first two tests call
 * StageManager::CalculateLoopedLevel with plain numbers; the last one loads an edited copy of the
 * content through Database. Errors are collected through a log listener that each test adds and
 * removes itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "game/level/Database.h"
#include "game/play/StageManager.h"
#include "tests/game/ContentCopy.h"

namespace Quenza::Gulmora::Testing {
namespace {

TEST(LevelLoopingTest, PastTheEndTheLevelsFromTwentyOnRepeat) {
    struct Case {
        int stage, count, start, index;
    };
    // Inside the list the index is the stage itself; past it, start + (stage - count) % (count -
    // start). So 150 of 100 from 20 gives 20 + 50 % 80 = 70, and 180 gives 20 + 80 % 80 = 20. A
    // start below 20 is raised to 20, as the row with 5 shows.
    const Case cases[] = {
        {0, 100, 20, 0},    {99, 100, 20, 99},  {100, 100, 20, 20}, {179, 100, 20, 99}, {180, 100, 20, 20},
        {150, 100, 20, 70}, {100, 100, 5, 20},  {100, 100, 50, 50}, {149, 100, 50, 99}, {150, 100, 50, 50},
        {30, 32, 20, 30},   {32, 32, 20, 20},   {44, 32, 20, 20},   {43, 32, 20, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageManager::CalculateLoopedLevel(c.stage, c.count, c.start), c.index)
            << c.stage << " of " << c.count << " from " << c.start;
}

TEST(LevelLoopingTest, AListThatCannotLoopFallsBackToTheFirstLevelWithAnError) {
    std::vector<std::string> errors;
    const int log = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& message) {
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    });
    struct Case {
        int stage, count, start;
    };
    // Nothing is left to repeat when count is not above start, and a negative stage or an empty
    // list has no level at all. Each case returns 0 and logs exactly one error.
    for (const Case c : {Case{20, 20, 20}, Case{25, 10, 20}, Case{60, 50, 50}, Case{-1, 100, 20}, Case{0, 0, 20}}) {
        errors.clear();
        EXPECT_EQ(StageManager::CalculateLoopedLevel(c.stage, c.count, c.start), 0) << c.stage << " of " << c.count;
        EXPECT_EQ(errors.size(), 1u) << c.stage << " of " << c.count;
    }
    // The listener refers to the local errors vector, so it has to go before the test returns.
    Engine::Log::RemoveListener(log);
}

TEST(LevelLoopingTest, ACatalogueOfTwentyLevelsOrFewerIsRefusedAtLoad) {
    std::vector<std::string> errors;
    const int log = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& message) {
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    });
    // The two sizes on either side of the limit: 20 is refused, 21 is accepted.
    for (const std::size_t keep : {std::size_t{20}, std::size_t{21}}) {
        ContentCopy content;
        content.Edit("levels/Database.json", [keep](Engine::OrderedJson& file) {
            auto& levels = file["allLevels"];
            Engine::OrderedJson kept = Engine::OrderedJson::array();
            for (std::size_t i = 0; i < keep; ++i) kept.push_back(levels[i]);
            levels = kept;
        });
        content.Use();
        errors.clear();
        auto loaded = Database::LoadFromContent();
        // A refused catalogue still comes back as an object; the refusal is in loadError and is
        // repeated by LevelError.
        ASSERT_TRUE(loaded);
        if (keep == 20) {
            EXPECT_EQ(loaded->loadError, "levels/Database.json: allLevels holds 20 levels; more than 20 are needed for looping");
            EXPECT_EQ(loaded->LevelError(0), loaded->loadError);
            EXPECT_EQ(errors, std::vector<std::string>{"Stage catalogue refused: " + loaded->loadError});
        } else {
            EXPECT_EQ(loaded->loadError, "");
            EXPECT_TRUE(errors.empty());
        }
    }
    // Later tests in the same process need the real content path again, not the edited copy.
    Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
    Engine::Log::RemoveListener(log);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
