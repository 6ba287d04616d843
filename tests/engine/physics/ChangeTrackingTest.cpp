#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

using ChangeTrackingTest = PhysicsTest;

/// Whether a ray straight down at (x, z) hits the collider of object `name` (triggers included).
bool HitsAt(float x, float z, const std::string& name, int layerMask = Physics::AllLayers) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 20, z}, Vector3::down(), hit, 100.0f, layerMask, QueryTriggerInteraction::Collide))
        return false;
    return hit.collider != nullptr && hit.collider->name() == name;
}

// The world brings in only what changed; each change made once an object is in the world, by any of the ways
// it can come, must still reach it. Each case steps once so everything is in the world, changes one thing, and
// looks with a ray (queries sync first) or with the next steps.
TEST_F(ChangeTrackingTest, EveryKindOfChangeReachesTheWorld) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    };
    GameObject* parent = nullptr;
    GameObject* box = nullptr;
    GameObject* body = nullptr;
    auto build = [&] {
        parent = GameObject::Create("Parent");
        box = StaticBox("Box", {0, 0, 0}, {1, 1, 1}, 8);
        box->transform()->SetParent(parent->transform());
        body = GameObject::Create("Body");
        body->transform()->SetPosition({10, 0, 0});
        body->SetActive(false); // kinematic before it joins the world
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        body->SetActive(true);
        GameObject* part = StaticBox("Part", {10, 0, -3}, {1, 1, 1});
        part->transform()->SetParent(body->transform());
        Steps(1);
    };
    const std::vector<Case> cases = {
        {"a parent moves",
         [&] { parent->transform()->SetPosition({4, 0, 0}); },
         [&] {
             EXPECT_TRUE(HitsAt(4, 0, "Box"));
             EXPECT_FALSE(HitsAt(0, 0, "Box"));
         }},
        {"a parent grows",
         [&] { parent->transform()->SetLocalScale({3, 1, 3}); },
         [&] { EXPECT_TRUE(HitsAt(1.2f, 0, "Box")); }},
        {"the size changes",
         [&] { box->GetComponent<BoxCollider>()->SetSize({3, 1, 3}); },
         [&] { EXPECT_TRUE(HitsAt(1.2f, 0, "Box")); }},
        {"a part moves on its body",
         [&] { body->transform()->GetChild(0)->SetLocalPosition({0, 0, 3}); },
         [&] {
             EXPECT_TRUE(HitsAt(10, 3, "Part"));
             EXPECT_FALSE(HitsAt(10, -3, "Part"));
         }},
        {"its body moves",
         [&] { body->transform()->SetPosition({10, 0, 5}); },
         [&] {
             Steps(1); // a body's box in the broadphase follows it at the step
             EXPECT_TRUE(HitsAt(10, 2, "Part"));
             EXPECT_FALSE(HitsAt(10, -3, "Part"));
         }},
        {"it moves under a body",
         [&] { box->transform()->SetParent(body->transform(), false); }, // at the body's origin now
         [&] {
             EXPECT_TRUE(HitsAt(10, 0, "Box"));
             EXPECT_FALSE(HitsAt(0, 0, "Box"));
             EXPECT_EQ(box->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
         }},
        {"its body becomes dynamic",
         [&] { body->GetComponent<Rigidbody>()->SetIsKinematic(false); },
         [&] {
             Steps(10);
             EXPECT_LT(body->transform()->position().y, -0.1f) << "falls";
         }},
        {"its body goes",
         [&] { Object::DestroyImmediate(body->GetComponent<Rigidbody>()); },
         [&] {
             EXPECT_TRUE(HitsAt(10, -3, "Part")) << "stays where it was, as a static collider";
             EXPECT_EQ(body->transform()->GetChild(0)->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLoop::Reset();
        build();
        c.change();
        c.check();
    }
}

// Layer, matrix and trigger changes reach bodies already at rest: a box on a floor falls through once the two stop
// colliding, whichever side changed.
TEST_F(ChangeTrackingTest, LayerMatrixAndTriggerChangesReachBodiesAtRest) {
    struct Case {
        const char* name;
        bool asleep; // left asleep: a body whose own layer or filter changes wakes as it re-enters the world
        std::function<void(GameObject* floor, GameObject* box)> change;
    };
    const std::vector<Case> cases = {
        {"the box's layer", true, [](GameObject*, GameObject* box) { box->SetLayer(10); }},
        {"the floor's layer", false, [](GameObject* floor, GameObject*) { floor->SetLayer(10); }},
        {"the matrix", true, [](GameObject*, GameObject*) { Physics::IgnoreLayerCollision(8, 9, true); }},
        {"the floor turned trigger", false,
         [](GameObject* floor, GameObject*) { floor->GetComponent<BoxCollider>()->SetIsTrigger(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLoop::Reset();
        Physics::ResetSettings();
        Physics::IgnoreLayerCollision(10, 8, true);
        Physics::IgnoreLayerCollision(10, 9, true);
        GameObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20}, 8);
        GameObject* box = BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 9);
        Steps(150); // past the two seconds at rest after which a body sleeps
        EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
        ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
        if (!c.asleep) box->GetComponent<Rigidbody>()->WakeUp();
        c.change(floor, box);
        Steps(30);
        EXPECT_LT(box->transform()->position().y, -1.0f);
    }
}

// A body's mass set while it rests in the world counts from the next step.
TEST_F(ChangeTrackingTest, MassChangeOfABodyInTheWorldCounts) {
    GameObject* box = BodyBox("Box", {0, 5, 0}, {1, 1, 1});
    Physics::SetGravity(Vector3::zero());
    Steps(1);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetMass(4.0f);
    Steps(1);
    rb->AddForce({0, 40, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-3f);
}

// Moving and then destroying in the same frame leaves nothing behind for the next sync to touch.
TEST_F(ChangeTrackingTest, ObjectsChangedThenDestroyedBeforeTheStepAreForgotten) {
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back(BodyBox("B" + std::to_string(i), {2.0f * i, 5, 0}, {1, 1, 1}));
    Steps(1);
    for (GameObject* b : boxes) b->transform()->SetPosition(b->transform()->position() + Vector3(0, 1, 0));
    for (std::size_t i = 0; i < 20; i += 2) Object::DestroyImmediate(boxes[i]);
    Object::DestroyImmediate(std::vector<Object*>(boxes.begin() + 20, boxes.begin() + 30));
    Steps(2);
    EXPECT_GT(boxes[1]->transform()->position().y, 5.5f) << "the survivors' moves still count";
    EXPECT_EQ(detail::PhysicsWorld::Get().world().getNumCollisionObjects(), 20);
}

// The pose a step writes into a body's transform is taken in without a sync; whatever else moves with the body
// (a trigger on its own object, a trigger and a solid part on children) still follows it, and a move by code after
// the step still places it.
TEST_F(ChangeTrackingTest, CollidersRidingAFallingBodyFollowItsStepsAndMovesByCode) {
    GameObject* body = BodyBox("Body", {0, 10, 0}, {1, 1, 1});
    auto* own = body->AddComponent<SphereCollider>();
    own->SetRadius(0.8f);
    own->SetIsTrigger(true);
    GameObject* rider = StaticBox("Rider", {0, 10, 2}, {0.5f, 0.5f, 0.5f});
    rider->GetComponent<BoxCollider>()->SetIsTrigger(true);
    rider->transform()->SetParent(body->transform());
    GameObject* wing = StaticBox("Wing", {2, 10, 0}, {0.5f, 0.5f, 0.5f});
    wing->transform()->SetParent(body->transform());
    auto expectFollow = [&](const char* when) {
        SCOPED_TRACE(when);
        const Vector3 at = body->transform()->position();
        const std::pair<Collider*, Vector3> riders[] = {{own, {0, 0, 0}},
                                                        {rider->GetComponent<BoxCollider>(), {0, 0, 2}},
                                                        {wing->GetComponent<BoxCollider>(), {2, 0, 0}}};
        for (const auto& [collider, offset] : riders) {
            const Vector3 centre = collider->bounds().center;
            EXPECT_NEAR(centre.x, at.x + offset.x, 1e-3f) << collider->name();
            EXPECT_NEAR(centre.y, at.y + offset.y, 1e-3f) << collider->name();
            EXPECT_NEAR(centre.z, at.z + offset.z, 1e-3f) << collider->name();
        }
    };
    Steps(20);
    ASSERT_LT(body->transform()->position().y, 9.5f) << "falls";
    expectFollow("after falling");
    body->transform()->SetPosition({20, 10, 0});
    Steps(1);
    EXPECT_NEAR(body->GetComponent<Rigidbody>()->position().x, 20.0f, 1e-4f) << "the body took the move by code";
    expectFollow("after the move by code");
}

// A renewed world keeps nothing of the stages before it: the same stage built twice, each time in a renewed world,
// simulates the same piles to the last bit. It is refused while anything is in the world.
TEST_F(ChangeTrackingTest, ARenewedWorldSimulatesAsANewOne) {
    detail::PhysicsWorld& world = detail::PhysicsWorld::Get();
    auto pile = [] {
        StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Rigidbody*> boxes;
        for (int i = 0; i < 12; ++i)
            boxes.push_back(BodyBox("B" + std::to_string(i), {0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)}, {1, 1, 1})
                                ->GetComponent<Rigidbody>());
        Steps(80);
        std::vector<float> out;
        for (Rigidbody* b : boxes)
            for (float v : {b->position().x, b->position().y, b->position().z, b->rotation().y}) out.push_back(v);
        return out;
    };
    StaticBox("Left", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    EXPECT_FALSE(world.RenewWhileEmpty());
    EXPECT_EQ(world.world().getNumCollisionObjects(), 1) << "the world is kept while anything is in it";
    PlayerLoop::Reset();
    ASSERT_TRUE(world.RenewWhileEmpty());
    const std::vector<float> first = pile();
    PlayerLoop::Reset();
    ASSERT_TRUE(world.RenewWhileEmpty());
    EXPECT_EQ(pile(), first);
}

} // namespace
} // namespace Engine::Testing
