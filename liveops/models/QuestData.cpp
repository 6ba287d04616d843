/*
 * Changes the quest record and announces each change with an event. The Add and Set methods only
 * pick a flag for one shared routine, so matching, saturation and event order sit in one place for
 * tasks and one for collection counts. Nothing here looks at the player's level; QuestsModel
 * applies that gate before it calls in.
 */
#include "liveops/models/QuestData.h"

#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelSupport.h"

namespace LiveOps::Data {

int32_t CollectionData::CountItem(int32_t id) const {
    for (const auto& entry : items)
        if (entry.k == id) return entry.v;
    return 0;
}

void QuestData::ChangeDailyQuestProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue, bool add) {
    for (TaskData& task : dailyQuest.tasks) {
        // A task with a nonzero target needs that exact id, so a call with pTargetId 0 reaches
        // only tasks without a target. Skipping completed tasks also keeps a task from entering
        // finishedTasks twice.
        if (task.taskType != taskType || (task.targetId != 0 && task.targetId != pTargetId) || task.IsCompleted())
            continue;
        task.progress = add ? ModelSupport::SaturatingAdd(task.progress, pValue) : pValue;
        if (task.IsCompleted()) dailyQuest.finishedTasks.push_back(task.id);
        DispatchEvent(Config::DailyQuestUpdatedEvent(task));
    }
}

void QuestData::AddDailyQuestProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue) {
    ChangeDailyQuestProgress(taskType, pTargetId, pValue, true);
}

void QuestData::SetDailyQuestProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue) {
    ChangeDailyQuestProgress(taskType, pTargetId, pValue, false);
}

int32_t QuestData::GetDailyQuestPoint() const {
    int32_t points = 0;
    for (const TaskData& task : dailyQuest.tasks)
        if (task.IsCompleted()) points = ModelSupport::SaturatingAdd(points, task.point);
    return points;
}

void QuestData::ChangeCollectionItem(int32_t id, int32_t pValue, bool add) {
    bool found = false;
    for (auto& entry : collection.items) {
        if (entry.k != id) continue;
        entry.v = add ? ModelSupport::SaturatingAdd(entry.v, pValue) : pValue;
        found = true;
        break;
    }
    // An id not yet listed starts at pValue in both modes, as if its count had been 0.
    if (!found) collection.items.emplace_back(id, pValue);
    DispatchEvent(Config::CollectionUpdatedEvent(collection.milestone));
}

void QuestData::AddCollectionItem(int32_t id, int32_t pValue) { ChangeCollectionItem(id, pValue, true); }

void QuestData::SetCollectionItem(int32_t id, int32_t pValue) { ChangeCollectionItem(id, pValue, false); }

} // namespace LiveOps::Data
