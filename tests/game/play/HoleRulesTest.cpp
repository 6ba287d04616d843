// The hole's own rules: its start, its growth, the swallow's sound, missions and counters, the explosion and
// the power-up pickups.

#include "engine/render/ParticleSystem.h"
#include "game/play/Booster.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/GameplayEvents.h"
#include "game/play/InputManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/camerarig/VirtualCamera.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Exercises the hole's rules by calling its methods directly on a started stage, without waiting
// for physics to bring edibles to it. Experience gains, swallows, boosters and explosions go in;
// levels, counters, channel listeners and dispatched events are read back. Timed effects are
// checked by running to just before and just after their moment, so the order and length of the
// runs matter. Tests that swallow several edibles need an unfinished mission, since a swallow with
// none left ends the stage.
TEST_F(StageTest, ANewHoleStartsAtLevelOneWithAnEmptyBarAndTakesTheCamera) {
    std::vector<PlayerAddExpEvent> events;
    // Subscribed before the load, because the event under test is sent while the stage starts.
    auto listener = Zandu::EventDispatcher::Subscribe<PlayerAddExpEvent>([&](const PlayerAddExpEvent& e) { events.push_back(e); });
    StageSession& s = NewSession(false);
    s.Load(s.MakeRequest(0));
    // Stops as soon as the first event has arrived, which is early enough to still see the
    // camera's old priority of 10.
    ASSERT_TRUE(RunUntil([&] { return manager().player && hole().level == 1 && !events.empty(); }, 10.0f));
    EXPECT_EQ(hole().cam->Priority, 10) << "the camera is taken one frame after the start";
    Run(0.05f);
    EXPECT_EQ(hole().cam->Priority, 30);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, 1);
    EXPECT_FLOAT_EQ(events[0].exp, 0.0f);
    EXPECT_FLOAT_EQ(events[0].currentExp, 0.0f);
    EXPECT_FLOAT_EQ(events[0].expToNextLevel, static_cast<float>(database->playerConfig.GetRequiredXp(1, false)));
    EXPECT_EQ(events[0].type, GameSettings::FallingItemSetType::POWER_UP);
}

TEST_F(StageTest, EachLevelSetsSpeedScaleFarClipAndCameraDistance) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    const HoleConfig& c = database->playerConfig;
    for (int target : {2, 4, 5}) {
        const float startScale = p.transform()->localScale().x;
        // Starting from minus the present experience makes the gain land exactly on the target
        // level with nothing left over. From level 2 to 4 it is the requirements of levels 2 and
        // 3, less what is already in the bar.
        float xp = -p.exp;
        for (int l = p.level; l < target; ++l) xp += static_cast<float>(c.GetRequiredXp(l, false));
        p.AddExp(xp, GameSettings::FallingItemSetType::TOYS, false);
        ASSERT_EQ(p.level, target);
        // Level 1 is the base, so the increases count from zero: level 4 gives L = 3 and a far
        // clip of 40 + 30 = 70.
        const float L = static_cast<float>(target - 1);
        const float scale = c.BaseSize + c.SizeIncreasePerLevel * L;
        EXPECT_FLOAT_EQ(p.maxSpeed, c.BaseSpeed + c.SpeedIncreasePerLevel * L) << target << ": at once";
        EXPECT_FLOAT_EQ(p.cam->farClipPlane, 40.0f + 10.0f * L) << target;
        Run(0.2f);
        const float mid = p.transform()->localScale().x;
        EXPECT_GT(mid, startScale) << target << ": the scale tweens over 0.4 s";
        EXPECT_LT(mid, scale) << target;
        // 0.2 s and 0.25 s make 0.45 s, just past the 0.4 s tween, so the scale and the camera
        // distance must have arrived. The next target then starts from a settled scale.
        Run(0.25f);
        EXPECT_NEAR(p.transform()->localScale().x, scale, 1e-4f) << target;
        EXPECT_NEAR(p.cam->body.cameraDistance, c.BaseCameraDistance + c.CameraDistanceIncreasePerLevel * L, 1e-3f) << target;
    }
}

TEST_F(StageTest, ExperienceClimbsEveryLevelItCoversWithOneEventAndKeepsTheRest) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    const HoleConfig& c = database->playerConfig;
    const float first = static_cast<float>(c.GetRequiredXp(1, false));
    const float second = static_cast<float>(c.GetRequiredXp(2, false));
    std::vector<PlayerAddExpEvent> events;
    auto listener = Zandu::EventDispatcher::Subscribe<PlayerAddExpEvent>([&](const PlayerAddExpEvent& e) { events.push_back(e); });
    Engine::ParticleSystem* vfx = p.levelUpVFX.Get();
    // Bursts are the unit for counting level-up effects, and the particle count is taken before
    // any gain so that the difference at the end covers both gains.
    const int burst = vfx->emission().bursts.at(0).count;
    const int particles = vfx->particleCount();

    const float part = first / 2.0f;
    // Half of the first requirement leaves the hole on level 1, so the second gain starts from a
    // bar that is partly full.
    p.AddExp(part, GameSettings::FallingItemSetType::TOYS, false);
    const float big = first - part + second + 5.0f; // the rest of level 1, all of level 2, and 5 more
    p.AddExp(big, GameSettings::FallingItemSetType::FRUITS, false);
    ASSERT_EQ(events.size(), 2u) << "one event per gain, however many levels it climbs";
    // The event carries the state from before the gain, so a listener can work out the climb
    // itself: level 1 with part in the bar, then the whole gain in one figure.
    EXPECT_EQ(events[1].level, 1) << "the level before the gain";
    EXPECT_FLOAT_EQ(events[1].exp, big);
    EXPECT_FLOAT_EQ(events[1].currentExp, part) << "the experience before the gain";
    EXPECT_FLOAT_EQ(events[1].expToNextLevel, first);
    EXPECT_EQ(events[1].type, GameSettings::FallingItemSetType::FRUITS);
    EXPECT_EQ(p.level, 3);
    EXPECT_NEAR(p.exp, 5.0f, 1e-3f) << "the surplus is kept";
    // The climb from 1 to 3 plays the effect twice within one call, so the bursts must add up and
    // not replace each other.
    EXPECT_EQ(vfx->particleCount() - particles, 2 * burst) << "one level-up effect per level gained";
}

TEST_F(StageTest, SwallowSoundRisesThroughACombo) {
    StartOnEmptyGround();
    Player& p = hole();
    p.missions = {{"Nothing", 99}}; // keeps the stage open
    // Each step: the wait before the swallow, whether it sounds, and the pitch after it.
    struct Step {
        float wait;
        bool sounds;
        float pitch;
    };
    // The combo window is 0.6 s and the sound gap 0.08 s; a new combo sets no gap.
    const Step steps[] = {
        {0.0f, true, 0.8f},      // a new combo
        {0.0f, true, 0.832f},    // no gap after a new combo: 4 % higher, and the gap starts
        {0.02f, false, 0.832f},  // inside the gap: silent, and the window is not renewed
        {0.1f, true, 0.86528f},  // past the gap
        {0.05f, false, 0.86528f},
        {0.59f, true, 0.8f},     // 0.64 s after the last renewal: the silent swallow renewed nothing
    };
    int sounds = p.sounds;
    float x = 4.0f;
    for (const Step& step : steps) {
        // Waits add up across the steps. The fourth swallow comes 0.02 + 0.1 = 0.12 s after the
        // last one that sounded, which is past the 0.08 s gap. The pitch grows by a factor of
        // 1.04: 0.8, 0.832, 0.86528.
        Run(step.wait);
        Edible* e = Place("Cone", {x += 2.0f, 0, 0});
        p.CollectItem(e);
        EXPECT_EQ(p.sounds - sounds, step.sounds ? 1 : 0) << step.wait;
        EXPECT_NEAR(p.eatPitch, step.pitch, 1e-4f) << step.wait;
        sounds = p.sounds;
    }
    // One more step would give 1.79 * 1.04 = 1.8616, so the cap at 1.8 must cut it. The wait of
    // 0.1 s is past the sound gap but inside the combo window; a longer one could start a new
    // combo at 0.8.
    p.eatPitch = 1.79f;
    Run(0.1f);
    p.CollectItem(Place("Cone", {x + 2.0f, 0, 0}));
    EXPECT_FLOAT_EQ(p.eatPitch, 1.8f) << "capped";
    LiveOps::Data::PlayerModel silent;
    silent.data = std::make_shared<LiveOps::Data::PlayerData>();
    silent.data->sfxOn = false;
    p.m_playerModel = &silent;
    Run(0.1f);
    p.CollectItem(Place("Cone", {x + 4.0f, 0, 0}));
    // The variable still holds the count from before the capped swallow, so the one extra sound is
    // that swallow's and the muted one adds none.
    EXPECT_EQ(p.sounds, sounds + 1) << "silent with the sound setting off";
    // The model lives on this test's stack, so the hole must not keep its address after the test
    // body ends.
    p.m_playerModel = nullptr;
}

TEST_F(StageTest, SwallowCountsTheFirstMatchingMissionAndTheCoinBox) {
    StartOnEmptyGround();
    Player& p = hole();
    p.missions = {{"Cone", 2}, {"Cone", 5}, {"Bush", 1}};
    p.CollectItem(Place("Cone", {6, 0, 0}));
    // Mission counts run down towards zero: the first entry goes from 2 to 1.
    EXPECT_EQ(p.missions[0].Count, 1);
    EXPECT_EQ(p.missions[1].Count, 5) << "a later entry of the same id is untouched";
    Edible* coin = Place("Coin", {-6, 0, 0});
    p.CollectItem(coin);
    p.CollectItem(Place("Coin", {-8, 0, 0}));
    EXPECT_EQ(p.coinCollected, 2);
    EXPECT_EQ(p.specialItemCollected, 0);
    // The coin box on screen has to show the same number as the hole's own counter, along with the
    // icon from the edible's definition.
    EXPECT_EQ(manager().gameplayUI.coinCollectionGameplayUI.count, 2);
    EXPECT_EQ(manager().gameplayUI.coinCollectionGameplayUI.icon, coin->EdibleDefinition()->icon);
    // The list keeps the order of the swallows and holds duplicates, so two coins make two
    // entries.
    EXPECT_EQ(p.eatenEdiblesList, (std::vector<std::string>{"Cone", "Coin", "Coin"}));

    // A collection item counts in the special-item box; every swallow ends with its event.
    std::vector<Edible*> heard;
    auto listener = Zandu::EventDispatcher::Subscribe<EdibleEatenEvent>([&](const EdibleEatenEvent& e) { heard.push_back(e.edible.Get()); });
    Edible* teddy = Place("col_teddy", {0, 0, 6});
    p.CollectItem(teddy);
    EXPECT_EQ(p.specialItemCollected, 1);
    // Coins and special items are counted apart: the teddy must leave the coins at 2.
    EXPECT_EQ(p.coinCollected, 2);
    EXPECT_EQ(manager().gameplayUI.boxCollectionGameplayUI.count, 1);
    EXPECT_EQ(manager().gameplayUI.boxCollectionGameplayUI.icon, "collect_2");
    EXPECT_EQ(heard, (std::vector<Edible*>{teddy}));
    // The swallowed edible stops colliding at once and goes 3 s later.
    EXPECT_TRUE(teddy->isEaten);
    for (const auto& collider : teddy->colliders) EXPECT_FALSE(collider->enabled());
    // A Ref turns false once its object is destroyed, so it can be asked after the raw pointer has
    // gone stale.
    Engine::Ref<Edible> gone(teddy);
    Run(2.9f);
    EXPECT_TRUE(gone);
    // 3.1 s in total, just past the removal.
    Run(0.2f);
    EXPECT_FALSE(gone);

    // Outside play a swallow changes nothing.
    manager().levelPlaying = false;
    Edible* late = Place("Cone", {8, 0, 0});
    p.CollectItem(late);
    EXPECT_FALSE(late->isEaten);
    EXPECT_EQ(p.missions[0].Count, 1);
    // Four entries from before: one cone, two coins and the teddy. The late cone must not appear.
    EXPECT_EQ(p.eatenEdiblesList.size(), 4u);
    manager().levelPlaying = true;
}

TEST_F(StageTest, WithNoMissionsTheFirstSwallowEndsTheStageForTheHole) {
    StartOnEmptyGround();
    Player& p = hole();
    p.missions.clear();
    // A booster has to be running, or its ending with the stage could not be seen.
    p.ActivateBooster(1);
    int reported = 0;
    p.missionsCompleted.AddListener([&](const Sdk::Channels::NoParam&) { ++reported; });
    // The hole ends its boosters itself, before the swallow's event; the flow's own end comes later.
    std::vector<std::string> order;
    p.allEffectsDismissed.AddListener([&](const Sdk::Channels::NoParam&) { order.push_back("dismissed"); });
    auto listener = Zandu::EventDispatcher::Subscribe<EdibleEatenEvent>([&](const EdibleEatenEvent&) { order.push_back("eaten"); });
    const int timer = manager().stageTimer->Value();
    p.CollectItem(Place("Cone", {6, 0, 0}));
    EXPECT_TRUE(p.stageEnded);
    EXPECT_TRUE(session->input->disableInput);
    EXPECT_EQ(p.eatenEdibleHashset, (std::vector<std::string>{"Cone"}));
    EXPECT_TRUE(p.activeBoosters.empty()) << "the running booster ends";
    // A time left of -1 marks a booster that is not running.
    EXPECT_FLOAT_EQ(p.boosters.at(1)->TimeLeft(), -1.0f);
    EXPECT_EQ(reported, 1);
    // Further dismissals may follow from the flow, so at least two entries are asked for and the
    // first two are compared.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "dismissed");
    EXPECT_EQ(order[1], "eaten");
    Run(0.7f);
    EXPECT_TRUE(p.winVFX->isStopped()) << "the win effect waits 0.8 s";
    // 0.7 s and 0.2 s make 0.9 s, which is past the delay of 0.8 s.
    Run(0.2f);
    EXPECT_FALSE(p.winVFX->isStopped());
    Run(1.1f);
    // Two seconds have passed since the swallow, enough for a running countdown to have dropped.
    EXPECT_EQ(manager().stageTimer->Value(), timer) << "the countdown stopped";
}

TEST_F(StageTest, ExplosionStopsTheHoleAtOnceAndReportsAfterOnePointThreeThreeSeconds) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    int reported = 0;
    p.onExploded.AddListener([&](const Sdk::Channels::NoParam&) { ++reported; });
    p.ActivateBooster(1);
    p.OnPlayerExplode();
    EXPECT_TRUE(p.activeBoosters.empty());
    EXPECT_TRUE(manager().PauseTimer);
    EXPECT_TRUE(session->input->disableInput);
    // The report is due at 1.33 s. The check at 1.25 s must find nothing, and the one at 1.40 s
    // exactly one call.
    Run(1.25f);
    EXPECT_EQ(reported, 0);
    Run(0.15f);
    EXPECT_EQ(reported, 1);

    // Playing on clears the hole's end and lets the countdown run again.
    p.OnPlayOn();
    // This has to be undone before the next booster is activated, since the last part of the test
    // needs a hole that is in play again.
    EXPECT_FALSE(p.stageEnded);
    EXPECT_FALSE(manager().PauseTimer);

    // The stage's end (a win, the clean-up) ends it for the hole with every booster.
    p.ActivateBooster(0);
    p.OnStageEnd();
    EXPECT_TRUE(p.stageEnded);
    EXPECT_TRUE(p.activeBoosters.empty());
    EXPECT_FLOAT_EQ(p.boosters.at(0)->TimeLeft(), -1.0f);
}

TEST_F(StageTest, PowerUpPickupsFireTheirPowerUpAtAThirdWhenSwallowed) {
    StartOnEmptyGround();
    Player& p = hole();
    p.missions = {{"Nothing", 99}};
    std::vector<PlayerAddExpEvent> events;
    auto listener = Zandu::EventDispatcher::Subscribe<PlayerAddExpEvent>([&](const PlayerAddExpEvent& e) { events.push_back(e); });
    std::vector<int> fired;
    p.powerUpActivated.AddListener([&](const int& index) { fired.push_back(index); });
    // One swallow gives two gains, which is why the events are told apart by their position in the
    // list.
    p.CollectItem(Place("Energy", {6, 0, 0}));
    // The edible's own swallow comes first: its power-up's experience, then the pickup's own.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[0].exp, 50.0f);
    EXPECT_EQ(events[0].type, GameSettings::FallingItemSetType::POWER_UP);
    EXPECT_FLOAT_EQ(events[1].exp, static_cast<float>(database->FindEdible("Energy")->xp));
    const int timer = manager().stageTimer->Value();
    p.CollectItem(Place("Freezee", {-6, 0, 0}));
    // No frames are run between the reading and this check, so the countdown cannot tick and the
    // whole difference of 2 comes from the pickup.
    EXPECT_EQ(manager().stageTimer->Value(), timer + 2);
    p.ActivatePowerUp(7);
    p.ActivatePowerUp(-1);
    // The pickups fired index 0 for Energy and index 1 for Freezee. The calls with 7 and -1 must
    // not reach the listener at all.
    EXPECT_EQ(fired, (std::vector<int>{0, 1})) << "indexes outside the list are ignored";
}

} // namespace
} // namespace Quenza::Gulmora::Testing
