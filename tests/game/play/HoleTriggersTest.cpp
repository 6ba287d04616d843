// The hole's trigger volumes, called as the physics engine calls them: the switch over the opening, the
// swallow volume under it, the wake-up volume that follows the hole and the magnet's field.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/PhysicsLayers.h"
#include "game/play/Boosters.h"
#include "game/play/HoleTriggers.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// Whether the edible's object and the object of each of its colliders are on `layer`.
bool AllOnLayer(Edible* e, int layer) {
    if (e->gameObject()->layer() != layer) return false;
    for (const auto& c : e->colliders)
        if (c && c->gameObject()->layer() != layer) return false;
    return true;
}

TEST_F(StageTest, SwitchVolumeDropsOnlyReadyEdiblesAndEveryExitPutsThemBackOnTheGround) {
    StartOnEmptyGround();
    auto* trigger = hole().switchCollision->GetComponent<HoleSwitchCollisionTrigger>();
    ASSERT_NE(trigger, nullptr);
    Edible* ready = Place("Crate", {8, 0, 0});
    Edible* early = Place("Cone", {-8, 0, 0});
    early->isReady = false;
    ASSERT_TRUE(ready->Body()->isKinematic());

    trigger->OnTriggerEnter(ready->Collider());
    EXPECT_TRUE(AllOnLayer(ready, PhysicsLayers::EdibleFalling));
    EXPECT_FALSE(ready->Body()->isKinematic());
    EXPECT_EQ(ready->Body()->interpolation(), Engine::RigidbodyInterpolation::Interpolate);
    trigger->OnTriggerEnter(early->Collider());
    EXPECT_TRUE(AllOnLayer(early, PhysicsLayers::Edible)) << "not ready: it stays on the ground";
    EXPECT_TRUE(early->Body()->isKinematic());

    trigger->OnTriggerExit(ready->Collider());
    EXPECT_TRUE(AllOnLayer(ready, PhysicsLayers::Edible));
    EXPECT_EQ(ready->Body()->interpolation(), Engine::RigidbodyInterpolation::None);
    EXPECT_FALSE(ready->Body()->isKinematic()) << "leaving keeps the body as it is";
    // Leaving puts any edible back, ready or not.
    early->SwitchCollision(true);
    trigger->OnTriggerExit(early->Collider());
    EXPECT_TRUE(AllOnLayer(early, PhysicsLayers::Edible));
}

TEST_F(StageTest, SwallowVolumeTakesOnlyWhatIsNeitherEatenNorProtected) {
    StartOnEmptyGround();
    auto* trigger = hole().validator->GetComponent<HoleEdibleRegisterTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->player.Get(), &hole());
    struct Case {
        bool eaten, canBeEaten, swallowed;
    };
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    float x = 6.0f;
    for (const Case& c : cases) {
        Edible* e = Place("Cone", {x += 2.0f, 0, 0});
        e->isEaten = c.eaten;
        e->canBeEaten = c.canBeEaten;
        const std::size_t before = hole().eatenEdiblesList.size();
        trigger->OnTriggerEnter(e->Collider());
        EXPECT_EQ(hole().eatenEdiblesList.size() - before, c.swallowed ? 1u : 0u) << c.eaten << c.canBeEaten;
        EXPECT_TRUE(e->isEaten || !c.swallowed);
    }
    // A collider of no edible is no swallow.
    Engine::GameObject* stone = Engine::GameObject::Create("Stone");
    trigger->OnTriggerEnter(stone->AddComponent<Engine::BoxCollider>());
    EXPECT_EQ(hole().eatenEdiblesList.size(), 1u);
}

TEST_F(StageTest, WakeUpVolumeFollowsTheHoleAndWakesSleepersOnlyInPlay) {
    StartOnEmptyGround();
    const auto enablers = Engine::Object::FindObjectsOfType<PlayerPhysicEnabler>();
    ASSERT_EQ(enablers.size(), 1u);
    Engine::Ref<PlayerPhysicEnabler> wake(enablers[0]);
    EXPECT_EQ(wake->transform()->parent(), nullptr) << "detached from the hole at start";
    const Engine::Vector3 offset = hole().transform()->position() - wake->transform()->position();
    const Engine::Vector3 wakeStart = wake->transform()->localScale();
    const float wakeScale = wakeStart.x;
    const float holeScale = hole().transform()->lossyScale().x;

    // It keeps its place under the hole and grows with it frame by frame, by the ratio of the x scales.
    hole().GetComponent<Engine::Rigidbody>()->SetPosition({5, 0, -30});
    hole().AddExp(static_cast<float>(database->playerConfig.GetRequiredXp(1, false)), GameSettings::FallingItemSetType::TOYS, false);
    Run(0.2f);
    // The volume moves in Update and the tween scales the hole later in the frame: it follows what the
    // hole measured at the end of the frame before.
    const float midScale = hole().transform()->lossyScale().x;
    Run(1.0f / 60.0f);
    ASSERT_GT(midScale, holeScale);
    EXPECT_LT((wake->transform()->position() - (hole().transform()->position() - offset)).magnitude(), 1e-4f);
    EXPECT_NEAR(wake->transform()->localScale().x, wakeScale * midScale / holeScale, 1e-4f);
    Run(0.4f);
    const Engine::Vector3 grown = wake->transform()->localScale();
    EXPECT_NEAR(grown.x, wakeScale * hole().transform()->lossyScale().x / holeScale, 1e-4f);
    EXPECT_NEAR(grown.y / grown.x, wakeStart.y / wakeStart.x, 1e-5f) << "uniformly on every axis";

    // A sleeping (kinematic) edible is woken in play only.
    Edible* crate = Place("Crate", {10, 0, 0});
    manager().levelPlaying = false;
    wake->OnTriggerEnter(crate->Collider());
    EXPECT_TRUE(crate->Body()->isKinematic()) << "outside play it stays asleep";
    manager().levelPlaying = true;
    wake->OnTriggerEnter(crate->Collider());
    EXPECT_FALSE(crate->Body()->isKinematic());

    // It goes with the hole.
    session->End();
    Run(0.1f);
    EXPECT_FALSE(wake);
}

TEST_F(StageTest, MagnetWakesWhatEntersPullsItWithAForceOfThirtyAndLetsGoOnExit) {
    StartOnEmptyGround();
    auto* booster = dynamic_cast<MagnetBooster*>(hole().boosters.at(1).Get());
    ASSERT_NE(booster, nullptr);
    auto* field = booster->magnetFieldAttractor->GetComponent<MagnetFieldAttractor>();
    ASSERT_NE(field, nullptr);

    // Entering wakes it even outside play and makes its first collider slippery; leaving clears that.
    Edible* crate = Place("Crate", {8, 0, 0});
    manager().levelPlaying = false;
    field->OnTriggerEnter(crate->Collider());
    EXPECT_FALSE(crate->Body()->isKinematic());
    EXPECT_EQ(crate->Collider()->sharedMaterial(), field->lowFrictionMaterial);
    field->OnTriggerExit(crate->Collider());
    EXPECT_EQ(crate->Collider()->sharedMaterial(), nullptr);
    manager().levelPlaying = true;

    // Inside, each physics step pulls toward the field's centre with a force of 30; an eaten one is let be.
    Edible* floating = Place("Crate", {1.5f, 4.0f, 2.0f});
    Edible* eaten = Place("Crate", {-1.5f, 4.0f, -2.0f});
    eaten->isEaten = true;
    for (Edible* e : {floating, eaten}) {
        e->Body()->SetIsKinematic(false);
        e->Body()->SetUseGravity(false);
    }
    Engine::Physics::SyncTransforms();
    const Engine::Vector3 toward = (field->transform()->position() - floating->Body()->position()).normalized();
    field->OnTriggerStay(floating->Collider());
    field->OnTriggerStay(eaten->Collider());
    constexpr float kStep = 0.02f;
    Engine::Physics::Simulate(kStep);
    const Engine::Vector3 expected = toward * (30.0f / floating->Body()->mass() * kStep);
    const Engine::Vector3 v = floating->Body()->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
    EXPECT_LT(eaten->Body()->velocity().magnitude(), 1e-6f);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
