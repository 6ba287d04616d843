#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/level/Database.h"
#include "game/level/LevelData.h"
#include "game/level/ShapePreset.h"
#include "game/play/Block.h"

namespace Quenza::Gulmora {

/// One piece of a tile map (no fields).
class Tile : public Engine::Cloneable<Tile, Engine::MonoBehaviour> {};

/// A tile-map template: its pieces are the `Tile` components among its children.
class Tilemap : public Engine::Cloneable<Tilemap, Engine::MonoBehaviour> {
public:
    std::string TilemapID; ///< the map's id (the stage catalogue lists maps by it)

    /// The map's half extents for placement: over its tiles, the largest x and z (each from 0), less 0.125.
    Engine::Vector3 GetMaxExtend() const;
    /// An empty `TilemapID` becomes the object's name (the authors' change check).
    void OnValidate();
};

/// A grid description of a tile map: cells with a tile type (0 = empty) and a turn.
struct TileMapData {
    /// One cell.
    struct TileData {
        int32_t x = 0;        ///< grid column
        int32_t y = 0;        ///< grid row (grows toward negative world z)
        int32_t type = 0;     ///< index into the spawner's templates; 0 = empty
        int32_t rotation = 0; ///< degrees
        TileData() = default;
        TileData(int32_t px, int32_t py, int32_t ptype, int32_t protation) : x(px), y(py), type(ptype), rotation(protation) {}
    };
    int32_t width = 0;           ///< cells across
    int32_t height = 0;          ///< cells down
    std::vector<TileData> tiles; ///< the cells
    TileMapData() = default;
    TileMapData(int32_t pwidth, int32_t pheight, std::vector<TileData> ptiles)
        : width(pwidth), height(pheight), tiles(std::move(ptiles)) {}
};

/// Lays a tile map from a grid description.
class TileSpawner : public Engine::Cloneable<TileSpawner, Engine::MonoBehaviour> {
public:
    float tileSize = 1.0f;                              ///< cell edge, world units
    Engine::Ref<Engine::Transform> tilemapParent;       ///< receives the tiles
    std::vector<Engine::Ref<Engine::GameObject>> tiles; ///< templates by tile type; entry 0 is never placed

    /// For each cell whose type is not 0: a copy of `tiles[type]` at (tileSize·x, 0, −tileSize·y) under
    /// `tilemapParent`, turned −rotation degrees about the vertical axis. A type without a template is logged
    /// and skipped.
    std::vector<Engine::GameObject*> SpawnTiles(const TileMapData& tileMapData);

    void OnRemap(const Engine::RefRemap& remap) override {
        remap(tilemapParent);
        for (auto& t : tiles) remap(t);
    }
};

/// Lays a tile map and scatters edible groups over it without overlaps, from a seed.
class ProcedureLevelCreator : public Engine::Cloneable<ProcedureLevelCreator, Engine::MonoBehaviour> {
public:
    std::shared_ptr<Database> database;                   ///< the catalogue (not read by the generator)
    std::vector<Engine::Ref<Tilemap>> tilemaps;           ///< candidate tile maps
    std::vector<Engine::Ref<EdibleGroup>> spawnables;     ///< candidate groups
    int32_t selectedTilemapIndex = 0;                     ///< which tile map to lay
    int32_t seed = 0;                                     ///< seed of the generation

    /// Groups tried, and placements tried per group.
    static constexpr int kGroups = 100;
    static constexpr int kTries = 100;

    /// Builds a new stage under an object "Procedure Stage" (the previous one goes): the selected tile map, then
    /// 100 groups drawn from `spawnables`, each tried at up to 100 places until it overlaps none placed.
    /// The engine's generator is seeded with `seed`, so one seed always gives the same stage. Nothing (with an
    /// error) when there is no tile map at `selectedTilemapIndex` or no group to draw.
    void GenerateLevel();
    /// `seed` = a whole number from [0, 1000000).
    void ShuffleSeed();
    /// The object holding the last generated stage, or null.
    Engine::GameObject* ParentStage() const { return m_parentStage.Get(); }
    /// The groups placed by the last generation.
    const std::vector<Engine::Ref<EdibleGroup>>& SpawnedSpawnables() const { return m_spawnedSpawnables; }

    void OnRemap(const Engine::RefRemap& remap) override {
        for (auto& t : tilemaps) remap(t);
        for (auto& s : spawnables) remap(s);
    }

protected:
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<EdibleGroup>> m_spawnedSpawnables;
    Engine::Ref<Engine::GameObject> m_parentStage;
};

/// The pool's edibles of the largest size still in stock (in pool order); logs "No edible found for max size: S"
/// and answers an empty list when none has it.
std::vector<std::shared_ptr<EdibleDefinition>> GetMaxSizeEdibleFromPool(
    const std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, const SizePool& sizePool);

/// A formation template: the slots (`FixedFormation`) of one shape.
class ShapePresetFormation : public Engine::Cloneable<ShapePresetFormation, Engine::MonoBehaviour> {
public:
    std::vector<Engine::Ref<FixedFormation>> slots; ///< the slots
    /// The largest `maxSize` of the slots (the smallest 32-bit value for none).
    int32_t MaxSize() const;
    /// The smallest `minSize` of the slots (the largest 32-bit value for none).
    int32_t MinSize() const;
    void OnRemap(const Engine::RefRemap& remap) override {
        for (auto& s : slots) remap(s);
    }
};

/// Four small blocks around the block, each building a random shape of its own.
class FourSmallPresetPreset : public ShapePreset {
public:
    Engine::Ref<Block> smallBlock; ///< the small block's template

    /// Four copies of `smallBlock` at (±5, 0, ±5) beside the block (its siblings, world places kept); each builds a
    /// random shape with the same pools, after size 1's stock is set to 59 when it ran out.
    void BuildShape(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, SizePool& sizePool,
                    std::shared_ptr<EdibleDefinition> fixedEdibe, float fixedScale, Engine::Transform* parent) override;
    /// The largest `MaxSize` of the small block's shapes (0 for none).
    int32_t MaxSize() const override;
    /// The smallest `MinSize` of the small block's shapes (the largest 32-bit value for none).
    int32_t MinSize() const override;
};

/// One formation drawn among those that fit the pool's largest size, its slots filled group by group.
class MiscsItemPreset : public ShapePreset {
public:
    std::vector<Engine::Ref<ShapePresetFormation>> formationPrefabs; ///< the formation templates

    /// Copies a fitting formation under the block and fills its slots: slots sharing a `groupID` get one edible at
    /// one size. Nothing (with the pool's error) when the pool has no edible of its largest size in stock.
    void BuildShape(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, SizePool& sizePool,
                    std::shared_ptr<EdibleDefinition> fixedEdibe, float fixedScale, Engine::Transform* parent) override;
    /// The largest `MaxSize` over its formations (the smallest 32-bit value for none).
    int32_t MaxSize() const override;
    /// The smallest `MinSize` over its formations (the largest 32-bit value for none).
    int32_t MinSize() const override;
};

// Preset kinds whose shape is not built by these tools: they keep the base's empty build and 0 / 0 bounds.
class CircleItemPreset : public ShapePreset {};
class GridCheckerboardItemPreset : public ShapePreset {};
class GridItem3DPreset : public ShapePreset {};
class GridItemPreset : public ShapePreset {};
class MultiCircleItemPreset : public ShapePreset {};
class PyramidRectPreset : public ShapePreset {};
class PyramidTrianglePreset : public ShapePreset {};
class SingleItemPreset : public ShapePreset {};
class SquarePreset : public ShapePreset {};
class SquareWithInsideGridPreset : public ShapePreset {};
class TriangleGridPreset : public ShapePreset {};

/// Authoring components without behaviour.
class LevelGenerator : public Engine::Cloneable<LevelGenerator, Engine::MonoBehaviour> {};
class Jiggle : public Engine::Cloneable<Jiggle, Engine::MonoBehaviour> {};
class TilelistBox : public Engine::Cloneable<TilelistBox, Engine::MonoBehaviour> {};

/// The layout of a generated stage in the format the game reads: each `Tile` under `root` a block (20 × 20),
/// each `FallingItem` an edible of its definition's id on the block under it (the nearest tile), grouped by id
/// in the order first met.
LevelData ExportGeneratedLayout(const Engine::GameObject& root);

/// The templates `gulmora-tools generate` scatters: tile maps of 20-unit tiles and edible groups (rings, rows
/// and clusters) of the catalogue's small edibles, built in code under one template root.
struct GeneratorKit {
    Engine::Ref<Engine::GameObject> root;          ///< holds every template (inactive)
    std::vector<Engine::Ref<Tilemap>> tilemaps;    ///< "Square3", "Wide4x2", "Cross"
    std::vector<Engine::Ref<EdibleGroup>> groups;  ///< the groups
    std::vector<std::string> edibleIds;            ///< the edible ids the groups use

    /// Builds the kit from the plain edibles (kind "Edible") of `database` of size 1 to 3; empty groups when it
    /// has none.
    static GeneratorKit Build(const Database& database);
};

} // namespace Quenza::Gulmora
