/*
 * Turns a row's parallel reward arrays into records and tests a reward list for kinds beyond
 * currency and infinite lives.
 */
#include "liveops/config/ConfigRecords.h"

namespace LiveOps::Config {

std::vector<RewardConfig> RewardsConfig::GetRewards() const {
    std::vector<RewardConfig> rewards;
    rewards.reserve(rwTypes.size());
    // The kinds set the length: ids or values past the last kind are ignored.
    for (std::size_t i = 0; i < rwTypes.size(); ++i) {
        const int32_t id = i < rwIds.size() ? rwIds[i] : 0;
        const int32_t value = i < rwValues.size() ? rwValues[i] : 0;
        rewards.emplace_back(rwTypes[i], id, value);
    }
    return rewards;
}

bool DataConfigExtension::IsSpecialRewards(const std::vector<RewardConfig>& rewards) {
    for (const RewardConfig& reward : rewards) {
        if (reward.rwType != IDs::RwType::r_Currency && reward.rwType != IDs::RwType::r_InfLiveDuration) return true;
    }
    return false;
}

} // namespace LiveOps::Config
