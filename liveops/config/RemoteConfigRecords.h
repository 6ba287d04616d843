#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace LiveOps::Config {

/// When the home screen shows its popups by itself (remote key "auto_show_popups").
struct AutoShowPopupsRemoteCfg {
    /// Daily session count from which popups show at start.
    int32_t fromSession = 0;
    /// Lowest player level of the after-stage special packs.
    int32_t fromLevel = 15;
    /// Highest player level of the after-stage special packs.
    int32_t toLevel = 25;
    /// Stage plays per after-stage show; a divisor, so a usable value is at least 1.
    int32_t playTimesPerShow = 0;
    GULMORA_RECORD(fromSession, fromLevel, toLevel, playTimesPerShow)
};

/// Day thresholds of the user segmentation (remote key "user_segment_condition").
struct UserSegmentRemoteCfg {
    /// Days without a purchase after which a paying player counts as non-paying again.
    int32_t iap_daysWithoutIAP = 2;
    /// First days without a purchase that keep a new player in the blended group.
    int32_t noiap_firstDaysWithoutIAP = 3;
    GULMORA_RECORD(iap_daysWithoutIAP, noiap_firstDaysWithoutIAP)
};

/// The bomb spawn settings an A/B test can carry.
struct BombConfig {
    /// A bomb size tier with its draw weight.
    struct BombTierConfig {
        /// The bomb's size tier.
        int32_t tier = 0;
        /// Its share in a weighted draw.
        float weight = 0.0f;
        GULMORA_RECORD(tier, weight)
    };

    /// Whether bombs spawn.
    bool bombEnable = true;
    /// Fewest bombs of a stage.
    int32_t minBombCount = 1;
    /// Most bombs of a stage.
    int32_t maxBombCount = 5;
    /// The tiers drawn from.
    std::vector<BombTierConfig> bombTierConfigs;
    /// Seconds from the swallow to the explosion.
    float bombExplosionTime = 1.0f;
    /// Share of the ground's extent bombs spawn in.
    float marginSpawnRatio = 0.9f;
    GULMORA_RECORD(bombEnable, minBombCount, maxBombCount, bombTierConfigs, bombExplosionTime, marginSpawnRatio)
};

} // namespace LiveOps::Config
