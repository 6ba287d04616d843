#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "game/level/EdibleDefinition.h"
#include "game/level/SpawnSettings.h"

namespace Quenza::Gulmora {

class Edible;

/// The authoring form of an edible on templates and authoring scenes: data for the level tools, no part in play.
/// Added to an object it brings a `SpawnSettings` along.
class FallingItem : public Engine::Cloneable<FallingItem, Engine::MonoBehaviour> {
public:
    std::shared_ptr<EdibleDefinition> itemDefinition; ///< the edible it stands for
    bool startAsKinematic = false;                   ///< authoring mark
    std::shared_ptr<EdibleDefinition> isContainedIn; ///< the edible that contains this one
    Engine::Ref<FallingItem> isContainedInRuntime;   ///< the containing item in a scene
    int32_t SpawnIndex = 0;                          ///< running number
    int32_t BlockIndex = 0;                          ///< carrying block
    int32_t SpawnerIndex = 0;                        ///< producing spawner
    bool IsGiant = false;                            ///< authoring value
    float ValidationDepth = 0.0f;                    ///< authoring value
    float SpawningScale = 0.0f;                      ///< authoring value
    float AttractionSpeed = 0.0f;                    ///< authoring value

    /// Its spawn settings (the component on the same object).
    SpawnSettings* GetSpawnSettings() const { return GetComponent<SpawnSettings>(); }
    /// Always false: it has no body of its own.
    bool IsKinematic() const { return false; }
    /// Always false.
    bool IsAlive() const { return false; }
    /// For every renderer on the object and its active children, every shared material whose shader is
    /// `oldShader` takes `shader`. The materials are shared: every object using them changes too.
    void ChangeShader(const std::shared_ptr<Engine::Shader>& shader, const std::shared_ptr<Engine::Shader>& oldShader);

    void OnRemap(const Engine::RefRemap& remap) override { remap(isContainedInRuntime); }

protected:
    void Awake() override;
};

/// The wire box `SpawnSettings` shows while selected: green, `Dimensions` in size, standing on the object's base.
Engine::Bounds SpawnSettingsBox(const SpawnSettings& settings);

/// Swaps edible ids in layout files (its operations are empty here).
class StageEdibleReplacer : public Engine::Cloneable<StageEdibleReplacer, Engine::MonoBehaviour> {
public:
    /// One swap.
    struct SwapPair {
        std::string edibleLeft;  ///< edible id
        std::string edibleRight; ///< edible id
    };
    std::string csvFile;                  ///< the swap table text
    std::vector<SwapPair> swapPairs;      ///< the swaps
    std::vector<std::string> stages;      ///< layout texts
};

// Authoring components without fields or behaviour.
class FallingItemProcessor : public Engine::Cloneable<FallingItemProcessor, Engine::MonoBehaviour> {};
class Processor : public Engine::Cloneable<Processor, Engine::MonoBehaviour> {};
class LevelSpawnerTest : public Engine::Cloneable<LevelSpawnerTest, Engine::MonoBehaviour> {};
class UniqueLevelSet : public Engine::Cloneable<UniqueLevelSet, Engine::MonoBehaviour> {};
class CheckEdibleUsage : public Engine::Cloneable<CheckEdibleUsage, Engine::MonoBehaviour> {};

} // namespace Quenza::Gulmora
