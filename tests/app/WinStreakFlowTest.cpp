// The win-streak ladder in the game's own flow: shown by itself after a stage, passed by the autopilot.

#include <memory>

#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/winstreak/PanelWinStreakRace.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

using WinStreakFlowTest = FlowTest;

TEST_F(WinStreakFlowTest, AfterAStageTheLadderShowsByItselfAndTheAutopilotPassesItsTutorialAndPlaysOn) {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto kept = saves->competition.data;
    saves->competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
    Zandu::WebRequestHelper::SetOnlineStatus(true);
    Open(46);
    player->userName = "Me"; // the competitions ask a nameless player for a name first
    saves->competition.LoadWinStreakRace(0);
    saves->competition.StartNewWinStreakRace();
    // As the data manager takes a stage's result into the race.
    const int token = scene->session->manager->completeStage->AddListener(
        [saves](const std::shared_ptr<Quenza::Gulmora::CompleteStageParameter>& r) {
            if (r) saves->competition.AddWinStreakRaceScore(r->isWin);
        });
    const auto ladder = [this] { return dynamic_cast<const LiveOps::UI::PanelWinStreakRace*>(menu().abPanelWinStreakRace.instance()); };
    ASSERT_TRUE(RunUntil([&] { return ladder() != nullptr && ladder()->Showed(); }, 240.0f)) << "queued after the stage";
    EXPECT_EQ(saves->competition.data->winStreakRace.step, 1);
    ASSERT_TRUE(RunUntil([this] { return loads >= 2; }, 60.0f)) << "the autopilot passes the ladder and plays the next stage";
    EXPECT_TRUE(saves->competition.data->winStreakRace.completedTut);
    EXPECT_EQ(saves->competition.data->winStreakRace.processedScore, 1);
    scene->session->manager->completeStage->RemoveListener(token);
    Zandu::WebRequestHelper::Reset();
    saves->competition.data = kept;
}

} // namespace
} // namespace Gulmora::App::Testing
