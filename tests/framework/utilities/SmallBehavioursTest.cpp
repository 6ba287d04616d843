/*
 * Exercises three small components inside a running player loop: a singleton, a group that
 * survives scene changes and a relay for animation events. Objects are created first and frames
 * are then stepped, since start-up and deferred destruction take effect as the loop advances. Ref
 * handles show whether an object still exists, and the exact number of frames between checks is
 * part of what is tested.
 */
#include "framework/utilities/AnimEventListener.h"
#include "framework/utilities/DontDestroyedGroup.h"
#include "framework/utilities/SimpleSingleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

using Engine::GameObject;
using Engine::PlayerLoop;
using Engine::Ref;

namespace {

class Manager : public Zandu::SimpleSingleton<Manager> {};

class SmallBehaviours : public ::testing::Test {
protected:
    // The loop is reset on both sides of each test so objects and pending work do not carry over.
    void SetUp() override { PlayerLoop::Reset(); }
    void TearDown() override { PlayerLoop::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            PlayerLoop::Step(0.02f);
    }
};

} // namespace

TEST_F(SmallBehaviours, SingletonKeepsTheFirstInstance) {
    GameObject* first = GameObject::Create("First");
    Manager* one = first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Manager>();
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // must not be used after the step.
    Ref<GameObject> secondRef(second);
    Frames(1);
    EXPECT_EQ(Manager::Instance(), one);
    EXPECT_FALSE(secondRef); // the copy destroyed its own object

    Engine::Object::Destroy(first);
    // Destroy is deferred, so a frame has to pass before the instance reads as null and a new one
    // can take its place.
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr); // a destroyed instance reads as absent
    GameObject* third = GameObject::Create("Third");
    Manager* three = third->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), three);
    Engine::Object::DestroyImmediate(third);
}

TEST_F(SmallBehaviours, DontDestroyedGroupKeepsOnlyTheFirstGroupWithChildren) {
    GameObject* empty = GameObject::Create("EmptyGroup");
    empty->AddComponent<Zandu::DontDestroyedGroup>();
    Ref<GameObject> emptyRef(empty);
    // The frame counts matter: after one frame the empty group must still exist, and only the
    // further frames may remove it.
    Frames(1); // Start runs and registers, then waits a frame
    EXPECT_TRUE(emptyRef);
    Frames(2);
    EXPECT_FALSE(emptyRef); // no children: removed one frame after it started

    GameObject* kept = GameObject::Create("Group");
    // The child is attached before any frame runs, so the group already has it when it starts;
    // without a child it would be removed like the one above.
    GameObject::Create("Child", kept->transform());
    kept->AddComponent<Zandu::DontDestroyedGroup>();
    Frames(3);
    ASSERT_TRUE(Ref<GameObject>(kept));
    // Being kept also means being moved to the scene that outlives scene loads.
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");

    GameObject* later = GameObject::Create("LaterGroup");
    GameObject* laterChild = GameObject::Create("LaterChild", later->transform());
    later->AddComponent<Zandu::DontDestroyedGroup>();
    // Both handles are taken before the step, because the copy and its child are destroyed during
    // it.
    Ref<GameObject> laterRef(later), laterChildRef(laterChild);
    Frames(1);
    EXPECT_FALSE(laterRef); // a copy is removed in its first step, children and all
    EXPECT_FALSE(laterChildRef);
    EXPECT_EQ(Zandu::DontDestroyedGroup::Instance(), kept->GetComponent<Zandu::DontDestroyedGroup>());
    // The kept group survives frames by design, so the test removes it itself.
    Engine::Object::DestroyImmediate(kept);
}

TEST_F(SmallBehaviours, AnimEventListenerRelaysToItsCallbacks) {
    GameObject* go = GameObject::Create("Chest");
    auto* listener = go->AddComponent<Zandu::AnimEventListener>();
    listener->Callback(); // nothing set: nothing happens
    listener->EventCallback("open");
    std::string seen;
    int calls = 0;
    // Both callbacks capture locals by reference, so they are valid only while this test runs; the
    // object is destroyed before it ends.
    listener->noParamEvent = [&] { ++calls; };
    listener->stringParamEvent = [&](const std::string& e) { seen = e; };
    listener->Callback();
    listener->EventCallback("open");
    // Just one call is counted, because the earlier one ran before a callback was set.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "open");
    Engine::Object::DestroyImmediate(go);
}
