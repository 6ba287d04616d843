/*
 * Checks ray casts, sphere overlaps and mesh colliders against small scenes whose distances can be
 * worked out by hand. The ray and overlap tests never run a frame: they build or change objects
 * and query at once, so they pass only if a query itself brings pending changes into the physics
 * world. The two mesh tests also step the simulation, to see bodies come to rest or to count
 * logged errors. The fixture resets the player loop and the physics settings around each test, so
 * no object or layer rule carries over.
 */
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

using QueryTest = PhysicsTest;

// The arm's box sits 3 units to the side of the body's own, so a ray at x = 3 can meet only the
// child and one at x = 0 only the parent. The hit must name the exact collider struck, yet report
// the Rigidbody of the parent for both.
TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndTheChildColliderOfACompound) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 5, 0});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<BoxCollider>(); // 1 × 1 × 1 at the body
    GameObject* arm = GameObject::Create("Arm", body->transform());
    arm->transform()->SetLocalPosition({3, 0, 0});
    auto* armBox = arm->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, armBox);
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
    // The arm's centre is at y = 5 and its half height is 0.5, so the top face is at 5.5, and a
    // ray from y = 10 travels 4.5 to it.
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, body->GetComponent<BoxCollider>());
    // The same ray needs 4.5 units to reach the top face, so a limit of 4 ends it half a unit
    // short.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 4.0f)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::zero(), hit)) << "no direction";
}

TEST_F(QueryTest, RaycastFiltersLayersTriggersAndSeesFlagChangesAtOnce) {
    GameObject* top = StaticBox("Top", {0, 2, 0}, {1, 1, 1}, 8);
    StaticBox("Bottom", {0, 0, 0}, {1, 1, 1}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Top");
    // Bit 0 admits layer 0 alone, so the ray passes through Top on layer 8 and goes on to the box
    // beneath.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.0f, 1 << 0));
    EXPECT_EQ(hit.collider->name(), "Bottom") << "layer mask";

    auto* box = top->GetComponent<BoxCollider>();
    box->SetIsTrigger(true); // no step in between: the query sees it anyway
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Bottom");
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Top");
    // Turning the flag back shows that the change is picked up in both directions, with the same
    // Ignore query that skipped Top before.
    box->SetIsTrigger(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Top");
    top->SetLayer(2); // "Ignore Raycast" is left out by default
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Bottom");
    top->transform()->SetPosition({0, 20, 0});
    top->SetLayer(0);
    ASSERT_TRUE(Physics::Raycast({0, 30, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Top") << "a moved transform is seen without a step";
}

// Around a sphere of radius 1 at the origin, the nearest points lie at 0.7 for Sensor and
// OtherLayer, 0.9 for Child and Capsule, and 9.5 for Far. Far shares the layer asked for, so
// distance alone keeps it out.
TEST_F(QueryTest, OverlapSphereFindsEveryTouchingColliderByLayerAndTriggerFlag) {
    GameObject* body = BodyBox("Body", {0, 0, 0}, {1, 1, 1}, 8);
    body->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* child = GameObject::Create("Child", body->transform());
    child->transform()->SetLocalPosition({0, 0, 1.2f});
    child->SetLayer(8);
    child->AddComponent<SphereCollider>()->SetRadius(0.3f);
    GameObject* sensor = StaticBox("Sensor", {1.2f, 0, 0}, {1, 1, 1}, 8);
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    StaticBox("OtherLayer", {-1.2f, 0, 0}, {1, 1, 1}, 4);
    StaticBox("Far", {10, 0, 0}, {1, 1, 1}, 8);
    GameObject* capsule = GameObject::Create("Capsule");
    capsule->SetLayer(8);
    capsule->transform()->SetPosition({0, 1.4f, 0}); // lying along X, its underside at 0.9
    capsule->AddComponent<CapsuleCollider>()->SetDirection(0);

    // Sorted names make the comparisons independent of the order in which the query returns its
    // colliders.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using V = std::vector<std::string>;
    // The parentheses around the braced list keep the macro from splitting it at its commas.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << 8)), (V{"Body", "Capsule", "Child", "Sensor"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << 8, QueryTriggerInteraction::Ignore)),
              (V{"Body", "Capsule", "Child"}));
    // With the default arguments the collider on layer 4 joins the result, and the trigger is
    // still counted.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (V{"Body", "Capsule", "Child", "OtherLayer", "Sensor"}));
    // Switching off the child must remove its collider alone; the parent's box stays in the
    // result.
    child->SetActive(false);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << 8)), (V{"Body", "Capsule", "Sensor"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 1.0f).empty());
}

TEST_F(QueryTest, TriangleMeshGroundHoldsABodyAndConvexHullsFall) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({3, 1, 3});
    ground->AddComponent<MeshCollider>()->SetSharedMesh(PrimitiveMeshes::Plane());
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({2, 2, 2});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->SetSharedMesh(PrimitiveMeshes::Sphere());
    // Made convex before the Rigidbody is added, since a dynamic body can't carry a plain triangle
    // mesh, as the next test shows.
    hull->SetConvex(true);
    rock->AddComponent<Rigidbody>();
    Steps(120);
    // The steps cover 2.4 seconds, time to drop from y = 2 and settle with the centre one radius,
    // 0.5, above the plane. The tolerance leaves room for the flat facets of a hull built from a
    // mesh.
    EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.06f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({14, 5, 14}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Ground") << "the scale reaches 15 units out";
}

TEST_F(QueryTest, TriangleMeshOnADynamicBodyIsLeftOutWithOneError) {
    // Created before the scene so that it captures everything logged from the first change on.
    LogCapture log;
    GameObject* go = GameObject::Create("Statue");
    go->AddComponent<MeshCollider>()->SetSharedMesh(PrimitiveMeshes::Cube());
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down())) << "a kinematic body may carry triangles";
    rb->SetIsKinematic(false);
    // The ray and cube are as before and only the kinematic flag differs, so the miss shows that
    // the collider was taken out.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down()));
    Steps(5);
    // The query and the five steps all run with the unsupported shape in place, so a total of one
    // shows that the error isn't repeated each time.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

} // namespace
} // namespace Engine::Testing
