#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace LiveOps {

/// The game's fixed figures: start values of a new player, feature unlock levels, lives, piggy bank and
/// online-reward figures, store product ids and the stages that prompt for a rating. Fixed at build time.
class Constants {
public:
    // --- a new player ----------------------------------------------------------------------------------
    static constexpr int32_t DEFAULT_COIN = 100;        ///< coins of a new player
    static constexpr int32_t DEFAULT_ENERGY = 5;        ///< lives of a new player
    static constexpr int32_t DEFAULT_B_SIZE = 0;        ///< size boosters of a new player
    static constexpr int32_t DEFAULT_B_MAGNET = 0;      ///< magnet boosters of a new player
    static constexpr int32_t DEFAULT_B_FREEZE = 0;      ///< freeze boosters of a new player
    static constexpr int32_t DEFAULT_B_NAVIGATION = 0;  ///< navigation boosters of a new player
    static constexpr int32_t DEFAULT_P_EXP = 0;         ///< experience power-ups of a new player
    static constexpr int32_t DEFAULT_P_TIME = 0;        ///< time power-ups of a new player

    // --- lives -----------------------------------------------------------------------------------------
    static constexpr int32_t MAX_LIVE = 5;              ///< lives regenerate up to this count
    static constexpr int32_t LIVE_REGEN = 300;          ///< seconds to regenerate one life
    static constexpr int32_t REFILL_LIVE_COST = 100;    ///< coins for refilling the lives

    // --- unlock levels ---------------------------------------------------------------------------------
    static constexpr int32_t LEVEL_UNLOCK_HOME = 3;              ///< home page feature buttons
    static constexpr int32_t LEVEL_UNLOCK_PIGGY = 8;             ///< piggy bank fills and shows
    static constexpr int32_t LEVEL_UNLOCK_DAILY_REWARD = 11;     ///< daily rewards are offered
    static constexpr int32_t LEVEL_UNLOCK_COLLECTION = 12;       ///< item collections run
    static constexpr int32_t LEVEL_UNLOCK_ONLINE_RW = 16;        ///< the online reward shows
    static constexpr int32_t LEVEL_UNLOCK_LEADERBOARD = 23;      ///< weekly contest and leaderboards open
    static constexpr int32_t LEVEL_UNLOCK_TASK = 25;             ///< daily quests run
    static constexpr int32_t LEVEL_UNLOCK_RACE = 35;             ///< the race opens
    static constexpr int32_t LEVEL_UNLOCK_WIN_STREAK_RACE = 45;  ///< the win-streak race opens
    static constexpr int32_t LEVEL_UNLOCK_DAILY_TOURNAMENT = 9999; ///< the daily tournament (no level reaches it)

    // --- online reward ---------------------------------------------------------------------------------
    static constexpr int32_t ONLINE_RW_COUNTDOWN = 86400;      ///< seconds of the daily cycle
    static constexpr int32_t ONLINE_RW_COUNTDOWN_AD = 3600;    ///< seconds until the next ad-paid claim
    static constexpr int32_t ONLINE_RW_COUNTDOWN_FREE = 1800;  ///< seconds until the next free claim

    // --- piggy bank ------------------------------------------------------------------------------------
    static constexpr int32_t PIGGY_BANK_PER_LEVEL = 200;   ///< coins a won stage adds
    static constexpr int32_t PIGGY_BANK_MIN = 4000;        ///< content from which it can be bought
    static constexpr int32_t PIGGY_BANK_MAX = 8000;        ///< cap of the content
    static constexpr int32_t PIGGY_BANK_COOLDOWN = 86400;  ///< seconds before a bought piggy bank refills

    // --- store products --------------------------------------------------------------------------------
    static constexpr std::string_view IAP_REMOVE_ADS = "removeads";   ///< ad removal (non-consumable)
    static constexpr std::string_view IAP_PIGGY_BANK = "piggy_bank";  ///< the piggy bank (consumable)

    // --- rating prompt ---------------------------------------------------------------------------------
    /// Stage numbers at which the rating prompt is offered automatically (compared for equality).
    static constexpr std::array<int32_t, 11> RATING_LEVELS = {15, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300};
};

} // namespace LiveOps
