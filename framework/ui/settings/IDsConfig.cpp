#include "framework/ui/settings/IDsConfig.h"

#include "engine/log/Log.h"
#include "framework/utilities/Debug.h"

namespace Fendrel::Data::Configs {

IDsConfig::PlatformIds IDsConfig::GetPlatformIDs(Platform platform) {
    for (const PlatformIds& ids : Instance().platformIDs)
        if (ids.platform == platform) return ids;
    return {};
}

std::string IDsConfig::Mask(const std::string& token) {
    // Two leading characters tell ids apart in a log; a short id would be given away by them, so it is
    // masked whole.
    const std::size_t keep = token.size() > 4 ? 2 : 0;
    std::string masked = token;
    for (std::size_t i = keep; i < masked.size(); ++i) masked[i] = '*';
    return masked;
}

namespace {
// What the log line shows: the setting with its attribution tokens and ad unit ids masked.
struct ShownIds {
    std::vector<IDsConfig::PlatformIds> platformIDs;
    GULMORA_RECORD(platformIDs)
};
} // namespace

void IDsConfig::LogAllIDs() {
    // Ids are deployment settings: a player's log never shows them, a developer's shows them masked.
    if (!Zandu::Debug::Enabled()) return;
    ShownIds shown{Instance().platformIDs};
    for (PlatformIds& ids : shown.platformIDs) {
        ids.adjustAppToken = Mask(ids.adjustAppToken);
        ids.adjustIapID = Mask(ids.adjustIapID);
        ids.applovinIntertitialID = Mask(ids.applovinIntertitialID);
        ids.applovinRewardedID = Mask(ids.applovinRewardedID);
        ids.applovinBannerID = Mask(ids.applovinBannerID);
    }
    const Engine::LogLevel saved = Engine::Log::Filter();
    Engine::Log::SetFilter(Engine::LogLevel::Info);
    Engine::Log::Info("Project IDs: \n" + Engine::JsonUtility::ToJson(shown, true));
    Engine::Log::SetFilter(saved);
}

} // namespace Fendrel::Data::Configs
