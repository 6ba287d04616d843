// The countdown, the experience bar and its floating numbers, and the HUD root's rules.

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "screens/hud/HudWidgets.h"
#include "screens/hud/InStageBoxes.h"
#include "liveops/models/PlayerModel.h"
#include "services/ads/AdsProvider.h"
#include "tests/screens/hud/HudFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// The comparison is exact: only pure green counts, and any other shade reads as not green.
bool IsGreen(const Engine::Color& c) { return c.r == 0.0f && c.g == 1.0f && c.b == 0.0f; }

class TimerBoxTest : public HudTest {
protected:
    TimerBox& Timer() { return *hud->timerBox; }
    // 0 is the tucked-in position and TimerBox::kAddTimeOutX the slid-out one.
    float TabX() { return Timer().addTimeEffectBox->anchoredPosition().x; }
};

TEST_F(TimerBoxTest, AddedTimeSlidesThePlusBoxOutOnlyForJumpsAboveTwoSeconds) {
    // Box and colour follow separate rules. From 60 to 62 is a jump of exactly two, so no box
    // appears, yet 62 is above 61 and reads green. From 40 to 43 shows "+3" but stays below the
    // limit, so it is not green. A falling value, 50 to 20, does neither.
    struct Case {
        int from, to;
        bool box;
        const char* plus;
        bool green;
    };
    // maxTime 60: a value above 61 reads green.
    const Case cases[] = {{60, 90, true, "+30", true}, {60, 62, false, "", true}, {60, 61, false, "", false},
                          {40, 43, true, "+3", false}, {40, 42, false, "", false}, {50, 20, false, "", false}};
    StartStage(Request(0), 60);
    for (const Case& c : cases) {
        // Each case runs for only 0.75 s while a box stays out for 3 s, so the previous case's
        // tween may still be alive. It is killed before the position is reset, as it would
        // otherwise move the box again.
        Sdk::Tween::Tweens::Kill(Timer().addTimeEffectBox.Get());
        Timer().addTimeEffectBox->SetAnchoredPosition({0, 0});
        Timer().addTimeEffectText->SetText("");
        // This drops the previous case's value. Without it the last row's step from 42 to 50 would
        // itself count as eight seconds added and leave "+8" in the text.
        Timer().InitTimer(60, false);
        Timer().UpdateTimer(c.from);
        Timer().UpdateTimer(c.to);
        EXPECT_EQ(Timer().addTimeEffectText->text(), c.plus) << c.from << " -> " << c.to;
        EXPECT_EQ(IsGreen(Timer().timerText->color()), c.green) << c.to;
        EXPECT_EQ(Timer().currentTime, c.to);
        // The two runs sample the box on either side of its start: at 0.45 s it has not moved, at
        // 0.75 s it has arrived.
        Run(0.45f);
        EXPECT_EQ(TabX(), 0.0f) << "the box waits 0.5 s";
        Run(0.3f);
        EXPECT_EQ(TabX(), c.box ? TimerBox::kAddTimeOutX : 0.0f) << c.from << " -> " << c.to;
    }
    // The slid-out box stays 3 s, then slides back in 0.5 s.
    Timer().InitTimer(60, false);
    // After InitTimer(60) a first value of 70 already counts as time added, whereas the first
    // values of 60, 40 and 50 in the loop did not.
    Timer().UpdateTimer(70);
    Run(0.8f);
    ASSERT_FLOAT_EQ(TabX(), TimerBox::kAddTimeOutX);
    // The samples lie 0.8, 3.7 and 4.4 s after the update: just out, still out near the end of the
    // stay, and back in.
    Run(2.9f);
    EXPECT_FLOAT_EQ(TabX(), TimerBox::kAddTimeOutX);
    Run(0.7f);
    EXPECT_FLOAT_EQ(TabX(), 0.0f);
}

// The sprite changes near one and two thirds of the limit. With 90 s, 61 / 90 = 0.678 is blue, 59
// / 90 = 0.656 yellow and 29 / 90 = 0.322 red. Values outside the limit are clamped for display:
// -7 reads "00:00" with an empty bar, and 605 reads "10:05" with a full one.
TEST_F(TimerBoxTest, TextAndFillSpriteFollowTheThirdsOfTheTime) {
    StartStage(Request(0), 90);
    Timer().InitTimer(90, false);
    // The rows hold addresses of the timer's own sprite members, so the test compares with
    // whatever sprites the HUD was built with.
    struct Case {
        int value;
        const char* text;
        float fill;
        const std::shared_ptr<Engine::Sprite>* sprite;
    };
    const Case cases[] = {{75, "01:15", 75.0f / 90.0f, &Timer().fillBlue}, {61, "01:01", 61.0f / 90.0f, &Timer().fillBlue},
                          {59, "00:59", 59.0f / 90.0f, &Timer().fillYellow}, {31, "00:31", 31.0f / 90.0f, &Timer().fillYellow},
                          // 30 / 90 and 60 / 90 lie just above the thresholds in single precision.
                          {30, "00:30", 30.0f / 90.0f, &Timer().fillYellow}, {60, "01:00", 60.0f / 90.0f, &Timer().fillBlue},
                          {29, "00:29", 29.0f / 90.0f, &Timer().fillRed}, {0, "00:00", 0.0f, &Timer().fillRed},
                          {-7, "00:00", 0.0f, &Timer().fillRed}, {605, "10:05", 605.0f / 90.0f, &Timer().fillBlue}};
    for (const Case& c : cases) {
        Timer().UpdateTimer(c.value);
        EXPECT_EQ(Timer().timerText->text(), c.text) << c.value;
        // min() caps only the upper end, 605 / 90 = 6.7 becoming 1; the row for -7 states its
        // clamped fill of 0 itself.
        EXPECT_FLOAT_EQ(Timer().progressFill->fillAmount(), std::min(1.0f, c.fill)) << c.value;
        EXPECT_EQ(Timer().progressFill->sprite(), *c.sprite) << c.value;
    }
    // Only the display is clamped. The stored time keeps the last raw value, although it exceeds
    // the limit of 90.
    EXPECT_EQ(Timer().currentTime, 605);
}

TEST_F(TimerBoxTest, EnablingForgetsThePreviousValueAndANewLoadShowsNoAddedTime) {
    auto longer = Request(0);
    auto level = std::make_shared<LevelDefinition>(*longer->levelDefinition);
    const int limit = level->GetDurationInSeconds(false);
    // The second level must be longer than the first one's 10 s, otherwise its clock would not
    // exceed the old limit and the colour check below would prove nothing.
    ASSERT_GT(limit, 10);
    StartStage(Request(0), 10);
    hud->timerBox->InitTimer(10, false);
    // The first stage's clock has run out. The step from 0 to the new limit is the one that could
    // be mistaken for added time.
    flow->stageTimer->SetValue(0);
    // A retry loads again without the HUD hiding: the new clock is not "time added", and it is drawn against
    // the new level's limit although the countdown is set before the level is announced.
    StartStage(longer, limit);
    EXPECT_EQ(Timer().addTimeEffectText->text(), "+0") << "the box's text was never set";
    Run(0.8f);
    EXPECT_EQ(TabX(), 0.0f);
    EXPECT_EQ(Timer().timerText->text(), TimerBox::FormatTime(limit));
    // Green would mean that the new clock was still measured against the earlier limit of 10.
    EXPECT_FALSE(IsGreen(Timer().timerText->color()));

    Timer().gameObject()->SetActive(false);
    // Disabling stores the marker for "no value yet", so the next enable has nothing to compare
    // with.
    EXPECT_EQ(Timer().currentTime, TimerBox::kNoTime);
    Timer().gameObject()->SetActive(true);
    // Enabling shows a full bar until a first value arrives.
    EXPECT_FLOAT_EQ(Timer().progressFill->fillAmount(), 1.0f);
    // 500 is far above any earlier value, but as the first one after enabling it sets the starting
    // point and is not an addition.
    Timer().UpdateTimer(500);
    EXPECT_EQ(Timer().addTimeEffectText->text(), "+0");
}

// The step from 0 to 86 happens between the request for the stage and the announcement of its
// level, and must not appear as "+86". Once the level is announced, 86 is the value that later
// jumps are measured from.
TEST_F(TimerBoxTest, TheFirstLevelsTimeIsNotTimeAdded) {
    // The HUD shows when the stage is asked for and draws the idle countdown (0) before the level arrives.
    flow->enterGameplay->Raise(nullptr);
    Run(0.1f);
    EXPECT_EQ(Timer().timerText->text(), "00:00");
    flow->stageTimer->SetValue(86);
    flow->completeloadStage->Raise(Request(0));
    Run(0.8f);
    EXPECT_EQ(Timer().addTimeEffectText->text(), "+0");
    EXPECT_EQ(TabX(), 0.0f);
    // Time added later in the stage does show.
    flow->stageTimer->SetValue(96);
    // The text is read without a frame in between: the timer box reacts inside SetValue, and only
    // the slide needs time.
    EXPECT_EQ(Timer().addTimeEffectText->text(), "+10");
}

TEST_F(TimerBoxTest, FreezeOverlayTakesTheTimeShownWhenItStarts) {
    StartStage(Request(0), 75);
    // The overlay copies the clock's text once, when the effect starts. The clock's later step to
    // 74 must not reach it, even though the stage timer still changes underneath.
    flow->showFreezeEffect->Raise(true);
    ASSERT_TRUE(Timer()._freezeGroup->activeSelf());
    EXPECT_EQ(Timer()._freezeTimerText->text(), "01:15");
    flow->stageTimer->SetValue(74);
    EXPECT_EQ(Timer()._freezeTimerText->text(), "01:15") << "the overlay holds the frozen time";
    flow->showFreezeEffect->Raise(false);
    EXPECT_FALSE(Timer()._freezeGroup->activeSelf());
}

TEST_F(TimerBoxTest, BoosterRingFillsByTimeLeft) {
    Engine::GameObject* go = Engine::GameObject::Create("Ring");
    // The ring is inactive until its image and both variables are assigned, because it starts
    // listening when it is enabled.
    go->SetActive(false);
    auto* ring = go->AddComponent<TimerDurationProgressBar>();
    ring->boosterFill = go->AddComponent<Engine::Image>();
    auto timer = std::make_shared<Sdk::Channels::FloatVariable>("t", -1.0f);
    auto duration = std::make_shared<Sdk::Channels::FloatVariable>("d", 8.0f);
    ring->timer = timer;
    ring->duration = duration;
    go->SetActive(true);
    // The timer's initial -1 means that no booster time is running, and the ring shows full
    // instead of a negative fill.
    EXPECT_FLOAT_EQ(ring->boosterFill->fillAmount(), 1.0f);
    timer->SetValue(6.0f);
    // The fill is time left over duration: 6 / 8 = 0.75.
    EXPECT_FLOAT_EQ(ring->boosterFill->fillAmount(), 0.75f);
    go->SetActive(false);
    // If the disabled ring still listened, it would now show 2 / 8 = 0.25.
    timer->SetValue(2.0f);
    EXPECT_FLOAT_EQ(ring->boosterFill->fillAmount(), 0.75f) << "deaf while disabled";
    // A duration of 0 would make the fill 1 / 0; the ring falls back to full.
    duration->SetValue(0.0f);
    go->SetActive(true);
    timer->SetValue(1.0f);
    EXPECT_FLOAT_EQ(ring->boosterFill->fillAmount(), 1.0f) << "no duration divides nothing";
}

// --- experience bar -------------------------------------------------------------------------------------

class ExpBarTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The HUD is hidden until a stage starts, and the bar's tests need it active so that its
        // cooldown runs down and its numbers animate.
        StartStage(Request(0), 60);
    }
    PlayerExpBar& Bar() { return *hud->expBar; }
    // The defaults describe a bar at 12 of 40 on level 3, so a test that cares only about the gain
    // passes a single number.
    static PlayerAddExpEvent Gain(float exp, float current = 12.0f, float next = 40.0f, int level = 3) {
        PlayerAddExpEvent e;
        e.level = level;
        e.exp = exp;
        e.currentExp = current;
        e.expToNextLevel = next;
        return e;
    }
    // Counts the floating numbers that are still alive. The inactive children are searched too, so
    // the template has to be left out by hand. Destroyed objects stay in the hierarchy for a
    // while, which is why those with a pending destroy are skipped.
    int Numbers() {
        int n = 0;
        for (ExpAddEffect* e : Bar().GetComponentsInChildren<ExpAddEffect>(true))
            if (!e->IsDestroyPending() && e != Bar().expNumber.Get()) ++n;
        return n;
    }
};

TEST_F(ExpBarTest, AFloatingNumberShowsAtMostOncePer40Milliseconds) {
    Run(0.15f);
    ASSERT_LE(Bar().expAddEffectCooldown, 0.0f) << "the first 0.1 s are quiet";
    Zandu::EventDispatcher::Raise(Gain(5));
    // The second gain comes in the same frame, inside the cooldown, so it adds no number.
    Zandu::EventDispatcher::Raise(Gain(5));
    EXPECT_EQ(Numbers(), 1);
    // Two frames are 0.033 s, just short of the 40 ms cooldown; the single step further down makes
    // it 0.05 s.
    Run(2.0f / 60.0f);
    Zandu::EventDispatcher::Raise(Gain(5));
    EXPECT_EQ(Numbers(), 1) << "0.033 s later";
    Step();
    Zandu::EventDispatcher::Raise(Gain(5));
    EXPECT_EQ(Numbers(), 2) << "0.05 s later";
    // Numbers rise from over the bar and go when their fade ends.
    Run(0.5f);
    EXPECT_EQ(Numbers(), 0);
}

// The sign and size of the gain decide what happens. A gain of 0 updates the bar but neither
// floats a number nor shows a hidden bar. Gains of -1 and -3 hide the bar. 99999 still floats,
// while 100000 shows the bar without a number.
TEST_F(ExpBarTest, GainsDrawTheBarAndOnlyPositiveOnesFloat) {
    struct Case {
        float exp;
        bool startHidden;
        bool barShown;
        int numbers;
        const char* text;
    };
    // Every case starts with the cooldown over. A gain just below 0 still floats a number, an empty one.
    const Case cases[] = {{0.0f, false, true, 0, ""},        {-1.0f, false, false, 0, ""},
                          {-0.4f, false, true, 1, ""},       {100000.0f, true, true, 0, ""},
                          {99999.0f, false, true, 1, "+99999"}, {-3.0f, false, false, 0, ""},
                          {0.0f, true, false, 0, ""}};
    for (const Case& c : cases) {
        Bar().gameObject()->SetActive(!c.startHidden);
        // Clearing the cooldown and running 0.7 s lets the quiet start after enabling pass and the
        // previous row's numbers fade, so the count taken next is stable.
        Bar().expAddEffectCooldown = 0.0f;
        Run(0.7f);
        const int before = Numbers();
        Zandu::EventDispatcher::Raise(Gain(c.exp, 12.4f, 40.0f, 3));
        EXPECT_EQ(Bar().gameObject()->activeSelf(), c.barShown) << c.exp;
        EXPECT_EQ(Numbers() - before, c.numbers) << c.exp;
        // The texts are expected in every row, so they are refreshed even when the gain hides the
        // bar. The label rounds 12.4 to 12, whereas the fill keeps the fraction: 12.4 / 40 = 0.31.
        EXPECT_EQ(Bar().expText->text(), "12 / 40");
        EXPECT_EQ(Bar().levelText->text(), "Size 3");
        EXPECT_FLOAT_EQ(Bar().progress->fillAmount(), 12.4f / 40.0f);
        if (c.numbers == 0) continue;
        // A new number is added behind the existing children, so the last one found belongs to
        // this gain.
        ExpAddEffect* newest = Bar().GetComponentsInChildren<ExpAddEffect>(true).back();
        EXPECT_EQ(newest->expText->text(), c.text) << c.exp;
    }
}

// Show is called directly on copies, which bypasses the bar's cooldown and its limits on the gain.
// The text rounds halves to the even number, so 1.5 and 2.5 both read "+2". The size follows the
// gain in steps: 1 keeps the base size, 5 still has 1.4 times, 6 and 12 have 1.8 times, and 13 has
// 2.2 times. "Collected!" appears only for a gain of exactly 0 with the first item type.
TEST_F(ExpBarTest, NumberTextAndSizeFollowTheGain) {
    const float base = Bar().expNumber->expText->settings.fontSize;
    using Type = GameSettings::FallingItemSetType;
    struct Case {
        float exp;
        Type type;
        const char* text;
        float scale;
    };
    const Case cases[] = {{0.0f, Type::ASIAN_FOOD, "Collected!", 1.0f}, {0.0f, Type::OTHER_ITEMS, "", 1.0f},
                          {-2.0f, Type::ASIAN_FOOD, "", 1.0f},          {1.0f, Type::ASIAN_FOOD, "+1", 1.0f},
                          {1.5f, Type::ASIAN_FOOD, "+2", 1.4f},         {2.5f, Type::OTHER_ITEMS, "+2", 1.4f},
                          {5.0f, Type::ASIAN_FOOD, "+5", 1.4f},         {6.0f, Type::ASIAN_FOOD, "+6", 1.8f},
                          {12.0f, Type::ASIAN_FOOD, "+12", 1.8f},       {13.0f, Type::ASIAN_FOOD, "+13", 2.2f}};
    for (const Case& c : cases) {
        // Each row gets a fresh copy of the template, so its size is scaled from the base and not
        // from the previous row's result.
        ExpAddEffect* number = Engine::Object::Instantiate(Bar().expNumber.Get(), Bar().transform());
        number->Show(c.exp, c.type);
        EXPECT_TRUE(number->gameObject()->activeSelf());
        EXPECT_EQ(number->expText->text(), c.text) << c.exp;
        EXPECT_FLOAT_EQ(number->expText->settings.fontSize, base * c.scale) << c.exp;
    }
    // With a health of 2 the first two of three hearts are lit: index 1 is on and index 2 is off.
    Bar().OnPlayerChangeHealth(PlayerChangeHealthEvent{{}, 2});
    ASSERT_EQ(Bar().heart.size(), 3u);
    EXPECT_TRUE(Bar().heart[1]->gameObject()->activeSelf());
    EXPECT_FALSE(Bar().heart[2]->gameObject()->activeSelf());
}

// --- the HUD root ---------------------------------------------------------------------------------------

TEST_F(HudTest, ShowsExactlyWhileAStageRunsAndKeepsTheBoosterTableMeanwhile) {
    EXPECT_FALSE(hud->gameObject()->activeSelf()) << "hidden from its first frame";
    EXPECT_TRUE(hud->tempBoosterButtons().empty());
    StartStage(Request(0), 60);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    // The booster table exists only while the HUD is shown: empty before the stage, four entries
    // during it, and empty again after the hide below.
    const auto& table = hud->tempBoosterButtons();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.at(GameplayUI::kFreeze).Get(), hud->btnBoosterFreeze.Get());
    EXPECT_EQ(table.at(GameplayUI::kMagnet).Get(), hud->btnBoosterMagnet.Get());
    EXPECT_EQ(table.at(GameplayUI::kNavigation).Get(), hud->btnBoosterNavigation.Get());
    EXPECT_EQ(table.at(GameplayUI::kSize).Get(), hud->btnBoosterSize.Get());
    EXPECT_TRUE(hud->boosterBox->gameObject()->activeSelf());
    // A parameter that is not null marks the end of the stage, so the same event that showed the
    // HUD now hides it.
    flow->enterGameplay->Raise(std::make_shared<CompleteStageParameter>());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(hud->tempBoosterButtons().empty());

    // A coin level has no booster row.
    auto coin = Request(0);
    // The request shares its level with the catalogue. The flag is set on a copy, as a change in
    // place would turn the catalogue's level into a coin level for later requests too.
    auto level = std::make_shared<LevelDefinition>(*coin->levelDefinition);
    level->isCoinLevel = true;
    coin->levelDefinition = level;
    StartStage(coin, 30);
    EXPECT_TRUE(hud->timerBox->isCoinLevel);
    EXPECT_FALSE(hud->boosterBox->gameObject()->activeSelf());
    // The HUD is not hidden between these loads, so the row has to be switched back on by the load
    // itself.
    StartStage(Request(0), 60);
    EXPECT_TRUE(hud->boosterBox->gameObject()->activeSelf());
}

TEST_F(HudTest, StageLoadSetsTheCountdownFromTheLevel) {
    auto request = Request(0);
    const int iap = request->levelDefinition->GetDurationInSeconds(false);
    StartStage(request, iap);
    EXPECT_EQ(hud->loadStageParameter, request);
    EXPECT_EQ(hud->timerBox->maxTime, iap);
    EXPECT_EQ(hud->timerBox->currentTime, iap);
    EXPECT_FALSE(hud->timerBox->isCoinLevel);

    // Attribution group 1 plays the level's ad-funded times.
    auto level = std::make_shared<LevelDefinition>(*request->levelDefinition);
    // The 17 extra seconds make the two durations differ, so the limit shows which of them was
    // used.
    level->_durationInSecondsIAA = iap + 17;
    request->levelDefinition = level;
    LiveOps::Data::PlayerModel model;
    model.data = std::make_shared<LiveOps::Data::PlayerData>();
    model.data->curUserAttributionGroupIdx = 1;
    // The flow keeps a plain pointer to a local variable. It is cleared at the end of the test
    // because TearDown runs after the model is gone.
    flow->playerModel = &model;
    StartStage(request, iap + 17);
    EXPECT_EQ(hud->timerBox->maxTime, iap + 17);
    flow->playerModel = nullptr;
}

TEST_F(HudTest, BoosterRowFollowsTheBanner) {
    StartStage(Request(0), 60);
    auto& ads = Zandu::Service::AdsProvider::Instance();
    ads.onBannerDisplayed.Invoke(true);
    EXPECT_EQ(hud->boosterBox->position(), hud->boosterBoxPosBanner->position());
    ads.onBannerDisplayed.Invoke(false);
    EXPECT_EQ(hud->boosterBox->position(), hud->boosterBoxPosNoBanner->position());
    // If both markers lay in the same place, the two checks above would pass without the row ever
    // moving.
    EXPECT_NE(hud->boosterBoxPosBanner->position(), hud->boosterBoxPosNoBanner->position());
}

TEST_F(HudTest, BackKeyAndPauseButtonRaiseThePauseRequestAndKeysHideParts) {
    auto request = Request(0);
    StartStage(request, 60);
    std::vector<std::shared_ptr<LoadStageParameter>> heard;
    pauseRequest->AddListener([&](const std::shared_ptr<LoadStageParameter>& r) { heard.push_back(r); });
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Escape);
    Step(2);
    // One press held over two frames must raise exactly one request, and it carries the very
    // object the stage was loaded with.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], request);

    // Each key hides a different part: H makes the HUD's own group transparent, F the hidable
    // panel, and M switches the mission box off.
    auto* own = hud->GetComponent<Engine::CanvasGroup>();
    Engine::ScriptedInput::PressKey(Engine::KeyCode::H);
    Step(2);
    EXPECT_EQ(own->alpha, 0.0f);
    Engine::ScriptedInput::PressKey(Engine::KeyCode::F);
    Step(2);
    EXPECT_EQ(hud->hidablePanel->alpha, 0.0f);
    Engine::ScriptedInput::PressKey(Engine::KeyCode::M);
    Step(2);
    EXPECT_FALSE(hud->missionBox->activeSelf());
    // The argument is true to hide. The panel was made transparent by the F key, so false has to
    // bring it back.
    hud->HideIngameUI(false);
    EXPECT_EQ(hud->hidablePanel->alpha, 1.0f);
    hud->HideIngameUI(true);
    EXPECT_EQ(hud->hidablePanel->alpha, 0.0f);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
