/*
 * Checks the daily quests and the weekly collection. Tests place tasks or collection state
 * straight into the stored record, then feed progress, items, frame time or a new date through the
 * model. Progress turns into points or milestones, these open rewards, and claiming pays coins
 * into the player record. The events caught on the way show whether one entry changed or the whole
 * set was drawn again.
 */
#include "tests/liveops/models/ModelsFixture.h"

#include <algorithm>

#include "liveops/config/ConfigEvents.h"

namespace LiveOps::Data::Testing {
namespace {

using Task = IDs::TaskType;

// A target of 0 accepts progress for any target of the task type; another value accepts only its
// own.
TaskData MakeTask(int id, Task type, int target, int number, int point = 10) {
    TaskData t;
    t.id = id;
    t.taskType = type;
    t.targetId = target;
    t.targetNumber = number;
    t.point = point;
    return t;
}

class QuestsModelTest : public ModelsTest {
protected:
    // Level 30 lies above the level from which quests count, so progress is not ignored unless a
    // test lowers it.
    void SetUp() override {
        ModelsTest::SetUp();
        SetLevel(30);
    }
    QuestsModel& Model() { return Collection().quest; }
    QuestData& Record() { return *Collection().quest.data; }
    // A reference to the stored list: assigning to it replaces the quests in the record itself.
    std::vector<TaskData>& Tasks() { return Record().dailyQuest.tasks; }
};

TEST_F(QuestsModelTest, ProgressReachesMatchingUnfinishedTasksOnly) {
    Tasks() = {MakeTask(1, Task::Task_Collect_Item, 0, 10), MakeTask(2, Task::Task_Collect_Item, 5, 10),
               MakeTask(3, Task::Task_Win, 0, 1)};
    EventLog<Config::DailyQuestUpdatedEvent> updates;
    // Item 5 suits the first task, which takes any item, and the second, which asks for 5: two
    // events. Item 3 in the next call suits only the first and brings it to 4 + 6 = 10, the third
    // event.
    Model().AddTaskProgress(Task::Task_Collect_Item, 5, 4);
    Model().AddTaskProgress(Task::Task_Collect_Item, 3, 6);
    EXPECT_EQ(Tasks()[0].progress, 10);
    EXPECT_EQ(Tasks()[1].progress, 4);
    EXPECT_EQ(updates.count, 3);
    ASSERT_TRUE(updates.Last().data);
    EXPECT_EQ(updates.Last().data->progress, 10);

    Model().AddTaskProgress(Task::Task_Collect_Item, 0, 1); // the completed task takes nothing more
    EXPECT_EQ(Tasks()[0].progress, 10);
    EXPECT_EQ(Record().dailyQuest.finishedTasks, std::vector<int32_t>{1});
    // Points earned and points possible: one finished task of 10 out of three.
    EXPECT_EQ(Model().GetDailyQuestCurPoint(), std::make_pair(10, 30));
}

TEST_F(QuestsModelTest, ALossResetsOnlyAnUnfinishedWinStreakTask) {
    Tasks() = {MakeTask(1, Task::Task_Win_Continuously, 0, 2), MakeTask(2, Task::Task_Win_Continuously, 0, 5)};
    // Two wins complete the first task and leave the second at 2 of 5, so the reset that follows
    // meets one finished and one unfinished task.
    Model().AddTaskProgress(Task::Task_Win_Continuously, 0, 2);
    Model().SetTaskProgress(Task::Task_Win_Continuously, 0, 0);
    EXPECT_TRUE(Tasks()[0].IsCompleted());
    EXPECT_EQ(Tasks()[1].progress, 0);
}

TEST_F(QuestsModelTest, QuestsCountFromLevel25) {
    Tasks() = {MakeTask(1, Task::Task_Win, 0, 3)};
    SetLevel(24);
    Model().AddTaskProgress(Task::Task_Win, 0, 1);
    EXPECT_EQ(Tasks()[0].progress, 0);
    // Below the level the result holds no list at all, which is different from an empty one.
    EXPECT_FALSE(Model().GetDailyAvailableRewards());
    SetLevel(25);
    Model().AddTaskProgress(Task::Task_Win, 0, 1);
    EXPECT_EQ(Tasks()[0].progress, 1);
}

TEST_F(QuestsModelTest, ANewDrawKeepsAtMostSixTasks) {
    m_Config->dailyQuests.clear();
    // Nine rows of nine different task types, so the limit of six has something to cut.
    for (int type = 1; type <= 9; ++type) {
        Config::PointBasedTaskConfig row;
        row.id = type;
        row.taskType = static_cast<Task>(type);
        row.targetNumber = 1;
        m_Config->dailyQuests.push_back(row);
    }
    Record().dailyQuest.claimedRewards = {0};
    EventLog<Config::DailyQuestUpdatedEvent> updates;
    Model().ResetDailyQuests();
    EXPECT_EQ(Tasks().size(), 6u);
    EXPECT_TRUE(Record().dailyQuest.claimedRewards.empty());
    // A redraw raises a single event without a task in it, while progress on one task carries that
    // task.
    ASSERT_EQ(updates.count, 1);
    EXPECT_FALSE(updates.Last().data);
}

TEST_F(QuestsModelTest, QuestRewardsOpenByPointsAndAreClaimedOnce) {
    Tasks() = {MakeTask(1, Task::Task_Win, 0, 1, 20), MakeTask(2, Task::Task_Revive, 0, 1, 20)};
    // Before any progress there are 0 points, so even the first reward is refused.
    EXPECT_FALSE(Model().ClaimDailyQuestRewards(0));
    Model().AddTaskProgress(Task::Task_Win, 0, 1);
    Model().AddTaskProgress(Task::Task_Revive, 0, 1);
    const auto available = Model().GetDailyAvailableRewards();
    ASSERT_TRUE(available);
    EXPECT_EQ(available->size(), 2u); // 10 and 30 points, not 60
    const int coins = Player().coin;
    // The second reward can be claimed while the first is still open, and claiming it leaves the
    // first available. Later calls are refused for three reasons: already claimed, 40 points where
    // 60 are needed, and an index outside the table.
    ASSERT_TRUE(Model().ClaimDailyQuestRewards(1));
    EXPECT_EQ(Player().coin, coins + 30);
    EXPECT_FALSE(Model().ClaimDailyQuestRewards(1));
    EXPECT_FALSE(Model().ClaimDailyQuestRewards(2));
    EXPECT_FALSE(Model().ClaimDailyQuestRewards(9));
    EXPECT_EQ(Model().GetDailyAvailableRewards()->size(), 1u);
}

TEST_F(QuestsModelTest, PlayTimeCountsWholeSecondsAndKeepsTheRest) {
    Tasks() = {MakeTask(1, Task::Task_Play_Hours, 0, 7200)};
    Model().speedUp->SetValue(0.5f);
    // Time is collected and handed to the task in whole seconds once at least 60 have gathered.
    // 59.9 is not enough; 0.2 more makes 60.1, which counts 60 and keeps 0.1.
    Model().OnUpdate(59.9f);
    EXPECT_EQ(Model().speedUp->Value(), 1.0f); // raised before use
    Model().OnUpdate(0.2f);
    EXPECT_EQ(Tasks()[0].progress, 60);
    Model().OnUpdate(59.85f); // 0.1 kept: 59.95, not yet
    EXPECT_EQ(Tasks()[0].progress, 60);
    Model().OnUpdate(0.1f);
    EXPECT_EQ(Tasks()[0].progress, 120);

    // All 300 s are handed over in one go, 120 + 300 = 420. The short frame after it shows that
    // none of them stayed in the collected time to be counted again.
    Model().OnUpdate(300.0f); // a long frame is counted once
    Model().OnUpdate(0.1f);
    EXPECT_EQ(Tasks()[0].progress, 420);
}

TEST_F(QuestsModelTest, TaskTextsNameTheirTargetAndHours) {
    struct Case {
        Task type;
        int target, number;
        std::string expected;
    };
    // A target of 0 or one without a known name gives an empty name, and a win task names no
    // target even when it has one. Play time is stored in seconds and shown in whole hours: 9000 s
    // are 2.5 hours and read as 2.
    const Case cases[] = {{Task::Task_Use_Booster, 2, 3, "Magnet x3"},  {Task::Task_Use_Booster, 0, 3, " x3"},
                          {Task::Task_Use_PowerUp, 2, 1, "Extra Time x1"}, {Task::Task_Use_PowerUp, 9, 1, " x1"},
                          {Task::Task_Play_Hours, 0, 7200, " x2"},       {Task::Task_Play_Hours, 0, 9000, " x2"},
                          {Task::Task_Win, 2, 4, " x4"}};
    for (const Case& c : cases)
        EXPECT_EQ(QuestsModel::GetTaskDescription("{0} x{1}", c.type, c.target, c.number), c.expected)
            << static_cast<int>(c.type) << " " << c.number;
}

TEST_F(QuestsModelTest, FinishedTaskNamesStopAtTheRewardThreshold) {
    // Names follow the order in which the tasks were finished, and an id without a config row,
    // here 99, is passed over without ending the list.
    Record().dailyQuest.finishedTasks = {1, 99, 2, 3};
    EXPECT_EQ(Model().GetFinishedTaskNames(0), "Win 3 stages");                          // 10 points
    EXPECT_EQ(Model().GetFinishedTaskNames(1), "Win 3 stages, Eat 100 items, Use Magnet 3 times"); // 40 >= 30
    EXPECT_EQ(Model().GetFinishedTaskNames(2), "Win 3 stages, Eat 100 items, Use Magnet 3 times"); // never 60
}

TEST_F(QuestsModelTest, QuestsAreDrawnAtLoadWhenThereAreNoneOrOnTheFirstSessionOfTheDay) {
    // On a later session of the day only a missing set of tasks leads to a draw. The progress of 1
    // written below is the mark that tells kept tasks from newly drawn ones.
    Collection().session->data->SessionsDaily() = 2;
    Model().OnPostLoad(0, 0);
    EXPECT_FALSE(Tasks().empty());
    Tasks()[0].progress = 1;
    Model().OnPostLoad(0, 0);
    EXPECT_EQ(Tasks()[0].progress, 1);
    Collection().session->data->SessionsDaily() = 1;
    Model().OnPostLoad(0, 0);
    EXPECT_EQ(Tasks()[0].progress, 0);
}

class CollectionTest : public QuestsModelTest {
protected:
    void SetUp() override {
        QuestsModelTest::SetUp();
        // The pool holds item ids in the order they are played, so itemIdx is an id from it and
        // not a position: the collection starts with item 2. The end lies an hour ahead, so the
        // week counts as still running.
        Record().collection.itemsPool = {2, 0, 3, 1};
        Record().collection.itemIdx = 2;
        Record().collection.endTime = ModelSupport::LocalNowTimestamp() + 3600;
    }
};

TEST_F(CollectionTest, MilestonesOfOneItemCountOnlyWhatIsLeftAfterTheEarlierOnes) {
    EventLog<Config::CollectionUpdatedEvent> updated;
    // Called with an amount only, it adds to the current item. The form with two arguments used
    // further down names the item first.
    Model().AddCollectionItem(12);
    EXPECT_EQ(Record().collection.CountCurItem(), 12);
    EXPECT_EQ(updated.Last().milestone, 1);
    EXPECT_EQ(Model().GetCollectionProgress(), std::make_pair(12, 10));

    const int coins = Player().coin;
    ASSERT_TRUE(Model().ClaimCollectionReward());
    EXPECT_EQ(Player().coin, coins + 100);
    EXPECT_EQ(Record().collection.milestone, 2);
    EXPECT_EQ(updated.Last().milestone, 1); // the milestone just claimed
    // The count of 12 is not lowered by the claim; the 10 of the first milestone are taken off
    // when progress is worked out, which leaves 2 towards 15. Another 13 fill the second milestone
    // exactly.
    EXPECT_EQ(Model().GetCollectionProgress(), std::make_pair(2, 15));
    EXPECT_FALSE(Model().ClaimCollectionReward());

    Model().AddCollectionItem(13);
    ASSERT_TRUE(Model().ClaimCollectionReward());
    EXPECT_EQ(Record().collection.itemIdx, 0); // position 1 of the pool
    Model().AddCollectionItem(0, 3);
    EXPECT_EQ(Model().GetCollectionProgress(), std::make_pair(3, 5));
}

TEST_F(CollectionTest, ClaimingTheLastMilestoneEndsTheCollection) {
    EventLog<Config::CollectionEndEvent> ended;
    Record().collection.milestone = 3;
    Record().collection.itemIdx = 0;
    // Exactly the 5 that this milestone needs, so the claim succeeds without any surplus.
    Record().SetCollectionItem(0, 5);
    ASSERT_TRUE(Model().ClaimCollectionReward());
    EXPECT_TRUE(Record().collection.end);
    EXPECT_EQ(ended.count, 1);
    // An ended collection reports 0 of 1, so the target is not zero, and the next claim is
    // refused.
    EXPECT_EQ(Model().GetCollectionProgress(), std::make_pair(0, 1));
    EXPECT_FALSE(Model().ClaimCollectionReward());
}

TEST_F(CollectionTest, ANewWeekStartsANewShuffledCollectionFromTheFirstMilestone) {
    Record().collection.milestone = 3;
    Record().collection.end = true;
    Model().ValidateCollection(); // the week still runs
    EXPECT_TRUE(Record().collection.end);

    SetUtc(2026, 3, 16, 0, 0, 1); // Monday 00:00:01
    // Returning from a pause checks the date too, so a week that ends while the game stays open is
    // noticed without a new load.
    Model().OnPause(false, 0, 0);
    const CollectionData& c = Record().collection;
    EXPECT_FALSE(c.end);
    EXPECT_EQ(c.milestone, 1);
    EXPECT_TRUE(c.items.empty());
    std::vector<int32_t> pool = c.itemsPool;
    // The shuffled order is not fixed, so a sorted copy is compared: each id has to appear once.
    // The first item must still be the front of the unsorted pool.
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(c.itemIdx, c.itemsPool.front());
    EXPECT_EQ(c.endTime, LocalTs(2026, 3, 23)); // a full week on from a Monday
}

TEST_F(CollectionTest, WithoutCollectionItemsNothingCanBeClaimed) {
    // The first count is the number of collection items. It has to be set before the reset, which
    // builds the pool from it; with none, progress reads 0 of 1 and there is nothing to claim.
    ModelSupport::SetAssetCounts([] { return 0; }, [] { return 6; }, [] { return 5; });
    Model().ResetCollection();
    EXPECT_EQ(Model().GetCollectionProgress(), std::make_pair(0, 1));
    EXPECT_FALSE(Model().ClaimCollectionReward());
}

} // namespace
} // namespace LiveOps::Data::Testing
