/*
 * Looks up replacements in the authored map and builds one level's swap dictionary, working to
 * keep the level's items distinct. GenerateSwapDictionary collects a proposed replacement per
 * item, has Conflicts find the clashes, undoes those round by round and then turns the entries
 * into a map. No state is kept between calls.
 */
#include "liveops/config/EdibleSwapMap.h"

#include "engine/log/Log.h"

namespace LiveOps::Config::EdibleSwapMap {

namespace {

/// Groups of two or more entries sharing a swap id, as lists of entry indexes (in order of first entry).
std::vector<std::vector<std::size_t>> Conflicts(const std::vector<SwapEntry>& entries) {
    std::vector<std::pair<std::string, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool found = false;
        for (auto& g : groups)
            if (g.first == entries[i].swapId) {
                g.second.push_back(i);
                found = true;
                break;
            }
        if (!found) groups.push_back({entries[i].swapId, {i}});
    }
    std::vector<std::vector<std::size_t>> conflicts;
    for (auto& g : groups)
        if (g.second.size() >= 2) conflicts.push_back(std::move(g.second));
    return conflicts;
}

} // namespace

std::pair<std::string, std::string> GetSwapEdiblePair(const SwapMap& map, const std::string& edibleName) {
    auto it = map.find(edibleName);
    return {edibleName, it == map.end() ? edibleName : it->second};
}

std::vector<std::pair<std::string, std::string>> GetSwapEdiblePairList(const SwapMap& map,
                                                                       const std::vector<std::string>& itemIds) {
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(itemIds.size());
    for (const auto& id : itemIds) pairs.push_back(GetSwapEdiblePair(map, id));
    return pairs;
}

std::map<std::string, std::string> GenerateSwapDictionary(const SwapMap& map, const std::vector<std::string>& itemIds) {
    std::vector<SwapEntry> entries;
    for (auto& [original, swap] : GetSwapEdiblePairList(map, itemIds)) entries.push_back({original, swap});

    auto conflicts = Conflicts(entries);
    int rounds = 0;
    // Restoring an id can cause a new clash, so the groups are computed again after each round.
    // With a→x, b→x and c→a for items a, b and c, round one restores a and b; a then clashes with
    // c's replacement, and round two restores c.
    while (!conflicts.empty()) {
        for (const auto& group : conflicts)
            for (std::size_t i : group) entries[i].swapId = entries[i].originalId;
        conflicts = Conflicts(entries);
        // Entries with the same original id still share a swap id once restored, so for a repeated
        // item this cap is what ends the loop.
        if (++rounds >= 11) {
            Engine::Log::Error("Infinite loop detected in swap dictionary generation.");
            break;
        }
    }

    std::map<std::string, std::string> result;
    for (const auto& entry : entries) {
        auto it = result.find(entry.originalId);
        if (it != result.end()) {
            Engine::Log::Warning("Duplicate entry for " + entry.originalId + " in swap dictionary. Existing: " +
                                 it->second + ", New: " + entry.swapId);
            // For a repeated id the later entry wins.
            it->second = entry.swapId;
        } else {
            result.emplace(entry.originalId, entry.swapId);
        }
    }
    return result;
}

} // namespace LiveOps::Config::EdibleSwapMap
