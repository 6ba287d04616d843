#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/LevelDefinition.h"
#include "engine/assets/ScriptableObject.h"
#include "sdk/channels/EventListener.h"
#include "sdk/channels/ScriptableEvent.h"
#include "sdk/channels/ScriptableVariable.h"

namespace Quenza::Gulmora {

class Stage;
class Edible;

/// Why a stage was lost.
enum class LoseReason : int32_t {
    None = 0,     ///< not lost
    TimeOut = 1,  ///< the countdown reached 0
    Exploded = 2, ///< the hole swallowed a bomb
};

/// One bomb tier of a bomb spawn and its weight.
struct BombTierConfig {
    int32_t tier = 1;     ///< the bomb's actual size
    float weight = 0.0f;  ///< relative weight of the draw
};

/// One extra spawn of a stage request.
struct SpecialEdibleSpawn {
    std::string edibleID;                ///< id of the edible to spawn ("Coin", "Bomb")
    int32_t collectionDatabaseIndex = -1; ///< collection item to spawn instead; -1 for none
    int32_t spawnCount = 0;              ///< how many
    int32_t minLevel = -1;               ///< lowest actual size drawn; -1 for the default (2)
    int32_t maxLevel = -1;               ///< highest actual size drawn; -1 for the default (5)
    float coverAreaPercent = 0.9f;       ///< share of the stage area used (not read by the stage)
    std::optional<std::vector<BombTierConfig>> bombTierConfigs; ///< bomb tiers by weight, when a bomb spawn
};

/// A stage request: built by the start screen, reused by a retry.
struct LoadStageParameter {
    int32_t stageIndex = 0;                               ///< 0-based stage of the player's progress
    std::shared_ptr<LevelDefinition> levelDefinition;     ///< the level to build
    std::vector<std::function<void()>> powerUpBtnList;    ///< the chosen power-up buttons' activations
    Engine::Ref<Stage> stage;                             ///< a slot for the built stage (not filled)
    std::string customLoadParameter;                      ///< developer entry: a stage number, a ".json" path or layout text
    std::vector<SpecialEdibleSpawn> specialSpawns;        ///< extra edibles to spawn
    int32_t powerSpawnUpCount = 0;                        ///< win-streak bonus pickups to spawn
    std::map<std::string, std::string> swapIdDictionary;  ///< edible id swaps of this stage
    std::vector<RecipeItem> swappedMissionList;           ///< the level's missions under the swapped ids

    /// The swap of `edibleName`, or the name itself when it has none.
    std::string TryGetSwapEdible(const std::string& edibleName) const;
    /// Replaces the swap table with the per-level dictionary of `allItems` under `swapMap`, then imports the
    /// missions.
    void GenerateSwapDictionary(const std::map<std::string, std::string>& swapMap,
                                const std::vector<LevelDefinition::ItemData>& allItems,
                                const std::vector<RecipeItem>& missionItems);
    /// `swappedMissionList` = new entries of `recipeItems` with their ids swapped.
    void ImportSwapMission(const std::vector<RecipeItem>& recipeItems);
};

/// A shared integer variable.
using IntVariable = Sdk::Channels::IntVariable;

/// The result of a stage.
struct CompleteStageParameter {
    bool isWin = false;                                  ///< the stage was won
    std::shared_ptr<IntVariable> timeLeft;               ///< the live countdown variable, not a copy
    int32_t health = 0;                                  ///< 1 where the stage flow builds it
    int32_t coinCollected = 0;                           ///< coins swallowed
    int32_t stage = 0;                                   ///< stage index: advanced on a normal win
    std::shared_ptr<LevelDefinition> levelDefinition;    ///< the level played
    bool boosterUsed = false;                            ///< a booster or power-up was used
    bool rewardAdsWatched = false;                       ///< a rewarded ad finished during the stage
    LoseReason loseReason = LoseReason::None;            ///< why it was lost
    int32_t eatenItemsCount = 0;                         ///< edibles swallowed, repeats counted (wins)
    int32_t reviveCount = 0;                             ///< retries (wins)
    int32_t specialItemCount = 0;                        ///< special collection items swallowed (wins)
    std::optional<std::vector<std::string>> ediblesEatenThisStage; ///< distinct ids swallowed (wins)
    int32_t realStagePlayTime = 0;                       ///< whole seconds counted by the countdown
    std::shared_ptr<LoadStageParameter> loadStageParameter; ///< the request

    /// Stars 1 to 3 by the share of the stage time left (`isIAA`: the player's attribution group is 1).
    int32_t CalcStar(bool isIAA) const;
};

/// The missions of a stage for the mission HUD.
struct MissionSet {
    std::vector<RecipeItem> missions; ///< edible id and count per mission
};

/// A collected-item count as the hole reports it: the icon of the item just swallowed and the count so far.
struct CollectedCount {
    std::string icon;  ///< the item's icon
    int32_t count = 0; ///< items of its kind swallowed this stage
};

/// Experience figures of the hole (no stage step raises them).
struct PlayerExperience {
    float exp = 0.0f;            ///< experience in the level
    float expToNextLevel = 0.0f; ///< experience of the level
    float addedExp = 0.0f;       ///< experience just added
    int32_t level = 0;           ///< hole level
    bool operator==(const PlayerExperience&) const = default;
};

/// An experience pair.
struct ExpPair {
    float exp = 0.0f;            ///< experience in the level
    float expToNextLevel = 0.0f; ///< experience of the level
    ExpPair() = default;
    /// The pair (`e`, `next`).
    ExpPair(float e, float next) : exp(e), expToNextLevel(next) {}
    bool operator==(const ExpPair&) const = default;
};

/// The stage request channel.
using ScriptableEventLoadStageParameter = Sdk::Channels::ScriptableEvent<std::shared_ptr<LoadStageParameter>>;
/// The stage result channel (null: a stage is being entered).
using ScriptableEventCompleteStageParameter = Sdk::Channels::ScriptableEvent<std::shared_ptr<CompleteStageParameter>>;
/// The mission channel.
using ScriptableEventMissionSet = Sdk::Channels::ScriptableEvent<MissionSet>;
/// The collected-item count channel.
using ScriptableEventCollectedCount = Sdk::Channels::ScriptableEvent<CollectedCount>;
/// The experience channel.
using ScriptableEventPlayerExperience = Sdk::Channels::ScriptableEvent<PlayerExperience>;
/// A channel without payload.
using ScriptableEventNoParam = Sdk::Channels::ScriptableEventNoParam;
/// An integer channel.
using ScriptableEventInt = Sdk::Channels::ScriptableEventInt;
/// An edible channel.
using ScriptableEventEdible = Sdk::Channels::ScriptableEvent<Engine::Ref<Edible>>;
/// A channel carrying any settings asset.
using ScriptableEventScriptableObject = Sdk::Channels::ScriptableEvent<Engine::Ref<Engine::ScriptableObject>>;

// Shared variables and lists of the stage records (held by scenes; no stage step reads them).
using CompleteStageParameterVariable = Sdk::Channels::ScriptableVariable<std::shared_ptr<CompleteStageParameter>>;
using EdibleVariable = Sdk::Channels::ScriptableVariable<Engine::Ref<Edible>>;
using ExpPairVariable = Sdk::Channels::ScriptableVariable<ExpPair>;
using PlayerExperienceVariable = Sdk::Channels::ScriptableVariable<PlayerExperience>;
using ScriptableObjectVariable = Sdk::Channels::ScriptableVariable<Engine::Ref<Engine::ScriptableObject>>;
using ScriptableListPlayerExperience = Sdk::Channels::ScriptableList<PlayerExperience>;
using ScriptableListScriptableObject = Sdk::Channels::ScriptableList<Engine::Ref<Engine::ScriptableObject>>;

// Scene listeners of the stage channels.
using EventListenerCompleteStageParameter = Sdk::Channels::EventListener<std::shared_ptr<CompleteStageParameter>>;
using EventListenerLoadStageParameter = Sdk::Channels::EventListener<std::shared_ptr<LoadStageParameter>>;
using EventListenerPlayerExperience = Sdk::Channels::EventListener<PlayerExperience>;
using EventListenerScriptableObject = Sdk::Channels::EventListener<Engine::Ref<Engine::ScriptableObject>>;

} // namespace Quenza::Gulmora
