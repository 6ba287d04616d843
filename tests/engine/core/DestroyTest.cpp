/*
 * Covers what destruction does to references, hook order, delays and the hierarchy, for single
 * objects, components and whole batches. Tests destroy something and then compare the journal of
 * hook calls, or the names left in the scene, with an expected list. Object::Destroy takes effect
 * as a frame is stepped, while DestroyImmediate acts within the call. Checks made afterwards go
 * through Ref, which reads null once its object is gone, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

class DestroyTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Journal().clear();
    }
};

TEST_F(DestroyTest, RefReadsNullOnlyAfterTheDeferredDestroy) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    Ref<Transform> transformRef = go->transform();
    Ref<GameObject> copy = ref;
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(copy == nullptr);
    // The transform was never destroyed by name; it went with its object, and its own reference
    // shows it.
    EXPECT_EQ(transformRef.Get(), nullptr);

    // A new object may reuse the slot; the old reference stays null.
    GameObject* other = GameObject::Create("B");
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(Ref<GameObject>(other), ref);
}

TEST_F(DestroyTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> ref = GameObject::Create("A");
    Object::Destroy(ref.Get(), 1.0f);
    Frames(25, 0.02f); // 0.5 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    Frames(100, 0.02f);
    EXPECT_TRUE(ref) << "a scaled delay stands still at time scale 0";
    Time::SetTimeScale(1.0f);
    // 25 + 24 frames make 0.98 s of scaled time, just short of the 1 s delay; the next two bring
    // it to 1.02 s. The 100 frames at scale 0 add nothing.
    Frames(24, 0.02f);
    EXPECT_TRUE(ref);
    Frames(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingAnObjectTakesChildrenAndComponents) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    GameObject* sleeping = GameObject::Create("S", child->transform());
    // Has to come before the script is added, since it is the inactive object that keeps the
    // script from waking.
    sleeping->SetActive(false);
    parent->AddComponent<Recorder>()->recordFrames = false;
    Ref<Recorder> childScript = child->AddComponent<Recorder>();
    sleeping->AddComponent<Recorder>();
    Journal().clear();

    Object::DestroyImmediate(parent);
    EXPECT_EQ(Journal(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}))
        << "OnDisable on the whole tree, then OnDestroy; the never-awoken script gets neither";
    EXPECT_FALSE(childScript);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

/// Roots R, X, Y, Z; R holds A (over A1), B (over B1), C and D; every object journals its hooks.
std::map<std::string, Ref<GameObject>> BuildWorld() {
    std::map<std::string, Ref<GameObject>> world;
    auto make = [&](const std::string& name, const char* parent) {
        GameObject* go = GameObject::Create(name, parent ? world.at(parent)->transform() : nullptr);
        go->AddComponent<Recorder>()->recordFrames = false;
        world[name] = go;
    };
    // Parents are made before their children, because `make` looks the parent up with at(), which
    // throws for a name not yet in the map.
    for (const char* root : {"R", "X", "Y", "Z"}) make(root, nullptr);
    for (const char* child : {"A", "B", "C", "D"}) make(child, "R");
    make("A1", "A");
    make("B1", "B");
    // Lets the scripts' Start run before the journal is cleared. Otherwise a deferred destroy,
    // which steps a frame, would journal those calls and differ from an immediate one.
    PlayerLoop::Step(0.02f);
    Journal().clear();
    return world;
}

/// The names of what is left: R's children, then the scene's roots.
Lines Survivors(const std::map<std::string, Ref<GameObject>>& world) {
    Lines names;
    // R itself must still be alive, as its Ref is followed without a check.
    for (Transform* child : world.at("R")->transform()->children()) names.push_back(child->name());
    names.push_back("|");
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name());
    return names;
}

TEST_F(DestroyTest, ABatchDestroysAsOneByOneDoes) {
    // A child before its parent goes first on its own; a child after its parent goes with the parent's subtree.
    const Lines order{"A1", "A", "B", "B1", "D", "X", "Z"};
    Lines oneByOneJournal, oneByOneLeft;
    {
        auto world = BuildWorld();
        // B1 follows B in the order and has gone with it by its turn, so its Ref reads null and it
        // is skipped. The batches below are handed B1's pointer while it is still alive.
        for (const auto& name : order)
            if (GameObject* go = world.at(name).Get()) Object::DestroyImmediate(go);
        oneByOneJournal = Journal();
        oneByOneLeft = Survivors(world);
    }
    EXPECT_EQ(oneByOneLeft, (Lines{"C", "|", "R", "Y"}));
    PlayerLoop::Reset();
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "deferred" : "immediate");
        auto world = BuildWorld();
        std::vector<Object*> batch;
        for (const auto& name : order) batch.push_back(world.at(name).Get());
        if (deferred) {
            for (Object* o : batch) Object::Destroy(o);
            Frames(1);
        } else {
            Object::DestroyImmediate(batch);
        }
        EXPECT_EQ(Journal(), oneByOneJournal);
        EXPECT_EQ(Survivors(world), oneByOneLeft);
        // What was unlinked ahead is linked nowhere any more: the survivors' lists and parents stay sound.
        GameObject* fresh = GameObject::Create("New", world.at("R")->transform());
        // C is the one child left under R, at index 0, so a new child gets index 1. A stale entry
        // in the list would push it further.
        EXPECT_EQ(fresh->transform()->GetSiblingIndex(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
        PlayerLoop::Reset();
        Journal().clear();
    }
}

TEST_F(DestroyTest, AHookOfABatchMayDestroyOrMoveAnotherMemberOfIt) {
    struct Mover : MonoBehaviour {
        std::function<void()> onDestroy;
        void OnDestroy() override { onDestroy(); }
    };
    auto world = BuildWorld();
    Ref<GameObject> b = world.at("B"), c = world.at("C"), d = world.at("D"), y = world.at("Y");
    // A heads the batch, so its OnDestroy runs while C and D still wait their turn: one is
    // destroyed early, the other moved to a parent outside the batch.
    world.at("A")->AddComponent<Mover>()->onDestroy = [&] {
        Object::DestroyImmediate(c.Get());
        d->transform()->SetParent(y->transform()); // still in the batch: it goes all the same
    };
    Frames(1);
    Object::DestroyImmediate(std::vector<Object*>{world.at("A").Get(), c.Get(), d.Get()});
    EXPECT_FALSE(c);
    EXPECT_FALSE(d);
    EXPECT_EQ(y->transform()->childCount(), 0);
    EXPECT_EQ(Survivors(world), (Lines{"B", "|", "R", "X", "Y", "Z"}));
    // Takes down the hierarchy that the batch has altered; B, untouched so far, must still be
    // reached through R.
    Object::DestroyImmediate(world.at("R").Get());
    EXPECT_FALSE(b);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->recordFrames = false;
    Journal().clear();
    Object::Destroy(r);
    Frames(1);
    // No frame had run since the script was added, so its Start comes in the same frame that ends
    // with its destruction.
    EXPECT_EQ(Journal(), (Lines{"A.Start", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The component left is the Transform. It cannot be destroyed apart from its object: the
    // request below is logged as an error and the transform stays.
    EXPECT_EQ(go->components().size(), 1u);

    LogCapture log;
    Object::Destroy(go->transform());
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform"));
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(DestroyTest, ObjectDestroyedDuringUpdateGetsNoFurtherCalls) {
    struct Killer : MonoBehaviour {
        Ref<GameObject> victim;
        // On the second frame the victim reads null, so DestroyImmediate is handed a null pointer
        // and has to let it pass.
        void Update() override { Object::DestroyImmediate(victim.Get()); }
    };
    // The killer is made before the victim, so its Update comes first and the victim goes while
    // its own Update for that frame is still due.
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("V");
    victim->AddComponent<Recorder>();
    killer->victim = victim;
    Journal().clear();
    Frames(1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "V.Update"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "V.OnDestroy"), 1);
    Frames(1); // the loop's lists no longer hold it
}

TEST_F(DestroyTest, InstanceIdsAreUniqueAmongLiveObjects) {
    std::set<int> ids;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 50; ++i) objects.push_back(GameObject::Create("O"));
    for (int i = 0; i < 50; i += 2) Object::DestroyImmediate(objects[static_cast<std::size_t>(i)]);
    // Fills the 25 gaps just made, the case where a reused slot could bring back an id. 50 live
    // objects with a transform each give 100 distinct ids.
    for (int i = 0; i < 25; ++i) GameObject::Create("N");
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        EXPECT_TRUE(ids.insert(root->GetInstanceID()).second);
        EXPECT_TRUE(ids.insert(root->transform()->GetInstanceID()).second);
    }
    EXPECT_EQ(ids.size(), 100u);
}

} // namespace
} // namespace Engine::Testing
