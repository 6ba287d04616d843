#pragma once

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace Zandu::Service {

/// The attribution account's event tokens (content/settings/AttributionTokens.json); the code holds none.
/// An empty token switches its events off.
struct AttributionTokens : Engine::ScriptableObject {
    std::string adResultEvent;          ///< every ad result event of both ad paths
    std::string purchaseEvent;          ///< store purchase revenue
    std::string paidAdImpressionEvent;  ///< the bare paid-impression event
    GULMORA_RECORD(adResultEvent, purchaseEvent, paidAdImpressionEvent)

    /// The loaded settings.
    static const AttributionTokens& Get();
};

/// The names that the two ad SDKs fix for themselves (content/settings/AdNetworkNames.json).
struct AdNetworkNames : Engine::ScriptableObject {
    std::string mediationPlatformLabel;   ///< the mediation SDK's platform label in the ad records
    std::string mediationRevenueSource;   ///< the attribution service's source id for the mediation SDK
    std::vector<std::string> directNetworkNames; ///< the four names the mediation SDK reports the second SDK's network by
    std::string directPlatformLabel;      ///< the second SDK's platform label
    std::string directRevenueSource;      ///< the attribution service's source id for the second SDK
    std::string appOpenPlacementSuffix;   ///< added to the placement of an app-open ad
    GULMORA_RECORD(mediationPlatformLabel, mediationRevenueSource, directNetworkNames, directPlatformLabel,
                   directRevenueSource, appOpenPlacementSuffix)

    /// The loaded settings.
    static const AdNetworkNames& Get();
};

/// `id` with all but its first two characters replaced by '*', for any log line.
std::string MaskId(const std::string& id);

} // namespace Zandu::Service
