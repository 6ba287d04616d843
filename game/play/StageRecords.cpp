/*
 * Swaps edible ids for a load request and its mission list, and rates a finished stage by the
 * share of time left.
 */
#include "game/play/StageRecords.h"

#include "liveops/config/EdibleSwapMap.h"

namespace Quenza::Gulmora {

std::string LoadStageParameter::TryGetSwapEdible(const std::string& edibleName) const {
    auto it = swapIdDictionary.find(edibleName);
    return it == swapIdDictionary.end() ? edibleName : it->second;
}

void LoadStageParameter::GenerateSwapDictionary(const std::map<std::string, std::string>& swapMap,
                                                const std::vector<LevelDefinition::ItemData>& allItems,
                                                const std::vector<RecipeItem>& missionItems) {
    swapIdDictionary.clear();
    std::vector<std::string> ids;
    ids.reserve(allItems.size());
    for (const auto& item : allItems) ids.push_back(item.Id);
    swapIdDictionary = LiveOps::Config::EdibleSwapMap::GenerateSwapDictionary(swapMap, ids);
    // Must follow the assignment above: looked up in the cleared map, each mission id would stay
    // unswapped.
    ImportSwapMission(missionItems);
}

void LoadStageParameter::ImportSwapMission(const std::vector<RecipeItem>& recipeItems) {
    std::vector<RecipeItem> list;
    list.reserve(recipeItems.size());
    for (const auto& item : recipeItems) list.emplace_back(TryGetSwapEdible(item.Id), item.Count);
    swappedMissionList = std::move(list);
}

int32_t CompleteStageParameter::CalcStar(bool isIAA) const {
    // A coin stage is won when its countdown hits zero, which the ratio would rate one star.
    if (levelDefinition && levelDefinition->isCoinLevel) return 3;
    // The record shares the live countdown variable, so a later load's reset changes the result.
    const float left = timeLeft ? static_cast<float>(timeLeft->Value()) : 0.0f;
    const float full = levelDefinition ? static_cast<float>(levelDefinition->GetDurationInSeconds(isIAA)) : 0.0f;
    if (full == 0.0f) return left > 0.0f ? 3 : 1; // the ratio is infinite with time left, undefined without
    const float ratio = left / full;
    // Of 180 s, 121 left gives 3 stars, 120 gives 2, 60 still 2 and 59 gives 1.
    if (ratio > 0.6666667f) return 3;
    if (ratio > 0.33333331f) return 2;
    return 1;
}

} // namespace Quenza::Gulmora
