#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/data/JObjectData.h"
#include "framework/runtime/SerializableDictionary.h"
#include "liveops/config/IDs.h"

namespace LiveOps::Data {

/// The player's save record: coins and lives, infinite-lives time, boosters and power-ups, stage progress
/// with stars, recent stage times, skins, avatar, ad removal, settings toggles and counters kept by other
/// parts of the game. The fields, in this order, are the JSON keys of the save and the cloud profile.
///
/// Amounts never go below zero: a spend larger than what is owned is refused (false, logged) and nothing
/// changes. Every change of coins, lives, boosters and power-ups is raised at once as an event.
struct PlayerData : Zandu::Data::JObject::JObjectData {
    /// Booster count entry.
    using BoosterEntry = Zandu::SerializableKeyValue<IDs::Booster, int32_t>;
    /// Power-up count entry.
    using PowerUpEntry = Zandu::SerializableKeyValue<IDs::PowerUp, int32_t>;
    /// Stars of one completed stage number.
    using StageStarsEntry = Zandu::SerializableKeyValue<int32_t, int32_t>;

    /// Lives regenerate up to this count.
    static constexpr int32_t MAX_LIVE = 5;
    /// Seconds to regenerate one life.
    static constexpr int32_t LIVE_REGEN = 300;
    /// Finish times kept for the average.
    static constexpr std::size_t MAX_LEVEL_FINISH_TIMES = 10;

    /// Display name, shown on leaderboards and in competitions.
    std::string userName;
    /// Coins.
    int32_t coin = 0;
    /// Lives, at most MAX_LIVE.
    int32_t live = 0;
    /// Seconds of infinite lives left.
    int32_t liveInfDuration = 0;
    /// Seconds until the next life; 0 when no regeneration runs.
    int32_t liveRegenTime = 0;
    /// Skin numbers owned.
    std::vector<int32_t> unlockedSkins;
    /// Skin in use.
    int32_t selectedSkin = 0;
    /// Booster ids whose tutorial was shown.
    std::vector<int32_t> boosterTutorialTriggered;
    /// The player's user segment (selects stage durations).
    int32_t curUserAttributionGroupIdx = 0;
    /// Days without a purchase.
    int32_t noIAPDays = 0;
    /// Rewarded ads watched for the end-of-stage reward box.
    int32_t rwAdEndgameCount = 0;
    /// Rewarded ads watched for boosters and power-ups.
    int32_t rwAdBoosterCount = 0;
    /// Rewarded ads watched to play on.
    int32_t rwAdReviveCount = 0;
    /// Stages started.
    int32_t countPlays = 0;
    /// Sound effects on.
    bool sfxOn = true;
    /// Music on.
    bool musicOn = true;
    /// Vibration on.
    bool hapticOn = true;
    /// Ads removed.
    bool noAds = false;
    /// Interstitial ads completed.
    int32_t interstitialAdCount = 0;
    /// Rewarded ads completed.
    int32_t rewardedAdCount = 0;
    /// Number of the last completed stage; 0 before the first.
    int32_t stage = 0;
    /// Consecutive won stages.
    int32_t winStreak = 0;
    /// Booster counts, searched by key.
    std::vector<BoosterEntry> boosters;
    /// Power-up counts, searched by key.
    std::vector<PowerUpEntry> powerUps;
    /// Stars (1 to 3) per completed stage number.
    std::vector<StageStarsEntry> stageStars;
    /// Play seconds of the last stages finished, oldest first, at most MAX_LEVEL_FINISH_TIMES.
    std::vector<int32_t> levelFinishTimes;
    /// The player has rated the game.
    bool rated = false;
    /// Shop item ids bought, one entry per purchase.
    std::vector<int32_t> iapPacksBought;
    /// Avatar picture index.
    int32_t avatar = 0;
    /// Avatar frame index.
    int32_t avatarFrame = 0;

    ZANDU_JOBJECT_DATA(PlayerData, userName, coin, live, liveInfDuration, liveRegenTime, unlockedSkins, selectedSkin,
                       boosterTutorialTriggered, curUserAttributionGroupIdx, noIAPDays, rwAdEndgameCount,
                       rwAdBoosterCount, rwAdReviveCount, countPlays, sfxOn, musicOn, hapticOn, noAds,
                       interstitialAdCount, rewardedAdCount, stage, winStreak, boosters, powerUps, stageStars,
                       levelFinishTimes, rated, iapPacksBought, avatar, avatarFrame)

    // --- progress ----------------------------------------------------------------------------------------
    /// The stage the player plays next: `stage` + 1.
    int32_t Level() const { return stage < std::numeric_limits<int32_t>::max() ? stage + 1 : stage; }
    /// Sets `stage` to `pStage`; a new stage entry gets `stars` and raises LevelChangedEvent, a known one
    /// takes the new stars silently.
    void CompleteStage(int32_t pStage, int32_t stars);
    /// Sets `stage` and raises LevelChangedEvent, unless `value` is 1 or more and already the stage.
    void SetStage(int32_t value);
    /// The key of the last stage-stars entry; 1 without entries.
    int32_t GetCurrentStage() const;
    /// The sum of all stage stars.
    int32_t GetTotalStars() const;
    /// Appends a positive finish time (seconds), dropping the oldest beyond MAX_LEVEL_FINISH_TIMES.
    void AddLevelFinishTime(int32_t pSeconds);
    /// The average of the kept finish times (integer division), 60 without any.
    int32_t GetAvrLevelFinishTime() const;

    // --- currencies --------------------------------------------------------------------------------------
    /// Coins for c_Coin, lives for c_Live, 0 otherwise.
    int32_t GetCurrency(IDs::Currency currency) const;
    /// Sets coins or lives (lives capped at MAX_LIVE; below it a stopped countdown starts at LIVE_REGEN) and
    /// raises CurrencyChangedEvent. A negative amount is refused: false, logged, nothing changes or is raised.
    bool SetCurrency(IDs::Currency currency, int32_t pValue, const std::string& pPlacement);
    /// Adds `pValue` (negative spends) through SetCurrency; nothing for 0. A spend larger than the amount
    /// owned is refused: false, logged, nothing changes.
    bool AddCurrency(IDs::Currency currency, int32_t pValue, const std::string& pPlacement);
    /// Adds seconds of infinite lives (never below 0 in total) and raises CurrencyChangedEvent for lives
    /// with the lives count as both values.
    void AddInfEnergyDuration(int32_t duration, const std::string& pPlacement);

    // --- boosters and power-ups --------------------------------------------------------------------------
    /// The count of the booster; 0 without an entry.
    int32_t GetBooster(IDs::Booster pBooster) const;
    /// The count of the power-up; 0 without an entry.
    int32_t GetPowerUp(IDs::PowerUp pPowerUp) const;
    /// Adds to the booster count (an entry is appended when missing) and raises BoosterChangedEvent.
    /// A result below 0 is refused: false, logged, nothing changes.
    bool AddBooster(IDs::Booster pBooster, int32_t pValue, const std::string& pPlacement);
    /// Sets the booster count and raises BoosterChangedEvent; a negative count is refused as above.
    bool SetBooster(IDs::Booster pBooster, int32_t pValue, const std::string& pPlacement);
    /// Adds to the power-up count and raises PowerUpChangedEvent; a result below 0 is refused.
    bool AddPowerUp(IDs::PowerUp pPowerUp, int32_t pValue, const std::string& pPlacement);
    /// Sets the power-up count and raises PowerUpChangedEvent; a negative count is refused.
    bool SetPowerUp(IDs::PowerUp pPowerUp, int32_t pValue, const std::string& pPlacement);

    // --- loading -----------------------------------------------------------------------------------------
    using JObjectData::Load;
    /// The stored record, then the star repair.
    bool Load() override;
    /// Gives every stage from 1 to `stage` without a stars entry 3 stars and sorts the list by stage when
    /// one was added.
    void RepairStageStars();

private:
    bool ChangeBooster(IDs::Booster pBooster, int32_t pValue, bool add, const std::string& pPlacement);
    bool ChangePowerUp(IDs::PowerUp pPowerUp, int32_t pValue, bool add, const std::string& pPlacement);
};

} // namespace LiveOps::Data
