#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/ui/settings/ScriptableSetting.h"

namespace Fendrel::Data::Configs {

/// The service identifiers of each platform (content/settings/IDsConfig.json): attribution tokens and the
/// ad unit ids. The code holds none of them.
class IDsConfig : public ScriptableSetting<IDsConfig> {
public:
    static constexpr const char* kSimpleName = "IDsConfig";
    static constexpr const char* kFullName = "Fendrel.Data.Configs.IDsConfig";

    /// The platform a record is for.
    enum class Platform : int32_t { Android = 0, iOS = 1 };

    /// The identifiers of one platform.
    struct PlatformIds {
        Platform platform = Platform::Android;
        std::string adjustAppToken;        ///< app token of the attribution service
        std::string adjustIapID;           ///< attribution event token sent with store purchases
        std::string applovinIntertitialID; ///< interstitial ad unit id
        std::string applovinRewardedID;    ///< rewarded ad unit id
        std::string applovinBannerID;      ///< banner ad unit id
        GULMORA_RECORD(platform, adjustAppToken, adjustIapID, applovinIntertitialID, applovinRewardedID, applovinBannerID)
    };

    std::vector<PlatformIds> platformIDs; ///< one record per platform
    GULMORA_RECORD(platformIDs)

    /// A copy of the first record of `platform`; without one an empty record (platform Android).
    static PlatformIds GetPlatformIDs(Platform platform);
    /// While the framework logger is on, writes one log line with every id masked, whatever the engine's log
    /// filter; with the logger off it writes nothing.
    static void LogAllIDs();
    /// `token` with all but its first two characters replaced by '*' (every character for 4 or fewer).
    static std::string Mask(const std::string& token);
};

} // namespace Fendrel::Data::Configs
