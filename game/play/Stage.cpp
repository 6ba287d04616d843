/*
 * Builds a playable stage from a layout, rearranges it by seed, and writes it back out as layout
 * text. A bake creates blocks first, then the edibles parented to them, then the extra spawns, and
 * fits map and ground last, because the fit reads where the edibles stand. Both lists of live
 * objects, allEdibles and blocks, are shared by baking, shuffling, saving and clean-up. A rebake
 * has to clean the content first, which also resets the shuffled flag. Asset handles gather over
 * all bakes and are released when the stage is destroyed.
 */
#include "game/play/Stage.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/assets/Addressables.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/play/Edible.h"
#include "game/core/PhysicsLayers.h"
#include "liveops/assets/AssetsCollection.h"

namespace Quenza::Gulmora {

namespace {

// Seeds come from the whole int32 range. Range leaves out its integer upper end, as its use for
// list indices shows, so kSeedMax itself is not drawn. A seed of 0 means "do not shuffle", so the
// callers draw again when they get it.
constexpr int kSeedMin = std::numeric_limits<int32_t>::min();
constexpr int kSeedMax = std::numeric_limits<int32_t>::max();

std::shared_ptr<Engine::Material> GroundMaterial(Engine::Color color) {
    auto m = std::make_shared<Engine::Material>(Engine::Shader::Find("Ground"));
    m->SetColor(color);
    m->SetVector("_Scale", {0, 0, 0, 0});
    return m;
}

/// A flat tile of `size` (x × z) under `parent`, drawn with `material`.
void AddTile(Engine::Transform* parent, Engine::Vector2 size, float height, std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* tile = Engine::GameObject::Create("Tile", parent);
    tile->transform()->SetLocalPosition({0, height, 0});
    // The plane mesh is taken as 10 units wide, hence the division: a 20 x 20 tile gets scale 2 in
    // x and z.
    tile->transform()->SetLocalScale({size.x / 10.0f, 1.0f, size.y / 10.0f});
    tile->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Plane());
    auto* r = tile->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    r->SetCastShadows(false);
    r->SetReceiveShadows(true);
}

/// The edible id a special spawn names: a collection item's edible from the collection look-ups, else its
/// own id. Empty (with the error logged) when the collection index names no item.
std::string SpecialSpawnEdibleId(const SpecialEdibleSpawn& spawn) {
    // An index of -1 marks a spawn that is not a collection item, so its own id is used and the
    // look-ups are not needed.
    if (spawn.collectionDatabaseIndex == -1) return spawn.edibleID;
    const LiveOps::Config::AssetsCollection* assets = LiveOps::Config::AssetsCollection::Instance();
    const int index = spawn.collectionDatabaseIndex;
    if (assets == nullptr || index < 0 || static_cast<std::size_t>(index) >= assets->collectionItemIcons.size()) {
        Engine::Log::Error("Collection item " + std::to_string(index) + " is not in the collection look-ups; its spawn is skipped");
        return {};
    }
    return assets->collectionItemIcons[static_cast<std::size_t>(index)].edibleDefinition;
}

} // namespace

// Side lengths of the tile drawn under a block, in units. A size outside the three classes gives
// zero, and BakeAsync then draws no tile, though the block itself still exists and can hold
// edibles.
Engine::Vector2 Block::Footprint(LevelGeneratorSlot::SlotSize size) {
    switch (size) {
    case LevelGeneratorSlot::SlotSize::Big: return {20, 20};
    case LevelGeneratorSlot::SlotSize::Medium: return {16, 16};
    case LevelGeneratorSlot::SlotSize::Small: return {10, 10};
    default: return {0, 0};
    }
}

Engine::Task<> Stage::BakeAsync(bool shuffleIfAvailable) {
    // The stage can be destroyed while a load is pending. This reference is tested after each wait
    // below, before any member is touched again.
    Engine::Ref<Stage> self(this);
    // Runs on the first bake only, so a rebake reuses the materials and groundMaterials gains no
    // duplicates. A list filled beforehand is kept as it is; the tiles index it with i % 2, so it
    // needs at least two entries.
    if (blockMaterials.empty()) {
        blockMaterials.push_back(GroundMaterial(Engine::Color(0.40f, 0.64f, 0.32f)));
        blockMaterials.push_back(GroundMaterial(Engine::Color(0.36f, 0.58f, 0.30f)));
        groundMaterials.insert(groundMaterials.end(), blockMaterials.begin(), blockMaterials.end());
    }
    // One backdrop of the alternatives shows, drawn from the shared generator before the layout is read.
    for (auto& m : maps)
        if (m) m->SetActive(false);
    if (!maps.empty()) {
        const int pick = Engine::Random::Range(0, static_cast<int>(maps.size()));
        if (maps[static_cast<std::size_t>(pick)]) maps[static_cast<std::size_t>(pick)]->SetActive(true);
    }

    // The layout comes from the level's text asset; a developer load without one carries the text itself.
    const std::string address = levelDefinition ? levelDefinition->jsonAssetReference : std::string();
    std::string text;
    std::string source = address;
    // The custom text is used only when the level has no address and the request carries text. In
    // all other cases the asset load runs, and its failure ends the bake.
    if (!address.empty() || !loadStageParameter || loadStageParameter->customLoadParameter.empty()) {
        auto handle = Engine::Addressables::LoadAssetAsync<Engine::TextAsset>(address);
        // The handle is stored before the wait, so OnDestroy can release the load even if the
        // stage goes away while it is pending. The other loads below follow the same order.
        loadedHandles.push_back(handle.Untyped());
        co_await handle;
        if (!self) co_return;
        if (handle.Status() != Engine::AsyncOperationStatus::Succeeded || handle.Result() == nullptr) {
            const std::string message = "Level layout '" + address + "' could not be loaded: " + handle.OperationException();
            Engine::Log::Error(message);
            throw std::runtime_error(message);
        }
        text = handle.Result()->text();
    } else {
        text = loadStageParameter->customLoadParameter;
        source = "custom layout text";
    }

    // An unreadable layout ends the bake failed, with the layout's name, so the loader reports it.
    std::string reason;
    std::optional<LevelData> data = LevelData::FromJson(text, &reason, source);
    if (!data) {
        const std::string message = "Level layout '" + source + "' is unreadable: " + reason;
        Engine::Log::Error(message);
        throw std::runtime_error(message);
    }
    // Start-up does not read the layouts: each is checked against the catalogue when a stage first loads it.
    if (database && levelDefinition) database->CheckLoadedLayout(*levelDefinition, *data);

    // Blocks first: the layout's edibles are placed under the block their entry names. Neighbouring tiles
    // alternate two greens and sit at slightly different heights so that overlaps do not flicker.
    for (std::size_t i = 0; i < data->BlockData.size(); ++i) {
        const auto& entry = data->BlockData[i];
        Engine::GameObject* object = Engine::GameObject::Create("Block " + std::to_string(i), transform());
        object->transform()->SetPosition(entry.Pos.ToVector3());
        if (entry.Rot) object->transform()->SetEulerAngles(entry.Rot->ToVector3());
        auto* block = object->AddComponent<Block>();
        // Shuffle groups blocks by the size kept here and writes their new places into it.
        block->blockData = entry;
        const Engine::Vector2 footprint = Block::Footprint(entry.Size);
        // Heights cycle through 0.004, 0.005 and 0.006 while the colours alternate: block 4 lies
        // at 0.005 (4 % 3 = 1) in the first green (4 % 2 = 0).
        if (footprint.x > 0.0f) AddTile(object->transform(), footprint, 0.004f + 0.001f * static_cast<float>(i % 3),
                                        blockMaterials[i % 2]);
        // The key is the entry's position in the layout, which is the number an edible's bId
        // refers to.
        blocks[static_cast<int>(i)] = block;
    }

    // The layout's edibles, one template load per group; they rest asleep (kinematic) until the hole wakes them.
    int spawnIndex = 0;
    // Groups are loaded one after another, not in parallel, which keeps allEdibles in file order.
    // A group whose definition or prefab is missing is logged and skipped, and the bake carries
    // on.
    for (const auto& group : data->InstantiateData) {
        const std::string storedId = group.itemId.value_or("");
        // The request may swap the stored id for another edible. The definition is looked up by
        // the swapped id, while the prefab error below reports the stored one.
        const std::string id = loadStageParameter ? loadStageParameter->TryGetSwapEdible(storedId) : storedId;
        auto definition = database ? database->FindEdible(id) : nullptr;
        if (!definition) {
            Engine::Log::Error("Edible definition not found for " + id);
            continue;
        }
        auto handle = Engine::Addressables::LoadAssetAsync<Edible>(definition->prefabAssetReference);
        loadedHandles.push_back(handle.Untyped());
        co_await handle;
        if (!self) co_return;
        Edible* prototype = handle.Result();
        if (prototype == nullptr) {
            Engine::Log::Error("Prefab not found for " + storedId);
            continue;
        }
        for (const auto& item : group.itemData) {
            // An edible naming an unknown block is still created, but at the top level without a
            // parent. It therefore does not move with any block in a shuffle.
            Engine::Transform* parent = nullptr;
            auto it = blocks.find(item.bId);
            if (it == blocks.end() || !it->second) Engine::Log::Error("Block not found for " + std::to_string(item.bId));
            else parent = it->second->transform();
            Edible* edible = Engine::Object::Instantiate(prototype, item.pos.ToVector3(),
                                                         Engine::Quaternion::Euler(item.rot.ToVector3()), parent);
            if (edible == nullptr) continue;
            Engine::Vector3 p = edible->transform()->position();
            // Only edibles more than 1 unit below the ground are lifted: a y of -1.5 becomes 0,
            // while -0.8 stays.
            if (p.y < -1.0f) edible->transform()->SetPosition({p.x, 0.0f, p.z});
            edible->level = this;
            edible->playState = playState;
            edible->SpawnIndex = spawnIndex;
            edible->BlockIndex = item.bId;
            edible->SpawnerIndex = item.spId;
            // RespawnEdibles later passes sk to SetIsKinematic, so true sends the layout edibles
            // back to sleep there.
            edible->sk = true;
            edible->cont = item.cont;
            edible->oLvl = item.oLvl;
            if (Engine::Rigidbody* body = edible->Body()) body->SetIsKinematic(true);
            allEdibles.emplace_back(edible);
            // Advances only for copies that were really made, so skipped groups and failed copies
            // leave no gaps in the numbering.
            ++spawnIndex;
        }
    }

    // The request's extra spawns (coins, bombs, collection items) fall onto random ground points from 5 units up.
    if (loadStageParameter) {
        for (const auto& spawn : loadStageParameter->specialSpawns) {
            // A collection item names its edible through the collection look-ups, any other spawn by id.
            const std::string id = SpecialSpawnEdibleId(spawn);
            auto definition = database && !id.empty() ? database->FindEdible(id) : nullptr;
            if (!definition) {
                if (!id.empty()) Engine::Log::Error("Edible definition not found for " + id);
                continue;
            }
            // The template is loaded (and released with the stage) even for a count below 1.
            auto handle = Engine::Addressables::LoadAssetAsync<Edible>(definition->prefabAssetReference);
            loadedHandles.push_back(handle.Untyped());
            co_await handle;
            if (!self) co_return;
            Edible* prototype = handle.Result();
            if (prototype == nullptr) {
                Engine::Log::Error("Prefab not found for " + id);
                continue;
            }
            for (int n = 0; n < spawn.spawnCount; ++n) {
                // The point is drawn inside the area of all edibles made so far, including special
                // spawns placed earlier in this loop.
                const Engine::Vector3 p = GetRandomGroundPosition();
                const float yaw = static_cast<float>(Engine::Random::Range(0, 360));
                Edible* edible = Engine::Object::Instantiate(prototype, p + Engine::Vector3(0, 5, 0),
                                                             Engine::Quaternion::Euler(0, yaw, 0), transform());
                if (edible == nullptr) continue;
                allEdibles.emplace_back(edible);
                edible->level = this;
                edible->playState = playState;
                // Weighted draw of a bomb tier. With weights 1 and 3 the total is 4; an r of 2.5
                // passes the first sum (1) and stops at the second (4), so the second tier comes
                // up three times in four. An empty tier list leaves the size unset.
                if (spawn.bombTierConfigs) {
                    float total = 0.0f;
                    for (const auto& t : *spawn.bombTierConfigs) total += t.weight;
                    const float r = Engine::Random::Range(0.0f, total);
                    float accumulated = 0.0f;
                    for (const auto& t : *spawn.bombTierConfigs) {
                        accumulated += t.weight;
                        if (accumulated >= r) {
                            edible->SetActualSize(static_cast<float>(t.tier));
                            break;
                        }
                    }
                } else {
                    // A limit of -1 stands for the default, separately at each end: minLevel 3
                    // with maxLevel -1 gives 3 to 5. The + 1 makes hi itself a possible result, as
                    // the integer Range excludes its upper end.
                    const int lo = spawn.minLevel == -1 ? 2 : spawn.minLevel;
                    const int hi = spawn.maxLevel == -1 ? 5 : spawn.maxLevel;
                    edible->SetActualSize(static_cast<float>(Engine::Random::Range(lo, hi + 1)));
                }
            }
        }
        // The win-streak pickups are thrown in later, once the stage shows (the routine waits 3 s).
        StartCoroutine(IE_SpawnPowerUp(loadStageParameter->powerSpawnUpCount));
    }

    // A level with a seed is shuffled (a seed of 0 keeps the layout as authored), then the map is fitted to
    // where the edibles ended up.
    if (levelDefinition && levelDefinition->shuffleSeed != 0 && shuffleIfAvailable) Shuffle();
    RescaleMap();
}

// Finds the x and z extent of the live edibles by their positions alone, ignoring their size. The
// four outputs are set in every case, so callers may use them without testing the result; false
// only tells that no live edible was found.
bool Stage::Bounds(float& minX, float& maxX, float& minZ, float& maxZ) const {
    bool any = false;
    for (const auto& e : allEdibles) {
        if (!e) continue;
        const Engine::Vector3 p = e->transform()->position();
        if (!any) {
            minX = maxX = p.x;
            minZ = maxZ = p.z;
            any = true;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    if (!any) minX = maxX = minZ = maxZ = 0.0f; // an empty stage is fitted around the origin
    return any;
}

// Fits everything to one square, so that the longer side decides. Edibles covering 90 x 60 units
// give a span of 100 (10 added as margin) and a ground of 140 x 140. The backdrop, taken as 200
// units wide at scale 1, gets 0.7. An empty stage still gets a span of 10 and a ground of 14.
void Stage::RescaleMap() {
    float minX, maxX, minZ, maxZ;
    Bounds(minX, maxX, minZ, maxZ);
    const float span = std::max(maxX - minX + 10.0f, maxZ - minZ + 10.0f);
    const float s = span * 1.4f / 200.0f;
    const Engine::Vector3 centre((minX + maxX) / 2.0f, 0.0f, (minZ + maxZ) / 2.0f);
    if (mapParent) {
        mapParent->SetLocalScale({s, s, s});
        mapParent->SetPosition(centre);
    }
    if (surround) {
        // Just under the map, so the map's roads and tiles draw over it.
        surround->SetPosition({centre.x, -0.02f, centre.z});
        // The surround uses the same 10-unit plane convention as the tiles: a map of 140 units
        // gives 140 + 2 * 1500 = 3140, hence a scale of 314.
        const float size = SurroundSize(span * 1.4f) / 10.0f;
        surround->SetLocalScale({size, 1.0f, size});
    }
    // The stored area is the bare extent of the edibles, without the margin or the factor 1.4.
    areaMin = {minX, 0, minZ};
    areaMax = {maxX, 0, maxZ};
    if (ground) {
        // With a height of 0.5 and its centre at -0.25, the top of the ground lies at y = 0.
        ground->SetPosition({centre.x, -0.25f, centre.z});
        ground->SetLocalScale({span * 1.4f, 0.5f, span * 1.4f});
        // From here on ClampToGround limits positions; before the first fit it returns them
        // unchanged.
        m_groundFitted = true;
    }
}

Engine::Vector3 Stage::ClampToGround(Engine::Vector3 p) const {
    if (!m_groundFitted || !ground) return p;
    const Engine::Vector3 c = ground->position();
    // Keeps 1 unit clear of the edge: a ground of 140 allows 69 units either way from its centre.
    // One half serves both axes because the ground is square. RescaleMap makes it at least 14
    // wide, so half is at least 6 and the lower limit given to std::clamp stays below the upper.
    const float half = ground->localScale().x * 0.5f - 1.0f;
    p.x = std::clamp(p.x, c.x - half, c.x + half);
    p.z = std::clamp(p.z, c.z - half, c.z + half);
    return p;
}

Engine::Vector3 Stage::GetRandomGroundPosition() {
    float minX, maxX, minZ, maxZ;
    Bounds(minX, maxX, minZ, maxZ);
    float x = Engine::Random::Range(minX, maxX);
    float z = Engine::Random::Range(minZ, maxZ);
    // Spawns keep off the two centre lines; a point close to one moves to its positive side.
    if (std::fabs(x) < 3.0f) x += 3.0f;
    // The shift can carry a point up to 3 units past the edibles' area. On an empty stage, where
    // the bounds are all 0, the answer is (3, 0, 3).
    if (std::fabs(z) < 3.0f) z += 3.0f;
    return {x, 0.0f, z};
}

// Shows the bonus visual, loads the two pickup templates, throws the pairs one after another and
// hides the visual again. A count of 0 ends the routine before anything is shown or loaded. Both
// templates must load before the first pair is thrown, so no pair is ever launched with one kind
// missing from its templates.
Engine::IEnumerator Stage::IE_SpawnPowerUp(int spawnCount) {
    if (spawnCount == 0) co_return;
    co_yield Engine::WaitForSeconds(3.0f);
    winStreakBonusShown.Raise(spawnCount);
    co_yield Engine::WaitForSeconds(0.6f);
    Edible* templates[2] = {nullptr, nullptr};
    const char* ids[2] = {"Energy", "Freezee"};
    for (int i = 0; i < 2; ++i) {
        auto definition = database ? database->FindEdible(ids[i]) : nullptr;
        if (!definition) {
            Engine::Log::Error(std::string("Edible definition not found for ") + ids[i]);
            co_return;
        }
        auto handle = Engine::Addressables::LoadAssetAsync<Edible>(definition->prefabAssetReference);
        loadedHandles.push_back(handle.Untyped());
        // The routine waits on the handle itself: a wait on a lambda that captures the handle would have its
        // temporary destroyed twice by GCC 12's coroutine code, releasing the load once too often.
        co_yield handle;
        templates[i] = handle.Result();
        if (templates[i] == nullptr) {
            Engine::Log::Error(std::string("Prefab not found for ") + ids[i]);
            co_return;
        }
    }
    const Engine::Vector3 spawn = levelDefinition ? levelDefinition->playerSpawnLocation : Engine::Vector3::zero();
    std::vector<Engine::Ref<Edible>> pickups;
    // Sign of the sideways throw, flipped after each pair so that the two kinds swap sides.
    float d = -1.0f;
    for (int k = 0; k < spawnCount; ++k) {
        // References rather than raw pointers, since a pickup may be destroyed during the waits
        // below; they are tested again after each one.
        Engine::Ref<Edible> pair[2];
        for (int i = 0; i < 2; ++i) {
            Edible* copy = Engine::Object::Instantiate(templates[i], spawn + Engine::Vector3(0, 3.5f, -5.0f),
                                                       Engine::Quaternion::identity(), transform());
            if (copy == nullptr) continue;
            copy->level = this;
            copy->playState = playState;
            copy->SetActualSize(1.0f);
            copy->EnablePhysic(true);
            // Both copies of a pair start at the same point. As triggers they pass through each
            // other and through the stage instead of being pushed apart; they turn solid once the
            // last pair is under way.
            if (Engine::Collider* c = copy->Collider()) c->SetIsTrigger(true);
            pickups.emplace_back(copy);
            pair[i] = copy;
        }
        // One frame first: the copies join the physics world in the next step, and a velocity set before
        // that would be lost.
        co_yield nullptr;
        const float kf = static_cast<float>(k);
        // Later pairs fly wider and farther. The first pair gets x speeds of -2 and 2 with z 15,
        // the second 5.5 and -5.5 with z 20, the third -9 and 9 with z 25.
        if (pair[0] && pair[0]->Body()) pair[0]->Body()->SetVelocity({(2.0f + 3.5f * kf) * d, 7.5f, 15.0f + 5.0f * kf});
        if (pair[1] && pair[1]->Body()) pair[1]->Body()->SetVelocity({(2.0f + 3.5f * kf) * -d, 7.5f, 15.0f + 5.0f * kf});
        d = -d;
        co_yield Engine::WaitForSeconds(0.1f);
        for (auto& p : pair)
            if (p) p->isReady = true;
    }
    co_yield Engine::WaitForSeconds(0.15f);
    // All pairs turn solid together, about 0.25 s after the last launch, so earlier pairs stay
    // triggers for longer.
    for (auto& p : pickups)
        if (p && p->Collider()) p->Collider()->SetIsTrigger(false);
    pickups.clear();
    co_yield Engine::WaitForSeconds(0.3f);
    winStreakBonusShown.Raise(0);
}

// Removes the objects of a bake but keeps the materials and asset handles. Edibles are listed
// beside the blocks because those without a block would not go with any parent.
void Stage::CleanLevelContent() {
    // In one batch, so that a stage of N objects clears in O(N).
    std::vector<Engine::Object*> content;
    for (auto& e : allEdibles)
        if (e) content.push_back(e->gameObject());
    for (auto& [index, block] : blocks)
        if (block) content.push_back(block->gameObject());
    // Destruction is immediate, so a bake started right after this does not meet the old objects.
    DestroyImmediate(content);
    blocks.clear();
    allEdibles.clear();
    // Lets the Shuffle of the next bake move the blocks again instead of asking for yet another
    // bake.
    shuffled = false;
}

void Stage::OnCleanStage() { stageCleaned.Raise(); }

void Stage::OnDestroy() {
    // Covers the loads of all bakes of this stage, failed ones included, because a handle is
    // stored before its outcome is known. Clearing the list afterwards keeps a handle from being
    // released twice.
    for (auto& handle : loadedHandles) Engine::Addressables::Release(handle);
    loadedHandles.clear();
}

// Reads the layout from the objects below the stage, not from the loaded file. This changes state
// as well: allEdibles is rebuilt from the hierarchy, and the data kept on blocks and spawners is
// updated to their present transforms.
LevelData Stage::CurrentLayout() {
    allEdibles.clear();
    for (Edible* e : GetComponentsInChildren<Edible>()) allEdibles.emplace_back(e);
    LevelData data;
    for (Block* block : GetComponentsInChildren<Block>()) {
        block->blockData.Pos = SerializedVector3(block->transform()->position());
        block->blockData.Rot = SerializedVector3(block->transform()->eulerAngles());
        data.BlockData.push_back(block->blockData);
    }
    for (Spawner* spawner : GetComponentsInChildren<Spawner>()) {
        spawner->spawnerData.Pos = SerializedVector3(spawner->transform()->position());
        spawner->spawnerData.Rot = SerializedVector3(spawner->transform()->eulerAngles());
        spawner->spawnerData.Size = SerializedVector3(spawner->transform()->localScale());
        data.SpawnerData.push_back(spawner->spawnerData);
    }
    std::vector<std::string> missing;
    for (auto& ref : allEdibles) {
        Edible* e = ref.Get();
        if (e == nullptr) continue;
        // An edible without a definition has no id to be stored under, so it is left out of the
        // data and reported by name at the end.
        if (!e->EdibleDefinition()) {
            missing.push_back(e->name());
            continue;
        }
        const std::string& id = e->EdibleDefinition()->id;
        // One group per id, in order of first appearance: edibles A, B, A become a group A with
        // two items and a group B with one. Baking that layout again would therefore create them
        // in the order A, A, B.
        auto group = std::find_if(data.InstantiateData.begin(), data.InstantiateData.end(),
                                  [&](const LevelItemInstantiateData& g) { return g.itemId == id; });
        if (group == data.InstantiateData.end()) {
            data.InstantiateData.push_back({id, {}});
            // push_back may move the vector's storage and invalidate the old iterator, so it is
            // taken afresh.
            group = data.InstantiateData.end() - 1;
        }
        LevelItemData item;
        item.pos = SerializedVector3(e->transform()->position());
        item.rot = SerializedVector3(e->transform()->eulerAngles());
        // Written unchanged, so the number must still match the block's place in BlockData above
        // for the edible to find its block when the layout is read again.
        item.bId = e->BlockIndex;
        item.spId = e->SpawnerIndex;
        item.oLvl = e->oLvl;
        item.sk = e->sk;
        item.cont = e->cont;
        group->itemData.push_back(std::move(item));
    }
    for (const auto& name : missing) Engine::Log::Error("Edible definition not found for " + name);
    return data;
}

// Answers an empty string when the layout cannot be turned into text or the file cannot be
// written, with the reason logged.
std::string Stage::Serialize() {
    // A layout with a value the reader would refuse is not written at all, so an earlier file stays whole.
    std::string reason;
    const std::optional<std::string> text = CurrentLayout().ToJson(&reason);
    if (!text) {
        Engine::Log::Error("Level not written: " + reason);
        return {};
    }
    const std::filesystem::path folder =
        std::filesystem::path(Engine::Application::persistentDataPath()) / "GulpexLevels" / "Edited Level";
    // Without a level definition the file is named Level_Edited.json.
    const std::string name = levelDefinition ? levelDefinition->Name : std::string("Level");
    const std::filesystem::path path = folder / (name + "_Edited.json");
    if (!Engine::FileWriter::Replace(path, *text)) {
        Engine::Log::Error("Level could not be written to " + path.string());
        return {};
    }
    Engine::Log::Info("Level serialized!");
    return path.string();
}

// The first call after a bake moves the existing blocks in place. A later call picks a new seed
// and rebuilds everything, so it starts from the stored layout rather than from blocks already
// moved and turned.
void Stage::Shuffle() {
    if (shuffled) {
        // A 0 drawn here is replaced in Reshuffle before the bake reads the seed.
        if (levelDefinition) levelDefinition->shuffleSeed = Engine::Random::Range(kSeedMin, kSeedMax);
        Reshuffle().Forget();
        return;
    }
    shuffled = true;
    if (levelDefinition) {
        while (levelDefinition->shuffleSeed == 0) levelDefinition->shuffleSeed = Engine::Random::Range(kSeedMin, kSeedMax);
        // Seeding the shared generator makes the arrangement repeatable: the same layout and seed
        // give the same draws in the same order. Draws made elsewhere afterwards continue from
        // this seed too.
        Engine::Random::InitState(levelDefinition->shuffleSeed);
    }
    // Blocks trade places only within their size class, so a 20-unit block never lands on a
    // 10-unit place. The classes are kept in order of first appearance, and blocks is walked by
    // index, which keeps the order of the random draws fixed.
    std::vector<std::pair<LevelGeneratorSlot::SlotSize, std::vector<Block*>>> classes;
    for (auto& [index, ref] : blocks) {
        Block* block = ref.Get();
        if (block == nullptr) continue;
        auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == block->blockData.Size; });
        if (it == classes.end()) classes.push_back({block->blockData.Size, {block}});
        else it->second.push_back(block);
    }
    for (auto& [size, list] : classes) {
        std::vector<Block*> shuffledList = list;
        Shuffle(shuffledList);
        // Only the data is written in this pass. Moving a block now would overwrite a place
        // another block has yet to read: if A, B, C is shuffled to C, A, B, then A takes C's
        // place, B takes A's and C takes B's, all from the untouched transforms.
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->blockData.Pos = SerializedVector3(shuffledList[i]->transform()->position());
            list[i]->blockData.Rot = SerializedVector3(shuffledList[i]->transform()->eulerAngles());
        }
    }
    for (auto& [index, ref] : blocks) {
        Block* block = ref.Get();
        if (block == nullptr) continue;
        block->transform()->SetPosition(block->blockData.Pos.ToVector3());
        SerializedVector3 rot = block->blockData.Rot.value_or(SerializedVector3());
        // Adds 0, 90, 180 or 270 degrees to the rotation that came with the new place. The edibles
        // are children of the block and turn with it.
        rot.y += 90.0f * static_cast<float>(Engine::Random::Range(0, 4));
        block->blockData.Rot = rot;
        block->transform()->SetEulerAngles(rot.ToVector3());
    }
}

Engine::Task<> Stage::Reshuffle() {
    Engine::Ref<Stage> self(this);
    if (levelDefinition)
        while (levelDefinition->shuffleSeed == 0) levelDefinition->shuffleSeed = Engine::Random::Range(kSeedMin, kSeedMax);
    // Must come before the bake, which appends to allEdibles and shuffles in place only when the
    // flag is cleared.
    CleanLevelContent();
    co_await BakeAsync(true);
}

// Always replaces the level's seed, whereas Reshuffle keeps one that is not 0. The loop rules out
// 0 because BakeAsync would then leave the blocks unshuffled.
Engine::Task<> Stage::AutoShuffle() {
    if (levelDefinition) {
        int seed = 0;
        while (seed == 0) seed = Engine::Random::Range(kSeedMin, kSeedMax);
        levelDefinition->shuffleSeed = seed;
    }
    if (!allEdibles.empty()) CleanLevelContent();
    co_await BakeAsync(true);
}

Engine::Task<> Stage::RespawnEdibles() {
    Engine::Ref<Stage> self(this);
    for (auto& e : allEdibles)
        if (e) e->isReady = true;
    co_await Engine::Tasks::Delay(2.0f);
    if (!self) co_return;
    // Bodies put to sleep must stand where their objects are now, not where the last physics step left them.
    Engine::Physics::SyncTransforms();
    // Sets bodies by their sk value: true makes them kinematic, false leaves them moving. Edibles
    // destroyed during the wait are skipped.
    for (auto& e : allEdibles)
        if (e && e->Body()) e->Body()->SetIsKinematic(e->sk);
}

// Runs in two full passes, so no edible looks upward before all have finished looking downward.
// The sync first brings the physics world up to date with objects moved since its last step.
void Stage::AutoCollectFormation() {
    Engine::Physics::SyncTransforms();
    for (auto& e : allEdibles)
        if (e) e->GetFormationDownward();
    for (auto& e : allEdibles)
        if (e) e->GetFormationUpward();
}

// Marks where the mission's edibles are, with one marker per block instead of one per edible. An
// edible more than 15 units from its block's origin gets a marker of its own, since the block's
// would point to the wrong spot. Does nothing without a request.
void Stage::ShowMissionIndicator() {
    if (!loadStageParameter) return;
    std::vector<Block*> marked;
    for (const auto& mission : loadStageParameter->swappedMissionList) {
        for (auto& ref : allEdibles) {
            Edible* e = ref.Get();
            if (e == nullptr || !e->EdibleDefinition() || e->EdibleDefinition()->id != mission.Id) continue;
            Block* block = e->GetComponentInParent<Block>();
            // An edible without a block (created at the top level) is marked itself.
            const bool far = block == nullptr ||
                             (block->transform()->position() - e->transform()->position()).magnitude() > 15.0f;
            Engine::GameObject* target = nullptr;
            if (far) {
                // The list of marked blocks spans all missions, so a block holding edibles of two
                // missions shows only the icon of the one listed first.
                target = e->gameObject();
            } else if (std::find(marked.begin(), marked.end(), block) == marked.end()) {
                marked.push_back(block);
                target = block->gameObject();
            }
            if (target == nullptr) continue;
            auto* marker = target->AddComponent<MissionMarker>();
            marker->icon = marker->iconBorder = e->EdibleDefinition()->icon;
            markedEdibles.emplace_back(marker);
        }
    }
}

// Destroys the marker components only; the blocks and edibles that carried them stay. Markers
// already gone with their objects are skipped.
void Stage::HideMissionIndicator() {
    for (auto& m : markedEdibles)
        if (m) Destroy(m.Get());
    markedEdibles.clear();
}

void Stage::OnRemap(const Engine::RefRemap& remap) {
    remap(mapParent);
    remap(maps);
    remap(ground);
    remap(surround);
}

} // namespace Quenza::Gulmora
