#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/JObjectModel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/ZPlayerPref.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/models/PlayerModel.h"
#include "liveops/models/QuestData.h"
#include "liveops/models/RewardModel.h"

namespace LiveOps::Data {

/// Daily quests (from level 25) and the weekly item collection (from level 12): renews both, takes the
/// progress the game reports and grants their rewards through the reward model.
class QuestsModel : public Zandu::Data::JObject::JObjectModel<QuestData> {
public:
    /// Factor on counted play time (preference "QuestSpeedUp", default 1; values below 1 count as 1).
    std::shared_ptr<Zandu::ZPlayerPrefFloat> speedUp;
    /// The session model; fixed when the collection is built.
    Zandu::Data::JObject::SessionModel* m_sessionModel = nullptr;
    /// The reward model; fixed when the collection is built.
    RewardModel* m_rewardModel = nullptr;
    /// The player model; fixed when the collection is built.
    PlayerModel* m_playerModel = nullptr;
    /// Factor on collected items (the developer console changes it).
    int32_t CollectionMultiplier = 1;

    // --- daily quests ------------------------------------------------------------------------------------
    /// From level 25: adds progress to the matching tasks.
    void AddTaskProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue);
    /// From level 25: sets the progress of the matching unfinished tasks.
    void SetTaskProgress(IDs::TaskType taskType, int32_t pTargetId, int32_t pValue);
    /// (points of the completed tasks, points of all tasks).
    std::pair<int32_t, int32_t> GetDailyQuestCurPoint() const;
    /// From level 25: the quest-bar rewards reached by the points and not yet claimed, in table order.
    std::optional<std::vector<Config::PointBasedTaskRewardConfig>> GetDailyAvailableRewards() const;
    /// From level 25: claims quest-bar reward `pIndex` once its points are reached; none otherwise.
    std::optional<RewardModel::Rewards> ClaimDailyQuestRewards(int32_t pIndex);
    /// Draws the day's tasks (at most six) and forgets the day's progress and claims.
    void ResetDailyQuests();
    /// The task text: `desc` with {0} = the target's name and {1} = the number (hours for play time).
    static std::string GetTaskDescription(const std::string& desc, IDs::TaskType taskType, int32_t targetId,
                                          int32_t targetNumber);
    /// The descriptions of the finished tasks, joined by ", ", up to the one whose points reach reward
    /// `milestoneIdx`'s threshold.
    std::string GetFinishedTaskNames(int32_t milestoneIdx) const;

    // --- collection --------------------------------------------------------------------------------------
    /// From level 12: adds `pValue` × CollectionMultiplier to the current item.
    void AddCollectionItem(int32_t pValue);
    /// From level 12: adds `pValue` to item `pId`.
    void AddCollectionItem(int32_t pId, int32_t pValue);
    /// The milestone table entry of the current milestone.
    std::optional<Config::CollectionMilestoneConfig> GetCurCollectionMilestone() const;
    /// (collected, needed) within the current milestone; (0, 1) below level 12 or once the collection ended.
    std::pair<int32_t, int32_t> GetCollectionProgress() const;
    /// Claims the current milestone once its items are collected and moves on (or ends the collection).
    std::optional<RewardModel::Rewards> ClaimCollectionReward();
    /// Starts a new collection when there is none or the current one's week is over.
    void ValidateCollection();
    /// A new collection from milestone 1 with a freshly shuffled item pool.
    void ResetCollection();
    /// The item id a milestone entry names (its pool position, wrapped); -1 with an empty pool.
    int32_t MilestoneItemId(const Config::CollectionMilestoneConfig& entry) const;

    // --- hooks -------------------------------------------------------------------------------------------
    /// Listens for new days and binds the play-speed preference.
    void Init() override;
    /// Renews the collection when due and draws quests when there are none or on the day's first session.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override;
    /// On resume, renews the collection when due.
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override;
    /// Counts play time (× speedUp) into the play-time quest, about 60 s at a time.
    void OnUpdate(float deltaTime) override;
    /// A new day: new quests, then the collection check.
    void OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent& e);

private:
    int32_t PlayerLevel() const;
    float m_playTime = 0.0f;
};

} // namespace LiveOps::Data
