#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LiveOps::Config {

/// The edible swap map of the design configuration: the authored map (`m_swapEdibleDictionary` of
/// `DataConfigCollection`) turned into per-level dictionaries that never merge two kinds of a level.
namespace EdibleSwapMap {

/// The authored map: edible id to replacement id.
using SwapMap = std::map<std::string, std::string>;

/// One level item while a dictionary is built.
struct SwapEntry {
    std::string originalId; ///< the item's own id
    std::string swapId;     ///< the id to build instead (its own when kept)
};

/// (edibleName, its replacement, or edibleName itself when the map has none).
std::pair<std::string, std::string> GetSwapEdiblePair(const SwapMap& map, const std::string& edibleName);
/// `GetSwapEdiblePair` of every id, in order.
std::vector<std::pair<std::string, std::string>> GetSwapEdiblePairList(const SwapMap& map,
                                                                       const std::vector<std::string>& itemIds);
/// The per-level dictionary of the level's item ids: an entry for every item; where replacements would make
/// two items the same kind, those items keep their ids (resolved in at most 11 rounds, then logged).
std::map<std::string, std::string> GenerateSwapDictionary(const SwapMap& map, const std::vector<std::string>& itemIds);

/// A new list in order: an item whose `Id` is a key of the map becomes a new item with the replacement id and
/// the same `Count`; every other item is the same record. No conflict check.
template <class Recipe>
std::vector<Recipe> GetSwappedRecipeItems(const SwapMap& map, const std::vector<Recipe>& recipeItems) {
    std::vector<Recipe> result;
    result.reserve(recipeItems.size());
    for (const Recipe& item : recipeItems) {
        auto it = map.find(item.Id);
        if (it == map.end()) result.push_back(item);
        else result.push_back(Recipe(it->second, item.Count));
    }
    return result;
}

} // namespace EdibleSwapMap
} // namespace LiveOps::Config
