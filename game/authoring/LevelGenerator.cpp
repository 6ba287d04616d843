/*
 * Builds random stages out of templates and turns the result into level data.
 * `GeneratorKit::Build` makes tile maps and edible groups under an inactive root;
 * `ProcedureLevelCreator` copies one map and scatters copies of the groups over it, dropping those
 * that find no free spot; `ExportGeneratedLayout` then reads the tiles and items below a stage by
 * world position. Separately, the shape presets fill a block from a pool of edibles and a stock
 * count per size, both passed by reference from step to step. Random choices draw on the shared
 * `Engine::Random`, so the order of draws is part of what a seed means.
 */
#include "game/authoring/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "framework/utilities/RandomExtension.h"
#include "game/authoring/FallingItem.h"

namespace Quenza::Gulmora {

// --- tile maps -------------------------------------------------------------------------------------------

Engine::Vector3 Tilemap::GetMaxExtend() const {
    // Starting at 0 means the result never falls below -0.125, even for a map without tiles. It
    // measures tile centres in world space: a map whose farthest tiles stand at x 40 and z 20
    // gives 39.875 and 19.875.
    float x = 0.0f, z = 0.0f;
    for (const Tile* tile : GetComponentsInChildren<Tile>(true)) {
        const Engine::Vector3 p = tile->transform()->position();
        x = std::max(x, p.x);
        z = std::max(z, p.z);
    }
    return {x - 0.125f, 0.0f, z - 0.125f};
}

void Tilemap::OnValidate() {
    if (TilemapID.empty()) TilemapID = gameObject()->name();
}

std::vector<Engine::GameObject*> TileSpawner::SpawnTiles(const TileMapData& tileMapData) {
    std::vector<Engine::GameObject*> placed;
    for (const TileMapData::TileData& tile : tileMapData.tiles) {
        // Type 0 is an empty cell. Other types index `tiles` directly, so the entry at 0 is never
        // placed.
        if (tile.type == 0) continue;
        if (tile.type < 0 || static_cast<std::size_t>(tile.type) >= tiles.size() || !tiles[static_cast<std::size_t>(tile.type)]) {
            Engine::Log::Error("TileSpawner: no tile template of type " + std::to_string(tile.type));
            continue;
        }
        // Map rows grow downwards while world z grows the other way, hence the minus sign: with
        // `tileSize` 20, cell (2, 3) lands at (40, 0, -60). The turn is negated as well, further
        // down.
        Engine::GameObject* copy = Engine::Object::Instantiate(
            tiles[static_cast<std::size_t>(tile.type)].Get(),
            {tileSize * static_cast<float>(tile.x), 0.0f, -tileSize * static_cast<float>(tile.y)}, Engine::Quaternion::identity());
        // The world position is kept while the parent changes; the rotation set next is relative
        // to that parent.
        copy->transform()->SetParent(tilemapParent.Get(), true);
        copy->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, -static_cast<float>(tile.rotation), 0.0f));
        placed.push_back(copy);
    }
    return placed;
}

// --- the procedural stage --------------------------------------------------------------------------------

void ProcedureLevelCreator::GenerateLevel() {
    // The old stage goes before anything is checked, so a failed run leaves an empty stage and an
    // empty list, not the previous level.
    if (Engine::GameObject* old = m_parentStage.Get()) Engine::Object::DestroyImmediate(old);
    m_parentStage = Engine::GameObject::Create("Procedure Stage");
    m_spawnedSpawnables.clear();
    const bool hasMap = selectedTilemapIndex >= 0 && static_cast<std::size_t>(selectedTilemapIndex) < tilemaps.size() &&
                        tilemaps[static_cast<std::size_t>(selectedTilemapIndex)];
    // Dead references are filtered out here, so a random index always falls on a usable group.
    std::vector<EdibleGroup*> templates;
    for (const auto& s : spawnables)
        if (EdibleGroup* group = s.Get()) templates.push_back(group);
    if (!hasMap || templates.empty()) {
        Engine::Log::Error(!hasMap ? "ProcedureLevelCreator: no tile map at index " + std::to_string(selectedTilemapIndex)
                                   : std::string("ProcedureLevelCreator: no group to place"));
        return;
    }
    Engine::Transform* parent = m_parentStage->transform();
    // Everything drawn below follows from `seed`. Adding, removing or reordering a draw changes
    // the level that an existing seed produces, and so does changing the order of `spawnables`.
    Engine::Random::InitState(seed);
    Tilemap* map = Engine::Object::Instantiate(tilemaps[static_cast<std::size_t>(selectedTilemapIndex)].Get(),
                                               Engine::Vector3(), Engine::Quaternion::identity(), parent);
    map->gameObject()->SetActive(true);
    for (int n = 0; n < kGroups; ++n) {
        const int index = Engine::Random::Range(0, static_cast<int32_t>(templates.size()));
        EdibleGroup* group = Engine::Object::Instantiate(templates[static_cast<std::size_t>(index)], Engine::Vector3(),
                                                         Engine::Quaternion::identity(), parent);
        group->gameObject()->SetActive(true);
        bool placed = false;
        // Trial and error: each try draws a new x, z and turn, and the first spot that collides
        // with no group placed so far is kept. `kGroups` is therefore an upper limit on the number
        // of groups, not a promise.
        for (int t = 0; t < kTries && !placed; ++t) {
            const Engine::Vector3 extent = map->GetMaxExtend();
            const float rad = group->radius;
            // The radius is taken off the extent so the footprint stays inside it: extent 19.875
            // and radius 3.2 give a range from -16.675 to 16.675.
            const float x = Engine::Random::Range(-(extent.x - rad), extent.x - rad);
            const float z = Engine::Random::Range(-(extent.z - rad), extent.z - rad);
            const auto turn = static_cast<float>(Engine::Random::Range(0, 360));
            group->transform()->SetLocalPosition({x, 0.0f, z});
            group->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, turn, 0.0f));
            // The group must already stand at the new spot, since the test is made against the
            // group itself and not against x and z.
            placed = std::none_of(m_spawnedSpawnables.begin(), m_spawnedSpawnables.end(), [&](const Engine::Ref<EdibleGroup>& g) {
                return g.Get() != nullptr && g->CheckCollision(group);
            });
        }
        if (placed) m_spawnedSpawnables.emplace_back(group);
        else Engine::Object::DestroyImmediate(group->gameObject());
    }
    Engine::Log::Info("Level Generated with " + std::to_string(m_spawnedSpawnables.size()) + " spawnable groups!");
}

// Gives 0 to 999999. It draws from the generator that `GenerateLevel` seeds, so a shuffle straight
// after a generation leads to the same next seed each time.
void ProcedureLevelCreator::ShuffleSeed() { seed = Engine::Random::Range(0, 1000000); }

void ProcedureLevelCreator::OnDestroy() {
    // The stage is created without a parent, so it would outlive this component if it were not
    // destroyed here.
    if (Engine::GameObject* stage = m_parentStage.Get()) Engine::Object::Destroy(stage);
}

// --- shape presets ---------------------------------------------------------------------------------------

std::vector<std::shared_ptr<EdibleDefinition>> GetMaxSizeEdibleFromPool(
    const std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, const SizePool& sizePool) {
    // Finds the largest size still in stock, then the edibles of exactly that size. With counts
    // {1: 59, 2: 4, 3: 0} size 2 is chosen, because 3 has run out. There is no step down to a
    // smaller size: if the pool has no edible of size 2, the result is empty and an error is
    // logged.
    int32_t size = 0;
    bool any = false;
    for (const auto& [key, count] : sizePool)
        if (count > 0 && (!any || key > size)) size = key, any = true;
    std::vector<std::shared_ptr<EdibleDefinition>> result;
    for (const auto& edible : ediblePool)
        if (edible && edible->size == size) result.push_back(edible);
    if (result.empty()) Engine::Log::Error("No edible found for max size: " + std::to_string(size));
    return result;
}

// Without a live slot this gives the lowest integer and `MinSize` the highest. No size lies in
// such a range, so an empty formation never counts as fitting.
int32_t ShapePresetFormation::MaxSize() const {
    int32_t best = std::numeric_limits<int32_t>::min();
    for (const auto& s : slots)
        if (const FixedFormation* slot = s.Get()) best = std::max(best, slot->maxSize);
    return best;
}

int32_t ShapePresetFormation::MinSize() const {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const auto& s : slots)
        if (const FixedFormation* slot = s.Get()) best = std::min(best, slot->minSize);
    return best;
}

void FourSmallPresetPreset::BuildShape(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool,
                                       SizePool& sizePool, std::shared_ptr<EdibleDefinition>, float, Engine::Transform*) {
    // Sets four copies of the small block around the centre of `block`, then has each build its
    // own random shape. The copies share one `sizePool`, so whatever a build changes in it is what
    // the next one sees, and the caller sees it too.
    if (block == nullptr) return;
    if (!smallBlock) {
        Engine::Log::Error("FourSmallPresetPreset: no small block to build; the block stays empty");
        return;
    }
    static const Engine::Vector3 kCorners[4] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    std::vector<Block*> smalls;
    for (const Engine::Vector3& corner : kCorners) {
        Block* copy = Engine::Object::Instantiate(smallBlock.Get(), block->transform());
        copy->gameObject()->SetActive(true);
        // The corner is relative to `block`, so it follows the block's place and turn. Moving the
        // copy to the block's parent afterwards keeps its world pose and makes it a sibling; in
        // the other order the corners would be measured from the parent.
        copy->transform()->SetLocalPosition(corner);
        copy->transform()->SetParent(block->transform()->parent(), true);
        smalls.push_back(copy);
    }
    for (Block* small : smalls) {
        // Checked before each build, so every small block starts with size 1 in stock. Indexing
        // also adds the entry when the pool has no size 1 yet.
        if (sizePool[1] <= 0) sizePool[1] = 59;
        small->BuildRandomShape(ediblePool, sizePool);
    }
}

int32_t FourSmallPresetPreset::MaxSize() const {
    int32_t best = 0;
    bool any = false;
    if (const Block* b = smallBlock.Get())
        for (const auto& p : b->shapPresets)
            if (p) best = any ? std::max(best, p->MaxSize()) : p->MaxSize(), any = true;
    return best;
}

int32_t FourSmallPresetPreset::MinSize() const {
    int32_t best = std::numeric_limits<int32_t>::max();
    if (const Block* b = smallBlock.Get())
        for (const auto& p : b->shapPresets)
            if (p) best = std::min(best, p->MinSize());
    return best;
}

void MiscsItemPreset::BuildShape(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>& ediblePool, SizePool& sizePool,
                                 std::shared_ptr<EdibleDefinition>, float, Engine::Transform*) {
    // Picks a formation that suits the largest size in stock, copies it under the block and fills
    // its slots group by group, so that slots sharing a `groupID` get the same edible.
    std::vector<ShapePresetFormation*> all;
    for (const auto& f : formationPrefabs)
        if (ShapePresetFormation* formation = f.Get()) all.push_back(formation);
    if (block == nullptr) return;
    if (all.empty()) {
        Engine::Log::Error("MiscsItemPreset: no formation to choose from; the block stays empty");
        return;
    }
    const auto largest = GetMaxSizeEdibleFromPool(ediblePool, sizePool);
    if (largest.empty()) return; // said by the pool look-up
    // The look-up returns edibles of a single size, so the first one speaks for the whole list.
    const int32_t m = largest.front()->size;
    std::vector<ShapePresetFormation*> fitting;
    for (ShapePresetFormation* f : all)
        if (f->MinSize() <= m && m <= f->MaxSize()) fitting.push_back(f);
    // If no formation covers the size, the choice falls back to the whole list and the block still
    // gets a shape.
    const std::vector<ShapePresetFormation*>& from = fitting.empty() ? all : fitting;
    ShapePresetFormation* picked = from[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(from.size())))];
    ShapePresetFormation* copy = Engine::Object::Instantiate(picked, block->transform());
    copy->gameObject()->SetActive(true);
    std::vector<FixedFormation*> slots;
    // The mark is cleared because a copy may carry it over from its template, and a marked slot
    // would be skipped below.
    for (const auto& s : copy->slots)
        if (FixedFormation* slot = s.Get()) slots.push_back(slot), slot->spawned = false;
    // Gives one edible to the lead slot and to each unfilled slot of its group. The lead needs no
    // special case, as its own `groupID` matches.
    const auto spawnGroup = [&](const FixedFormation* lead, const std::shared_ptr<EdibleDefinition>& edible, float size) {
        for (FixedFormation* slot : slots)
            if (!slot->spawned && slot->groupID == lead->groupID) slot->Spawn(block, ediblePool, sizePool, edible, size);
    };
    for (FixedFormation* slot : slots) {
        if (slot->spawned) continue;
        bool done = false;
        // Tries the slot's sizes from the largest down and stops at the first that has both stock
        // and an edible in the pool. For a slot of 1 to 4 with stock {1: 30, 3: 5}, 4 is passed
        // over and 3 is used. The stock is looked up anew for each slot because `Spawn` is handed
        // the same pool.
        for (int32_t i = slot->maxSize; i >= slot->minSize && !done; --i) {
            auto stock = sizePool.find(i);
            if (stock == sizePool.end() || stock->second <= 0) continue;
            std::vector<std::shared_ptr<EdibleDefinition>> ofSize;
            for (const auto& e : ediblePool)
                if (e && e->size == i) ofSize.push_back(e);
            if (ofSize.empty()) continue;
            Zandu::RandomExtension::Shuffle(ofSize);
            const auto& edible = ofSize[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(ofSize.size())))];
            spawnGroup(slot, edible, static_cast<float>(i));
            done = true;
        }
        // Nothing in the slot's range was available, so an edible is drawn from the whole pool,
        // whatever its size or stock. A null entry can be drawn too and is passed on with size 0.
        if (!done) {
            const auto& edible = ediblePool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(ediblePool.size())))];
            spawnGroup(slot, edible, edible ? static_cast<float>(edible->size) : 0.0f);
        }
    }
}

int32_t MiscsItemPreset::MaxSize() const {
    int32_t best = std::numeric_limits<int32_t>::min();
    for (const auto& f : formationPrefabs)
        if (const ShapePresetFormation* formation = f.Get()) best = std::max(best, formation->MaxSize());
    return best;
}

int32_t MiscsItemPreset::MinSize() const {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const auto& f : formationPrefabs)
        if (const ShapePresetFormation* formation = f.Get()) best = std::min(best, formation->MinSize());
    return best;
}

// --- export ----------------------------------------------------------------------------------------------

LevelData ExportGeneratedLayout(const Engine::GameObject& root) {
    // Tiles come first because items refer to them: `centres` runs parallel to `BlockData`, so the
    // index of the nearest centre is the block index stored in `bId`. Both searches leave out
    // inactive objects, so the stage has to be active when it is exported.
    LevelData data;
    std::vector<Engine::Vector3> centres;
    for (const Tile* tile : root.GetComponentsInChildren<Tile>()) {
        const Engine::Vector3 p = tile->transform()->position();
        BlockData block;
        block.Pos = SerializedVector3(p);
        block.Rot = SerializedVector3(tile->transform()->eulerAngles());
        block.Size = LevelGeneratorSlot::SlotSize::Big;
        data.BlockData.push_back(block);
        centres.push_back(p);
    }
    for (const FallingItem* item : root.GetComponentsInChildren<FallingItem>()) {
        if (!item->itemDefinition) continue;
        const Engine::Vector3 p = item->transform()->position();
        int32_t nearest = 0;
        // Squared distances are enough for a comparison. With centres at x -20, 0 and 20, an item
        // at x 12 compares 1024, 144 and 64 and goes to block 2. On a tie the lower index stays.
        for (std::size_t i = 1; i < centres.size(); ++i)
            if ((centres[i] - p).sqrMagnitude() < (centres[static_cast<std::size_t>(nearest)] - p).sqrMagnitude())
                nearest = static_cast<int32_t>(i);
        const std::string& id = item->itemDefinition->id;
        auto group = std::find_if(data.InstantiateData.begin(), data.InstantiateData.end(),
                                  [&](const LevelItemInstantiateData& g) { return g.itemId == id; });
        // Groups appear in the order their ids are first met. The iterator is taken from `insert`
        // because growing the vector invalidates the old one.
        if (group == data.InstantiateData.end()) group = data.InstantiateData.insert(data.InstantiateData.end(), {id, {}});
        LevelItemData entry;
        entry.pos = SerializedVector3(p);
        entry.rot = SerializedVector3(item->transform()->eulerAngles());
        entry.bId = nearest;
        entry.sk = true;
        group->itemData.push_back(entry);
    }
    return data;
}

// --- the tools' kit --------------------------------------------------------------------------------------

namespace {

// Distance between neighbouring tile centres in the built maps.
constexpr float kTile = 20.0f;

Tilemap* MakeTilemap(Engine::Transform* root, const std::string& id, const std::vector<std::pair<int, int>>& cells) {
    Engine::GameObject* go = Engine::GameObject::Create(id, root);
    auto* map = go->AddComponent<Tilemap>();
    // Called by hand so that an empty `TilemapID` takes the object's name, which is `id`.
    map->OnValidate();
    for (const auto& [x, z] : cells) {
        Engine::GameObject* tile = Engine::GameObject::Create("Tile", go->transform());
        // Cells may be negative, which lets a map lie around its own origin: cell (-1, 1) stands
        // at (-20, 0, 20).
        tile->transform()->SetLocalPosition({kTile * static_cast<float>(x), 0.0f, kTile * static_cast<float>(z)});
        tile->AddComponent<Tile>();
    }
    return map;
}

/// A group of `offsets` edibles of `definition`; its footprint reaches the farthest one plus half a unit.
EdibleGroup* MakeGroup(Engine::Transform* root, const std::shared_ptr<EdibleDefinition>& definition, const std::string& shape,
                       const std::vector<Engine::Vector3>& offsets) {
    Engine::GameObject* go = Engine::GameObject::Create(definition->id + " " + shape, root);
    auto* group = go->AddComponent<EdibleGroup>();
    float reach = 0.0f;
    for (const Engine::Vector3& o : offsets) {
        Engine::GameObject* child = Engine::GameObject::Create(definition->id, go->transform());
        child->transform()->SetLocalPosition(o);
        child->AddComponent<FallingItem>()->itemDefinition = definition;
        reach = std::max(reach, o.magnitude());
    }
    // Half the edible's size is added on top, so larger edibles keep more distance. A size 2
    // cluster has its corners about 3.11 from the centre, which gives a radius of about 4.61.
    group->radius = reach + 0.5f + 0.5f * static_cast<float>(definition->size);
    return group;
}

} // namespace

GeneratorKit GeneratorKit::Build(const Database& database) {
    GeneratorKit kit;
    Engine::GameObject* root = Engine::GameObject::Create("Generator Templates");
    // Maps and groups are created below this root and the kit just refers to them, so destroying
    // the root ends the whole kit.
    kit.root = root;
    Engine::Transform* t = root->transform();
    kit.tilemaps.emplace_back(MakeTilemap(t, "Square3", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}));
    kit.tilemaps.emplace_back(MakeTilemap(t, "Wide4x2", {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}}));
    kit.tilemaps.emplace_back(MakeTilemap(t, "Cross", {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
    for (const auto& definition : database.allEdibles) {
        // Limits the kit to edibles of size 1 to 3. The null test also protects `MakeGroup`, which
        // reads the definition without checking it.
        if (!definition || definition->kind != "Edible" || definition->size < 1 || definition->size > 3) continue;
        // Spacing grows with size. For size 1 the gap is 1.1: the ring has radius 2.2 with an
        // edible every 45 degrees, the row runs from -2.2 to 2.2, and the cluster is a 3 by 3
        // square with centres 1.1 apart.
        const float gap = 1.1f * static_cast<float>(definition->size);
        std::vector<Engine::Vector3> ring, row, cluster;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
            ring.push_back({std::cos(a) * 2.0f * gap, 0.0f, std::sin(a) * 2.0f * gap});
        }
        for (int k = -2; k <= 2; ++k) row.push_back({static_cast<float>(k) * gap, 0.0f, 0.0f});
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) cluster.push_back({static_cast<float>(i) * gap, 0.0f, static_cast<float>(j) * gap});
        kit.groups.emplace_back(MakeGroup(t, definition, "ring", ring));
        kit.groups.emplace_back(MakeGroup(t, definition, "row", row));
        kit.groups.emplace_back(MakeGroup(t, definition, "cluster", cluster));
        kit.edibleIds.push_back(definition->id);
    }
    // Switched off last, which hides the templates from searches for active components. Copies are
    // placed under a stage of their own and are not affected.
    root->SetActive(false);
    return kit;
}

} // namespace Quenza::Gulmora
