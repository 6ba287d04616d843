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
    // Keeps the order of allEdibles, so the last match can later be compared with the last entry
    // of the list. Empty refs and edibles without a definition are skipped before the id is read.
    std::vector<Edible*> found;
    for (const auto& e : stage.allEdibles)
        if (e && e->EdibleDefinition() && e->EdibleDefinition()->id == id) found.push_back(e.Get());
    return found;
}

TEST_F(StageTest, WinStreakPickupsFlyOutInMirroredPairsAndTheStageEndsAndRetriesCleanly) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    // The count is in pairs: 3 gives bonus tier 3 and six pickups.
    request->powerSpawnUpCount = 3;
    // The load is stepped by hand from here, so that the 3 s wait can be measured from the frame
    // in which the player appears.
    s.Load(request);
    // Walks the stage's children, because the pickups are missing from allEdibles. The order found
    // matters later: index 2k must be the lightning half of pair k and 2k + 1 its chrono half.
    auto pickups = [&] {
        std::vector<Edible*> all;
        for (Edible* e : stage().GetComponentsInChildren<Edible>())
            if (dynamic_cast<LightningPowerUp*>(e) || dynamic_cast<ChronoPowerUp*>(e)) all.push_back(e);
        return all;
    };
    // A sideways speed is the sign of a throw. Every pair has one, the smallest being 2, so a
    // pickup that exists but still rests does not pass.
    auto thrown = [](Edible* e) { return e->Body() && std::fabs(e->Body()->velocity().x) > 0.0f; };
    // The bonus visual shows 3 s after the bake (the hole is made right after it), before any pickup.
    const GameplayHudState& ui = manager().gameplayUI;
    ASSERT_TRUE(RunUntil([&] { return manager().player.Get() != nullptr; }, 10.0f));
    // Brackets the delay: hidden at 2.9 s, shown by 3.2 s at the latest.
    Run(2.9f);
    EXPECT_FALSE(ui.winStreakBonusVisualShown);
    ASSERT_TRUE(RunUntil([&] { return ui.winStreakBonusVisualShown; }, 0.3f));
    EXPECT_EQ(ui.winStreakBonusTier, 3);
    EXPECT_TRUE(pickups().empty());
    // Waits for all six to be moving at the same time, so the speeds below are read while the
    // first pair is still in flight.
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
        // Speed grows by 3.5 a pair and the side alternates: k = 0 gives -2, k = 1 gives 5.5 and k
        // = 2 gives -9 for the lightning half, with the opposite sign for the chrono half. The
        // forward speed below runs 15, 20, 25.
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
    EXPECT_TRUE(ui.winStreakBonusVisualShown);
    // The pickups turn solid and the visual closes shortly after the last throw, not in the same
    // frame, so some time has to pass first.
    Run(0.6f);
    for (Edible* e : pickups()) {
        EXPECT_TRUE(e->isReady);
        EXPECT_FALSE(e->Collider()->isTrigger()) << "solid again once every pair is out";
    }
    EXPECT_FALSE(ui.winStreakBonusVisualShown) << "closed once the last pair is out";

    // The stage releases the pickups' templates with everything else it loaded, once when it ends and
    // again for the retry's stage.
    Engine::Ref<Stage> first(&stage());
    // The ref to the first stage reads as empty once that stage is destroyed. The wait below needs
    // this as well as the six pickups, or the old stage's own six could satisfy it before the
    // retry has built anything.
    manager().RetryStage(request);
    ASSERT_TRUE(RunUntil([&] {
        return !first && manager().levelPlaying && manager().currentLevel && pickups().size() == 6;
    }, 12.0f));
    // The second stage is ended too before the error list is read, so both rounds of releasing are
    // covered.
    s.End();
    Run(0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StageTest, WithoutAWinStreakNoPickupIsThrownAndNoneIsLoaded) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    request->powerSpawnUpCount = 0;
    ASSERT_TRUE(LoadAndStart(request));
    // Well past the 3 s at which the bonus visual shows when there is a streak.
    Run(5.0f);
    EXPECT_FALSE(manager().gameplayUI.winStreakBonusVisualShown);
    // The handles cover assets of several kinds, so a result that is not an edible comes back null
    // and is passed over.
    for (const auto& handle : stage().loadedHandles) {
        const Edible* loaded = handle.Convert<Edible>().Result();
        EXPECT_FALSE(loaded && (dynamic_cast<const LightningPowerUp*>(loaded) || dynamic_cast<const ChronoPowerUp*>(loaded)));
    }
}

TEST_F(StageTest, SpecialSpawnsDropFromFiveUnitsUpWithTheirDrawnSize) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    // A range of -1 to -1 sets no level of its own and leaves the size to the bomb tiers or to the
    // default range.
    auto spawn = [](const char* id, int count, int lo, int hi) {
        SpecialEdibleSpawn sp;
        sp.edibleID = id;
        sp.spawnCount = count;
        sp.minLevel = lo;
        sp.maxLevel = hi;
        return sp;
    };
    SpecialEdibleSpawn bombs = spawn("Bomb", 5, -1, -1);
    // With a single tier there is nothing to choose between, so all five bombs must have size 3.
    bombs.bombTierConfigs = std::vector<BombTierConfig>{{3, 100.0f}};
    // One row for each way to get a size: from a tier, from the default range, from a fixed range
    // of 4 to 4, and a count of 0 that spawns nothing.
    request->specialSpawns = {bombs, spawn("Coin", 40, -1, -1), spawn("col_gem", 3, 4, 4), spawn("col_duck", 0, -1, -1)};
    s.Load(request);
    // Stops at the first frame with a player, before the hole's start step begins the respawn.
    // Later the spawns would be falling and the height check below would fail.
    ASSERT_TRUE(RunUntil([&] { return manager().player.Get() != nullptr; }, 10.0f));

    // Each: its drawn sizes. Bombs take their only tier; without tiers the sizes run 2 to 5 by default.
    struct Case {
        const char* id;
        std::size_t count;
        float lo, hi;
    };
    for (const Case c : {Case{"Bomb", 5, 3, 3}, Case{"Coin", 40, 2, 5}, Case{"col_gem", 3, 4, 4}, Case{"col_duck", 0, 0, 0}}) {
        std::vector<Edible*> spawned;
        for (Edible* e : EdiblesOf(stage(), c.id))
            if (e->transform()->parent() == stage().transform()) spawned.push_back(e);
        ASSERT_EQ(spawned.size(), c.count) << c.id;
        std::vector<float> sizes;
        for (Edible* e : spawned) {
            EXPECT_FLOAT_EQ(e->transform()->position().y, 5.0f) << c.id << ": held until the respawn lets it drop";
            const Engine::Vector3 angles = e->transform()->eulerAngles();
            EXPECT_NEAR(angles.x, 0.0f, 1e-3f) << c.id;
            EXPECT_NEAR(angles.y, std::round(angles.y), 1e-2f) << c.id << ": whole degrees";
            EXPECT_FALSE(e->sk) << c.id;
            EXPECT_EQ(e->level.Get(), &stage());
            EXPECT_GE(e->actualSize, c.lo) << c.id;
            EXPECT_LE(e->actualSize, c.hi) << c.id;
            sizes.push_back(e->actualSize);
        }
        // Rows with one possible size or no spawns have no ends to compare, and an empty list has
        // no minimum to dereference. For the coins, if the four sizes 2 to 5 are equally likely,
        // 40 draws miss a given end about once in 100,000 runs.
        if (c.lo != c.hi && !sizes.empty()) {
            EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), c.lo) << c.id << ": both ends are drawn";
            EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), c.hi) << c.id;
        }
    }
    // A spawn of none still loads its template, released with the stage.
    bool loaded = false;
    for (const auto& handle : stage().loadedHandles) {
        const Edible* e = handle.Convert<Edible>().Result();
        loaded = loaded || (e && e->EdibleDefinition() && e->EdibleDefinition()->id == "col_duck");
    }
    EXPECT_TRUE(loaded);
}

TEST_F(StageTest, MapFitAndGroundPointsFollowTheEdiblesArea) {
    // The stage is put together by hand with three edibles, so its area is known exactly: x from
    // -10 to 10 and z from -4 to 6.
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    Stage* st = root->AddComponent<Stage>();
    st->mapParent = Engine::GameObject::Create("Map", root->transform())->transform();
    for (Engine::Vector3 p : {Engine::Vector3(-10, 0, 2), Engine::Vector3(10, 0, -4), Engine::Vector3(4, 0, 6)}) {
        Engine::GameObject* e = Engine::GameObject::Create("Edible", root->transform());
        e->transform()->SetPosition(p);
        st->allEdibles.emplace_back(e->AddComponent<Edible>());
    }
    st->RescaleMap();
    // The x side is 20 and the z side 10. With a margin of 10 the wider one gives 30 * 1.4 / 200 =
    // 0.21, used for both axes so the map keeps its proportions.
    const float scale = (20.0f + 10.0f) * 1.4f / 200.0f; // the wider side (x) decides
    EXPECT_FLOAT_EQ(st->mapParent->localScale().x, scale);
    EXPECT_FLOAT_EQ(st->mapParent->localScale().y, scale);
    // The middle of the area: x = (-10 + 10) / 2 = 0 and z = (-4 + 6) / 2 = 1.
    EXPECT_EQ(st->mapParent->position(), Engine::Vector3(0, 0, 1));

    // x is drawn first, then z, both across the whole area; a value within 3 of a centre line is pushed
    // 3 toward the positive side.
    Engine::Random::InitState(77);
    std::vector<Engine::Vector3> expected;
    for (int i = 0; i < 60; ++i) {
        // These draws must be made in the same order and with the same bounds as in
        // GetRandomGroundPosition. One extra or swapped draw shifts every later value of the
        // sequence.
        float x = Engine::Random::Range(-10.0f, 10.0f);
        float z = Engine::Random::Range(-4.0f, 6.0f);
        // The push always adds, whatever the sign: 2 becomes 5, but -2 becomes 1, which is still
        // near the centre line.
        if (std::fabs(x) < 3.0f) x += 3.0f;
        if (std::fabs(z) < 3.0f) z += 3.0f;
        expected.emplace_back(x, 0.0f, z);
    }
    Engine::Random::InitState(77);
    int pushed = 0;
    for (const Engine::Vector3& e : expected) {
        const Engine::Vector3 p = st->GetRandomGroundPosition();
        EXPECT_EQ(p, e);
        // An x between 0 and 3 can only come from a draw between -3 and 0 that was pushed, so
        // counting these proves that the branch was taken.
        pushed += p.x > 0.0f && p.x < 3.0f;
    }
    EXPECT_GT(pushed, 0) << "the draws reach the centre band";
}

TEST_F(StageTest, MissionMarkersMarkABlockOnceAndAnEdibleFarFromItsBlockOnItsOwn) {
    StartOnEmptyGround();
    Stage& st = stage();
    Engine::GameObject* object = Engine::GameObject::Create("Block X", st.transform());
    object->transform()->SetPosition({40, 0, 40});
    object->AddComponent<Block>();
    // The edible is made a child of the block first and then moved in world space, so the offset
    // is the real distance from the block, whatever the parenting did to its local position.
    auto under = [&](const std::string& id, Engine::Vector3 offset) {
        Edible* e = Place(id, {0, 0, 0});
        e->transform()->SetParent(object->transform(), true);
        e->transform()->SetPosition(object->transform()->position() + offset);
        return e;
    };
    // This one and the next two all stand 5 units from the block (3, 4, 5 for the duck), while the
    // last stands 20 away.
    Edible* near = under("col_gem", {5, 0, 0});
    under("col_gem", {0, 0, 5});
    under("col_duck", {3, 0, -4});            // another mission beside the same block
    Edible* far = under("col_gem", {20, 0, 0}); // rolled away from its block
    st.loadStageParameter->swappedMissionList = {{"col_gem", 3}, {"col_duck", 1}};
    st.ShowMissionIndicator();
    // Four edibles give two markers: the three near ones share the block's, and the far one
    // carries its own.
    ASSERT_EQ(st.markedEdibles.size(), 2u);
    EXPECT_EQ(st.markedEdibles[0]->gameObject(), object);
    EXPECT_EQ(st.markedEdibles[0]->icon, near->EdibleDefinition()->icon) << "the first mission's icon";
    EXPECT_EQ(st.markedEdibles[1]->gameObject(), far->gameObject());
    EXPECT_EQ(object->GetComponents<MissionMarker>().size(), 1u);
    st.HideMissionIndicator();
    EXPECT_TRUE(st.markedEdibles.empty());
    // The list is empty at once, but the marker components are looked for only after some frames
    // have run.
    Run(0.05f);
    EXPECT_EQ(object->GetComponent<MissionMarker>(), nullptr);
    EXPECT_EQ(far->GetComponent<MissionMarker>(), nullptr);
}

TEST_F(StageTest, CollectionItemsOfTheRequestAreSpawnedAndCountedWhenSwallowed) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    SpecialEdibleSpawn items;
    // The index selects both the edible, "col_teddy", and the counter icon "collect_2" checked at
    // the end.
    items.collectionDatabaseIndex = 2; // the teddy bear
    items.spawnCount = 3;
    items.minLevel = items.maxLevel = 1;
    SpecialEdibleSpawn unknown;
    unknown.collectionDatabaseIndex = 99;
    unknown.spawnCount = 2;
    request->specialSpawns = {items, unknown};
    ASSERT_TRUE(LoadAndStart(request));
    EXPECT_TRUE(Logged("Collection item 99")) << "an index past the collection is logged and skipped";
    // Longer than the 2 s for which the respawn holds special spawns.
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
    // The hole is moved through its body, and the short run lets physics carry that to the
    // transform, which is read next to place the teddy.
    holeBody->SetPosition({0, 0, -40});
    Run(0.1f);
    teddies[0]->Body()->SetPosition(hole().transform()->position() + Engine::Vector3(0, 0.4f, 0));
    // Clears the speed left from the first drop, so the teddy falls straight into the opening.
    teddies[0]->Body()->SetVelocity(Engine::Vector3::zero());
    ASSERT_TRUE(RunUntil([&] { return teddies[0]->isEaten; }, 3.0f));
    // A collection item must raise the special counter alone and leave the coins untouched.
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
    // About 1.75 s into the respawn, and 2.25 s after the next run, one on each side of the 2 s
    // wait.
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
    // Without this count the loop would also pass if it had found nothing to check.
    EXPECT_GT(asleep, 0);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
