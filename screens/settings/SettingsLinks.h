#pragma once

#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace LiveOps::UI {

/// The settings asset "SettingsLinks": the web addresses the settings popup opens in the browser.
/// An empty terms address opens the privacy-policy page.
struct SettingsLinks : Engine::ScriptableObject {
    /// Asset name.
    static constexpr const char* kAssetName = "SettingsLinks";
    /// The privacy-policy page.
    std::string privacyPolicyUri;
    /// The terms page.
    std::string termsUri;
    GULMORA_RECORD(privacyPolicyUri, termsUri)
};

} // namespace LiveOps::UI
