#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/play/Block.h"
#include "game/level/Database.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

class Edible;
class StagePlayState;

/// The root of one loaded stage: built from its level definition and layout by `BakeAsync`, shuffled by its
/// seed, and cleaned up with it.
class Stage : public Engine::Cloneable<Stage, Engine::MonoBehaviour> {
public:
    // --- fields --------------------------------------------------------------------------------------
    std::vector<Engine::Ref<Edible>> allEdibles;            ///< layout edibles in file order, then special spawns
    std::vector<Engine::Ref<MissionMarker>> markedEdibles;  ///< markers of the navigation booster
    std::shared_ptr<LevelDefinition> levelDefinition;       ///< the level played
    std::shared_ptr<Database> database;                     ///< the stage catalogue
    std::vector<Engine::AsyncOperationHandle<>> loadedHandles; ///< every asset load, released with the stage
    std::shared_ptr<StagePlayState> playState;              ///< the running stage (handed on to its edibles)
    std::shared_ptr<LoadStageParameter> loadStageParameter; ///< the request
    Engine::Ref<Engine::Transform> mapParent;               ///< parent of the backdrops, fitted to the edibles
    std::vector<Engine::Ref<Engine::GameObject>> maps;      ///< alternative backdrops; one is active
    std::map<int, Engine::Ref<Block>> blocks;               ///< blocks by layout index
    bool shuffled = false;                                  ///< the blocks of this bake were shuffled
    Engine::Ref<Engine::Transform> ground;                  ///< the solid ground, fitted with the map
    Engine::Ref<Engine::Transform> surround;                ///< the field drawn around the map out past the camera's reach
    std::vector<std::shared_ptr<Engine::Material>> groundMaterials; ///< materials showing the hole's cut
    std::vector<std::shared_ptr<Engine::Material>> blockMaterials;  ///< looks of the block tiles (also in groundMaterials)

    // --- reports (heard by the stage flow) ------------------------------------------------------------
    /// The win-streak bonus visual: raised with the pickup pairs to come as it shows (1 to 3 pick its art),
    /// with 0 as it hides.
    Sdk::Channels::ScriptableEventInt winStreakBonusShown;
    /// The stage was cleaned up.
    Sdk::Channels::ScriptableEventNoParam stageCleaned;

    // --- building ------------------------------------------------------------------------------------
    /// Builds the stage from the level's layout; completes when every layout edible and special spawn
    /// exists. Throws (ending the task failed) with the layout's name when the layout cannot be read.
    Engine::Task<> BakeAsync(bool shuffleIfAvailable);
    /// Authoring: starts `BakeAsync(true)` without waiting for it.
    void Bake() { BakeAsync(true).Forget(); }
    /// Authoring: as `Bake`.
    void BakeAndConnect() { Bake(); }
    /// Authoring: starts `BakeAsync(false)` (the layout as stored, never shuffled) without waiting for it.
    void BakeOriginal() { BakeAsync(false).Forget(); }
    /// Size of the field around the map (x and z, in units) for a map of `span` units.
    static float SurroundSize(float span) { return span + 2.0f * kSurroundReach; }
    /// How far the field reaches past the map (units): beyond the far clip plane of every hole level.
    static constexpr float kSurroundReach = 1500.0f;
    /// Fits the backdrop, the field around it and the ground to the area the edibles cover.
    void RescaleMap();
    /// A random ground point inside the edibles' area, pushed off the centre lines.
    Engine::Vector3 GetRandomGroundPosition();
    /// Throws `spawnCount` pairs of power-up pickups onto the stage.
    Engine::IEnumerator IE_SpawnPowerUp(int spawnCount);
    /// Destroys every edible and block at once and empties the lists.
    void CleanLevelContent();
    /// Reports the clean-up on `stageCleaned` (the HUD's collection counters go back to 0).
    void OnCleanStage();
    /// Number of entries of `allEdibles`.
    int GetAllEdibleCount() const { return static_cast<int>(allEdibles.size()); }
    /// The current layout as level data (blocks, spawners and edibles as they stand now).
    LevelData CurrentLayout();
    /// Writes the current layout to <data>/GulpexLevels/Edited Level/<Name>_Edited.json; answers the path.
    std::string Serialize();

    // --- upkeep --------------------------------------------------------------------------------------
    /// Seeded shuffle of same-class blocks with random quarter turns; a second call rebakes.
    void Shuffle();
    /// Cleans the content and bakes again with the level's seed.
    Engine::Task<> Reshuffle();
    /// Draws a new non-zero seed and bakes again.
    Engine::Task<> AutoShuffle();
    /// Readies every edible; 2 s later puts the layout edibles to sleep.
    Engine::Task<> RespawnEdibles();
    /// Fills every edible's formation with the bodies stacked on it, directly or higher up.
    void AutoCollectFormation();
    /// Places the mission markers.
    void ShowMissionIndicator();
    /// Removes every mission marker.
    void HideMissionIndicator();
    /// Fisher–Yates shuffle of `list` with the shared generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const int j = Engine::Random::Range(i, static_cast<int>(list.size()));
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // --- play area -----------------------------------------------------------------------------------
    /// `position` kept inside the ground.
    Engine::Vector3 ClampToGround(Engine::Vector3 position) const;
    /// Minimum corner (x, z) of the edibles' area as of the last fit.
    Engine::Vector3 areaMin;
    /// Maximum corner (x, z) of the edibles' area as of the last fit.
    Engine::Vector3 areaMax;

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    bool Bounds(float& minX, float& maxX, float& minZ, float& maxZ) const;
    bool m_groundFitted = false;
};

} // namespace Quenza::Gulmora
