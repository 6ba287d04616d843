/*
 * Holds the run's settings assets in one map keyed by name and reads their JSON text from the
 * settings folder.
 */
#include "engine/assets/ScriptableObject.h"

#include "engine/assets/TextAsset.h"

namespace Engine {

std::unordered_map<std::string, std::unique_ptr<ScriptableObject>>& SettingsAssets::Map() {
    static std::unordered_map<std::string, std::unique_ptr<ScriptableObject>> map;
    return map;
}

void SettingsAssets::Put(const std::string& name, std::unique_ptr<ScriptableObject> asset) {
    if (!asset) {
        Map().erase(name);
        return;
    }
    // The asset takes its key as its name, so the two agree after registration.
    asset->SetName(name);
    Map()[name] = std::move(asset);
}

bool SettingsAssets::IsLoaded(const std::string& name) { return Map().count(name) != 0; }

void SettingsAssets::Clear() { Map().clear(); }

std::optional<std::string> SettingsAssets::ReadSettingsFile(const std::string& name, std::string& error) {
    // A name must denote one file directly in the settings folder: "a/b" and "a..b" both end here
    // with an error.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "not a settings asset name: '" + name + "'";
        return std::nullopt;
    }
    return TextAsset::ReadContentFile("settings/" + name + ".json", &error);
}

} // namespace Engine
