#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/data/JObjectData.h"

namespace LiveOps::Data {

/// The reward record: the daily reward calendar, the level and star chests claimed, the piggy bank and the
/// online rewards. The fields, in this order, are the JSON keys.
struct RewardData : Zandu::Data::JObject::JObjectData {
    /// The daily reward calendar.
    struct DailyReward {
        /// The session day count on which a daily reward was last claimed; 0 when none or after a break.
        int32_t dayClaimed = 0;
        /// Daily rewards claimed; `days` mod 7 is the position in the seven-day calendar.
        int32_t days = 0;
        /// Reward group of the last claim.
        int32_t group = 0;
        GULMORA_RECORD(dayClaimed, days, group)
    };

    /// The piggy bank.
    struct PiggyBank {
        /// Coins saved, 0 to PIGGY_BANK_MAX.
        int32_t value = 0;
        /// Seconds until it fills again after being bought; 0 or less means it fills.
        int32_t cooldown = 0;
        GULMORA_RECORD(value, cooldown)
    };

    /// The online rewards.
    struct OnlineReward {
        /// Index in the online reward table of the last ad-paid reward claimed; 0 at the start of a cycle.
        int32_t lastRwIdx = 0;
        /// [0] seconds left in the 24-hour cycle, [1] until the free reward, [2] until the next ad reward.
        std::vector<int32_t> countdowns = {0, 0, 0};
        GULMORA_RECORD(lastRwIdx, countdowns)

        /// Seconds left in the current cycle.
        int32_t& Countdown() { return At(0); }
        /// Seconds until the free reward can be taken again.
        int32_t& CountdownFree() { return At(1); }
        /// Seconds until the next ad-paid reward.
        int32_t& CountdownAd() { return At(2); }
        /// Starts a new cycle: every reward available again, ad rewards from the first one.
        void Reset();
        /// Completes `countdowns` to three entries with zeros.
        void EnsureCountdowns();

    private:
        int32_t& At(std::size_t index) {
            EnsureCountdowns();
            return countdowns[index];
        }
    };

    /// The daily reward calendar.
    DailyReward dailyRw;
    /// Stage points of the level chests claimed.
    std::vector<int32_t> levelChestsClaimed;
    /// Star points of the star chests claimed.
    std::vector<int32_t> starChestsClaimed;
    /// The piggy bank.
    PiggyBank piggy;
    /// The online rewards.
    OnlineReward onlineRw;

    ZANDU_JOBJECT_DATA(RewardData, dailyRw, levelChestsClaimed, starChestsClaimed, piggy, onlineRw)

    /// Counts the three online countdowns down by `elapsedTime` seconds (not below 0), starts a new cycle
    /// when the cycle countdown is over, and raises OnlineRewardChangedEvent when a countdown reached its end.
    void UpdateOnlineRw(int32_t elapsedTime);

    using JObjectData::Load;
    /// The stored record, with three countdowns whatever the stored text held.
    bool Load() override;
};

} // namespace LiveOps::Data
