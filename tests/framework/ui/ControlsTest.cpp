/*
 * Drives buttons, toggles, a toggle group and a toggle slider with scripted pointer input, then
 * checks their scale, sprites, callbacks and requested sounds. Input is queued first and takes
 * effect as frames are stepped, so a test presses, advances time and only then looks. Tests of
 * feedback and tweens often set the time scale to 0 to show that they run on real time. The toggle
 * tests build on the control fixture and add a log of value changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "framework/ui/controls/CustomToggleGroup.h"
#include "framework/ui/controls/CustomToggleSlider.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::ScriptedInput;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class ControlsTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    // Builds a rect with an Image and then the control, so the control has a graphic on its own
    // object from the start.
    template <class T>
    T* Control(const std::string& name, Vector2 at, Vector2 size = {100.0f, 100.0f}) {
        Engine::RectTransform* rt = Rect(name, at, size);
        rt->gameObject()->AddComponent<Engine::Image>();
        return rt->gameObject()->AddComponent<T>();
    }
    // There is no texture behind the sprite; the tests need just its size, its border and its
    // identity as a pointer.
    static std::shared_ptr<Engine::Sprite> SpriteOf(float w, float h, Engine::Vector4 border = {}) {
        return Engine::Sprite::Create(nullptr, Engine::Rect(0.0f, 0.0f, w, h), Vector2(0.5f, 0.5f), 100.0f, border);
    }
};

// --- buttons ------------------------------------------------------------------------------------------------

TEST_F(ControlsTest, ButtonSoundsOnPressAndScalesOnRealTime) {
    auto* button = Control<JustButton>("Play", {0.0f, 0.0f});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Engine::Time::SetTimeScale(0.0f); // the feedback runs on real time

    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"button"}) << "one sound, at the press";
    EXPECT_EQ(clicks, 0);
    Seconds(0.15f);
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4f);
    // A button shrinks on z as well, unlike a toggle, which keeps its z scale.
    EXPECT_NEAR(button->transform()->localScale().z, 0.9f, 1e-4f);

    ScriptedInput::MouseUp(0, Screen(0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Seconds(0.05f);
    EXPECT_LT(button->transform()->localScale().x, 1.0f) << "the release takes 0.1 s";
    Seconds(0.1f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(sounds.size(), 1u);

    // A press dragged off the button still sounds but does not click.
    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    Frames(1);
    // The button reaches from -50 to 50 on x, so a release at 300 is well outside it.
    ScriptedInput::MouseUp(0, Screen(300.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(clicks, 1);

    button->clickSfx.clear();
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(sounds.size(), 2u) << "an empty clickSfx requests nothing";
}

TEST_F(ControlsTest, InactiveButtonAnswersAPressOnlyThroughItsInactionCallback) {
    auto* button = Control<JustButton>("Locked", {0.0f, 0.0f});
    auto* animator = button->gameObject()->AddComponent<Engine::Animator>();
    animator->AddState("Normal", 1.0f, true);
    animator->AddState("PressedState", 1.0f, true);
    animator->AddParameter("Pressed", Engine::AnimatorControllerParameterType::Trigger);
    // The trigger moves the animator from Normal to PressedState, which makes it visible below
    // whether the button fired it.
    animator->AddTransition({"Normal", "PressedState", {{"Pressed", Engine::AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    // With the selectable's own transition off, the state change checked below has to come from
    // the button's press handling.
    button->transition = Engine::Selectable::Transition::None;
    int clicks = 0, inactions = 0;
    button->onClick.Add([&] { ++clicks; });

    button->SetEnable(false);
    EXPECT_FALSE(button->enabled()) << "without an inaction callback it takes no pointer events";
    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    // 0.2 s is longer than the press feedback needs to reach 0.9, so an unchanged scale means that
    // no feedback ran.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    ScriptedInput::MouseUp(0, Screen(0.0f, 0.0f));
    Frames(2);

    // Giving the disabled button an inaction callback turns the component back on so that it can
    // receive presses, while its logical state stays off. enabled() reads the first and Enabled()
    // the second.
    button->SetInactiveStateAction([&] { ++inactions; });
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(button->Enabled());
    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    Seconds(0.2f);
    EXPECT_EQ(inactions, 1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "PressedState");
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4f) << "the press feedback still shows";
    ScriptedInput::MouseUp(0, Screen(0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ControlsTest, InactiveLookIsGreyOrASpriteSwapNeverBoth) {
    auto* button = Control<SimpleTMPButton>("Buy", {0.0f, 0.0f});
    auto* image = button->GetComponent<Engine::Image>();
    button->greyscaleEffect = true;
    button->SetEnable(false);
    ASSERT_NE(image->material, nullptr);
    EXPECT_EQ(image->material, JustButton::GetGreyMat());
    button->SetEnable(true);
    EXPECT_EQ(image->material, nullptr);

    auto on = SpriteOf(10.0f, 10.0f), off = SpriteOf(20.0f, 20.0f);
    // greyscaleEffect is still true from above, so this also checks that the sprite swap takes
    // precedence over the grey material.
    button->imgOnOffSwap = true;
    button->imgOn = on;
    button->imgOff = off;
    button->SetInactiveStateAction([] {}); // stays enabled, so no deactivation resets the scale
    button->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f)); // as if held
    button->SetEnable(false);
    EXPECT_EQ(image->sprite(), off);
    EXPECT_EQ(image->material, nullptr) << "a sprite swap leaves the material alone";
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.5f) << "and the scale";
    button->SetEnable(true);
    EXPECT_EQ(image->sprite(), on);
}

TEST_F(ControlsTest, BubbleLoopsAreEvenAndAtLeastTwoAndThePulseEndsWhereItStarted) {
    struct Case { float duration; int loops; };
    // At 0.6 s a loop, 1.9 s holds 3.17 loops and gives 4, while 1.5 s holds 2.5 and gives 2. 1 s
    // holds 1.67 and gives the minimum of 2. An even count lets the pulse return to its starting
    // scale.
    for (const Case& c : {Case{1.0f, 2}, Case{1.5f, 2}, Case{1.9f, 4}, Case{3.0f, 6}, Case{6.0f, 10}})
        EXPECT_EQ(JustButton::BubbleLoops(c.duration), c.loops) << c.duration;

    auto* button = Control<JustButton>("Pulse", {0.0f, 0.0f});
    button->PlayBubbleEffect(1.0f);
    Seconds(0.1f);
    EXPECT_LT(button->transform()->localScale().x, 1.0f);
    Seconds(1.0f);
    EXPECT_NE(button->transform()->localScale().x, 1.0f) << "two loops of 0.6 s: still pulsing at 1.1 s";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(ControlsTest, SlicedBorderCorrectionOncePerSprite) {
    auto* button = Control<JustButton>("Wide", {0.0f, 0.0f}, {200.0f, 50.0f});
    auto* image = button->GetComponent<Engine::Image>();
    image->type = Engine::Image::Type::Sliced;
    image->SetSprite(SpriteOf(100.0f, 100.0f, {20.0f, 20.0f, 20.0f, 20.0f}));
    button->m_img = image;
    button->CheckPerfectRatio();
    // The sprite is 100 high and drawn 50 high, so the multiplier is 100 / 50 = 2.
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 2.0f);
    // Put back to 1 by hand, so that a second correction for the same sprite would show up as 2.
    image->pixelsPerUnitMultiplier = 1.0f;
    button->CheckPerfectRatio();
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 1.0f) << "the same sprite is not corrected again";
    button->perfectRatio = PerfectRatio::Width;
    // A new sprite object of the same size is needed: the old one has already been handled, and
    // the multiplier would stay at 1 whatever the ratio mode.
    image->SetSprite(SpriteOf(100.0f, 100.0f, {20.0f, 20.0f, 20.0f, 20.0f}));
    button->CheckPerfectRatio();
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 1.0f) << "drawn wider than the sprite: no correction";
}

// --- toggles ------------------------------------------------------------------------------------------------

class ToggleTest : public ControlsTest {
protected:
    JustToggle* MakeToggle(const std::string& name, Vector2 at, bool on, float tweenTime) {
        Engine::RectTransform* rt = Rect(name, at, {80.0f, 80.0f});
        // The object is inactive while it is built, so the tween time and start value are set
        // before the toggle wakes. It is returned inactive: the test finishes its own setup and
        // then activates it.
        rt->gameObject()->SetActive(false);
        rt->gameObject()->AddComponent<Engine::Image>();
        auto* t = rt->gameObject()->AddComponent<JustToggle>();
        t->tweenTime = tweenTime;
        // The start value is set without notifying, and before the listener is added, so it leaves
        // no entry in the log.
        t->SetIsOnWithoutNotify(on);
        t->onValueChanged.Add([this, name, t](bool v) {
            changes.push_back(name + (v ? ":on" : ":off"));
            valueAtChange = t->isOn();
        });
        return t;
    }
    std::vector<std::string> changes;
    // The toggle's own value as read inside the listener, which shows whether it had already
    // changed when the listeners were called.
    bool valueAtChange = false;
};

TEST_F(ToggleTest, ATapSoundsAfterTheValueChangedCodeIsSilent) {
    JustToggle* t = MakeToggle("Music", {0.0f, 0.0f}, false, 0.0f);
    t->sfxClipOff = "off";
    t->gameObject()->SetActive(true);
    bool onWhenHeard = false;
    auto listen = Zandu::EventDispatcher::Subscribe<Zandu::Audio::UISfxTriggeredEvent>(
        [&](const Zandu::Audio::UISfxTriggeredEvent&) { onWhenHeard = t->isOn(); });
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    EXPECT_TRUE(onWhenHeard) << "the sound follows the change";
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(sounds, (std::vector<std::string>{"button", "off"}));

    // Both changes come from code. A sound needs a tap before the change, so the count stays at 2.
    t->IsOn(true);
    t->IsOn(false);
    EXPECT_EQ(sounds.size(), 2u) << "no tap pending, no sound";

    // A tap that changes nothing leaves no sound pending for a later change from code.
    t->SetInteractable(false);
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    t->SetInteractable(true);
    t->IsOn(true);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(ToggleTest, LockedToggleRunsItsLockCallbackOnly) {
    JustToggle* t = MakeToggle("Tab", {0.0f, 0.0f}, false, 0.0f);
    t->isLocked = true;
    int locked = 0;
    t->onClickOnLock = [&] { ++locked; };
    t->gameObject()->SetActive(true);
    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    // Long enough for the press feedback to finish if the lock did not hold it back.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(t->transform()->localScale().x, 1.0f) << "no press feedback";
    ScriptedInput::MouseUp(0, Screen(0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(locked, 1);
    EXPECT_FALSE(t->isOn());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ToggleTest, SetterCallsTheListenersOnceTweenedOrNot) {
    // Runs the same steps with a tween and without one. With 0.3 s the knob is seen on its way
    // after 0.1 s and has arrived after 0.35 s; with 0 it must be at 20 without a single frame
    // passing.
    for (float tweenTime : {0.3f, 0.0f}) {
        SCOPED_TRACE(tweenTime);
        changes.clear();
        JustToggle* t = MakeToggle("Switch", {0.0f, 0.0f}, false, tweenTime);
        Engine::RectTransform* knob = Rect("Knob", {-20.0f, 0.0f}, {30.0f, 30.0f}, t->transform());
        // The position for on comes first, then the one for off.
        t->positionTransitions.push_back({knob, Vector3(20.0f, 0.0f, 0.0f), Vector3(-20.0f, 0.0f, 0.0f)});
        t->gameObject()->SetActive(true);
        Engine::Time::SetTimeScale(0.0f);

        t->IsOn(true);
        EXPECT_EQ(changes, std::vector<std::string>{"Switch:on"});
        EXPECT_TRUE(valueAtChange);
        if (tweenTime > 0.0f) {
            EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -20.0f);
            Seconds(0.1f);
            EXPECT_GT(knob->anchoredPosition().x, -20.0f);
            EXPECT_LT(knob->anchoredPosition().x, 20.0f) << "moving on real time while the game is paused";
            Seconds(0.25f);
        }
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 20.0f);
        // Setting the value it already has must not call the listeners again, so the log stays at
        // one entry.
        t->IsOn(true);
        EXPECT_EQ(changes.size(), 1u);
        // The next pass builds its toggle with normal time again, and the old toggle is removed
        // because the new one takes the same place.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Object::DestroyImmediate(t->gameObject());
    }
}

TEST_F(ToggleTest, PressFeedbackKeepsTheZScale) {
    JustToggle* t = MakeToggle("Vibrate", {0.0f, 0.0f}, false, 0.0f);
    // Uneven scale, set before activation: the press takes x from 2 to 2 * 0.9 = 1.8, and z has to
    // stay at 1 throughout.
    t->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    t->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(t->transform()->localScale().z, 1.0f);
    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    Seconds(0.2f);
    EXPECT_NEAR(t->transform()->localScale().x, 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(t->transform()->localScale().z, 1.0f);
    ScriptedInput::MouseUp(0, Screen(0.0f, 0.0f));
    Seconds(0.2f);
    EXPECT_NEAR(t->transform()->localScale().x, 2.0f, 1e-4f);
}

TEST_F(ToggleTest, SpriteCrossFadeDipsToThirtyPercentWhereTheSpritesSwap) {
    JustToggle* t = MakeToggle("Mark", {0.0f, 0.0f}, false, 0.3f);
    Engine::RectTransform* icon = Rect("Icon", {}, {40.0f, 40.0f}, t->transform());
    auto* image = icon->gameObject()->AddComponent<Engine::Image>();
    auto on = SpriteOf(8.0f, 8.0f), off = SpriteOf(4.0f, 4.0f);
    t->spriteTransitions.push_back({image, on, off});
    t->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite(), off);

    t->IsOn(true);
    float lowest = 1.0f;
    bool swappedAtLowest = false;
    for (int i = 0; i < 30; ++i) {
        // Steps of 1/120 s sample the fade finely enough to land near its lowest point. The 30
        // steps cover 0.25 s of the 0.3 s tween, which is past the middle.
        Frames(1, 1.0f / 120.0f);
        if (image->color().a < lowest) {
            lowest = image->color().a;
            swappedAtLowest = image->sprite() == on;
        }
    }
    EXPECT_NEAR(lowest, 0.3f, 0.05f);
    // The lowest sample can fall just before the swap, with the old sprite still shown; that is
    // accepted as long as alpha is above 0.3.
    EXPECT_TRUE(swappedAtLowest || lowest > 0.3f);
    Seconds(0.2f);
    EXPECT_EQ(image->sprite(), on);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(ToggleTest, GroupBackgroundSlidesUnderTheToggleTurnedOnAndTheGroupWaitsForTheRefresh) {
    Engine::RectTransform* bar = Rect("Tabs", {}, {400.0f, 100.0f});
    auto* group = bar->gameObject()->AddComponent<CustomToggleGroup>();
    Engine::RectTransform* bg = Rect("Background", {}, {10.0f, 10.0f}, bar);
    group->dynamicBackground = bg;
    JustToggle* first = MakeToggle("First", {-100.0f, 0.0f}, true, 0.3f);
    JustToggle* second = MakeToggle("Second", {100.0f, 0.0f}, false, 0.3f);
    for (JustToggle* t : {first, second}) {
        // Passing false keeps the local position, so the toggles stay at -100 and 100 inside the
        // bar.
        t->transform()->SetParent(bar, false);
        Engine::RectTransform* mark = Rect(t->name() + "Mark", {}, {10.0f, 10.0f}, t->transform());
        // Gives each toggle something to tween for 0.3 s, so that its refresh lasts long enough to
        // be observed.
        t->sizeTransitions.push_back({mark, {}, Vector3(20.0f, 20.0f, 0.0f), Vector3(10.0f, 10.0f, 0.0f)});
        t->SetGroup(group);
        t->gameObject()->SetActive(true);
    }
    // Differs from the first toggle's 80 by 80, so the final check can tell that the background
    // takes the size of its target as well as its position.
    second->rectTransform()->SetSizeDelta({120.0f, 80.0f});
    Frames(2);
    EXPECT_EQ(bg->anchoredPosition(), Vector2(-100.0f, 0.0f)) << "the background starts under the selected toggle";

    ScriptedInput::Click(Screen(100.0f, 0.0f));
    Frames(4);
    // The group turns the old toggle off before the new one reports on, so the order of the log
    // matters.
    EXPECT_EQ(changes, (std::vector<std::string>{"First:off", "Second:on"}));
    EXPECT_FALSE(first->interactable()) << "no taps while the refresh tween runs";
    EXPECT_GT(bg->anchoredPosition().x, -100.0f);
    EXPECT_LT(bg->anchoredPosition().x, 100.0f);
    Seconds(0.4f);
    EXPECT_TRUE(first->interactable());
    EXPECT_EQ(bg->anchoredPosition(), Vector2(100.0f, 0.0f));
    EXPECT_EQ(bg->sizeDelta(), Vector2(120.0f, 80.0f));
    EXPECT_EQ(sounds, std::vector<std::string>{"button"}) << "only the tapped toggle sounds";
}

TEST_F(ToggleTest, SnapKeepsTheBackgroundOnItsTargetForAFifthOfASecondOfGameTime) {
    Engine::RectTransform* bar = Rect("Bar", {}, {400.0f, 100.0f});
    auto* group = bar->gameObject()->AddComponent<CustomToggleGroup>();
    // With y left out, the background keeps its height of 10 and does not take the target's 70.
    group->resizeY = false;
    Engine::RectTransform* bg = Rect("Bg", {}, {10.0f, 10.0f}, bar);
    group->dynamicBackground = bg;
    Engine::RectTransform* target = Rect("Target", {50.0f, 0.0f}, {60.0f, 70.0f}, bar);
    // A duration of 0 places the background at once, with no frame stepped, and opens the window
    // in which it keeps following the target.
    group->SetTarget(target, 0.0f);
    EXPECT_EQ(bg->anchoredPosition(), Vector2(50.0f, 0.0f));
    EXPECT_EQ(bg->sizeDelta(), Vector2(60.0f, 10.0f)) << "only the axes that resize";
    Seconds(0.1f);
    target->SetAnchoredPosition({70.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(bg->anchoredPosition(), Vector2(70.0f, 0.0f)) << "it follows a target still settling";
    // More than 0.3 s have now passed since the snap, beyond the 0.2 s window, so the move to 90
    // is ignored and the background stays at 70.
    Seconds(0.2f);
    target->SetAnchoredPosition({90.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(bg->anchoredPosition(), Vector2(70.0f, 0.0f));
}

TEST_F(ToggleTest, SliderKnobJumpsAndTapsSound) {
    Engine::RectTransform* rt = Rect("Slider", {}, {120.0f, 60.0f});
    // Inactive until the knob, positions and colours are assigned, because activation already
    // applies the off position to the knob.
    rt->gameObject()->SetActive(false);
    rt->gameObject()->AddComponent<Engine::Image>();
    auto* slider = rt->gameObject()->AddComponent<CustomToggleSlider>();
    Engine::RectTransform* knob = Rect("Knob", {}, {40.0f, 40.0f}, rt);
    auto* knobImage = knob->gameObject()->AddComponent<Engine::Image>();
    // The knob takes no raycasts, which leaves the slider's own Image to receive the pointer.
    knobImage->raycastTarget = false;
    slider->toggleTransform = knob;
    slider->onPosition = {30.0f, 0.0f};
    slider->offPosition = {-30.0f, 0.0f};
    slider->enableOnOffColor = true;
    slider->onColor = Engine::Color::green();
    slider->offColor = Engine::Color::red();
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(-30.0f, 0.0f));
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(slider->isOn());
    EXPECT_EQ(knob->anchoredPosition(), Vector2(30.0f, 0.0f));
    EXPECT_EQ(knobImage->color(), Engine::Color::green());
    EXPECT_EQ(sounds, std::vector<std::string>{"button"});
    // A change from code moves the knob at once, without a frame, and requests no sound.
    slider->SetIsOn(false);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(-30.0f, 0.0f));
    EXPECT_EQ(sounds.size(), 1u);
}

} // namespace
