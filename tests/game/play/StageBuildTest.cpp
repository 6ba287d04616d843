// What the stage builds beyond its layout: the request's special spawns, the win-streak pickups, and the
// respawn that readies everything and puts the layout to sleep.

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/play/ChronoPowerUp.h"
#include "game/play/Edible.h"
#include "game/play/LightningPowerUp.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// The edibles of `stage` whose definition is `id`.
std::vector<Edible*> EdiblesOf(Stage& stage, const std::string& id) {
    std::vector<Edible*> found;
    for (const auto& e : stage.allEdibles)
        if (e && e->EdibleDefinition() && e->EdibleDefinition()->id == id) found.push_back(e.Get());
    return found;
}

TEST_F(StageTest, WinStreakPickupsFlyOutInMirroredPairsAndTheStageEndsAndRetriesCleanly) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    request->powerSpawnUpCount = 3;
    ASSERT_TRUE(LoadAndStart(request));
    auto pickups = [&] {
        std::vector<Edible*> all;
        for (Edible* e : stage().GetComponentsInChildren<Edible>())
            if (dynamic_cast<LightningPowerUp*>(e) || dynamic_cast<ChronoPowerUp*>(e)) all.push_back(e);
        return all;
    };
    auto thrown = [](Edible* e) { return e->Body() && std::fabs(e->Body()->velocity().x) > 0.0f; };
    ASSERT_TRUE(RunUntil([&] {
        auto all = pickups();
        return all.size() == 6 && std::all_of(all.begin(), all.end(), thrown);
    }, 8.0f)) << "three pairs are thrown";
    // Each pair flies faster and further than the one before, "Energy" and "Freezee" mirrored in x; the
    // colliders are still triggers, so nothing has slowed them yet.
    const auto all = pickups();
    for (int k = 0; k < 3; ++k) {
        Edible* energy = all[static_cast<std::size_t>(2 * k)];
        Edible* freezee = all[static_cast<std::size_t>(2 * k + 1)];
        ASSERT_NE(dynamic_cast<LightningPowerUp*>(energy), nullptr) << k;
        ASSERT_NE(dynamic_cast<ChronoPowerUp*>(freezee), nullptr) << k;
        const float x = (2.0f + 3.5f * static_cast<float>(k)) * (k % 2 == 0 ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(energy->Body()->velocity().x, x) << k;
        EXPECT_FLOAT_EQ(freezee->Body()->velocity().x, -x) << k;
        EXPECT_FLOAT_EQ(energy->Body()->velocity().z, 15.0f + 5.0f * static_cast<float>(k)) << k;
        EXPECT_FLOAT_EQ(energy->actualSize, 1.0f);
        EXPECT_TRUE(energy->Collider()->isTrigger()) << "a trigger while it flies";
    }
    EXPECT_EQ(std::count_if(stage().allEdibles.begin(), stage().allEdibles.end(),
                            [](const Engine::Ref<Edible>& e) { return dynamic_cast<LightningPowerUp*>(e.Get()) != nullptr; }),
              0) << "the pickups are not in the stage's list";
    Run(0.5f);
    for (Edible* e : pickups()) {
        EXPECT_TRUE(e->isReady);
        EXPECT_FALSE(e->Collider()->isTrigger()) << "solid again once every pair is out";
    }

    // The stage releases the pickups' templates with everything else it loaded, once when it ends and
    // again for the retry's stage.
    Engine::Ref<Stage> first(&stage());
    manager().RetryStage(request);
    ASSERT_TRUE(RunUntil([&] {
        return !first && manager().levelPlaying && manager().currentLevel && pickups().size() == 6;
    }, 12.0f));
    s.End();
    Run(0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StageTest, CollectionItemsOfTheRequestAreSpawnedAndCountedWhenSwallowed) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    SpecialEdibleSpawn items;
    items.collectionDatabaseIndex = 2; // the teddy bear
    items.spawnCount = 3;
    items.minLevel = items.maxLevel = 1;
    SpecialEdibleSpawn unknown;
    unknown.collectionDatabaseIndex = 99;
    unknown.spawnCount = 2;
    request->specialSpawns = {items, unknown};
    ASSERT_TRUE(LoadAndStart(request));
    EXPECT_TRUE(Logged("Collection item 99")) << "an index past the collection is logged and skipped";
    Run(2.5f); // the respawn has let the special spawns fall

    const std::vector<Edible*> teddies = EdiblesOf(stage(), "col_teddy");
    ASSERT_EQ(teddies.size(), 3u);
    for (Edible* e : teddies) {
        EXPECT_EQ(e->transform()->parent(), stage().transform());
        EXPECT_FLOAT_EQ(e->actualSize, 1.0f);
        EXPECT_TRUE(e->isReady);
        EXPECT_FALSE(e->Body()->isKinematic()) << "a special spawn is simulated";
    }
    EXPECT_EQ(stage().allEdibles.back().Get(), teddies.back()) << "special spawns come after the layout";

    // Dropped over the opening, away from the layout, it falls through and counts as a special item.
    Engine::Rigidbody* holeBody = hole().GetComponent<Engine::Rigidbody>();
    holeBody->SetPosition({0, 0, -40});
    Run(0.1f);
    teddies[0]->Body()->SetPosition(hole().transform()->position() + Engine::Vector3(0, 0.4f, 0));
    teddies[0]->Body()->SetVelocity(Engine::Vector3::zero());
    ASSERT_TRUE(RunUntil([&] { return teddies[0]->isEaten; }, 3.0f));
    EXPECT_EQ(hole().specialItemCollected, 1);
    EXPECT_EQ(hole().coinCollected, 0);
    EXPECT_EQ(manager().gameplayUI.boxCollectionGameplayUI.count, 1);
    EXPECT_EQ(manager().gameplayUI.boxCollectionGameplayUI.icon, "collect_2");
}

TEST_F(StageTest, RespawnReadiesEverythingAtOnceAndAfterTwoSecondsSleepsOnlyTheLayout) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    SpecialEdibleSpawn coins;
    coins.edibleID = "Coin";
    coins.spawnCount = 2;
    request->specialSpawns = {coins};
    s.Load(request);
    ASSERT_TRUE(RunUntil([&] { return manager().player.Get() != nullptr; }, 10.0f));
    Run(0.05f); // the hole's start step begins the respawn
    const std::vector<Edible*> spawned = EdiblesOf(stage(), "Coin");
    ASSERT_EQ(spawned.size(), 2u);
    for (const auto& e : stage().allEdibles) EXPECT_TRUE(e->isReady) << e->name();
    Run(1.7f);
    for (Edible* coin : spawned) EXPECT_TRUE(coin->Body()->isKinematic()) << "held as its template until the wait is over";
    Run(0.5f);
    for (Edible* coin : spawned) EXPECT_FALSE(coin->Body()->isKinematic()) << "not to stay kinematic: it drops";
    int asleep = 0;
    for (const auto& e : stage().allEdibles)
        if (e->sk) {
            EXPECT_TRUE(e->Body()->isKinematic()) << e->name();
            ++asleep;
        }
    EXPECT_GT(asleep, 0);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
