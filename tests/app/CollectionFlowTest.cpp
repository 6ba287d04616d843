// The stage that reaches level 12, as the game plays it: back home the collection bar unlocks, its items fly in
// and the full milestone is claimed, the collection's introduction opens by itself, and the autopilot passes it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "liveops/models/ModelSupport.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/collection/CollectionItemProgressBar.h"
#include "screens/collection/PanelCollectionInfo.h"
#include "screens/flyin/TweenFXManager.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

class CollectionFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        m_quest = saves->quest.data;
        saves->quest.data = std::make_shared<LiveOps::Data::QuestData>();
        LiveOps::Data::CollectionData& c = saves->quest.data->collection;
        c.itemsPool = {0, 1, 2, 3, 4, 5, 6, 7};
        c.endTime = LiveOps::Data::ModelSupport::LocalNowTimestamp() + 3 * 86400;
        saves->quest.data->SetCollectionItem(0, 5); // the first milestone's five items, collected before the unlock
    }
    void TearDown() override {
        FlowTest::TearDown();
        LiveOps::Data::SaveDataCollection::Instance()->quest.data = m_quest;
    }
    static const LiveOps::Data::CollectionData& Record() {
        return LiveOps::Data::SaveDataCollection::Instance()->quest.data->collection;
    }

private:
    std::shared_ptr<LiveOps::Data::QuestData> m_quest;
};

TEST_F(CollectionFlowTest, TheStageThatReachesLevelTwelveUnlocksTheBarAndTheAutopilotPassesTheIntroduction) {
    Open(11);
    int shown = 0;
    Zandu::UI::PanelController* info = menu().panelCollectionInfo.Get();
    ASSERT_NE(info, nullptr);
    info->onDidShow.Add([&shown] { ++shown; });
    const int coins0 = player->coin;
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    const int coinsWon = player->coin;
    const int runs = scene->afterStageRuns;
    ASSERT_TRUE(RunUntil([&] { return scene->afterStageRuns > runs && shown > 0 && scene->HomeSettled(); }, 60.0f));

    EXPECT_EQ(shown, 1);
    EXPECT_NE(std::find(taps->tapped.begin(), taps->tapped.end(), "home.popup"), taps->tapped.end());
    auto* bar = dynamic_cast<LiveOps::UI::CollectionItemProgressBar*>(scene->flyIn->GetCollectionBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->m_main->activeSelf());
    // The full first milestone paid its coins once and the bar moved on.
    EXPECT_EQ(Record().milestone, 2);
    EXPECT_EQ(player->coin, coinsWon + 100);
    EXPECT_GT(player->coin, coins0);
    EXPECT_FALSE(bar->Processing());
}

} // namespace
} // namespace Gulmora::App::Testing
