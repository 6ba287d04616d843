#pragma once

#include <cstdint>
#include <string_view>

namespace LiveOps {

/// The identifier families of the meta-game. Each family is declared twice with the same names and values:
/// as a typed enumeration and as plain integer constants, so a record's bare number (a reward's `rwId`)
/// compares with either. No family has a member 0; values are stored and written as their numbers.
class IDs {
public:
    /// The four boosters a player owns in counts and fires during a stage.
    enum class Booster : int32_t { b_Size = 1, b_Magnet = 2, b_Freeze = 3, b_Navigation = 4 };
    /// Coins and lives.
    enum class Currency : int32_t { c_Coin = 1, c_Live = 2 };
    /// The two power-ups chosen before a stage.
    enum class PowerUp : int32_t { p_Exp = 1, p_Time = 2 };
    /// Kind of a reward: 1 to 3 name a currency, booster or power-up by id with an amount; 4 a period of
    /// infinite lives (value in seconds); 5 ad removal; 6 the skin whose number is the reward's id.
    enum class RwType : int32_t {
        r_Currency = 1,
        r_Booster = 2,
        r_PowerUp = 3,
        r_InfLiveDuration = 4,
        r_NoAds = 5,
        r_Skin = 6,
    };
    /// Kinds of daily-quest tasks.
    enum class TaskType : int32_t {
        Task_Play_Hours = 1,
        Task_Collect_Item = 2,
        Task_Revive = 3,
        Task_Win = 4,
        Task_Win_Continuously = 5,
        Task_Use_Booster = 6,
        Task_Use_PowerUp = 7,
        Task_Watch_Ad = 8,
        Task_Earn_Coin = 9,
    };

    // --- the same values as bare integers ------------------------------------------------------------
    static constexpr int32_t b_Size = 1;           ///< size booster
    static constexpr int32_t b_Magnet = 2;         ///< magnet booster
    static constexpr int32_t b_Freeze = 3;         ///< freeze booster
    static constexpr int32_t b_Navigation = 4;     ///< navigation booster
    static constexpr int32_t c_Coin = 1;           ///< coins
    static constexpr int32_t c_Live = 2;           ///< lives
    static constexpr int32_t p_Exp = 1;            ///< experience power-up
    static constexpr int32_t p_Time = 2;           ///< extra-time power-up
    static constexpr int32_t r_Currency = 1;       ///< reward of coins or lives
    static constexpr int32_t r_Booster = 2;        ///< reward of boosters
    static constexpr int32_t r_PowerUp = 3;        ///< reward of power-ups
    static constexpr int32_t r_InfLiveDuration = 4; ///< reward of infinite lives for a time (seconds)
    static constexpr int32_t r_NoAds = 5;          ///< reward removing ads
    static constexpr int32_t r_Skin = 6;           ///< reward unlocking a skin
    static constexpr int32_t Task_Play_Hours = 1;       ///< play for a time (seconds)
    static constexpr int32_t Task_Collect_Item = 2;     ///< swallow items
    static constexpr int32_t Task_Revive = 3;           ///< revive in stages
    static constexpr int32_t Task_Win = 4;              ///< win stages
    static constexpr int32_t Task_Win_Continuously = 5; ///< win stages in a row
    static constexpr int32_t Task_Use_Booster = 6;      ///< use boosters
    static constexpr int32_t Task_Use_PowerUp = 7;      ///< use power-ups
    static constexpr int32_t Task_Watch_Ad = 8;         ///< watch rewarded ads
    static constexpr int32_t Task_Earn_Coin = 9;        ///< earn coins

    // --- attribution service tokens (build settings) -------------------------------------------------
    /// App token of the attribution service: 12 lower-case letters and digits.
    static constexpr std::string_view ATTRIBUTION_APP_TOKEN = "gm7x2k9qwd4h";
    /// Event token of a store purchase: 6 lower-case letters and digits.
    static constexpr std::string_view ATTRIBUTION_PURCHASE_TOKEN = "p8r3zt";

    /// Whether `rwType` is one of the reward kinds above.
    static constexpr bool IsRwType(int32_t rwType) { return rwType >= r_Currency && rwType <= r_Skin; }
};

} // namespace LiveOps
