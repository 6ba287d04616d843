/*
 * Checks rigid body behaviour mostly by building a small scene from boxes, advancing it a known
 * number of fixed steps and comparing position, velocity or sleep state with values worked out by
 * hand. Steps(n) is the clock: at 0.02 s a step, 50 of them make one second. PlayerLoop::Step is
 * called directly where a test needs a frame of another length. Sleep tests first assert the state
 * they start from, so that a later wake or fall can be put down to the change just made. Tests
 * that run several scenes in one body reset the loop or destroy the box in between, so no run
 * meets leftovers of the last.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheGround) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* box = BodyBox("Box", {0, 3, 0}, {1, 1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    Steps(10); // 0.2 s of free fall
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.2f, 0.05f);
    Steps(150);
    // The ground's top face is at y = 0 (centre -0.5, height 1), so a unit box rests with its
    // centre at 0.5.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->SetVelocity({0, 2, 0});
    EXPECT_FALSE(rb->IsSleeping()) << "setting a velocity wakes it";
}

TEST_F(RigidbodyTest, KinematicBodySleepsAfterAWholeStepUnmovedAndWakesWhenMovedOrWoken) {
    GameObject* platform = BodyBox("Platform", {0, 0, 0}, {4, 1, 4});
    auto* rb = platform->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Steps(2);
    EXPECT_TRUE(rb->IsSleeping()) << "a whole step unmoved";
    for (int i = 1; i <= 5; ++i) {
        // Counting from 1 makes every pass a real move. Position 0 is where the platform already
        // stands, so it would count as a step unmoved.
        platform->transform()->SetPosition({0.1f * i, 0, 0});
        Steps(1);
        EXPECT_FALSE(rb->IsSleeping()) << "moved every step, step " << i;
    }
    Steps(2);
    ASSERT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping()) << "woken by code: awake for the step after";
    Steps(1);
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, MovingKinematicBodyStillPushesWhatItMeets) {
    StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = BodyBox("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* box = BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(200); // everything settles and falls asleep
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    for (int i = 0; i < 100; ++i) {
        // Each step moves the pusher 0.05 units, which is 2.5 units/s. The faces start 2 units
        // apart, so they meet around i = 40, and the last position is 1.95. Its front face is then
        // at 2.45, well past the 1.0 the box has to reach.
        pusher->transform()->SetPosition({-3 + 0.05f * i, 0.5f, 0});
        Steps(1);
    }
    EXPECT_GT(box->transform()->position().x, 1.0f) << "a sleeping kinematic body wakes when moved and pushes";
}

TEST_F(RigidbodyTest, BodiesRestingOnWhatLeavesWakeAndFall) {
    // A box on a kinematic platform, a box on a static slab, and one on a kinematic platform that only loses its
    // collider: each support goes once the boxes sleep, and each box falls.
    GameObject* platform = BodyBox("Platform", {0, 0, 0}, {2, 1, 2});
    platform->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* slab = StaticBox("Slab", {5, 0, 0}, {2, 1, 2});
    GameObject* shell = BodyBox("Shell", {10, 0, 0}, {2, 1, 2});
    shell->GetComponent<Rigidbody>()->SetIsKinematic(true);
    std::vector<GameObject*> boxes{BodyBox("OnPlatform", {0, 1, 0}, {1, 1, 1}), BodyBox("OnSlab", {5, 1, 0}, {1, 1, 1}),
                                   BodyBox("OnShell", {10, 1, 0}, {1, 1, 1})};
    Steps(250);
    // The boxes have to be asleep before their supports go. An awake box would fall by itself and
    // say nothing about being woken.
    for (GameObject* b : boxes) ASSERT_TRUE(b->GetComponent<Rigidbody>()->IsSleeping()) << b->name();
    Object::Destroy(platform);
    Object::Destroy(slab);
    shell->GetComponent<BoxCollider>()->SetEnabled(false);
    // Half a second of free fall is about 1.2 units, enough to take a centre from 1 to below 0. A
    // box that slept on in mid-air would still be at 1.
    Steps(25);
    for (GameObject* b : boxes) EXPECT_LT(b->transform()->position().y, 0.0f) << b->name();
}

TEST_F(RigidbodyTest, SlowBodyStaysAwakeUntilNearlyStill) {
    // Below Bullet's own thresholds (0.8 units/s, 1 rad/s) but above the scene's: still moving after 3 s.
    Physics::SetGravity(Vector3::zero());
    GameObject* sliding = BodyBox("Sliding", {0, 0, 0}, {1, 1, 1});
    GameObject* turning = BodyBox("Turning", {5, 0, 0}, {1, 1, 1});
    Physics::SyncTransforms();
    sliding->GetComponent<Rigidbody>()->SetVelocity({0.5f, 0, 0});
    // Without drag the spin holds at 0.5 rad/s for the whole run, so only the sleep threshold can
    // stop it.
    turning->GetComponent<Rigidbody>()->SetAngularDrag(0.0f);
    turning->GetComponent<Rigidbody>()->SetAngularVelocity({0, 0.5f, 0});
    Steps(150);
    EXPECT_FALSE(sliding->GetComponent<Rigidbody>()->IsSleeping());
    // 0.5 units/s over 150 steps (3 s) is 1.5 units, so the body was not put to sleep at any point
    // on the way.
    EXPECT_NEAR(sliding->transform()->position().x, 1.5f, 0.01f);
    EXPECT_FALSE(turning->GetComponent<Rigidbody>()->IsSleeping());
    sliding->GetComponent<Rigidbody>()->SetVelocity({0.05f, 0, 0});
    turning->GetComponent<Rigidbody>()->SetAngularVelocity({0, 0.05f, 0});
    Steps(150);
    EXPECT_TRUE(sliding->GetComponent<Rigidbody>()->IsSleeping()) << "nearly still for two seconds";
    EXPECT_TRUE(turning->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(RigidbodyTest, FixedStepFollowsTimeFixedDeltaTime) {
    GameObject* box = BodyBox("Box", {0, 100, 0}, {1, 1, 1});
    Time::SetFixedDeltaTime(0.01f);
    PlayerLoop::Step(0.1f); // ten steps of 0.01 s
    // 9.81 * 0.01 * 10 = 0.981. One step adds about 0.098, more than the tolerance, so a step too
    // many or too few fails.
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -0.981f, 0.03f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByMassAsExpected) {
    Physics::SetGravity(Vector3::zero());
    struct Case {
        ForceMode mode;
        float expected; // velocity along x after one 0.02 s step, mass 2, vector (10, 0, 0)
    };
    // Only Force and Impulse divide by the mass, and only Force and Acceleration scale with the
    // step length. That gives 0.1, 0.2, 5 and 10 in this order.
    for (const Case& c : {Case{ForceMode::Force, 10.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
                          Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10.0f}}) {
        GameObject* box = BodyBox("Box", {0, 0, 0}, {1, 1, 1});
        auto* rb = box->GetComponent<Rigidbody>();
        rb->SetMass(2.0f);
        Physics::SyncTransforms();
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // No force is added before this second step. With gravity off, one left over from the
        // first would double the result, for example 0.1 to 0.2 for Force.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << "a force lasts one step only";
        // The next case puts its box at the same spot. If this one stayed, the two would overlap
        // and push each other apart.
        Object::DestroyImmediate(box);
    }
}

TEST_F(RigidbodyTest, KinematicSwitchAtRunTimeHoldsThenReleasesTheBody) {
    GameObject* box = BodyBox("Box", {0, 5, 0}, {1, 1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(box->transform()->position().y, 5.0f);
    // No fall speed may build up while the body is held, or the release below would start with it
    // instead of from rest.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    rb->SetIsKinematic(false);
    Steps(30); // 0.6 s of free fall: 1.77 units
    EXPECT_LT(box->transform()->position().y, 3.5f);
    rb->SetIsKinematic(true);
    const float y = box->transform()->position().y;
    Steps(5);
    EXPECT_FLOAT_EQ(box->transform()->position().y, y);
}

TEST_F(RigidbodyTest, MovingKinematicBodyPushesADynamicOne) {
    StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = BodyBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* box = BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        pusher->transform()->SetPosition({-2 + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_GT(box->transform()->position().x, 1.0f);
}

TEST_F(RigidbodyTest, ConstraintsAndGravityFlagHoldTheirAxes) {
    GameObject* box = BodyBox("Box", {0, 5, 0}, {1, 1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    // X stays free, so the run shows both sides: gravity and the spin set below have no effect,
    // while 1 unit/s along x still carries the box 1 unit in 50 steps.
    rb->SetConstraints(FreezePositionY | FreezeRotation);
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 3, 0});
    Steps(50);
    EXPECT_NEAR(box->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(box->transform()->position().x, 1.0f, 0.02f);
    EXPECT_TRUE(box->transform()->rotation() == Quaternion::identity());
    rb->SetConstraints(RigidbodyConstraintsNone);
    // With the constraints lifted, the gravity flag alone holds the height. Under gravity, 20
    // steps would drop the box about 0.8 units.
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3::zero());
    Steps(20);
    EXPECT_NEAR(box->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, CopiesSimulateOnTheirOwnAndDestroyedBodiesLeaveTheWorld) {
    StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* prefab = GameObject::CreatePrefab("Crate");
    prefab->AddComponent<BoxCollider>();
    prefab->AddComponent<Rigidbody>()->SetMass(3.0f);
    GameObject* child = GameObject::Create("Lid", prefab->transform());
    // The lid spans 0.5 to 0.7 above the crate's centre, right on its top face, so a ray from
    // above meets the lid before the crate.
    child->transform()->SetLocalPosition({0, 0.6f, 0});
    child->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});

    GameObject* a = Object::Instantiate(prefab, Vector3(0, 3, 0), Quaternion::identity());
    // Copied from the live instance and not from the prefab, so the mass and the lid must survive
    // a second copy.
    GameObject* b = Object::Instantiate(a, Vector3(5, 6, 0), Quaternion::identity());
    EXPECT_FLOAT_EQ(b->GetComponent<Rigidbody>()->mass(), 3.0f);
    Steps(150);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->transform()->position().x, 5.0f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Lid");

    Object::Destroy(b);
    // Destroy is deferred to the frame, so a step has to pass before the ray can miss the crate.
    // SetActive below is checked with no step in between.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    a->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Ground") << "an inactive body is out of the world";
    a->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Lid");
}

TEST_F(RigidbodyTest, InterpolatedBodyIsShownBetweenItsLastTwoStepPoses) {
    Physics::SetGravity(Vector3::zero());
    GameObject* box = BodyBox("Box", {0, 0, 0}, {1, 1, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({10, 0, 0});
    Steps(2); // two fixed steps: the body is at 0.4, the frame shows the pose of the step before
    EXPECT_NEAR(rb->position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(box->transform()->position().x, 0.2f, 1e-3f);
    PlayerLoop::Step(0.01f); // half a step later, no fixed step
    // The frame is halfway between the poses 0.2 and 0.4, hence 0.3.
    EXPECT_NEAR(box->transform()->position().x, 0.3f, 1e-3f);
    box->transform()->SetPosition({5, 0, 0}); // moved by code: the body follows, not the other way
    Steps(1);
    // One step at 10 units/s from the new place: 5 + 0.2. The velocity outlives the move, and the
    // old pose at 0.4 is dropped.
    EXPECT_NEAR(rb->position().x, 5.2f, 1e-3f);
}

TEST_F(RigidbodyTest, MaterialsCombineByTheStrongestMode) {
    using C = PhysicMaterialCombine;
    struct Case {
        C a, b;
        float expected; // for values 0.2 and 0.6
    };
    // Each mixed pair sets one mode against the next stronger one, which fixes the order Average,
    // Minimum, Multiply, Maximum. The values are (0.2 + 0.6) / 2 = 0.4, the smaller 0.2, the
    // product 0.12 and the larger 0.6.
    for (const Case& c : {Case{C::Average, C::Average, 0.4f}, Case{C::Average, C::Minimum, 0.2f},
                          Case{C::Multiply, C::Minimum, 0.12f}, Case{C::Maximum, C::Multiply, 0.6f}})
        EXPECT_NEAR(PhysicMaterial::Combine(0.2f, c.a, 0.6f, c.b), c.expected, 1e-6f);
}

TEST_F(RigidbodyTest, LowFrictionGroundLetsABoxSlideFarther) {
    auto slide = [](float friction) {
        // Each run starts from an empty scene, so it does not matter which of the two calls in the
        // comparison below is evaluated first.
        PlayerLoop::Reset();
        auto material = std::make_shared<PhysicMaterial>();
        material->dynamicFriction = friction;
        material->frictionCombine = PhysicMaterialCombine::Minimum;
        StaticBox("Ground", {0, -0.5f, 0}, {100, 1, 100})->GetComponent<BoxCollider>()->SetSharedMaterial(material);
        GameObject* box = BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1});
        Steps(5);
        box->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        Steps(100);
        return box->transform()->position().x;
    };
    EXPECT_GT(slide(0.02f), slide(0.8f) + 2.0f);
}

TEST_F(RigidbodyTest, AMaterialSetInPlayActsAtOnceAndNoMaterialIsTheDefaultSurface) {
    enum class On { Nothing, Ground, Box };
    // A box pushed along the ground after it has settled, the material set just before the push.
    auto slide = [](On on, std::shared_ptr<PhysicMaterial> material) {
        PlayerLoop::Reset();
        GameObject* ground = StaticBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
        GameObject* box = BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1});
        // The box is already touching the ground when the material is set, so the change has to
        // reach a contact that exists, not just new ones.
        Steps(5);
        if (on == On::Ground) ground->GetComponent<BoxCollider>()->SetSharedMaterial(material);
        if (on == On::Box) box->GetComponent<BoxCollider>()->SetSharedMaterial(material);
        box->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        Steps(100);
        return box->transform()->position().x;
    };
    auto ice = std::make_shared<PhysicMaterial>();
    ice->dynamicFriction = 0.02f;
    ice->frictionCombine = PhysicMaterialCombine::Minimum;
    const float plain = slide(On::Nothing, nullptr);
    EXPECT_GT(slide(On::Ground, ice), plain + 2.0f);
    EXPECT_GT(slide(On::Box, ice), plain + 2.0f);
    // The default surface written out as a material gives the very same slide as no material at all.
    EXPECT_EQ(slide(On::Ground, std::make_shared<PhysicMaterial>()), plain);
    // Exact equality works because each run resets the scene and repeats the same steps. Any
    // difference in the surface values would show up in the final position.
    EXPECT_EQ(slide(On::Box, std::make_shared<PhysicMaterial>()), plain);
}

} // namespace
} // namespace Engine::Testing
