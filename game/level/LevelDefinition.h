#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/math/Vector3.h"
#include "game/core/GameSettings.h"

namespace Quenza::Gulmora {

struct EdibleDefinition;

/// One mission: which edible to swallow and how many.
struct RecipeItem {
    std::string Id;    ///< edible id
    int32_t Count = 0; ///< how many to swallow (the hole's copy counts down, below zero too)
    /// An empty mission.
    RecipeItem() = default;
    /// A mission for `count` of `id`.
    RecipeItem(std::string id, int32_t count) : Id(std::move(id)), Count(count) {}
    GULMORA_RECORD(Id, Count)
};

/// A level: its missions, stage times, hardness, where the hole starts and the address of its layout.
struct LevelDefinition {
    /// One entry of the level's edible stock.
    struct ItemData {
        std::string Id;    ///< edible id
        int32_t Size = 0;  ///< the edible's size class
        int32_t Count = 0; ///< how many the level holds
        GULMORA_RECORD(Id, Size, Count)
    };

    std::string Name;                         ///< the level's name
    std::string jsonAssetReference;           ///< address of the layout text; empty: the request's custom text
    int32_t shuffleSeed = 0;                  ///< seed of the block shuffle; 0: none drawn yet
    bool isCoinLevel = false;                 ///< a coin stage: no missions, won at time-out, always 3 stars
    Engine::Vector3 mapCenter;                ///< the map's centre point (not read in play)
    Engine::Vector3 playerSpawnLocation;      ///< world position of the hole at load
    std::vector<ItemData> ItemList;           ///< the level's edible stock
    std::vector<RecipeItem> _recipeList;      ///< the missions
    int32_t _durationInSeconds = 0;           ///< a single stage time (not read)
    int32_t _durationInSecondsIAA = 0;        ///< stage time in seconds for attribution group 1
    int32_t _durationInSecondsIAP = 0;        ///< stage time in seconds for every other player
    int32_t _bombCountIAA = 0;                ///< bomb count for attribution group 1
    int32_t _bombCountIAP = 0;                ///< bomb count for every other player
    int32_t boosterTutorialIndex = -1;        ///< booster tutorial triggered at the start; -1 none
    LevelHardness Type = LevelHardness::Normal; ///< hardness class
    int32_t hardnessScore = 0;                ///< authored difficulty score (not read in play)
    bool modified = false;                    ///< authoring mark
    int32_t generationSeed = 0;               ///< authoring value
    int32_t blockPresetIndex = 0;             ///< authoring value

    GULMORA_RECORD(Name, jsonAssetReference, shuffleSeed, isCoinLevel, mapCenter, playerSpawnLocation, ItemList,
                   _recipeList, _durationInSeconds, _durationInSecondsIAA, _durationInSecondsIAP, _bombCountIAA,
                   _bombCountIAP, boosterTutorialIndex, Type, hardnessScore, modified, generationSeed, blockPresetIndex)

    /// The missions.
    std::vector<RecipeItem>& RecipeListOriginal() { return _recipeList; }
    /// The missions.
    const std::vector<RecipeItem>& RecipeListOriginal() const { return _recipeList; }
    /// Stage time in seconds: the IAA time for attribution group 1, else the IAP time.
    int32_t GetDurationInSeconds(bool isIAA) const { return isIAA ? _durationInSecondsIAA : _durationInSecondsIAP; }
    /// Bomb count: the IAA count for attribution group 1, else the IAP count.
    int32_t GetBombCount(bool isIAA) const { return isIAA ? _bombCountIAA : _bombCountIAP; }
    /// The values that refuse the definition, one line each with its field: the hole's start and the map
    /// centre beyond ContentCheck's world bounds, a mission count below 1, a stage time below 1 second (the
    /// stage would never time out), and for a level listed as a stage (`listedStage`; the developer level is
    /// not) that is not a coin stage, no mission at all: such a stage could never be won.
    std::vector<std::string> OutOfBounds(bool listedStage = true) const;
    /// Sum of the stock counts.
    int32_t GetAllEdibleCount() const;
    /// Whether an edible of `definition` is a mission edible: its id is one of the mission ids (exact,
    /// case-sensitive). Callers pass the edible's definition, so the level room needs nothing of the edible.
    bool IsTarget(const EdibleDefinition* definition) const;
};

} // namespace Quenza::Gulmora
