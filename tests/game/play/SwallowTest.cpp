// Swallowing is physics: what fits through the opening drops onto the swallow trigger; what does not stays.

#include "engine/assets/Addressables.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/Edible.h"
#include "game/core/PhysicsLayers.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// The hole is moved through its rigidbody, frame by frame, so edibles meet it in the simulation
// instead of having it appear beneath them.
class SwallowTest : public StageTest {
protected:
    /// Slides the hole under `target` and waits.
    void DriveTo(Engine::Vector3 target, float seconds) {
        Engine::Rigidbody* body = hole().GetComponent<Engine::Rigidbody>();
        const Engine::Vector3 from = body->position();
        const int frames = 40;
        for (int i = 1; i <= frames; ++i) {
            // Each step is computed from the starting point, not the last position, so errors do
            // not add up and frame 40 asks for exactly the target. The slide takes 40 frames
            // whatever the distance: 3 units make 0.075 per frame.
            body->MovePosition(from + (target - from) * (static_cast<float>(i) / frames));
            Run(1.0f / 60.0f);
        }
        Run(seconds);
    }
};

// The same car is tried twice, before and after growth, so only the size of the hole decides the
// outcome.
TEST_F(SwallowTest, WhatFitsDropsInAndWhatIsTooLargeStaysUntilTheHoleHasGrown) {
    StartOnEmptyGround();
    Edible* cone = Place("Cone", {3, 0, 0});
    Edible* car = Place("Car", {-4, 0, 0});
    Run(0.2f);
    DriveTo(cone->transform()->position(), 2.0f);
    EXPECT_TRUE(cone->isEaten) << "a cone drops through a level 1 hole";
    DriveTo(car->transform()->position(), 2.5f);
    EXPECT_FALSE(car->isEaten) << "a car rests on the ring of a level 1 hole";
    EXPECT_GT(car->transform()->position().y, -0.5f);
    // Grown by six levels the hole takes the car.
    float xp = 0;
    // Adds up the requirements of levels 1 to 6, the six steps that lead from level 1 to level 7.
    for (int level = 1; level < 7; ++level) xp += static_cast<float>(database->playerConfig.GetRequiredXp(level, false));
    hole().AddExp(xp, GameSettings::FallingItemSetType::TOYS, false);
    Run(0.6f); // the growth tween
    // The car may be destroyed during the next drive, after which the raw pointer must not be
    // read. The Ref turns empty in that case, and the check accepts either an empty Ref or an
    // eaten car.
    Engine::Ref<Edible> carRef(car);
    DriveTo(car->transform()->position() + Engine::Vector3(0.2f, 0, 0), 2.5f);
    EXPECT_TRUE(!carRef || carRef->isEaten); // a swallowed edible goes 3 s after the swallow
    EXPECT_EQ(hole().eatenEdiblesList, (std::vector<std::string>{"Cone", "Car"}));
}

// The two flags act at different stages: isReady false keeps the edible from falling at all, while
// canBeEaten false lets it fall but keeps it off the eaten list.
TEST_F(SwallowTest, NotReadyEdiblesStayOnTheGroundAndProtectedOnesGiveNothing) {
    StartOnEmptyGround();
    Edible* early = Place("Cone", {3, 0, 0});
    early->isReady = false;
    Edible* guarded = Place("Bottle", {-3, 0, 0});
    guarded->canBeEaten = false;
    Run(0.2f);
    DriveTo(early->transform()->position(), 1.0f);
    EXPECT_EQ(early->gameObject()->layer(), PhysicsLayers::Edible) << "not ready: the switch leaves it on the ground";
    EXPECT_FALSE(early->isEaten);
    DriveTo(guarded->transform()->position(), 2.0f);
    EXPECT_FALSE(guarded->isEaten);
    EXPECT_TRUE(hole().eatenEdiblesList.empty());
    EXPECT_LT(guarded->transform()->position().y, -1.0f) << "it fell through but was not swallowed";
}

// The sleep delay is bracketed: 4.5 s after waking the bush must still be awake, and at 5.5 s
// asleep.
TEST_F(SwallowTest, WokenEdiblesSleepAgainOnlyAfterFiveSecondsAndCoinsNever) {
    StartOnEmptyGround();
    Edible* bush = Place("Bush", {6, 0, 0});
    Edible* coin = Place("Coin", {-6, 0, 0});
    Run(0.1f);
    for (Edible* e : {bush, coin}) {
        // Puts both to sleep by hand. The body and the edible's own note of its last state are set
        // together, so that the two agree before the wake-up.
        e->Body()->SetIsKinematic(true);
        e->isKinematicLastFrame = true;
    }
    Run(0.1f);
    bush->EnablePhysic(false); // the stage plays: it wakes
    coin->EnablePhysic(true);
    Run(4.5f);
    EXPECT_FALSE(bush->Body()->isKinematic()) << "left alone for 5 s after waking";
    Run(1.0f);
    EXPECT_TRUE(bush->Body()->isKinematic()) << "asleep where it rests";
    EXPECT_FALSE(coin->Body()->isKinematic()) << "coins never fall asleep";

    manager().levelPlaying = false;
    // The bush is already asleep from the step before; with levelPlaying false the same call that
    // woke it earlier must change nothing.
    bush->EnablePhysic(false);
    Run(0.1f);
    EXPECT_TRUE(bush->Body()->isKinematic()) << "outside play the wake-up leaves it asleep";
    manager().levelPlaying = true;
}

// Recovery has to restore the layer as well as the position. If the crate stayed on the falling
// layer it would sink again, which is why its height is read once more 2 s later.
TEST_F(SwallowTest, AnEdibleLostUnderTheGroundIsPutBackWhereItStood) {
    StartOnEmptyGround();
    Edible* crate = Place("Crate", {10, 0, 0});
    Run(0.1f);
    const Engine::Vector3 home = crate->transform()->position();
    crate->SwitchCollision(true); // on the falling layer away from the opening: it drops through the ground
    Run(1.0f);
    EXPECT_LT(crate->transform()->position().y, -1.0f);
    // Waits up to 12 s for the crate to be within 0.01 of its start, so the test does not depend
    // on when the check runs.
    ASSERT_TRUE(RunUntil([&] { return (crate->transform()->position() - home).magnitude() < 0.01f; }, 12.0f))
        << "the out-of-bounds check puts it back";
    Run(2.0f);
    EXPECT_NEAR(crate->transform()->position().y, home.y, 0.05f) << "and it stays on the ground";
    EXPECT_EQ(crate->gameObject()->layer(), PhysicsLayers::Edible);
    EXPECT_FALSE(crate->isEaten);
}

// The size is a factor on the current scale, not an absolute value: 2 * 3 = 6, and the same call
// again gives 6 * 3 = 18. Calling it twice by mistake therefore enlarges the model twice.
TEST_F(SwallowTest, SizeMultipliesTheModelScale) {
    StartOnEmptyGround();
    Edible* e = Place("Crate", {8, 0, 0});
    // The scale is applied to the first child, so that child has to exist and be the model.
    Engine::Transform* model = e->transform()->GetChild(0);
    model->SetLocalScale({2, 2, 2});
    e->SetActualSize(3);
    EXPECT_EQ(model->localScale(), Engine::Vector3(6, 6, 6));
    e->SetActualSize(3);
    EXPECT_EQ(model->localScale(), Engine::Vector3(18, 18, 18));
    EXPECT_TRUE(e->manualSize);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
