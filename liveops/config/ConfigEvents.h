#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/runtime/BaseEvent.h"
#include "liveops/config/ConfigRecords.h"

namespace LiveOps::Config {

/// Rewards that were just granted.
struct RewardsClaimedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(RewardsClaimedEvent)
    /// The rewards granted.
    std::vector<RewardConfig> rewards;
    RewardsClaimedEvent() = default;
    /// The event for `pRewards`.
    explicit RewardsClaimedEvent(std::vector<RewardConfig> pRewards) : rewards(std::move(pRewards)) {}
};

/// A currency view should redraw: its fly-in has arrived.
struct RefreshCurrencyViewEvent : Zandu::BaseEvent {
    ZANDU_EVENT(RefreshCurrencyViewEvent)
    /// The currency to redraw.
    IDs::Currency currency = IDs::Currency::c_Coin;
    RefreshCurrencyViewEvent() = default;
    /// The event for `pCurrency`.
    explicit RefreshCurrencyViewEvent(IDs::Currency pCurrency) : currency(pCurrency) {}
};

/// Collection progress or its milestone changed.
struct CollectionUpdatedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(CollectionUpdatedEvent)
    /// The milestone number concerned.
    int32_t milestone = 0;
    CollectionUpdatedEvent() = default;
    /// The event for `pMilestone`.
    explicit CollectionUpdatedEvent(int32_t pMilestone) : milestone(pMilestone) {}
};

/// The last collection milestone has been claimed.
struct CollectionEndEvent : Zandu::BaseEvent {
    ZANDU_EVENT(CollectionEndEvent)
};

} // namespace LiveOps::Config
