#pragma once

#include <string>

#include "engine/math/Decimal.h"

/// Purchase revenue for the attribution service.
class AdjustTracker {
public:
    /// What a finished store purchase tells the attribution service.
    struct PurchasedProduct {
        Engine::Decimal localizedPrice; ///< the price in the player's currency
        std::string isoCurrencyCode;    ///< that currency's ISO code
        std::string storeId;            ///< the store's product id
        std::string receipt;            ///< the store receipt, JSON: "Payload" holds JSON whose "json" holds "purchaseToken"
    };

    /// The share of a purchase's price that the game receives.
    static constexpr float REVENUE_MULTIPLIER_VALUE = 0.65f;

    /// Tracks the purchase event with its revenue, product id and purchase token; a failure is logged.
    static void TrackEventIAP(const PurchasedProduct& purchasedProduct);
    /// Tracks the bare purchase event; the revenue is not sent.
    static void TrackEventPaidAdImpression(double revenue);
    /// The purchase token in `receipt`, or "" when any nested member is missing.
    static std::string PurchaseToken(const std::string& receipt);
};
