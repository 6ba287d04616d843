#pragma once

#include "framework/ui/settings/IDsConfig.h"

/// The game's ad manager. Without an ad-mediation service it starts at once and has no ads to load.
class AdsManager {
public:
    /// The single manager.
    static AdsManager& Instance();

    /// Starts the ad-mediation service with the platform's identifiers.
    static void InitMaxSDK(const Fendrel::Data::Configs::IDsConfig::PlatformIds& ids);

    /// Whether `InitMaxSDK` has run.
    bool initialized = false;
    /// The identifiers it was started with.
    Fendrel::Data::Configs::IDsConfig::PlatformIds ids;
};
