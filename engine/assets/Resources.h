#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Object.h"

namespace Engine {

/// Built-in resources by path, loaded at once: assets registered in code under a path, text files under
/// content/Resources/ (with or without their extension), and settings assets by name. Loaded resources are
/// kept for the run. Main thread only.
class Resources {
public:
    /// Makes a built-in resource the first time it is loaded.
    using Factory = std::function<std::unique_ptr<Object>()>;

    /// Registers the built-in resource `path` (replacing any earlier one; a loaded one stays loaded).
    static void Register(const std::string& path, Factory create);
    /// The resource at `path` as a T, or null when there is none of that type. Settings assets
    /// (ScriptableObject types) are read as `SettingsAssets::Get<T>(path)` when nothing is registered.
    template <class T>
    static T* Load(const std::string& path) {
        if (Object* found = LoadObject(path, std::is_same_v<T, TextAsset>)) {
            if (auto* typed = dynamic_cast<T*>(found)) return typed;
            return nullptr;
        }
        if constexpr (std::is_base_of_v<ScriptableObject, T>) return SettingsAssets::Get<T>(path);
        return nullptr;
    }
    /// Forgets every loaded resource and registration (tests).
    static void Clear();

private:
    static Object* LoadObject(const std::string& path, bool allowText);
};

} // namespace Engine
