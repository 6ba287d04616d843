/*
 * Checks how a finished stage is turned into the record used for tracking. A won stage has already
 * moved its index on by one, so the conversion has to step back to the stage that was played,
 * while a lost or custom stage keeps its index. The other figures are carried over or summed from
 * the level definition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "game/level/LevelDefinition.h"
#include "screens/stage/WinPanel.h"

namespace {

using namespace Quenza::Gulmora;

/// A result as the stage flow builds it: a win has advanced the request's index and `stage` past the played one.
CompleteStageParameter Result(bool win, int playedIndex, bool withRequest) {
    CompleteStageParameter record;
    record.isWin = win;
    // Playing index 4 gives stage 5 after a win and 4 after a loss; both must be tracked as 4.
    record.stage = win ? playedIndex + 1 : playedIndex;
    if (withRequest) {
        record.loadStageParameter = std::make_shared<LoadStageParameter>();
        record.loadStageParameter->stageIndex = record.stage;
    }
    return record;
}

TEST(StageEndTrackingTest, TheEndNamesTheStageAsItOpenedWonOrLost) {
    for (const auto& [win, withRequest] : std::vector<std::tuple<bool, bool>>{{true, true}, {false, true}, {true, false}, {false, false}})
        EXPECT_EQ(ToTrackedLevelEnd(Result(win, 4, withRequest)).stageIndex, 4) << "win " << win << " request " << withRequest;
    // A custom stage is not advanced by its win.
    CompleteStageParameter custom = Result(false, 4, true);
    // Built as a loss and then marked as won, so the index is still 4. The custom parameter must
    // keep the conversion from taking one off, which would give 3.
    custom.isWin = true;
    custom.loadStageParameter->customLoadParameter = "event";
    EXPECT_EQ(ToTrackedLevelEnd(custom).stageIndex, 4);
}

TEST(StageEndTrackingTest, TheEndCarriesTheTimeLeftTheLevelsEdiblesAndStageTimes) {
    CompleteStageParameter record = Result(false, 2, true);
    record.timeLeft = std::make_shared<IntVariable>("timeLeft");
    record.timeLeft->SetValue(17);
    record.loseReason = LoseReason::Exploded;
    record.eatenItemsCount = 6;
    record.levelDefinition = std::make_shared<LevelDefinition>();
    // The edible count adds up the last number of each entry, 5 + 7 = 12, not the number of
    // entries and not the 6 items eaten.
    record.levelDefinition->ItemList = {{"apple", 1, 5}, {"pear", 2, 7}};
    record.levelDefinition->_durationInSecondsIAA = 80;
    record.levelDefinition->_durationInSecondsIAP = 100;
    const TrackedLevelEnd end = ToTrackedLevelEnd(record);
    EXPECT_EQ(end.secondsLeft, 17);
    EXPECT_EQ(end.loseReason, TrackedLevelEnd::LoseReason::Exploded);
    EXPECT_EQ(end.allEdibleCount, 12);
    EXPECT_EQ(end.durationIAA, 80);
    EXPECT_EQ(end.durationIAP, 100);
}

} // namespace
