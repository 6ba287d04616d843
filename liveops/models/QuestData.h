#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/data/JObjectData.h"
#include "framework/runtime/BaseEvent.h"
#include "framework/runtime/SerializableDictionary.h"
#include "liveops/config/IDs.h"

namespace LiveOps::Data {

/// One daily quest task.
struct TaskData {
    /// Task table id.
    int32_t id = 0;
    /// Kind of task.
    IDs::TaskType taskType = static_cast<IDs::TaskType>(0);
    /// Booster or power-up id the task counts; 0 = any target.
    int32_t targetId = 0;
    /// Amount to reach (seconds for play time).
    int32_t targetNumber = 0;
    /// Points the task is worth when done.
    int32_t point = 0;
    /// Amount reached so far.
    int32_t progress = 0;
    GULMORA_RECORD(id, taskType, targetId, targetNumber, point, progress)

    /// Whether the target is reached.
    bool IsCompleted() const { return progress >= targetNumber; }
};

/// The weekly item collection.
struct CollectionData {
    /// Collected count per item id.
    std::vector<Zandu::SerializableKeyValue<int32_t, int32_t>> items;
    /// Id of the item being collected now.
    int32_t itemIdx = 0;
    /// Number of the current milestone.
    int32_t milestone = 1;
    /// Local timestamp at which this collection ends (the next Monday 00:00).
    int32_t endTime = 0;
    /// Every milestone is claimed.
    bool end = false;
    /// The item ids of this collection in a shuffled order.
    std::vector<int32_t> itemsPool;
    GULMORA_RECORD(items, itemIdx, milestone, endTime, end, itemsPool)

    /// Count of item `id`; 0 when absent.
    int32_t CountItem(int32_t id) const;
    /// Count of the current item.
    int32_t CountCurItem() const { return CountItem(itemIdx); }
};

/// The day's quests.
struct DailyQuestData {
    /// Today's tasks (at most six).
    std::vector<TaskData> tasks;
    /// Indexes in the daily quest reward table already claimed today.
    std::vector<int32_t> claimedRewards;
    /// Ids of the tasks finished today, in the order they were finished.
    std::vector<int32_t> finishedTasks;
    GULMORA_RECORD(tasks, claimedRewards, finishedTasks)
};

/// The quest record: the item collection and the daily quests.
struct QuestData : Zandu::Data::JObject::JObjectData {
    /// The weekly item collection.
    CollectionData collection;
    /// The day's quests.
    DailyQuestData dailyQuest;
    ZANDU_JOBJECT_DATA(QuestData, collection, dailyQuest)

    /// Adds `pValue` to every unfinished task of the type whose target is 0 or `pTargetId`, records the
    /// ones it completes and raises DailyQuestUpdatedEvent per task.
    void AddDailyQuestProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue);
    /// The same, setting the progress to `pValue`; completed tasks keep theirs.
    void SetDailyQuestProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue);
    /// Points of the completed tasks.
    int32_t GetDailyQuestPoint() const;
    /// Adds to the count of item `id` (appended when missing) and raises CollectionUpdatedEvent.
    void AddCollectionItem(int32_t id, int32_t pValue);
    /// Sets the count of item `id` and raises CollectionUpdatedEvent.
    void SetCollectionItem(int32_t id, int32_t pValue);

private:
    void ChangeDailyQuestProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue, bool add);
    void ChangeCollectionItem(int32_t id, int32_t pValue, bool add);
};

} // namespace LiveOps::Data

namespace LiveOps::Config {

/// A daily quest task changed, or the whole task set was renewed.
struct DailyQuestUpdatedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(DailyQuestUpdatedEvent)
    /// The task that changed (as it is now), or none when the set was renewed.
    std::optional<Data::TaskData> data;
    DailyQuestUpdatedEvent() = default;
    /// The event for `pData`.
    explicit DailyQuestUpdatedEvent(std::optional<Data::TaskData> pData) : data(std::move(pData)) {}
};

} // namespace LiveOps::Config
