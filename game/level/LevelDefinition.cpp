#include "game/level/LevelDefinition.h"

#include "game/level/ContentCheck.h"
#include "game/level/EdibleDefinition.h"

namespace Quenza::Gulmora {

int32_t LevelDefinition::GetAllEdibleCount() const {
    int32_t total = 0;
    for (const auto& item : ItemList) total += item.Count;
    return total;
}

std::vector<std::string> LevelDefinition::OutOfBounds(bool listedStage) const {
    ContentCheck check;
    check.Position(".mapCenter", mapCenter.x, mapCenter.y, mapCenter.z);
    check.Position(".playerSpawnLocation", playerSpawnLocation.x, playerSpawnLocation.y, playerSpawnLocation.z);
    if (listedStage && !isCoinLevel && _recipeList.empty())
        check.Refuse("._recipeList", "is empty; a stage that is not a coin stage needs a mission");
    for (std::size_t i = 0; i < _recipeList.size(); ++i)
        check.AtLeast("._recipeList[" + std::to_string(i) + "].Count", _recipeList[i].Count, 1);
    // The countdown only runs down from above 0: with no time a coin stage would never end, nor would a
    // regular one whose missions are not met.
    check.AtLeast("._durationInSecondsIAA", _durationInSecondsIAA, 1);
    check.AtLeast("._durationInSecondsIAP", _durationInSecondsIAP, 1);
    return check.problems;
}

bool LevelDefinition::IsTarget(const EdibleDefinition* definition) const {
    if (definition == nullptr) return false;
    for (const auto& mission : _recipeList)
        if (mission.Id == definition->id) return true;
    return false;
}

int32_t HoleConfig::GetRequiredXp(int32_t level, bool isCoinLevel) const {
    const auto& table = isCoinLevel ? RequiredXpPerLevelCoins : RequiredXpPerLevel;
    if (table.empty()) return 0;
    // Levels count from 1; a level past the table keeps asking for its last entry.
    std::size_t index = level < 1 ? 0 : static_cast<std::size_t>(level - 1);
    if (index >= table.size()) index = table.size() - 1;
    return table[index];
}

} // namespace Quenza::Gulmora
