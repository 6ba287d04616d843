// Boosters and power-ups on the hole, the time manager's scale and the graphics quality.

#include <functional>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/GameplayEvents.h"
#include "game/play/Boosters.h"
#include "game/core/GraphicManager.h"
#include "game/core/SDKBootstrap.h"
#include "game/core/TimeManager.h"
#include "tests/game/StageFixture.h"
#include "services/ads/AdsManager.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Only SizeBooster is checked here: a running booster ignores a second activation, its stock drops
// by exactly one, and its effect is undone when the duration is over.
TEST_F(StageTest, BoosterRunsOnceAtATimeAndSizeUpGivesTheNextLevel) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    const float diameter = p.Diameter();
    Booster* size = p.boosters.at(0).Get();
    ASSERT_NE(dynamic_cast<SizeBooster*>(size), nullptr);
    const int stock = size->boosterCount->Value();
    int fired = 0;
    p.boosterActivated.AddListener([&](const int&) { ++fired; });
    p.ActivateBooster(0);
    // The second call arrives while the first run is still active and index 99 is outside the
    // list. Both must be ignored without a listener call or a loss of stock, which is why `fired`
    // stays 1.
    p.ActivateBooster(0);
    p.ActivateBooster(99);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(size->boosterCount->Value(), stock - 1);
    EXPECT_FLOAT_EQ(p.Diameter(), diameter + database->playerConfig.SizeIncreasePerLevel);
    EXPECT_TRUE(manager().isBoosterUsed);
    // Half a second past the duration puts the expiry well behind. A finished booster leaves
    // `activeBoosters`, and its TimeLeft reads -1, the idle value, rather than 0.
    Run(size->duration->Value() + 0.5f);
    EXPECT_TRUE(p.activeBoosters.empty());
    EXPECT_FLOAT_EQ(size->TimeLeft(), -1.0f);
    EXPECT_FLOAT_EQ(p.Diameter(), diameter);
}

// The four boosters run one after another, each to its end, so every effect probe starts from a
// stage on which no booster is active.
TEST_F(StageTest, EachBoosterRunsItsDurationOnOneOfTheStockAndHoldsItsEffectOnlyMeanwhile) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    const float diameter = p.Diameter();
    auto* magnet = dynamic_cast<MagnetBooster*>(p.boosters.at(1).Get());
    ASSERT_NE(magnet, nullptr);
    const std::shared_ptr<IntVariable> timer = manager().stageTimer;
    // Whether the countdown is held: a change is written back at once.
    auto held = [&] {
        const int before = timer->Value();
        timer->SetValue(before - 1);
        const bool kept = timer->Value() == before;
        // Puts the value back for the case where nothing held it, so probing does not cost the
        // stage a second.
        timer->SetValue(before);
        return kept;
    };
    struct Case {
        int index;
        const char* what;
        std::function<bool()> effect;
    };
    const Case cases[] = {
        {0, "size: the next level's opening", [&] { return p.Diameter() > diameter; }},
        {1, "magnet: the field is on", [&] { return magnet->magnetFieldAttractor->activeSelf(); }},
        {2, "navigation: the countdown paused and the markers shown",
         [&] { return manager().PauseTimer && !stage().markedEdibles.empty(); }},
        {3, "freeze: the countdown held", held},
    };
    for (const Case& c : cases) {
        Booster* b = p.boosters.at(static_cast<std::size_t>(c.index)).Get();
        // The short duration has to be set before the activation, which copies it into the time
        // left. The runs below then add up to 1.0 + 0.6 = 1.6 s: 0.5 s remains after the first,
        // and the second passes the end.
        b->duration->SetValue(1.5f);
        const int stock = b->boosterCount->Value();
        // The effect must be off beforehand, otherwise the check during the run would prove
        // nothing. It also shows that the previous case left nothing behind.
        EXPECT_FALSE(c.effect()) << c.what;
        p.ActivateBooster(c.index);
        EXPECT_FLOAT_EQ(b->TimeLeft(), 1.5f) << c.what;
        EXPECT_EQ(b->boosterCount->Value(), stock - 1) << c.what;
        Run(1.0f);
        EXPECT_NEAR(b->TimeLeft(), 0.5f, 0.02f) << c.what << ": ticked by the frame time";
        EXPECT_TRUE(c.effect()) << c.what;
        Run(0.6f);
        EXPECT_FLOAT_EQ(b->TimeLeft(), -1.0f) << c.what;
        EXPECT_TRUE(p.activeBoosters.empty()) << c.what;
        Run(0.05f); // the markers go at the end of the frame
        EXPECT_FALSE(c.effect()) << c.what << " ends with it";
    }

    // A booster destroyed mid-run, before anything dismissed it, leaves its shared timer idle.
    p.ActivateBooster(1);
    // A shared copy of the timer, because it is read after the booster is gone. `magnet` itself
    // must not be used once Destroy has taken effect.
    const std::shared_ptr<Sdk::Channels::FloatVariable> magnetTimer = magnet->boosterTimer;
    EXPECT_GT(magnetTimer->Value(), 0.0f);
    Engine::Object::Destroy(magnet);
    Run(0.05f);
    EXPECT_FLOAT_EQ(magnetTimer->Value(), -1.0f);
    (void)s;
}

// Navigation stops the countdown through the PauseTimer flag, whereas freeze writes each change of
// the timer back. Ending early must therefore clear the flag, or the stage would stay paused.
TEST_F(StageTest, NavigationHoldsTheCountdownWhileItRunsAndAnEarlyEndResumesIt) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    const int before = manager().stageTimer->Value();
    hole().ActivateBooster(2);
    // Long enough for about three counts of a running countdown, so an unchanged value means that
    // it was held.
    Run(3.2f);
    EXPECT_EQ(manager().stageTimer->Value(), before);
    hole().DismissAllEffects(); // a win or a loss before its time is up
    EXPECT_FALSE(manager().PauseTimer);
    // 2.1 s covers two whole seconds of the resumed countdown, hence a drop of at least 2.
    Run(2.1f);
    EXPECT_LE(manager().stageTimer->Value(), before - 2);
}

// No stage is loaded. The component gets its three channels by hand and TakeEffect is called
// directly, so activation and stock play no part.
TEST_F(StageTest, TimeBoosterAddsItsWholeDurationRoundedHalfToEven) {
    struct Case {
        float duration;
        int added;
    };
    // The two halves tell the rounding modes apart. 6.5 gives 6 where rounding half up would give
    // 7, and 7.5 gives 8 where cutting off would give 7.
    for (const Case c : {Case{7.5f, 8}, Case{6.5f, 6}, Case{2.4f, 2}, Case{10.0f, 10}}) {
        auto* booster = Engine::GameObject::Create("Time")->AddComponent<TimeBooster>();
        booster->levelTimer = std::make_shared<IntVariable>("timer", 20);
        booster->duration = std::make_shared<Sdk::Channels::FloatVariable>("duration", c.duration);
        booster->boosterTimer = std::make_shared<Sdk::Channels::FloatVariable>("boosterTimer", -1.0f);
        booster->TakeEffect();
        // The timer starts at 20, so a duration of 7.5 must leave 28.
        EXPECT_EQ(booster->levelTimer->Value(), 20 + c.added) << c.duration;
        // Only the amount added to the level timer is rounded; the booster's own time keeps the
        // fraction.
        EXPECT_FLOAT_EQ(booster->TimeLeft(), c.duration);
    }
}

TEST_F(StageTest, FreezeHoldsTheCountdownAgainstEveryChange) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    const int held = manager().stageTimer->Value();
    p.ActivateBooster(3); // freeze
    p.ActivatePowerUp(1); // +5 s, undone by the freeze
    // Neither the three seconds nor the five added ones may show in the timer while the freeze
    // lasts.
    Run(3.0f);
    EXPECT_EQ(manager().stageTimer->Value(), held);
    p.DismissAllEffects();
    // The same power-up now adds its 5 s, which shows that the freeze had undone it above and that
    // the dismissal lifts the hold.
    p.ActivatePowerUp(1);
    EXPECT_EQ(manager().stageTimer->Value(), held + 5);
}

TEST_F(StageTest, PowerUpsScaleByTheirStrength) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    std::vector<float> gains;
    auto listener = Zandu::EventDispatcher::Subscribe<PlayerAddExpEvent>([&](const PlayerAddExpEvent& e) { gains.push_back(e.exp); });
    // The float product lies just below 50, so the exact 50 expected here needs rounding; cutting
    // off would give 49.
    p.ActivatePowerUp(0, 0.3333333f); // 150 × 1/3 = 50 experience
    dynamic_cast<ExpPowerUp*>(p.powerUps.at(0).Get())->expAmount = 100;
    p.ActivatePowerUp(0, 0.3333333f); // 100 × 1/3 rounds to 33
    EXPECT_EQ(gains, (std::vector<float>{50.0f, 33.0f}));
    const int timer = manager().stageTimer->Value();
    p.ActivatePowerUp(1, 0.3333333f); // 5 × 1/3 rounds to 2
    EXPECT_EQ(manager().stageTimer->Value(), timer + 2);

    auto* freeze = dynamic_cast<FreezePowerUp*>(p.powerUps.at(2).Get());
    ASSERT_NE(freeze, nullptr);
    // The default value is the full length that a strength is applied to. The current value
    // changes with each use, so it cannot serve as the reference.
    const float full = freeze->duration->DefaultValue();
    freeze->TakeEffect(0.5f);
    EXPECT_FLOAT_EQ(freeze->powerUpTimer->Value(), full * 0.5f);
    Run(1.0f);
    // With a full length F the timer stands at F/2 - 1 after the second that passed. Adding F/2
    // would overshoot the current length of F/2, so the timer stops there.
    freeze->TakeEffect(0.5f); // the same strength adds its share, never past the current length
    EXPECT_FLOAT_EQ(freeze->powerUpTimer->Value(), full * 0.5f);
    freeze->TakeEffect(1.0f); // a stronger one restarts at its own length
    EXPECT_FLOAT_EQ(freeze->duration->Value(), full);
    EXPECT_FLOAT_EQ(freeze->powerUpTimer->Value(), full);
    // Dismissing clears the active flag but must leave the duration at its full length for the
    // next use.
    p.DismissAllEffects();
    EXPECT_FALSE(freeze->_isActive);
    EXPECT_FLOAT_EQ(freeze->duration->Value(), full);
}

TEST_F(StageTest, EveryBoosterAndPowerUpAnnouncesItsNameWhenItFires) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    // One channel replaces the word event of every booster and power-up, so a single listener
    // records all the names in the order they fire.
    auto words = std::make_shared<Sdk::Channels::ScriptableEventString>("word");
    std::vector<std::string> heard;
    words->AddListener([&](const std::string& w) { heard.push_back(w); });
    std::vector<std::string> expected;
    // `expected` is filled with boosters first and power-ups second. The activation loops below
    // must keep that order, since the two vectors are compared element by element.
    for (auto& b : p.boosters) {
        b->playerWordEffectEvent = words;
        expected.push_back(b->boosterName);
    }
    for (auto& u : p.powerUps) {
        u->playerWordEffectEvent = words;
        expected.push_back(u->powerUpName);
    }
    for (int i = 0; i < static_cast<int>(p.boosters.size()); ++i) p.ActivateBooster(i);
    for (int i = 0; i < static_cast<int>(p.powerUps.size()); ++i) p.ActivatePowerUp(i);
    EXPECT_EQ(heard, expected);
}

TEST_F(StageTest, FreezePowerUpHoldsTheCountdownUntilItsTimeRunsOut) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    auto* freeze = dynamic_cast<FreezePowerUp*>(p.powerUps.at(2).Get());
    ASSERT_NE(freeze, nullptr);
    auto* booster = dynamic_cast<FreezeBooster*>(p.boosters.at(3).Get());
    ASSERT_NE(booster, nullptr);
    auto shown = std::make_shared<Sdk::Channels::ScriptableEventBool>("freezeVisual");
    std::vector<bool> visual;
    shown->AddListener([&](const bool& on) { visual.push_back(on); });
    // Both freezes get the same channel, so `visual` holds one sequence of on and off across the
    // power-up and the booster.
    freeze->showEffect = booster->showEffect = shown;

    freeze->duration->SetValue(2.0f);
    // The default is changed along with the value because TakeEffect works out its length from the
    // default; setting the value alone would not shorten the freeze.
    freeze->duration->SetDefaultValue(2.0f);
    const int held = manager().stageTimer->Value();
    p.ActivatePowerUp(2);
    EXPECT_TRUE(freeze->_isActive);
    Run(1.5f);
    EXPECT_EQ(manager().stageTimer->Value(), held);
    EXPECT_NEAR(freeze->powerUpTimer->Value(), 0.5f, 0.02f) << "its timer runs on frame time";
    // 1.5 + 0.6 = 2.1 s, just past the 2 s set above. Nothing dismisses the power-up here, so it
    // has to end on its own.
    Run(0.6f);
    EXPECT_FALSE(freeze->_isActive) << "it ends itself at 0";
    EXPECT_FLOAT_EQ(freeze->powerUpTimer->Value(), -1.0f);
    // A little over one second, so that at least one count of the resumed countdown falls within
    // it.
    Run(1.1f);
    EXPECT_LT(manager().stageTimer->Value(), held) << "the countdown runs again";

    // The freeze booster shows the same visual while it holds the countdown.
    p.ActivateBooster(3);
    p.DismissAllEffects();
    // The first pair comes from the power-up running out, the second from the booster being
    // dismissed early. Both ways of ending must switch the visual off.
    EXPECT_EQ(visual, (std::vector<bool>{true, false, true, false}));
}

TEST_F(StageTest, TimeScaleFollowsPauseFocusAndTheExpectedScale) {
    StageSession& s = NewSession(false);
    TimeManager* time = TimeManager::instance.Get();
    ASSERT_NE(time, nullptr);
    time->SetTimeScale(0.5f);
    // The new scale reaches Engine::Time only when frames run, while WantedTimeScale below answers
    // at once.
    Run(0.05f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    time->focus = true;
    // Focus replaces the expected scale instead of multiplying it: 0.5 × 0.2 would be 0.1. Pause
    // in turn wins over focus.
    EXPECT_FLOAT_EQ(time->WantedTimeScale(), 0.2f);
    time->pause = true;
    EXPECT_FLOAT_EQ(time->WantedTimeScale(), 0.0f);
    // Both flags and the scale go back to normal before the coroutines are tested, so the frames
    // below run at full speed.
    time->pause = time->focus = false;
    time->SetTimeScale(1.0f);

    int first = 0, second = 0;
    // The counter is passed as a parameter, which is copied into the coroutine frame. A capture
    // would live in the lambda object instead and be valid only as long as that object.
    auto count = [](int* n) -> Engine::IEnumerator {
        for (;;) {
            ++*n;
            co_yield nullptr;
        }
    };
    time->RemoteStartCoroutine("k", count(&first));
    time->RemoteStartCoroutine("k", count(&second)); // stops the older one first
    Run(0.1f);
    // Starting a coroutine runs it up to its first yield at once, which gives the 1. The second
    // start under the same key stopped it before any frame could resume it.
    EXPECT_EQ(first, 1);
    EXPECT_GT(second, 1);
    time->RemoteStopCoroutine("k");
    EXPECT_FALSE(time->RemoteGetCoroutine("k"));
    (void)s;
}

} // namespace
} // namespace Quenza::Gulmora::Testing


namespace Quenza::Gulmora::Testing {
namespace {

TEST(GraphicManagerTest, QualityFollowsMemoryAndDropsAfterFiveSlowSeconds) {
    // The limits belong to the higher level: 3999 is still level 0 and 4000 is already level 1,
    // and likewise at 7000.
    for (auto [memory, level] : {std::pair{3999, 0}, {4000, 1}, {6999, 1}, {7000, 2}})
        EXPECT_EQ(GraphicManager::QualityForMemory(memory), level) << memory;

    Engine::PlayerLoop::Reset();
    GraphicManager* graphics = Engine::GameObject::Create("Graphics")->AddComponent<GraphicManager>();
    graphics->qualityLevel = 2;
    const float slow = 1.0f / 44.0f;
    // Frames are fed in by hand, so no real time passes. 216 frames of 1/44 s make about 4.91 s,
    // just short of the five seconds that lower the quality.
    for (float t = 0; t < 4.9f; t += slow) graphics->CountFrame(slow);
    graphics->CountFrame(1.0f / 60.0f); // one fast frame restarts the count
    for (float t = 0; t < 4.9f; t += slow) graphics->CountFrame(slow);
    // The two slow stretches together exceed 9 s, so an unchanged level proves that the fast frame
    // cleared the count.
    EXPECT_EQ(graphics->qualityLevel, 2);
    // 14 more slow frames bring the stretch to about 5.23 s. The level drops by one, and only the
    // remainder of about 0.2 s is left counted, as the count starts again with the drop.
    for (float t = 0; t < 0.3f; t += slow) graphics->CountFrame(slow);
    EXPECT_EQ(graphics->qualityLevel, 1);
    EXPECT_LT(graphics->lowFrameRateTime, 0.5f);
    graphics->CountFrame(0.0f); // a frozen frame counts as fast
    EXPECT_EQ(graphics->lowFrameRateTime, 0.0f);
    Engine::PlayerLoop::Reset();
}

TEST(SDKBootstrapTest, OneInstanceBootsTheAdsManagerAtSceneStart) {
    Engine::PlayerLoop::Reset();
    Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
    // Clears any manager kept in the statics, so that the instance found below must come from this
    // boot.
    AdsManager::ResetStatics();
    auto* first = Engine::GameObject::Create("Bootstrap")->AddComponent<SDKBootstrap>();
    // Held through a Ref because the object is destroyed during the step: the Ref then tests
    // false, where a raw pointer would dangle.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Bootstrap 2");
    // With its own boot switched off, the second bootstrap cannot be the one that made the ads
    // manager.
    second->AddComponent<SDKBootstrap>()->AutoBoot = false;
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(SDKBootstrap::Instance.Get(), first);
    EXPECT_FALSE(second) << "a second bootstrap destroys its object";
    ASSERT_TRUE(AdsManager::instance) << "the boot makes the global ad manager, which starts its SDK";
    Engine::PlayerLoop::Reset();
    EXPECT_FALSE(SDKBootstrap::Instance);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
