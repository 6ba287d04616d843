/*
 * Checks the component pool and the container that keeps one pool per template. A pool moves
 * copies between an active and an inactive list: Spawn takes from the back of the inactive list or
 * instantiates, and Release puts the copy back at once, after a delay or when a condition holds.
 * Waiting releases fire from PlayerLoop::Step, so tests step the loop to reach them. The tests
 * compare pointers to tell a reused copy from a new one.
 */
#include "framework/runtime/CustomPool.h"
#include "framework/runtime/PoolsContainer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "framework/utilities/Debug.h"

namespace {

using namespace Zandu;
using Engine::GameObject;
using Engine::Vector3;

// Has no state of its own; the tests care about which instance comes back and not about what it
// holds.
struct Toast : Engine::Cloneable<Toast, Engine::MonoBehaviour> {};

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        GameObject* prefabObject = GameObject::CreatePrefab("Toast");
        prefab = prefabObject->AddComponent<Toast>();
        parentObject = GameObject::Create("Parent");
        // Away from the origin, so local and world positions differ: local x 0 under this parent
        // is world x 10.
        parentObject->transform()->SetPosition(Vector3{10, 0, 0});
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Toast* prefab = nullptr;
    GameObject* parentObject = nullptr;
};

TEST_F(PoolsTest, LimitRecyclesTheOldestCopyInUse) {
    CustomPool<Toast> pool(prefab, 0, parentObject->transform(), "toast");
    pool.SetLimitNumber(3);
    Toast* first = pool.Spawn(Vector3{1, 0, 0}, false);
    pool.Spawn();
    pool.Spawn();
    // With three copies in use the limit is reached, so the pool takes back the oldest one and
    // moves it to the new position instead of creating a fourth.
    Toast* fourth = pool.Spawn(Vector3{4, 0, 0}, false);
    EXPECT_EQ(fourth, first);
    EXPECT_EQ(fourth->transform()->localPosition().x, 4.0f);
    // The recycled copy goes to the back of the active list, so it is now the newest and the
    // second copy is next in line.
    EXPECT_EQ(pool.ActiveList().back().Get(), first);
    EXPECT_EQ(pool.ActiveList().size() + pool.InactiveList().size(), 3u);
    EXPECT_EQ(parentObject->transform()->childCount(), 3);
}

TEST_F(PoolsTest, PositionsNamesAndParents) {
    CustomPool<Toast> named(prefab, 2, parentObject->transform(), "PoolName");
    ASSERT_EQ(named.InactiveList().size(), 2u);
    EXPECT_EQ(named.InactiveList()[0]->name(), "Toast");     // prepared copies: the template's name
    EXPECT_FALSE(named.InactiveList()[0]->gameObject()->activeSelf());
    // Two spawns use up the prepared copies, so the third has to instantiate one.
    named.Spawn();
    named.Spawn();
    Toast* fresh = named.Spawn();
    EXPECT_EQ(fresh->name(), "PoolName");                     // instantiated by a spawn: the pool's name
    EXPECT_EQ(fresh->transform()->position().x, 10.0f);       // local (0, 0, 0) under the parent

    CustomPool<Toast> orphan(prefab, 0);
    // Without a parent the pool makes its own, named "Pool_" plus the template's name.
    ASSERT_NE(orphan.Parent(), nullptr);
    EXPECT_EQ(orphan.Parent()->name(), "Pool_Toast");

    PoolsContainer<Toast> container(parentObject->transform());
    // The container's default spawn works in world space, unlike the pool's: the copy sits at
    // world x 0, which is local x -10 here.
    EXPECT_EQ(container.Spawn(prefab)->transform()->position().x, 0.0f);  // world (0, 0, 0)
}

TEST_F(PoolsTest, SceneTemplateJoinsAsTheFirstCopyHandedOut) {
    GameObject* inScene = GameObject::Create("Banner");
    Toast* sceneTemplate = inScene->AddComponent<Toast>();
    CustomPool<Toast> pool(sceneTemplate, 2, parentObject->transform());
    // Spawn takes from the back of this list, so the last place makes the template the first copy
    // handed out.
    EXPECT_EQ(pool.InactiveList().back().Get(), sceneTemplate);
    // Joining the pool switches the scene object off and moves it under the pool's parent.
    EXPECT_FALSE(inScene->activeSelf());
    EXPECT_EQ(inScene->transform()->parent(), parentObject->transform());
    EXPECT_EQ(pool.Spawn(), sceneTemplate);
}

TEST_F(PoolsTest, ReleaseReuseAndPrepare) {
    CustomPool<Toast> pool(prefab, 0, parentObject->transform());
    CustomPool<Toast> other(prefab, 0, parentObject->transform());
    // Starts as true so that the false below proves Spawn wrote to it.
    bool reused = true;
    Toast* a = pool.Spawn(Vector3{}, false, reused);
    EXPECT_FALSE(reused);
    Toast* b = pool.Spawn();
    Toast* stranger = other.Spawn();
    pool.Release(a);
    // The second release of a and the release of another pool's copy do nothing: b alone stays
    // active, a is listed once as inactive, and the stranger remains switched on.
    pool.Release(a);
    pool.Release(stranger);
    EXPECT_EQ(pool.ActiveList().size(), 1u);
    EXPECT_EQ(pool.InactiveList().size(), 1u);
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(pool.Spawn(Vector3{}, false, reused), a);
    EXPECT_TRUE(reused);

    pool.ReleaseAll();
    EXPECT_EQ(pool.Spawn(), a);  // a was last in the active list: reused first
    EXPECT_FALSE(b->gameObject()->activeSelf());

    CustomPool<Toast> prepared(prefab, 2, parentObject->transform());
    // Prepare fills up to a total and does not add that many: 2 become 5 here, and asking for 2
    // afterwards removes none.
    prepared.Prepare(5);
    EXPECT_EQ(prepared.InactiveList().size(), 5u);
    prepared.Prepare(2);
    EXPECT_EQ(prepared.InactiveList().size(), 5u);
}

TEST_F(PoolsTest, AutoRelocateTakesBackCopiesDeactivatedElsewhere) {
    for (bool relocate : {true, false}) {
        CustomPool<Toast> pool(prefab, 0, parentObject->transform(), "", relocate);
        Toast* copy = pool.Spawn();
        copy->gameObject()->SetActive(false);
        // With the flag on, Spawn finds the switched-off copy in the active list and hands it out
        // again; with it off, that copy still counts as in use and a new one is made.
        EXPECT_EQ(pool.Spawn() == copy, relocate);
    }
}

TEST_F(PoolsTest, DelayedAndConditionalReleasesSurviveDestroyedObjectsAndPools) {
    CustomPool<Toast> pool(prefab, 0, parentObject->transform());
    Toast* copy = pool.Spawn();
    pool.Release(copy, 0.5f);
    Engine::PlayerLoop::Step(0.3f);
    // The first release was due at 0.5 s, this one at 0.8 s. At 0.6 s the copy must still be
    // active, and at 0.9 s it must be gone.
    pool.Release(copy, 0.5f);  // replaces the first: 0.5 s from now
    Engine::PlayerLoop::Step(0.3f);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    Engine::PlayerLoop::Step(0.3f);
    EXPECT_FALSE(copy->gameObject()->activeSelf());

    bool ready = false;
    Toast* waiting = pool.Spawn();
    // The condition captures ready by reference and is asked again on later steps, so the release
    // follows the first step after it turns true.
    pool.Release(waiting->gameObject(), [&] { return ready; });
    Engine::PlayerLoop::Step(0.1f);
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    ready = true;
    Engine::PlayerLoop::Step(0.1f);
    EXPECT_FALSE(waiting->gameObject()->activeSelf());

    // The object, or the pool, is gone before the release fires.
    Toast* doomed = pool.Spawn();
    pool.Release(doomed, 0.2f);
    Engine::Object::Destroy(doomed->gameObject());
    auto shortLived = std::make_unique<CustomPool<Toast>>(prefab, 0, parentObject->transform());
    shortLived->Release(shortLived->Spawn(), 0.2f);
    // The pool dies with a release still waiting; the steps below pass its 0.2 s and must not
    // touch the deleted pool.
    shortLived.reset();
    Engine::PlayerLoop::Step(0.3f);
    Engine::PlayerLoop::Step(0.3f);
    Toast* next = pool.Spawn();  // the destroyed copy is dropped, not handed out
    EXPECT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(PoolsTest, ContainerKeepsOnePoolPerTemplateAndFindsTheOwnerOfACopy) {
    // The Info lines counted below need the framework logger on; it goes off again right after the
    // count.
    Debug::SetEnabled(true);
    Engine::LogCapture capture;
    PoolsContainer<Toast> container(parentObject->transform());
    GameObject* otherPrefabObject = GameObject::CreatePrefab("Coin");
    Toast* otherPrefab = otherPrefabObject->AddComponent<Toast>();
    CustomPool<Toast>* pool = container.Add(prefab);
    EXPECT_EQ(container.Add(prefab), pool);
    EXPECT_EQ(container.Add(prefab), pool);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Info).size(), 2u);
    Debug::SetEnabled(false);

    Toast* toast = container.Spawn(prefab);
    // This template was never added, so Spawn creates its pool and the count rises to two.
    Toast* coin = container.Spawn(otherPrefab, Vector3{1, 2, 3}, true);
    EXPECT_EQ(container.PoolCount(), 2u);
    EXPECT_EQ(container.GetActiveList(), (std::vector<Toast*>{toast, coin}));
    container.Release(coin);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    // The released coin is missing from the active items but still belongs to the container's full
    // list.
    EXPECT_EQ(container.GetAllItems(), (std::vector<Toast*>{toast, coin}));
    EXPECT_EQ(container.FindComponent(coin->gameObject()), coin);

    // A copy the container did not spawn: only the pool that lists it as active releases it.
    Toast* direct = pool->Spawn();
    container.Release(direct);
    EXPECT_FALSE(direct->gameObject()->activeSelf());
}

}  // namespace
