/*
 * Runs the daily quests and the item collection on top of QuestData. Progress reports pass a level
 * gate and go to the record, which raises the events; claims compare points or item counts with
 * the config tables and then hand the reward to the reward model. Renewal is driven by loading, by
 * resuming and by the new-day event, while OnUpdate feeds play time into the quests. The model
 * pointers have to be set first: without a reward model claims answer none.
 */
#include "liveops/models/QuestsModel.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/utilities/RandomExtension.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/ModelSupport.h"

namespace LiveOps::Data {

using namespace LiveOps::Config;

namespace {

constexpr std::size_t kMaxDailyTasks = 6;

// The search resumes behind the inserted value, so a value that contains the token itself is not
// expanded again and the loop ends.
void ReplaceAll(std::string& text, std::string_view token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

} // namespace

// Without a player model or record the level falls back to 1, which keeps both the quests and the
// collection locked.
int32_t QuestsModel::PlayerLevel() const {
    return m_playerModel && m_playerModel->data ? m_playerModel->data->Level() : 1;
}

// --- daily quests --------------------------------------------------------------------------------------

void QuestsModel::AddTaskProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_TASK) return;
    data->AddDailyQuestProgress(taskType, pTargetId, pValue);
}

void QuestsModel::SetTaskProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_TASK) return;
    data->SetDailyQuestProgress(taskType, pTargetId, pValue);
}

// The total counts every task, finished or not. With tasks worth 10, 20 and 30 and the first two
// done, the result is (30, 60).
std::pair<int32_t, int32_t> QuestsModel::GetDailyQuestCurPoint() const {
    if (!data) return {0, 0};
    int32_t total = 0;
    for (const TaskData& task : data->dailyQuest.tasks) total = ModelSupport::SaturatingAdd(total, task.point);
    return {data->GetDailyQuestPoint(), total};
}

std::optional<std::vector<PointBasedTaskRewardConfig>> QuestsModel::GetDailyAvailableRewards() const {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    // No value means the quests are locked or data is lacking; an empty list means there is just
    // nothing to claim at the moment.
    if (!data || !config || PlayerLevel() < Constants::LEVEL_UNLOCK_TASK) return std::nullopt;
    const int32_t points = data->GetDailyQuestPoint();
    const std::vector<int32_t>& claimed = data->dailyQuest.claimedRewards;
    std::vector<PointBasedTaskRewardConfig> available;
    for (std::size_t i = 0; i < config->dailyQuestRewards.size(); ++i) {
        const PointBasedTaskRewardConfig& entry = config->dailyQuestRewards[i];
        // Claims are remembered as row positions in the reward table, not as ids, so reordering
        // the table would change which rows count as claimed today.
        if (entry.pointRequired <= points &&
            std::find(claimed.begin(), claimed.end(), static_cast<int32_t>(i)) == claimed.end())
            available.push_back(entry);
    }
    return available;
}

std::optional<RewardModel::Rewards> QuestsModel::ClaimDailyQuestRewards(int32_t pIndex) {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    if (!data || !config || !m_rewardModel || PlayerLevel() < Constants::LEVEL_UNLOCK_TASK) return std::nullopt;
    std::vector<int32_t>& claimed = data->dailyQuest.claimedRewards;
    if (std::find(claimed.begin(), claimed.end(), pIndex) != claimed.end()) return std::nullopt;
    // The range check has to precede the table access below, since pIndex comes from the caller.
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= config->dailyQuestRewards.size()) return std::nullopt;
    const PointBasedTaskRewardConfig& entry = config->dailyQuestRewards[static_cast<std::size_t>(pIndex)];
    if (data->GetDailyQuestPoint() < entry.pointRequired) return std::nullopt;
    // The claim is recorded before the reward is granted, so code that runs during the grant
    // already sees this reward as taken.
    claimed.push_back(pIndex);
    return m_rewardModel->ClaimRewards("daily_quest", entry.GetRewards());
}

void QuestsModel::ResetDailyQuests() {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    if (!data) return;
    std::vector<PointBasedTaskConfig> drawn;
    // Without a config the draw stays empty and the old tasks are still cleared; OnPostLoad draws
    // again later because it finds no tasks.
    if (config) drawn = config->GetRandomDailyQuests();
    DailyQuestData& daily = data->dailyQuest;
    daily.claimedRewards.clear();
    daily.tasks.clear();
    daily.finishedTasks.clear();
    for (const PointBasedTaskConfig& row : drawn) {
        TaskData task;
        task.id = row.id;
        task.taskType = row.taskType;
        task.targetId = row.targetId;
        task.targetNumber = row.targetNumber;
        task.point = row.point;
        daily.tasks.push_back(task);
        if (daily.tasks.size() >= kMaxDailyTasks) break;
    }
    DispatchEvent(DailyQuestUpdatedEvent(std::nullopt));
}

std::string QuestsModel::GetTaskDescription(const std::string& desc, IDs::TaskType taskType, int32_t targetId,
                                            int32_t targetNumber) {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    // The name stays empty for a target of 0, an unknown id or another task type, and {0} then
    // simply vanishes from the text.
    std::string name;
    int32_t number = targetNumber;
    if (taskType == IDs::TaskType::Task_Use_PowerUp) {
        if (targetId > 0 && config)
            for (const PowerUpItemConfig& item : config->powerUpItems)
                if (item.id == targetId) {
                    name = item.name;
                    break;
                }
    } else if (taskType == IDs::TaskType::Task_Use_Booster && targetId > 0) {
        if (config)
            for (const BoosterItemConfig& item : config->boosterItems)
                if (static_cast<int32_t>(item.id) == targetId) {
                    name = item.name;
                    break;
                }
    } else if (taskType == IDs::TaskType::Task_Play_Hours) {
        // Play-time targets are stored in seconds but shown in whole hours: 7200 becomes 2.
        number = ModelSupport::RoundToInt(static_cast<double>(static_cast<float>(targetNumber) / 3600.0f));
    }
    std::string text = desc;
    ReplaceAll(text, "{0}", name);
    ReplaceAll(text, "{1}", std::to_string(number));
    return text;
}

std::string QuestsModel::GetFinishedTaskNames(int32_t milestoneIdx) const {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    if (!data || !config) return {};
    // An index outside the reward table leaves the threshold at the maximum, so in practice all
    // finished tasks are listed.
    int32_t threshold = std::numeric_limits<int32_t>::max();
    if (milestoneIdx >= 0 && static_cast<std::size_t>(milestoneIdx) < config->dailyQuestRewards.size())
        threshold = config->dailyQuestRewards[static_cast<std::size_t>(milestoneIdx)].pointRequired;
    const std::vector<int32_t>& finished = data->dailyQuest.finishedTasks;
    std::string text;
    int32_t points = 0;
    for (std::size_t i = 0; i < finished.size(); ++i) {
        const auto task = config->GetDailyQuest(finished[i]);
        if (!task) continue; // a task the table no longer knows
        text += GetTaskDescription(task->desc, task->taskType, task->targetId, task->targetNumber);
        points = ModelSupport::SaturatingAdd(points, task->point);
        // Points are summed in finishing order from the config table. With finished tasks worth
        // 10, 20 and 30 and a threshold of 30, the first two are listed; returning before the
        // separator is added avoids a trailing comma.
        if (points >= threshold) return text;
        if (i + 1 < finished.size()) text += ", ";
    }
    return text;
}

// --- collection ----------------------------------------------------------------------------------------

void QuestsModel::AddCollectionItem(int32_t pValue) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_COLLECTION) return;
    // The product is formed in 64 bits and then clamped, because the multiplier can push it out of
    // range: 2,000,000 × 2,000 is stored as 2,147,483,647 instead of wrapping.
    const int64_t value = static_cast<int64_t>(pValue) * CollectionMultiplier;
    data->AddCollectionItem(data->collection.itemIdx,
                            static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}

void QuestsModel::AddCollectionItem(int32_t pId, int32_t pValue) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_COLLECTION) return;
    data->AddCollectionItem(pId, pValue);
}

int32_t QuestsModel::MilestoneItemId(const CollectionMilestoneConfig& entry) const {
    if (!data || data->collection.itemsPool.empty()) return -1;
    const auto size = static_cast<int64_t>(data->collection.itemsPool.size());
    // The second modulo handles negative indexes, whose remainder is negative in C++. With a pool
    // of 5, index 7 gives position 2 and index -1 gives position 4.
    const int64_t position = ((static_cast<int64_t>(entry.itemIndex) % size) + size) % size;
    return data->collection.itemsPool[static_cast<std::size_t>(position)];
}

std::optional<CollectionMilestoneConfig> QuestsModel::GetCurCollectionMilestone() const {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    if (!data || !config) return std::nullopt;
    for (const CollectionMilestoneConfig& entry : config->collectionMilestones)
        if (entry.milestone == data->collection.milestone) return entry;
    return std::nullopt;
}

std::pair<int32_t, int32_t> QuestsModel::GetCollectionProgress() const {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    // The answer (0, 1) reads as unfinished, and ClaimCollectionReward relies on that to refuse a
    // claim while the collection is locked or the pool is empty.
    if (!data || !config || PlayerLevel() < Constants::LEVEL_UNLOCK_COLLECTION || data->collection.end ||
        data->collection.itemsPool.empty())
        return {0, 1};
    const CollectionData& c = data->collection;
    const int32_t count = c.CountItem(c.itemIdx);
    int64_t sum = 0;
    int64_t needed = 0;
    // Claiming never lowers an item's count, so what earlier milestones used of the same item is
    // subtracted here. If an item needs 10 at milestone 1 and 15 at milestone 4, then at milestone
    // 4 with a count of 18 the needed total is 25 and the used sum is 10, giving (8, 15).
    for (const CollectionMilestoneConfig& entry : config->collectionMilestones) {
        if (MilestoneItemId(entry) != c.itemIdx) continue;
        if (c.milestone >= entry.milestone) needed += entry.requiredNumber;
        if (entry.milestone < c.milestone) sum += entry.requiredNumber;
    }
    // A count can be below the used sum, for instance after being set to a lower value, so the
    // collected part is held at 0.
    return {static_cast<int32_t>(std::max<int64_t>(count - sum, 0)), static_cast<int32_t>(needed - sum)};
}

std::optional<RewardModel::Rewards> QuestsModel::ClaimCollectionReward() {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    if (!data || !config || !m_rewardModel || data->collection.end) return std::nullopt;
    const auto current = GetCurCollectionMilestone();
    if (!current) return std::nullopt;
    const auto [collected, needed] = GetCollectionProgress();
    if (collected < needed) return std::nullopt;

    RewardModel::Rewards granted = m_rewardModel->ClaimRewards("collection", {static_cast<RewardConfig>(*current)});
    CollectionData& c = data->collection;
    // The number is kept because c.milestone is overwritten below, while the event reports the
    // milestone just claimed.
    const int32_t claimed = c.milestone;
    for (const CollectionMilestoneConfig& entry : config->collectionMilestones) {
        // The first row above the claimed number wins, so the table must be in ascending order.
        // Gaps do no harm: after milestone 3, rows 5 and 6 lead to 5.
        if (entry.milestone <= claimed) continue;
        c.milestone = entry.milestone;
        c.end = false;
        c.itemIdx = MilestoneItemId(entry);
        DispatchEvent(CollectionUpdatedEvent(claimed));
        return granted;
    }
    // No higher row exists. The flag makes further claims answer none until ResetCollection
    // replaces the record.
    c.end = true;
    DispatchEvent(CollectionEndEvent{});
    return granted;
}

void QuestsModel::ValidateCollection() {
    if (!data) return;
    const Zandu::DateTime now = ModelSupport::LocalNow();
    // Both sides are local timestamps, and a collection still counts as current in the very second
    // it ends.
    if (!data->collection.itemsPool.empty() && data->collection.endTime >= ModelSupport::ToLocalTimestamp(now)) return;
    ResetCollection();
    // The end time must be set after the reset, which replaces the whole record and leaves endTime
    // at 0; otherwise the next check would find the week over and discard the progress.
    data->collection.endTime =
        ModelSupport::ToLocalTimestamp(Zandu::TimeHelper::GetStartTimeOfNextWeekDay(now, Zandu::DayOfWeek::Monday));
}

void QuestsModel::ResetCollection() {
    if (!data) return;
    CollectionData fresh;
    fresh.itemsPool.resize(static_cast<std::size_t>(std::max(0, ModelSupport::CollectionItemCount())));
    // The pool holds each id from 0 to count - 1 once; shuffling it decides which item each
    // milestone asks for.
    std::iota(fresh.itemsPool.begin(), fresh.itemsPool.end(), 0);
    Zandu::RandomExtension::Shuffle(fresh.itemsPool);
    fresh.itemIdx = fresh.itemsPool.empty() ? 0 : fresh.itemsPool.front();
    data->collection = std::move(fresh);
}

// --- hooks ---------------------------------------------------------------------------------------------

void QuestsModel::Init() {
    Zandu::EventDispatcher::AddListener(this, &QuestsModel::OnNewDayStarted);
    speedUp = Zandu::ZPlayerPrefFloat::Create("QuestSpeedUp", 1.0f);
}

void QuestsModel::OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent&) {
    ResetDailyQuests();
    ValidateCollection();
}

void QuestsModel::OnPostLoad(int /*utcNowTimestamp*/, int /*offlineSeconds*/) {
    if (!data) return;
    ValidateCollection();
    const bool firstSessionToday =
        m_sessionModel && m_sessionModel->data && m_sessionModel->data->SessionsDaily() == 1;
    // Tasks from an earlier session of the same day are kept, so progress survives a restart.
    if (data->dailyQuest.tasks.empty() || firstSessionToday) ResetDailyQuests();
}

void QuestsModel::OnPause(bool pause, int /*utcNowTimestamp*/, int /*offlineSeconds*/) {
    if (!pause) ValidateCollection();
}

void QuestsModel::OnUpdate(float deltaTime) {
    float speed = 1.0f;
    if (speedUp) {
        // The negated comparison also catches NaN, which a plain "less than 1" test would let
        // through. The corrected value is written back to the preference.
        if (!(speedUp->Value() >= 1.0f)) speedUp->SetValue(1.0f);
        speed = speedUp->Value();
    }
    // Zero, negative and NaN frame times stop here, so they cannot spoil the accumulated play
    // time.
    if (!(deltaTime > 0.0f)) return;
    m_playTime += speed * deltaTime;
    if (m_playTime > 60.0f) {
        // The seconds counted are taken off, so a long frame is never counted twice.
        const int32_t counted = ModelSupport::RoundToInt(m_playTime);
        // Rounding may count slightly more than was played: 60.6 reports 61 and leaves -0.4, which
        // the next batch makes up. Below the unlock level the seconds are dropped, not saved for
        // later.
        AddTaskProgress(IDs::TaskType::Task_Play_Hours, 0, counted);
        m_playTime -= static_cast<float>(counted);
    }
}

} // namespace LiveOps::Data
