#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/runtime/BaseEvent.h"
#include "liveops/config/IDs.h"

namespace LiveOps::Config {

// --- player --------------------------------------------------------------------------------------------

/// Coins or lives were set, or infinite-lives time was added or ran out.
struct CurrencyChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(CurrencyChangedEvent)
    /// The currency concerned.
    IDs::Currency currency = IDs::Currency::c_Coin;
    /// Amount before the change.
    int32_t preValue = 0;
    /// Amount after the change.
    int32_t curValue = 0;
    /// Why the amount changed ("unlock_skin", a reward placement; empty for lives regeneration).
    std::string placement;
    CurrencyChangedEvent() = default;
    /// The event with its fields in order.
    CurrencyChangedEvent(IDs::Currency pCurrency, int32_t pPreValue, int32_t pCurValue, std::string pPlacement)
        : currency(pCurrency), preValue(pPreValue), curValue(pCurValue), placement(std::move(pPlacement)) {}
};

/// A booster count was added to or set.
struct BoosterChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(BoosterChangedEvent)
    /// The booster concerned.
    IDs::Booster booster = IDs::Booster::b_Size;
    /// Count before the change.
    int32_t preValue = 0;
    /// Count after the change.
    int32_t curValue = 0;
    /// Why the count changed.
    std::string placement;
    BoosterChangedEvent() = default;
    /// The event with its fields in order.
    BoosterChangedEvent(IDs::Booster pBooster, int32_t pPreValue, int32_t pCurValue, std::string pPlacement)
        : booster(pBooster), preValue(pPreValue), curValue(pCurValue), placement(std::move(pPlacement)) {}
};

/// A power-up count was added to or set.
struct PowerUpChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(PowerUpChangedEvent)
    /// The power-up concerned.
    IDs::PowerUp powerUp = IDs::PowerUp::p_Exp;
    /// Count before the change.
    int32_t preValue = 0;
    /// Count after the change.
    int32_t curValue = 0;
    /// Why the count changed.
    std::string placement;
    PowerUpChangedEvent() = default;
    /// The event with its fields in order.
    PowerUpChangedEvent(IDs::PowerUp pPowerUp, int32_t pPreValue, int32_t pCurValue, std::string pPlacement)
        : powerUp(pPowerUp), preValue(pPreValue), curValue(pCurValue), placement(std::move(pPlacement)) {}
};

/// The selected skin changed.
struct PlayerSkinChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(PlayerSkinChangedEvent)
    /// The new skin.
    int32_t id = 0;
    PlayerSkinChangedEvent() = default;
    /// The event for skin `pId`.
    explicit PlayerSkinChangedEvent(int32_t pId) : id(pId) {}
};

/// A new stage entry was recorded, or the stage was set.
struct LevelChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(LevelChangedEvent)
};

/// The avatar or its frame changed.
struct AvatarChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(AvatarChangedEvent)
};

/// The ad-removal flag changed.
struct NoAdChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(NoAdChangedEvent)
};

// --- rewards -------------------------------------------------------------------------------------------

/// A daily reward was claimed.
struct DailyRewardChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(DailyRewardChangedEvent)
};

/// A level chest was claimed.
struct LevelChestChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(LevelChestChangedEvent)
};

/// A star chest was claimed.
struct StarChestChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(StarChestChangedEvent)
};

/// The piggy bank's content or cool-down changed.
struct PiggyBankChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(PiggyBankChangedEvent)
};

/// An online reward was claimed or became available, or a new cycle started.
struct OnlineRewardChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(OnlineRewardChangedEvent)
};

// --- competitions --------------------------------------------------------------------------------------

/// The race round started, finished, ended or was renewed.
struct RaceRoundChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(RaceRoundChangedEvent)
};

/// The weekly contest changed (new period, score, end).
struct WeeklyContestChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(WeeklyContestChangedEvent)
};

/// The win-streak race changed (start, result, end, wait over).
struct WinStreakRaceEvent : Zandu::BaseEvent {
    ZANDU_EVENT(WinStreakRaceEvent)
};

/// The daily tournament changed (new period, score, end).
struct TournamentStateChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(TournamentStateChangedEvent)
};

} // namespace LiveOps::Config
