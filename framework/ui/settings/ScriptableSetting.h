#pragma once

#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"

namespace Fendrel {

/// A single settings asset found by its type's simple name (content/settings/<Name>.json) and kept for the
/// run. `T` derives from `ScriptableSetting<T>` and names itself with `kSimpleName` and `kFullName`.
template <class T>
class ScriptableSetting : public Engine::ScriptableObject {
public:
    /// The one asset of type T; throws std::runtime_error while there is none.
    static T& Instance() {
        if (!IsExist())
            throw std::runtime_error("Scriptable setting for " + std::string(T::kFullName) + " must be create before use!");
        T* asset = Engine::Resources::Load<T>(std::string(T::kSimpleName));
        if (!asset) throw std::runtime_error("Scriptable setting for " + std::string(T::kFullName) + " must be create before use!");
        return *asset;
    }
    /// Whether an asset for T can be found (looked up again on every call; loads nothing).
    static bool IsExist() {
        const std::string name(T::kSimpleName);
        if (Engine::SettingsAssets::IsLoaded(name)) return true;
        std::string error;
        return Engine::SettingsAssets::ReadSettingsFile(name, error).has_value();
    }
};

} // namespace Fendrel
