#pragma once

#include <cstdint>

#include "engine/json/JsonUtility.h"

namespace Quenza::Gulmora {

/// Where an interstitial would show.
enum class IntertitialPosition { Win = 0, Lose = 1, Quit = 2, Return = 3 };

/// The monetisation settings of one attribution group. A remote text that lacks a field keeps the value here.
struct UserAttributionConfigScenario {
    int32_t inter_start_level = 30;          ///< lowest stage index (from 0) with interstitials
    int32_t inter_cooldown = 90;             ///< seconds between the ads manager's interstitials
    int32_t rwad_endgame_limit = 9999;       ///< daily limit of end-of-stage rewarded ads
    int32_t booster_rwad_enable = 1;         ///< 1 allows boosters and power-ups for a rewarded ad
    int32_t booster_rwad_limit_daily = 9999; ///< daily limit of those ads
    int32_t shop_rwad_enable = 1;            ///< 1 offers the shop's free item for an ad
    int32_t revive_rwad_enable = 1;          ///< 1 offers a revive for a rewarded ad
    int32_t revive_rwad_litmit_daily = 9999; ///< daily limit of revive ads
    int32_t revive_price = 900;              ///< coin price of a revive
    int32_t revive_bonus_time = 60;          ///< seconds a revive adds to the countdown
    int32_t inter_position = 0;              ///< non-zero also allows the lose, quit and return positions
    int32_t free_coin_bonus_enable = 0;      ///< 1 switches the free coins on
    int32_t double_reward_liveops_enable = 1; ///< 1 switches the doubled live-ops rewards on
    int32_t multiple_end_game_coin = 0;      ///< end-of-stage coin multiplier (below 2: none)
    int32_t level_show_banner = 0;           ///< player level from which the home screen shows the banner
    int32_t rewarded_ad_booster_value = 0;   ///< items per rewarded-ad purchase (0 or less: 3)
    GULMORA_RECORD(inter_start_level, inter_cooldown, rwad_endgame_limit, booster_rwad_enable, booster_rwad_limit_daily,
                   shop_rwad_enable, revive_rwad_enable, revive_rwad_litmit_daily, revive_price, revive_bonus_time,
                   inter_position, free_coin_bonus_enable, double_reward_liveops_enable, multiple_end_game_coin,
                   level_show_banner, rewarded_ad_booster_value)
};

/// The three attribution scenarios; remotely the JSON object of these three fields.
struct UserAttributionConfig {
    UserAttributionConfigScenario Blended; ///< groups other than 1 and 2
    UserAttributionConfigScenario Ads;     ///< group 1
    UserAttributionConfigScenario IAP;     ///< group 2 (after a purchase)

    /// The scenario of attribution group `group`: 2 `IAP`, 1 `Ads`, any other `Blended`.
    const UserAttributionConfigScenario& GetScenario(int32_t group) const {
        return group == 2 ? IAP : group == 1 ? Ads : Blended;
    }
    /// Whether an interstitial may show at `position` after stage index `level` for group `group`: never
    /// below the scenario's start level; at a win from there on; elsewhere only when `inter_position` is set.
    bool CanShowInterstitial(IntertitialPosition position, int32_t level, int32_t group) const {
        const UserAttributionConfigScenario& scenario = GetScenario(group);
        if (level < scenario.inter_start_level) return false;
        return position == IntertitialPosition::Win || scenario.inter_position != 0;
    }
    /// Logs, pretty-printed, a configuration whose three scenarios all hold the printed defaults.
    static void PrintDefault();

    GULMORA_RECORD(Blended, Ads, IAP)
};

} // namespace Quenza::Gulmora
