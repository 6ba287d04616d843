/*
 * Drives a trigger volume and a kinematic box through overlap, separation, switching off and layer
 * changes, and checks which enter, stay and exit messages each side hears. The tests place objects
 * by transform, run physics steps and then read the TriggerLog on either object. Message counts
 * therefore depend on how many steps ran while the shapes overlapped. The fixture starts the
 * volume at x = -5, clear of the target at the origin, so a test decides by its first move when
 * the pair begins.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

/// A trigger volume without a body, moved by its transform, and a sleeping kinematic box.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        volume = GameObject::Create("Volume");
        volume->transform()->SetPosition({-5, 0.5f, 0});
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        volumeLog = volume->AddComponent<TriggerLog>();

        target = StaticBox("Target", {0, 0.5f, 0}, {1, 1, 1});
        auto* rb = target->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        // Asleep, the body does nothing to start a pair, so the messages must come from the
        // volume's movement alone.
        rb->Sleep();
        targetLog = target->AddComponent<TriggerLog>();
    }
    // Runs one step per move, so a pair advances by one message a call: in the first test -0.5
    // gives Enter, -0.3 gives Stay and 5.0 gives Exit.
    void MoveVolume(float x) {
        volume->transform()->SetPosition({x, 0.5f, 0});
        Steps(1);
    }

    GameObject* volume = nullptr;
    GameObject* target = nullptr;
    TriggerLog* volumeLog = nullptr;
    TriggerLog* targetLog = nullptr;
};

TEST_F(TriggerTest, VolumeMovedByItsTransformRaisesEnterStayExitOnBothSides) {
    Steps(2);
    EXPECT_TRUE(volumeLog->notes.empty());
    MoveVolume(-0.5f);
    MoveVolume(-0.3f);
    MoveVolume(5.0f);
    for (TriggerLog* log : {volumeLog, targetLog}) {
        // Must be an ASSERT: the lines below index three notes and would read past the end of a
        // shorter list.
        ASSERT_EQ(log->notes.size(), 3u);
        EXPECT_EQ(log->notes[0].message, TriggerMessage::Enter);
        EXPECT_EQ(log->notes[1].message, TriggerMessage::Stay);
        EXPECT_EQ(log->notes[2].message, TriggerMessage::Exit);
    }
    EXPECT_EQ(volumeLog->notes[0].other, "Target");
    EXPECT_EQ(targetLog->notes[0].other, "Volume");
    EXPECT_TRUE(target->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(TriggerTest, DisabledDeactivatedOrDestroyedCollidersRaiseNoExit) {
    struct Case {
        const char* name;
        void (*end)(GameObject* target);
        bool reenable; ///< enable the collider again afterwards
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* t) { t->GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject* t) { t->SetActive(false); }, false},
        {"object destroyed", [](GameObject* t) { Object::Destroy(t); }, false},
    };
    for (const Case& c : cases) {
        // Runs again on top of the framework's own call, pointing target and the logs at new
        // objects so that each case counts from zero.
        SetUp();
        MoveVolume(0.0f);
        ASSERT_EQ(volumeLog->Count(TriggerMessage::Enter), 1) << c.name;
        c.end(target);
        Steps(3);
        EXPECT_EQ(volumeLog->Count(TriggerMessage::Exit), 0) << c.name;
        // Only the case with the disabled collider may use target again; after Destroy the pointer
        // must be left alone.
        if (c.reenable) { // enabling it again is a new entry
            target->GetComponent<BoxCollider>()->SetEnabled(true);
            Steps(1);
            EXPECT_EQ(volumeLog->Count(TriggerMessage::Enter), 2) << c.name;
        }
    }
}

TEST_F(TriggerTest, LayerChangeInsideTheVolumeKeepsOrEndsThePairAtOnce) {
    Physics::IgnoreLayerCollision(0, 9, true);
    MoveVolume(0.0f);
    target->SetLayer(8); // still collides with the volume's layer 0
    Steps(2);
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Exit), 0);
    // One Stay for each of the two steps; a pair dropped and rebuilt by the layer change would
    // lose one.
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Stay), 2);
    target->SetLayer(9); // ignored by layer 0: the pair ends
    Steps(1);
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Exit), 1);
    EXPECT_EQ(targetLog->Count(TriggerMessage::Exit), 1);
}

TEST_F(TriggerTest, PairsNeedABodyAndIgnoreCollidersOfTheSameBody) {
    StaticBox("Wall", {5, 0.5f, 0}, {1, 1, 1}); // static, like the volume
    MoveVolume(5.0f);
    EXPECT_TRUE(volumeLog->notes.empty());

    // A trigger child of the kinematic body does not report its own body's collider.
    GameObject* sensor = GameObject::Create("Sensor", target->transform());
    auto* sensorBox = sensor->AddComponent<SphereCollider>();
    sensorBox->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_TRUE(sensorLog->notes.empty());
    EXPECT_EQ(sensorBox->attachedRigidbody(), target->GetComponent<Rigidbody>());
    // Moving the body carries the sensor onto the wall.
    target->transform()->SetPosition({5, 0.5f, 0});
    Steps(1);
    // The volume was left at x = 5 as well, so the counts are filtered by name to leave it out.
    EXPECT_EQ(sensorLog->Count(TriggerMessage::Enter, "Wall"), 1);
    EXPECT_EQ(targetLog->Count(TriggerMessage::Enter, "Wall"), 1) << "the body's object hears its child's trigger";
}

TEST_F(TriggerTest, OnlyTouchingPartsOfABodyPairAndANearMissIsNoTouch) {
    // A second part of the kinematic target, 3 units along x: the body's box now spans both parts.
    GameObject* arm = GameObject::Create("Arm", target->transform());
    arm->transform()->SetLocalPosition({3, 0, 0});
    arm->AddComponent<BoxCollider>();
    MoveVolume(0.9f); // overlaps the first part only
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Enter, "Target"), 1);
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Enter, "Arm"), 0);

    // A sphere 0.01 units off the target's top corner: the boxes overlap, the shapes do not touch.
    GameObject* ball = GameObject::Create("Ball");
    // The target's top edge is at x = -0.5, y = 1.0. Moving the centre 0.51 / sqrt(2) = 0.3606
    // away on both axes puts it 0.51 from that edge, 0.01 more than the radius, while the sphere's
    // bounding box still reaches 0.139 past the edge on each axis.
    const float off = (0.5f + 0.01f) / std::sqrt(2.0f);
    ball->transform()->SetPosition({-0.5f - off, 1.0f + off, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto* ballLog = ball->AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_TRUE(ballLog->notes.empty());
    // The query must agree with the trigger pass for the same sphere; ignoring triggers keeps the
    // ball itself and the volume out of the result.
    EXPECT_TRUE(Physics::OverlapSphere(ball->transform()->position(), 0.5f, Physics::AllLayers,
                                       QueryTriggerInteraction::Ignore)
                    .empty());
    // 0.02 on both axes is 0.028 along the diagonal, so the distance falls from 0.51 to about
    // 0.482.
    ball->transform()->SetPosition({-0.5f - off + 0.02f, 1.0f + off - 0.02f, 0}); // now 0.018 into it
    Steps(1);
    EXPECT_EQ(ballLog->Count(TriggerMessage::Enter, "Target"), 1);
}

TEST_F(TriggerTest, CallbackThatDisablesTheOtherSideStopsItsDelivery) {
    class Disabler : public Cloneable<Disabler, MonoBehaviour> {
    protected:
        void OnTriggerEnter(Collider* other) override { other->gameObject()->SetActive(false); }
    };
    // Sits on the volume, so the target is deactivated while the volume's side is being told,
    // before targetLog is reached.
    volume->AddComponent<Disabler>();
    MoveVolume(0.0f);
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Enter), 1);
    EXPECT_EQ(targetLog->Count(TriggerMessage::Enter), 0) << "the target went away before its turn";
    Steps(2);
    EXPECT_EQ(volumeLog->Count(TriggerMessage::Exit), 0);
}

} // namespace
} // namespace Engine::Testing
