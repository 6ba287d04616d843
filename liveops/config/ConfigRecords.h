#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "liveops/config/IDs.h"

namespace LiveOps::Config {

/// One reward: its kind, the id within the kind's family and the amount (seconds for infinite lives).
struct RewardConfig {
    /// Kind of the reward.
    IDs::RwType rwType = static_cast<IDs::RwType>(0);
    /// Currency, booster, power-up or skin id, by `rwType`.
    int32_t rwId = 0;
    /// Amount granted.
    float rwValue = 0.0f;

    RewardConfig() = default;
    /// A reward of kind `pType`, id `pId` and amount `pValue`.
    RewardConfig(IDs::RwType pType, int32_t pId, int32_t pValue)
        : rwType(pType), rwId(pId), rwValue(static_cast<float>(pValue)) {}

    GULMORA_RECORD(rwType, rwId, rwValue)
};

/// A list of rewards as parallel arrays, one reward per position.
struct RewardsConfig {
    /// Kind of each reward.
    std::vector<IDs::RwType> rwTypes;
    /// Id of each reward; empty means id 0 for every reward.
    std::vector<int32_t> rwIds;
    /// Amount of each reward.
    std::vector<int32_t> rwValues;

    /// The rewards as records, one per element of `rwTypes`: a new list on every call. A position missing
    /// from `rwIds` or `rwValues` (a malformed row, reported when the table loads) reads as 0.
    std::vector<RewardConfig> GetRewards() const;

    GULMORA_RECORD(rwTypes, rwIds, rwValues)
};

/// A day of the daily reward calendar.
struct DailyRewardConfig : RewardsConfig {
    /// Row id.
    int32_t id = 0;
    /// Day of the 7-day cycle, 1 to 7.
    int32_t day = 0;
    /// Calendar group: 1 for the first cycle, 2 for the cycles after it.
    int32_t group = 0;
    GULMORA_RECORD_DERIVED(RewardsConfig, id, day, group)
};

/// A free reward of the shop with its weight in the draw.
struct FreeRewardConfig : RewardConfig {
    /// Weight of the row in the free-reward draw.
    int32_t weight = 0;
    GULMORA_RECORD_DERIVED(RewardConfig, weight)
};

/// A level or star chest.
struct RewardChestConfig : RewardsConfig {
    /// Stage number (level chests) or star total (star chests) at which the chest opens.
    int32_t point = 0;
    GULMORA_RECORD_DERIVED(RewardsConfig, point)
};

/// A store pack.
struct ShopItemConfig : RewardsConfig {
    /// Row id.
    int32_t id = 0;
    /// Pack name shown in the shop.
    std::string name;
    /// Store product id.
    std::string packId;
    /// Price in dollars, shown as "${0}" when the store gives no localized price.
    float price = 0.0f;
    /// Whether the pack can be bought once only.
    bool limited = false;

    /// The store product id.
    const std::string& PackId() const { return packId; }
    GULMORA_RECORD_DERIVED(RewardsConfig, id, name, packId, price, limited)
};

/// A local notification definition.
struct NotificationConfig {
    /// Row id.
    int32_t id = 0;
    /// Key of the title text in the notification text table.
    std::string title;
    /// Key of the body text in the notification text table.
    std::string body;
    /// "daily", "no_active" or "event".
    std::string type;
    /// Hour of the day 0 to 23 ("daily", "no_active"), hours after midnight ("event").
    int32_t time = 0;
    /// Day of the week of an "event" row, 0 = Sunday to 6 = Saturday.
    int32_t dayOfWeek = 0;
    /// Days of inactivity of a "no_active" row.
    int32_t delay = 0;
    GULMORA_RECORD(id, title, body, type, time, dayOfWeek, delay)
};

/// A skin of the hole.
struct SkinConfig {
    /// Skin id, equal to its position in the table.
    int32_t id = 0;
    /// Skin name.
    std::string name;
    /// Coin price of the skin; 0 for a skin that is not sold for coins.
    int32_t coinCost = 0;
    GULMORA_RECORD(id, name, coinCost)
};

/// A milestone of the weekly item collection; its own reward fields are the milestone's reward.
struct CollectionMilestoneConfig : RewardConfig {
    /// Milestone number.
    int32_t milestone = 0;
    /// Position in the player's collection item pool (wraps around the pool size).
    int32_t itemIndex = 0;
    /// Items to collect.
    int32_t requiredNumber = 0;
    GULMORA_RECORD_DERIVED(RewardConfig, milestone, itemIndex, requiredNumber)
};

/// A task of the daily quests.
struct TaskConfig {
    /// Row id.
    int32_t id = 0;
    /// Description format: {0} the target's name, {1} the target number.
    std::string desc;
    /// Localization key of the description (carried, not read).
    std::string descLocalizedIdString;
    /// Kind of task.
    IDs::TaskType taskType = static_cast<IDs::TaskType>(0);
    /// Booster or power-up id of the use tasks; 0 for any.
    int32_t targetId = 0;
    /// Amount to reach; seconds for `Task_Play_Hours`.
    int32_t targetNumber = 0;
    /// Cap of the target number (carried, not read).
    int32_t targetNumberCap = 0;
    /// Id of the localized description; not serialised, -1 until looked up.
    int32_t LocalizedDescriptionId = -1;
    GULMORA_RECORD(id, desc, descLocalizedIdString, taskType, targetId, targetNumber, targetNumberCap)
};

/// A daily quest task worth points.
struct PointBasedTaskConfig : TaskConfig {
    /// Points the task adds to the daily quest bar.
    int32_t point = 0;
    GULMORA_RECORD_DERIVED(TaskConfig, point)
};

/// A reward of the daily quest points bar.
struct PointBasedTaskRewardConfig : RewardsConfig {
    /// Points at which the reward opens.
    int32_t pointRequired = 0;
    GULMORA_RECORD_DERIVED(RewardsConfig, pointRequired)
};

/// A reward by finishing rank.
struct CompetitiveRewardConfig : RewardsConfig {
    /// The finishing rank the row pays (1 = first).
    int32_t rank = 0;
    GULMORA_RECORD_DERIVED(RewardsConfig, rank)
};

/// A race reward by round and rank.
struct RaceRewardConfig : CompetitiveRewardConfig {
    /// Race round, 1 to 3.
    int32_t round = 0;
    GULMORA_RECORD_DERIVED(CompetitiveRewardConfig, round)
};

/// An item sold for coins.
struct ConsumableItemConfig {
    /// Item name.
    std::string name;
    /// Description; the purchase popup hides the line when empty.
    std::string description;
    /// Coins per unit.
    int32_t price = 0;
    /// The item's stage button stays locked below this level.
    int32_t requiredLevel = 0;
    GULMORA_RECORD(name, description, price, requiredLevel)
};

/// A booster sold for coins.
struct BoosterItemConfig : ConsumableItemConfig {
    /// The booster.
    IDs::Booster id = static_cast<IDs::Booster>(0);
    GULMORA_RECORD_DERIVED(ConsumableItemConfig, id)
};

/// A power-up sold for coins.
struct PowerUpItemConfig : ConsumableItemConfig {
    /// The `IDs::PowerUp` value.
    int32_t id = 0;
    GULMORA_RECORD_DERIVED(ConsumableItemConfig, id)
};

/// A switchable feature, filled from remote configuration.
struct FeatureConfig {
    /// Whether the feature is on.
    bool enabled = false;
    /// Unlock level.
    int32_t level = 0;
    GULMORA_RECORD(enabled, level)
};

/// A special offer, filled from remote configuration.
struct SpecialOfferConfig : FeatureConfig {
    /// Daily session count from which the offer shows.
    int32_t session = 0;
    GULMORA_RECORD_DERIVED(FeatureConfig, session)
};

/// The online reward feature, filled from remote configuration.
struct OnlineRewardFeatureConfig : FeatureConfig {
    /// Seconds of the daily cycle.
    int32_t countdown = 0;
    /// Seconds until the next ad-paid claim.
    int32_t countdownAd = 0;
    /// Seconds until the next free claim.
    int32_t countdownFree = 0;
    GULMORA_RECORD_DERIVED(FeatureConfig, countdown, countdownAd, countdownFree)
};

/// Operations on reward lists.
class DataConfigExtension {
public:
    /// Whether at least one reward is of a kind other than coins or lives (`r_Currency`) and infinite lives:
    /// boosters, power-ups, ad removal, skins. False for an empty list.
    static bool IsSpecialRewards(const std::vector<RewardConfig>& rewards);
};

} // namespace LiveOps::Config
