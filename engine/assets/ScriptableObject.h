#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"

namespace Engine {

/// A data asset that is not part of any scene: settings, design tables, save collections.
/// Settings assets are read from content/settings/<Name>.json by `SettingsAssets` and kept for the run.
class ScriptableObject : public Object {
public:
    /// A new asset named `name`.
    explicit ScriptableObject(std::string name = {}) : Object(std::move(name)) {}
    ~ScriptableObject() override = default;

    /// Fills the asset from its settings JSON; false, with the reason in `error`, when it does not fit.
    /// The default reads nothing. Assets that are records (GULMORA_RECORD) are read by field instead.
    virtual bool LoadSettings(std::string_view json, std::string& error) { return true; }
};

/// The settings assets of the run, by name: each is created on its first use, filled from
/// content/settings/<Name>.json when that file exists (its defaults otherwise), and kept until `Clear`.
class SettingsAssets {
public:
    /// The settings asset `name` as a T, loaded on first use; null (with an error) when an asset of another
    /// type was loaded under that name.
    template <class T>
    static T* Get(const std::string& name) {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "settings assets derive from ScriptableObject");
        auto& map = Map();
        if (auto it = map.find(name); it != map.end()) {
            T* found = dynamic_cast<T*>(it->second.get());
            if (!found) Log::Error("Settings asset '" + name + "' is loaded with another type");
            return found;
        }
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        std::string error;
        if (auto text = ReadSettingsFile(name, error)) {
            bool ok;
            if constexpr (JsonRecord<T>) ok = JsonUtility::FromJsonOverwrite(*text, *asset, &error);
            else ok = asset->LoadSettings(*text, error);
            if (!ok) Log::Error("Settings asset '" + name + "' is unreadable, defaults used: " + error);
        }
        T* result = asset.get();
        map.emplace(name, std::move(asset));
        return result;
    }
    /// Registers an asset built in code under `name`, replacing any loaded one (tools and tests).
    static void Put(const std::string& name, std::unique_ptr<ScriptableObject> asset);
    /// Whether an asset is loaded under `name`.
    static bool IsLoaded(const std::string& name);
    /// Forgets every loaded asset (tests; the next `Get` reads the files again).
    static void Clear();
    /// The text of content/settings/<name>.json; absent when there is no such file (`error` says why).
    static std::optional<std::string> ReadSettingsFile(const std::string& name, std::string& error);

private:
    static std::unordered_map<std::string, std::unique_ptr<ScriptableObject>>& Map();
};

} // namespace Engine
