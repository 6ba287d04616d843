// The hole's particle effects: where they live and when they play.

#include <functional>

#include "engine/render/ParticleSystemRenderer.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Checks the particle effects the hole carries: how they are set up when a stage has just started,
// and which of them an activation sets off. Plays are measured by how far an effect's particle
// count grows, so the checks rely on a played effect emitting its burst at once, without a frame
// in between.
TEST_F(StageTest, TheHolesEffectsRideOnItAndWaitToBePlayed) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    for (Engine::ParticleSystem* effect : {p.levelUpVFX.Get(), p.useBoosterVFX.Get(), p.usePowerUpVFX.Get(), p.winVFX.Get()}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->transform()->IsChildOf(p.transform())) << effect->name();
        // In the hole's own space: the effect follows the hole and grows with it.
        EXPECT_EQ(effect->main().simulationSpace, Engine::ParticleSystem::SimulationSpace::Local) << effect->name();
        EXPECT_NE(effect->GetComponent<Engine::ParticleSystemRenderer>(), nullptr) << effect->name();
        EXPECT_TRUE(effect->isStopped()) << effect->name() << ": not played on awake";
    }
}

TEST_F(StageTest, BoosterAndPowerUpEffectsPlayOncePerActivationThatTakesEffect) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    struct Case {
        const char* name;
        std::function<void()> act;
        Engine::ParticleSystem* effect;
        int plays;
    };
    // The rows share one hole and run in order: the second expects no play because the first row's
    // booster is still running.
    const Case cases[] = {
        {"a booster", [&] { p.ActivateBooster(1); }, p.useBoosterVFX.Get(), 1},
        {"the same booster while it runs", [&] { p.ActivateBooster(1); }, p.useBoosterVFX.Get(), 0},
        {"a booster index out of range", [&] { p.ActivateBooster(99); }, p.useBoosterVFX.Get(), 0},
        {"a power-up", [&] { p.ActivatePowerUp(1); }, p.usePowerUpVFX.Get(), 1},
        {"the same power-up again", [&] { p.ActivatePowerUp(1); }, p.usePowerUpVFX.Get(), 1},
        {"a power-up index out of range", [&] { p.ActivatePowerUp(-1); }, p.usePowerUpVFX.Get(), 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.effect, nullptr) << c.name;
        const int before = c.effect->particleCount();
        c.act();
        // The count before is subtracted because particles of earlier rows may still be alive.
        // With plays at 1 the growth must be one full burst, with 0 nothing.
        EXPECT_EQ(c.effect->particleCount() - before, c.plays * c.effect->emission().bursts.at(0).count) << c.name;
    }
    EXPECT_TRUE(p.levelUpVFX->isStopped());
    EXPECT_TRUE(p.winVFX->isStopped());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
