// The flows between the home screen and the stage, headless, with the autopilot and its scripted taps.

#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

TEST_F(FlowTest, ANewPlayerGoesStraightIntoTheStageAndOnIntoTheNextWithoutATap) {
    Open(1);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_FALSE(AtHome());
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    EXPECT_EQ(results.front(), "won");
    // Level 2 is below 3: the next stage starts as soon as the first is cleaned up.
    ASSERT_TRUE(RunUntil([this] { return Playing() && scene->session->playedStage == 1; }, 15.0f));
    EXPECT_EQ(scene->session->playedStage, 1);
    EXPECT_TRUE(taps->tapped.empty()) << "nothing was tapped on the way";
}

TEST_F(FlowTest, FromHomeThePlayButtonEntersTheStageAndTheResultComesBackHome) {
    Open(3);
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 2.0f));
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"home.play"}));
    EXPECT_EQ(scene->session->playedStage, 2);
    EXPECT_FALSE(scene->home->gameObject()->activeSelf()) << "the home UI hides during the stage";
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 15.0f));
    EXPECT_FALSE(Playing());
}

} // namespace
} // namespace Gulmora::App::Testing
