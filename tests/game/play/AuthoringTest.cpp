// The level tools' pieces on edibles and blocks: stacks, the respawn jump, the dimension match, random and
// fixed shapes, group footprints and followers.

#include "engine/core/GameObject.h"
#include "game/play/Block.h"
#include "game/play/Edible.h"
#include "game/level/SpawnSettings.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// AutoCollectFormation fills each edible's formation with the bodies stacked on it, and
// EnablePhysic later passes the wake-up on to them.
TEST_F(StageTest, StackCollectionListsEveryBodyAboveAndWakesTheStackTogether) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    // The request gets its own copy of the definition, so setting fields on it does not change the
    // entry in the database.
    request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
    // Three crates (0.7 high) stacked at (10, 10), a fourth alone beside them.
    request->customLoadParameter =
        R"({"InstantiateData":[{"itemId":"Crate","itemData":[{"pos":{"x":10,"y":0,"z":10},"bId":0},)"
        R"({"pos":{"x":10,"y":0.7,"z":10},"bId":0},{"pos":{"x":10,"y":1.4,"z":10},"bId":0},)"
        R"({"pos":{"x":14,"y":0,"z":10},"bId":0}]}],"BlockData":[{"Pos":{"x":0,"y":0,"z":0},"Rot":null,"Size":0}]})";
    s.Load(request);
    // Loading runs over several frames, so the test steps until all four crates are there and
    // gives up after 5 seconds.
    ASSERT_TRUE(RunUntil([&] { return manager().currentLevel && stage().allEdibles.size() == 4; }, 5.0f));
    Edible* e[4];
    // The checks below rely on the order of the layout: 0 to 2 are the stack from bottom to top,
    // and 3 is the lone crate.
    for (int i = 0; i < 4; ++i) e[i] = stage().allEdibles[static_cast<std::size_t>(i)].Get();
    for (auto& c : e[2]->colliders) c->SetIsTrigger(true); // a query leaves the colliders solid

    stage().AutoCollectFormation();
    auto bodies = [](Edible* edible) {
        std::vector<Engine::Rigidbody*> list;
        for (const auto& r : edible->formation) list.push_back(r.Get());
        return list;
    };
    // Lists are compared in order, from the lowest body up. An edible lists neither itself nor
    // what is below it, so the middle crate has only the top one and the top crate has none.
    EXPECT_EQ(bodies(e[0]), (std::vector<Engine::Rigidbody*>{e[1]->Body(), e[2]->Body()}));
    EXPECT_EQ(bodies(e[1]), (std::vector<Engine::Rigidbody*>{e[2]->Body()}));
    EXPECT_TRUE(e[2]->formation.empty());
    EXPECT_TRUE(e[3]->formation.empty());
    for (Edible* edible : e)
        for (auto& c : edible->colliders) EXPECT_FALSE(c->isTrigger());

    stage().AutoCollectFormation(); // a second run adds nothing twice
    EXPECT_EQ(e[0]->formation.size(), 2u);

    for (Edible* edible : e) edible->Body()->SetIsKinematic(true);
    // Only the bottom crate is woken directly. The two above must follow through its formation,
    // and the lone crate stays kinematic because it is in no list.
    e[0]->EnablePhysic(true);
    EXPECT_FALSE(e[1]->Body()->isKinematic());
    EXPECT_FALSE(e[2]->Body()->isKinematic());
    EXPECT_TRUE(e[3]->Body()->isKinematic());
}

TEST_F(StageTest, RespawnJumpLandsOnTheCachedPlaceWithTheOrbGone) {
    NewSession(false);
    Edible* prototype = Engine::Addressables::LoadAssetAsync<Edible>("edibles/Crate").WaitForCompletion();
    ASSERT_NE(prototype, nullptr);
    Edible* crate = Engine::Object::Instantiate(prototype, {0, 0, 0}, Engine::Quaternion::identity());
    Engine::GameObject* orb = Engine::GameObject::CreatePrefab("ShineOrb");
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    // The cached place differs from where the crate stands, so landing there shows that the jump
    // goes by the cache and not by the starting position.
    crate->CachePosition({6, 0, 2}, {0, 90, 0});
    crate->Respawn(orb);
    // Half a second is the middle of the shortest jump and a quarter of the longest, so the crate
    // is in the air whichever duration was drawn.
    Run(0.5f);
    EXPECT_GT(crate->transform()->position().y, 10.0f) << "at least 40 high at the middle of a 1 to 2 s jump";
    // During the flight the crate's own renderer is off and the orb copy hangs below it as a
    // second child. Both must be undone on landing.
    EXPECT_FALSE(crate->Renderer()->enabled());
    EXPECT_EQ(crate->transform()->childCount(), 2) << "the model and the orb copy";
    EXPECT_FALSE(crate->isReady);
    // Together with the first half second this makes 2.1 seconds, just past the longest jump of 2.
    Run(1.6f);
    EXPECT_NEAR((crate->transform()->position() - Engine::Vector3(6, 0, 2)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(crate->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(crate->isReady);
    EXPECT_TRUE(crate->Renderer()->enabled());
    EXPECT_EQ(crate->transform()->childCount(), 1) << "only the model is left";
}

TEST_F(StageTest, DimensionMatchNeedsBothSettingsAndTheOtherToFitWithinTheThreshold) {
    Engine::GameObject* object = Engine::GameObject::Create("Item");
    auto* edible = object->AddComponent<Edible>();
    Engine::GameObject* probe = Engine::GameObject::Create("Probe");
    auto* other = probe->AddComponent<SpawnSettings>();
    // No real difference is negative, so -1 shows whether the method writes its output. It sets 0
    // even when it refuses for lack of settings.
    float maxDiff = -1.0f;
    EXPECT_FALSE(edible->IsSimilarDimension(other, maxDiff, 10.0f)) << "no own settings";
    EXPECT_EQ(maxDiff, 0.0f);
    object->AddComponent<SpawnSettings>()->Dimensions = {2, 2, 2};
    EXPECT_FALSE(edible->IsSimilarDimension(nullptr, maxDiff, 10.0f));
    struct Case {
        Engine::Vector3 other;
        float threshold;
        bool similar;
        float maxDiff;
    };
    // Against the edible's 2 by 2 by 2, the first probe is smaller by 0.5, 0 and 1. The largest
    // gap is 1, which a threshold of 1 still allows and 0.9 does not, though the gap is reported
    // both times. The last probe is 0.1 too large on x, so it fails despite the threshold of 5,
    // and its gaps of 1 on the other axes are not reported.
    const Case cases[] = {
        {{1.5f, 2, 1}, 1.0f, true, 1.0f},
        {{1.5f, 2, 1}, 0.9f, false, 1.0f},
        {{2, 2, 2}, 0.0f, true, 0.0f},
        {{2.1f, 1, 1}, 5.0f, false, 0.0f}, // larger on one axis
    };
    for (const Case& c : cases) {
        other->Dimensions = c.other;
        maxDiff = -1.0f;
        EXPECT_EQ(edible->IsSimilarDimension(other, maxDiff, c.threshold), c.similar) << c.threshold;
        EXPECT_FLOAT_EQ(maxDiff, c.maxDiff);
    }
}

/// A shape with set bounds that counts its builds and, when asked, leaves an edible on the block.
class CountingShape : public ShapePreset {
public:
    // A max of -1 means no upper limit on the size.
    CountingShape(int32_t max, int32_t min, ShapeMaxSizeCount count, bool places)
        : m_max(max), m_min(min), m_count(count), m_places(places) {}
    void BuildShape(Block* block, std::vector<std::shared_ptr<EdibleDefinition>>&, SizePool&,
                    std::shared_ptr<EdibleDefinition>, float, Engine::Transform* parent) override {
        ++builds;
        lastParent = parent;
        // The block is touched only when an edible is to be placed, so a shape that places nothing
        // can be built with a null block.
        if (m_places) Engine::GameObject::Create("Placed", block->transform())->AddComponent<Edible>();
    }
    int32_t MaxSize() const override { return m_max; }
    int32_t MinSize() const override { return m_min; }
    ShapeMaxSizeCount MaxSizeSpawnCount() const override { return m_count; }
    int builds = 0;
    Engine::Transform* lastParent = nullptr;

private:
    int32_t m_max, m_min;
    ShapeMaxSizeCount m_count;
    bool m_places;
};

TEST_F(StageTest, RandomShapeIsDrawnOnlyAmongShapesFittingTheLargestSizeInStock) {
    std::vector<std::shared_ptr<EdibleDefinition>> edibles;
    struct Case {
        SizePool pool;
        std::shared_ptr<CountingShape> fits, skipped;
    };
    // What counts is the largest size with stock above 0. In the first case that is 1, because
    // size 2 has none left, and 100 pieces are too few for a High shape. In the last case it is 3,
    // and a High shape qualifies there with only 5 of that size.
    const Case cases[] = {
        // Few small ones left: shapes placing many of the largest size wait.
        {{{1, 100}, {2, 0}}, std::make_shared<CountingShape>(-1, 0, ShapeMaxSizeCount::Medium, false),
         std::make_shared<CountingShape>(-1, 0, ShapeMaxSizeCount::High, false)},
        {{{1, 150}}, std::make_shared<CountingShape>(-1, 0, ShapeMaxSizeCount::High, false),
         std::make_shared<CountingShape>(-1, 2, ShapeMaxSizeCount::Low, false)}, // smallest size above 1
        {{{3, 5}, {1, 10}}, std::make_shared<CountingShape>(3, 3, ShapeMaxSizeCount::High, false),
         std::make_shared<CountingShape>(2, 0, ShapeMaxSizeCount::Low, false)}, // largest size below 3
    };
    for (const Case& c : cases) {
        auto* block = Engine::GameObject::Create("Block")->AddComponent<Block>();
        // The shape that must not be drawn comes first, so simply taking the first preset would
        // fail the test.
        block->shapPresets = {c.skipped, c.fits};
        SizePool pool = c.pool;
        // The draw is random, so one build proves little. If both shapes took part evenly, twenty
        // in a row for the same one would happen about once in a million runs.
        for (int i = 0; i < 20; ++i) block->BuildRandomShape(edibles, pool);
        EXPECT_EQ(c.fits->builds, 20);
        EXPECT_EQ(c.skipped->builds, 0);
        EXPECT_EQ(block->qualifiedPreset, nullptr) << "nothing was placed";
        EXPECT_TRUE(block->CanSpawn(c.pool));
    }
    // The stock rule is not part of the check: a High shape alone can spawn with few small ones left.
    auto* block = Engine::GameObject::Create("Block")->AddComponent<Block>();
    auto high = std::make_shared<CountingShape>(-1, 0, ShapeMaxSizeCount::High, true);
    block->shapPresets = {high};
    SizePool few{{1, 10}};
    // CanSpawn returning true is no promise that something gets built: with 10 pieces left the
    // following build finds no qualifying shape and does nothing.
    EXPECT_TRUE(block->CanSpawn(few));
    block->BuildRandomShape(edibles, few);
    EXPECT_EQ(high->builds, 0) << "no shape qualifies: nothing is built";
    SizePool many{{1, 200}};
    block->BuildRandomShape(edibles, many);
    EXPECT_EQ(high->builds, 1);
    // qualifiedPreset is set only once a build has left an edible on the block. The shapes in the
    // cases above were built too, but placed nothing.
    EXPECT_EQ(block->qualifiedPreset, high) << "it placed an edible";
    block->shapPresets = {std::make_shared<CountingShape>(2, 0, ShapeMaxSizeCount::Low, false)};
    // A single piece of size 4 is enough to rule out a shape that goes up to 2. With none of that
    // size left, 1 is the largest and the shape fits.
    EXPECT_FALSE(block->CanSpawn({{4, 1}, {1, 9}}));
    EXPECT_TRUE(block->CanSpawn({{4, 0}, {1, 9}})) << "sizes out of stock do not count";
}

TEST_F(StageTest, FixedFormationBuildsItsShapeOnceUnderItsPlace) {
    auto shape = std::make_shared<CountingShape>(-1, 0, ShapeMaxSizeCount::Low, false);
    auto* formation = Engine::GameObject::Create("Formation")->AddComponent<FixedFormation>();
    formation->preset = shape;
    formation->spawnPos = formation->transform();
    std::vector<std::shared_ptr<EdibleDefinition>> edibles;
    SizePool pool{{1, 5}};
    formation->Spawn(nullptr, edibles, pool, nullptr, 1.0f);
    // The second call must do nothing, so the count stays at 1 below. The block is null in both
    // calls, which works because this shape places no edible.
    formation->Spawn(nullptr, edibles, pool, nullptr, 1.0f);
    EXPECT_EQ(shape->builds, 1);
    EXPECT_EQ(shape->lastParent, formation->transform());
}

TEST_F(StageTest, GroupFootprintsOverlapByCircleDistanceOrTheRectangleOfTheAskingGroup) {
    using Type = EdibleGroup::BoundaryType;
    auto group = [](Type type, Engine::Vector3 at, float radius, Engine::Vector2 size) {
        auto* g = Engine::GameObject::Create("Group")->AddComponent<EdibleGroup>();
        g->boundaryType = type;
        g->transform()->SetPosition(at);
        g->radius = radius;
        g->size = size;
        return g;
    };
    // Radii of 2 and 2 reach 4 units: 3.9 apart is an overlap, while exactly 4 is only a touch and
    // does not count.
    EXPECT_TRUE(group(Type::Circle, {0, 0, 0}, 2, {})->CheckCollision(group(Type::Circle, {3.9f, 0, 0}, 2, {})));
    EXPECT_FALSE(group(Type::Circle, {0, 0, 0}, 2, {})->CheckCollision(group(Type::Circle, {4, 0, 0}, 2, {})));
    // The offset of 3 up and 3 along z is about 4.24 long, beyond the reach of 4. Measured on the
    // ground alone it would be 3 and count as an overlap.
    EXPECT_FALSE(group(Type::Circle, {0, 0, 0}, 2, {})->CheckCollision(group(Type::Circle, {0, 3, 3}, 2, {})))
        << "circles measure the 3D distance";
    // The size is the reach from the centre to each side, not the full width: an offset of 9 on x
    // and 5 on z lies within 10 and 6, whereas 10 on x is already outside.
    EdibleGroup* rectangle = group(Type::Rectangle, {0, 0, 0}, 0, {10, 6});
    EXPECT_TRUE(rectangle->CheckCollision(group(Type::Circle, {9, 0, -5}, 0.1f, {})));
    EXPECT_TRUE(rectangle->CheckCollision(group(Type::Rectangle, {9, 0, -5}, 0, {1, 1})));
    EXPECT_FALSE(rectangle->CheckCollision(group(Type::Circle, {10, 0, 0}, 50, {}))) << "only this group's size counts";
    // A circle asking about a rectangle uses its own (empty) size.
    EXPECT_FALSE(group(Type::Circle, {0, 0, 0}, 5, {})->CheckCollision(rectangle));
    EXPECT_FALSE(rectangle->CheckCollision(nullptr));
}

TEST_F(StageTest, FollowerLeavesItsParentFollowsItsTargetAndGoesWithIt) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({5, 0, 0});
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    Engine::GameObject* object = Engine::GameObject::Create("Follower", parent->transform());
    object->transform()->SetLocalPosition({1, 0, 0});
    auto* follower = object->AddComponent<DetachAndFollow>();
    follower->targetTransform = target->transform();
    // The target moves after the link is made, so the follower has to read its position and scale
    // during the frame and not when it was set up.
    target->transform()->SetPosition({2, 3, 4});
    target->transform()->SetLocalScale({2, 2, 2});
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(object->transform()->parent(), nullptr);
    // The position is taken over exactly. The follower began at (6, 0, 0) in the world, and
    // neither that offset nor its parent's place is kept.
    EXPECT_EQ(object->transform()->position(), Engine::Vector3(2, 3, 4));
    EXPECT_EQ(object->transform()->localScale(), Engine::Vector3(2, 2, 2));
    // The reference turns empty once its object is destroyed, so it can still be tested
    // afterwards, which a plain pointer could not.
    Engine::Ref<Engine::GameObject> followerObject(object);
    Engine::Object::Destroy(target);
    // The follower is not destroyed directly; it needs some frames to notice that its target is
    // gone and to remove its own object.
    Run(0.1f);
    EXPECT_FALSE(followerObject);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
