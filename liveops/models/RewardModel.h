#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/JObjectModel.h"
#include "framework/data/SessionData.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/ModelSupport.h"
#include "liveops/models/PlayerModel.h"
#include "liveops/models/RewardData.h"

namespace LiveOps::Data {

/// The one place where rewards are granted, and the state of the daily calendar, the level and star chests,
/// the piggy bank, shop purchases and the online rewards.
class RewardModel : public Zandu::Data::JObject::JObjectModel<RewardData> {
public:
    /// A list of rewards.
    using Rewards = std::vector<Config::RewardConfig>;

    /// The daily calendar as shown to the player.
    struct DailyRewards {
        /// The calendar entries of the current group, in table order.
        std::vector<Config::DailyRewardConfig> rewards;
        /// Per entry: whether it shows as claimed.
        std::vector<bool> claimed;
        /// Today's entry, when today's reward is not claimed yet.
        std::optional<Config::DailyRewardConfig> today;
    };

    /// The player model; fixed when the collection is built.
    PlayerModel* playerData = nullptr;
    /// The session model; fixed when the collection is built.
    Zandu::Data::JObject::SessionModel* sessionData = nullptr;
    /// Factor on every piggy-bank deposit (the developer console changes it).
    int32_t PiggyBankMultiplier = 1;

    /// The design tables.
    static const Config::DataConfigCollection* DataConfig() { return Config::DataConfigCollection::Instance(); }

    // --- granting ----------------------------------------------------------------------------------------
    /// Grants each reward in order through the player model (unknown kinds are skipped), raises
    /// RewardsClaimedEvent with the list and returns it. `pPlacement` names the source ("daily_bonus", ...).
    Rewards ClaimRewards(const std::string& pPlacement, const Rewards& rewards);

    // --- daily reward ------------------------------------------------------------------------------------
    /// Whether today's daily reward is still to be claimed.
    bool HasDailyReward() const;
    /// The calendar from level 11 (none below); a broken streak first goes back to day 1 of its cycle.
    std::optional<DailyRewards> GetDailyRewards();
    /// Claims the calendar entry; none when today's reward is claimed already.
    std::optional<Rewards> ClaimDailyReward(const Config::DailyRewardConfig& dailyRewardConfig);

    // --- chests ------------------------------------------------------------------------------------------
    /// (current, next) level chest for the highest level chest claimed.
    Config::DataConfigCollection::ChestPair GetCurrentLevelChests() const;
    /// The next level chest's rewards once the completed stages reach its point; else none.
    std::optional<Rewards> GetLevelChestRewards() const;
    /// Claims the next level chest when its point is reached (`milestone` = its point, else 0).
    std::optional<Rewards> ClaimLevelChest(int32_t& milestone);
    /// (current, next) star chest for the highest star chest claimed.
    Config::DataConfigCollection::ChestPair GetCurrentStarChests() const;
    /// The next star chest's rewards once the total stars reach its point; else none.
    std::optional<Rewards> GetStarChestRewards() const;
    /// Claims the next star chest when its point is reached (`milestone` = its point, else 0).
    std::optional<Rewards> ClaimStarChest(int32_t& milestone);

    // --- piggy bank --------------------------------------------------------------------------------------
    /// Deposits `pValue` × PiggyBankMultiplier coins (capped at PIGGY_BANK_MAX) from level 8 while no
    /// cool-down runs; raises PiggyBankChangedEvent when the content changed.
    void AddPiggyBankValue(int32_t pValue);
    /// Whether the content reached PIGGY_BANK_MIN.
    bool CanBuyPiggy() const;
    /// After the piggy-bank purchase: grants the content as coins, empties it and starts the cool-down;
    /// none when it is empty.
    std::optional<Rewards> ClaimPiggyBank();

    // --- shop --------------------------------------------------------------------------------------------
    /// After a purchase of the shop item `id`: records it and grants its rewards with "iap". An id the shop
    /// table lacks grants and records nothing: none, with a logged error.
    std::optional<Rewards> ClaimIAPRewards(int32_t id);

    // --- online rewards ----------------------------------------------------------------------------------
    /// Grants online reward `index` (0 the free one, then the ad-paid ones) and starts its countdown; none,
    /// with a logged error, for an index outside the table, and none, with a warning, for a reward not ready:
    /// the free one while its countdown runs, an ad-paid one that is not the next in order or while the ad
    /// countdown runs.
    std::optional<Rewards> ClaimOnlineReward(int32_t index);
    /// Online rewards that can be taken now (0 to 2).
    int32_t CountOnlineRws() const;

    // --- hooks -------------------------------------------------------------------------------------------
    /// Counts the cool-down (not below 0) and the online countdowns down by the time away.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override;
    /// On resume the same (the cool-down may go below 0).
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override;
    /// Once per gathered second: the cool-down and the online countdowns.
    void OnUpdate(float deltaTime) override;

private:
    int32_t PlayerStage() const;
    SecondTicker m_elapsedTime;
};

} // namespace LiveOps::Data
