#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "framework/utilities/JsonHelper.h"

namespace Zandu::Data {

/// Base of settings assets that hold design tables. A subclass declares one list per table and fills them
/// in `LoadData` from JSON array texts, one per table. The running game reads no table texts (the tables
/// travel inside the asset), so `LoadConfig` answers nothing there.
class ConfigCollection : public Engine::ScriptableObject {
public:
    /// Switch of the table source: off.
    static constexpr bool LOAD_FROM_RESOURCES = false;

    /// Fills every table, one `LoadToArray` or `LoadToList` call per table.
    virtual void LoadData() = 0;

protected:
    /// The text of the table `pFile`; absent in the running game.
    virtual std::optional<std::string> LoadConfig(const std::string& pFile) {
        if constexpr (!LOAD_FROM_RESOURCES) return std::nullopt;
        return std::nullopt;
    }
    /// The table `pFile` read as an array of T; absent (the element type's name logged) without a text or
    /// for an unreadable one.
    template <class T>
    std::optional<std::vector<T>> LoadToArray(const std::string& pFile) {
        std::optional<std::string> text = LoadConfig(pFile);
        return JsonHelper::ToArray<T>(text.value_or(std::string()));
    }
    /// The table `pFile` read as a list of T; absent as for `LoadToArray`.
    template <class T>
    std::optional<std::vector<T>> LoadToList(const std::string& pFile) {
        std::optional<std::string> text = LoadConfig(pFile);
        return JsonHelper::ToList<T>(text.value_or(std::string()));
    }

    /// The folder of the table texts, set by the authoring tools.
    std::string m_loadFromFolder;
};

} // namespace Zandu::Data
