// A chest filled by a stage, as the game plays it: back home the chest flies out, opens and grants its
// rewards, and the autopilot passes its popup as a player would.

#include "liveops/models/SaveDataCollection.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/rewards/PopupRewardChest.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

// Gives each test a fresh reward record in the shared save collection, so no chest counts as
// claimed at the start, and puts the previous record back afterwards.
class ChestFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        // Holding the pointer keeps the previous record alive while the fresh one stands in its
        // place.
        m_reward = saves->reward.data;
        saves->reward.data = std::make_shared<LiveOps::Data::RewardData>();
    }
    void TearDown() override {
        FlowTest::TearDown();
        LiveOps::Data::SaveDataCollection::Instance()->reward.data = m_reward;
    }
    static const LiveOps::Data::RewardData& Rewards() { return *LiveOps::Data::SaveDataCollection::Instance()->reward.data; }

private:
    std::shared_ptr<LiveOps::Data::RewardData> m_reward;
};

TEST_F(ChestFlowTest, TheStageThatFillsTheLevelChestOpensAndGrantsItBackHome) {
    // The first level chest stands at 5 stages passed: level 5 fills it.
    Open(5);
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    EXPECT_TRUE(Rewards().levelChestsClaimed.empty()) << "nothing is granted before the chest opens at home";
    // Read after the win, so the stage's own coins stay out of the +100 check below.
    const int coinsWon = player->coin;
    // Taken once the result is in, so the wait ends only after a further after-stage run, with
    // home settled too.
    const int runs = scene->afterStageRuns;
    ASSERT_TRUE(RunUntil([&] { return scene->afterStageRuns > runs && scene->HomeSettled(); }, 60.0f));

    EXPECT_EQ(Rewards().levelChestsClaimed, (std::vector<int32_t>{5}));
    EXPECT_EQ(player->coin, coinsWon + 100) << "the chest's coins, once: the autopilot declines the doubling";
    const std::vector<std::string>& tapped = taps->tapped;
    const auto skip = std::find(tapped.begin(), tapped.end(), "reward.skip");
    ASSERT_NE(skip, tapped.end()) << "the popup offered the doubling";
    // The search stops short of the skip and returns that end when it finds nothing. With taps
    // {"reward.tap", "reward.skip"} it returns index 0 and skip is index 1, so they differ; a tap
    // made only after the skip would fail.
    EXPECT_NE(std::find(tapped.begin(), skip, "reward.tap"), skip) << "tapped open before the offer";
    const LiveOps::UI::LevelChestButton* chest = scene->levelChest.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->MaxValue(), 10) << "the button shows the next chest";
    EXPECT_LT(chest->TargetFill(), 1.0f);
    EXPECT_FALSE(scene->flyIn->Processing());
}

TEST_F(ChestFlowTest, AStageThatLeavesTheChestShortOpensNothing) {
    // Won or lost, stage 3 leaves at most 3 of the 5 stages passed.
    Open(3);
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    const int runs = scene->afterStageRuns;
    ASSERT_TRUE(RunUntil([&] { return scene->afterStageRuns > runs && scene->HomeSettled(); }, 60.0f));
    // Checked only once home has settled, so a chest that opened late would still show up here.
    EXPECT_TRUE(Rewards().levelChestsClaimed.empty());
    EXPECT_EQ(std::count(taps->tapped.begin(), taps->tapped.end(), "reward.tap"), 0);
}

} // namespace
} // namespace Gulmora::App::Testing
