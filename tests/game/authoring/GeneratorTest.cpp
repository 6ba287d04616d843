// The level generator, the tile maps and the two shape presets that build: seeded stages, tile placement, the
// pool's largest size, formation groups, and a generated layout read back and built into a stage.

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/authoring/FallingItem.h"
#include "game/authoring/LevelGenerator.h"
#include "tests/game/StageFixture.h"
#include "tests/support/LogCollector.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Only the id and size are filled in; the other fields keep their defaults.
std::shared_ptr<EdibleDefinition> Kind(const std::string& id, int32_t size) {
    auto d = std::make_shared<EdibleDefinition>();
    d->id = id;
    d->size = size;
    return d;
}

// Follows one generated level all the way: generate it, repeat it from the same seed, export it,
// send it through JSON and load it as a custom stage. The seed stays 7 until the overlap check is
// done, so the groups checked there match the first run.
TEST_F(StageTest, OneSeedGivesOneStageAndItsLayoutPlays) {
    GeneratorKit kit = GeneratorKit::Build(*database);
    ASSERT_FALSE(kit.groups.empty());
    auto* creator = Engine::GameObject::Create("Creator")->AddComponent<ProcedureLevelCreator>();
    creator->tilemaps = kit.tilemaps;
    creator->spawnables = kit.groups;
    creator->seed = 7;
    // Every call generates the level again, so what SpawnedSpawnables returns afterwards belongs
    // to the latest call.
    const auto placement = [&] {
        creator->GenerateLevel();
        std::vector<std::pair<std::string, Engine::Vector3>> placed;
        // Adding the forward vector to the position lets one value react to a turn as well as to a
        // move.
        for (const auto& g : creator->SpawnedSpawnables())
            placed.emplace_back(g->gameObject()->name(), g->transform()->position() + g->transform()->forward());
        return placed;
    };
    const auto first = placement();
    // Exported before the next placement() call, which regenerates the level.
    const LevelData layout = ExportGeneratedLayout(*creator->ParentStage());
    EXPECT_EQ(placement(), first) << "seed 7 again: the same groups at the same places and turns";
    ASSERT_GT(first.size(), 10u);
    // j stays below i, so each pair is tested once and no group is tested against itself.
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(creator->SpawnedSpawnables()[i]->CheckCollision(creator->SpawnedSpawnables()[j].Get()));
    creator->seed = 8;
    EXPECT_NE(placement(), first);

    // The layout reads back as the game reads a level file, and builds into a stage with every edible.
    const auto text = layout.ToJson();
    ASSERT_TRUE(text);
    std::string reason;
    const auto back = LevelData::FromJson(*text, &reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, layout);
    EXPECT_TRUE(database->ValidateLayout(*database->customLevelDefinition, *back).empty());
    EXPECT_EQ(back->BlockData.size(), 9u) << "the square map's nine tiles";

    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    // The request gets its own copy, so the definition held by the database is not shared with the
    // stage.
    request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
    request->customLoadParameter = *text;
    s.Load(request);
    // Loading finishes over several frames, so this steps up to 600 of them until the stage holds
    // as many edibles as the layout lists.
    ASSERT_TRUE(RunUntil([&] { return manager().currentLevel && stage().GetAllEdibleCount() == back->ItemCount(); }, 10.0f));
    EXPECT_FALSE(Logged("not found")) << "every edible and block of the layout exists";
}

TEST(TilemapTest, ExtentsAndTilePlacementFollowTheGrid) {
    Engine::PlayerLoop::Reset();
    // Extents: the largest x and z over the tiles, each from 0, less 0.125.
    auto* map = Engine::GameObject::Create("Map")->AddComponent<Tilemap>();
    // All coordinates are zero or negative, so the starting 0 is the largest on both axes and 0 -
    // 0.125 gives -0.125. With x at -4 and 0, and z at -2 and -6, the z result shows that the
    // search does not start from the first tile.
    for (Engine::Vector3 p : {Engine::Vector3(-4, 0, -2), Engine::Vector3(0, 0, -6)}) {
        Engine::GameObject* tile = Engine::GameObject::Create("Tile", map->transform());
        tile->transform()->SetPosition(p);
        tile->AddComponent<Tile>();
    }
    EXPECT_EQ(map->GetMaxExtend(), Engine::Vector3(-0.125f, 0, -0.125f));
    map->OnValidate();
    EXPECT_EQ(map->TilemapID, "Map");

    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<TileSpawner>();
    spawner->tileSize = 2.0f;
    spawner->tilemapParent = Engine::GameObject::Create("Parent")->transform();
    // A tile's type is an index into this list, so the order matters: type 2 is Road, and Empty
    // fills the slot of type 0.
    for (const char* name : {"Empty", "Grass", "Road"}) spawner->tiles.emplace_back(Engine::GameObject::CreatePrefab(name));
    // With a tile size of 2, the entry {3, 1, 2, 90} lands at x = 3 * 2 = 6 and z = -(1 * 2) = -2,
    // uses tile 2 and turns by -90 degrees, which reads back as 270.
    const auto placed = spawner->SpawnTiles(TileMapData(4, 2, {{3, 1, 2, 90}, {0, 0, 0, 0}}));
    ASSERT_EQ(placed.size(), 1u) << "a tile of type 0 places nothing";
    EXPECT_EQ(placed[0]->name(), "Road(Clone)");
    EXPECT_EQ(placed[0]->transform()->position(), Engine::Vector3(6, 0, -2));
    EXPECT_EQ(placed[0]->transform()->parent(), spawner->tilemapParent.Get());
    EXPECT_NEAR(placed[0]->transform()->localEulerAngles().y, 270.0f, 1e-3f) << "turned -90 degrees";
    Engine::PlayerLoop::Reset();
}

TEST(ShapePresetTest, TheLargestSizeInStockPicksThePool) {
    const std::vector<std::shared_ptr<EdibleDefinition>> pool = {Kind("a", 1), Kind("b", 2), Kind("c", 3), Kind("d", 2)};
    // Size 3 is the largest key but has no stock left, so size 2 wins, and both edibles of that
    // size come back in pool order.
    const auto picked = GetMaxSizeEdibleFromPool(pool, {{1, 10}, {3, 0}, {2, 4}});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]->id, "b");
    EXPECT_EQ(picked[1]->id, "d");
    // Size 5 is in stock but no edible has it, so the result is empty.
    EXPECT_TRUE(GetMaxSizeEdibleFromPool(pool, {{5, 1}}).empty());
}

/// A shape that records what each slot was asked to build.
class RecordingPreset : public ShapePreset {
public:
    struct Call {
        std::string slot;
        std::string edible;
        float size;
    };
    // Not owned, and must be set before BuildShape runs, which uses it without a null check.
    std::vector<Call>* calls = nullptr;
    void BuildShape(Block*, std::vector<std::shared_ptr<EdibleDefinition>>&, SizePool&, std::shared_ptr<EdibleDefinition> edible,
                    float size, Engine::Transform* parent) override {
        // A null parent or edible is recorded as an empty string. The stock is left alone, so the
        // recorder itself never changes what later slots can choose from.
        calls->push_back({parent ? parent->gameObject()->name() : "", edible ? edible->id : "", size});
    }
};

TEST(ShapePresetTest, SlotsSharingAGroupGetOneEdibleAtOneSize) {
    Engine::PlayerLoop::Reset();
    Engine::Random::InitState(3);
    std::vector<RecordingPreset::Call> calls;
    auto recorder = std::make_shared<RecordingPreset>();
    recorder->calls = &calls;
    Engine::GameObject* formation = Engine::GameObject::CreatePrefab("Formation");
    auto* shape = formation->AddComponent<ShapePresetFormation>();
    // C is listed between the two g1 slots on purpose: the expected build order A, B, C can then
    // only come from grouping, not from list order. B also allows only size 1, yet is expected to
    // follow A at size 2.
    for (auto [name, group, lo, hi] : {std::tuple{"A", "g1", 1, 2}, std::tuple{"C", "g2", 1, 1}, std::tuple{"B", "g1", 1, 1}}) {
        Engine::GameObject* slotObject = Engine::GameObject::Create(name, formation->transform());
        auto* slot = slotObject->AddComponent<FixedFormation>();
        slot->preset = recorder;
        // The spawn point is the slot's own transform, so the parent name the recorder stores
        // tells which slot was built.
        slot->spawnPos = slotObject->transform();
        slot->groupID = group;
        slot->minSize = lo;
        slot->maxSize = hi;
        shape->slots.emplace_back(slot);
    }
    // The formation's range covers all its slots: the highest maximum is A's 2 and the lowest
    // minimum is 1.
    EXPECT_EQ(shape->MaxSize(), 2);
    EXPECT_EQ(shape->MinSize(), 1);
    auto preset = std::make_shared<MiscsItemPreset>();
    preset->formationPrefabs.emplace_back(shape);
    auto* block = Engine::GameObject::Create("Block")->AddComponent<Block>();
    std::vector<std::shared_ptr<EdibleDefinition>> pool = {Kind("s1", 1), Kind("t1", 1), Kind("m2", 2)};
    SizePool sizes = {{1, 5}, {2, 3}};
    // No edible and a size of 0 are passed in, so the values recorded below were chosen by the
    // formation from the pool and the stock.
    preset->BuildShape(block, pool, sizes, nullptr, 0.0f, nullptr);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].slot, "A");
    EXPECT_EQ(calls[0].edible, "m2") << "slot A takes its largest size in stock";
    EXPECT_EQ(calls[0].size, 2.0f);
    EXPECT_EQ(calls[1].slot, "B") << "B shares A's group: built with A, same edible and size";
    EXPECT_EQ(calls[1].edible, "m2");
    EXPECT_EQ(calls[1].size, 2.0f);
    EXPECT_EQ(calls[2].slot, "C");
    EXPECT_EQ(calls[2].size, 1.0f) << "C chooses on its own";
    EXPECT_EQ(block->transform()->childCount(), 1) << "the formation's copy sits under the block";
    Engine::PlayerLoop::Reset();
}

TEST(ShapePresetTest, AnEmptyShapeSelectionBuildsNothingAndSaysSo) {
    Engine::PlayerLoop::Reset();
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector collector(errors);
    collector.Start(Engine::LogLevel::Error);
    auto* block = Engine::GameObject::Create("Block")->AddComponent<Block>();
    std::vector<std::shared_ptr<EdibleDefinition>> pool = {Kind("s1", 1)};
    SizePool sizes = {{1, 5}};
    // Neither preset is given anything to choose from, so each call should log one error, in call
    // order, and return before placing a copy.
    MiscsItemPreset noFormation;
    noFormation.BuildShape(block, pool, sizes, nullptr, 0.0f, nullptr);
    FourSmallPresetPreset noSmallBlock;
    noSmallBlock.BuildShape(block, pool, sizes, nullptr, 0.0f, nullptr);
    collector.Stop();
    EXPECT_EQ(block->transform()->childCount(), 0);
    EXPECT_EQ(block->transform()->parent(), nullptr);
    // The block is the one root object; a copy left without a parent would raise the count to 2.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 1) << "no copy was placed beside the block";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no formation"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("no small block"), std::string::npos) << errors[1];
    EXPECT_EQ(sizes.at(1), 5) << "nothing was taken from the stock";
    Engine::PlayerLoop::Reset();
}

TEST(FallingItemTest, ItsDataTravelsWithCopiesAndItsShaderSwapTouchesOnlyTheOldShader) {
    Engine::PlayerLoop::Reset();
    Engine::GameObject* go = Engine::GameObject::Create("Item");
    auto* item = go->AddComponent<FallingItem>();
    EXPECT_NE(go->GetComponent<SpawnSettings>(), nullptr) << "a falling item brings its spawn settings";
    item->itemDefinition = Kind("Crate", 2);
    item->IsGiant = true;
    // Made after the definition and the giant flag are set, so both have to arrive through
    // copying.
    auto* copy = Engine::Object::Instantiate(item);
    EXPECT_EQ(copy->itemDefinition->id, "Crate");
    EXPECT_TRUE(copy->IsGiant);
    EXPECT_FALSE(copy->IsKinematic());
    EXPECT_FALSE(copy->IsAlive());

    auto standard = Engine::Shader::Find("Standard"), unlit = Engine::Shader::Find("Unlit");
    auto material = std::make_shared<Engine::Material>(standard);
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Cube());
    // Shared rather than copied, so a shader swap made through the item is visible on the local
    // material.
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    // The first argument is the new shader and the second the one to replace. The material still
    // uses Standard, so nothing matches here, while the next call names Standard and does swap it.
    item->ChangeShader(unlit, unlit);
    EXPECT_EQ(material->shader(), standard) << "no material uses the old shader";
    item->ChangeShader(unlit, standard);
    EXPECT_EQ(material->shader(), unlit);

    auto* settings = go->GetComponent<SpawnSettings>();
    settings->Dimensions = {2, 4, 2};
    go->transform()->SetPosition({1, 0, 1});
    // The centre is raised by half the height: y = 0 + 4 / 2 = 2, while x and z stay at the
    // object's position.
    EXPECT_EQ(SpawnSettingsBox(*settings).center, Engine::Vector3(1, 2, 1)) << "the box stands on the object's base";
    Engine::PlayerLoop::Reset();
}

} // namespace
} // namespace Quenza::Gulmora::Testing
