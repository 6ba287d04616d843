/*
 * Looks up the two ad settings records by name, with a shared empty record as fallback, and masks
 * ids.
 */
#include "services/ads/AdSettings.h"

namespace Zandu::Service {

const AttributionTokens& AttributionTokens::Get() {
    // Static, so the returned reference stays valid after the call.
    static const AttributionTokens empty;
    const AttributionTokens* tokens = Engine::SettingsAssets::Get<AttributionTokens>("AttributionTokens");
    return tokens ? *tokens : empty;
}

const AdNetworkNames& AdNetworkNames::Get() {
    static const AdNetworkNames empty;
    const AdNetworkNames* names = Engine::SettingsAssets::Get<AdNetworkNames>("AdNetworkNames");
    return names ? *names : empty;
}

std::string MaskId(const std::string& id) {
    std::string masked = id;
    // "abcd" becomes "ab**"; an empty id stays empty.
    for (std::size_t i = 2; i < masked.size(); ++i) masked[i] = '*';
    return masked;
}

} // namespace Zandu::Service
