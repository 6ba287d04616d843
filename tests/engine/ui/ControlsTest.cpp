/*
 * Drives toggles, buttons, an input field and a scrollbar through scripted input and direct setter
 * calls, then checks their state and the callbacks they send. Controls are placed relative to the
 * middle of the fixture's canvas, and Screen turns such a position into the one handed to
 * ScriptedInput. Scripted input is followed by Frames before its result is checked, whereas
 * setters are mostly checked at once. The toggles report into one shared log, so its order shows
 * who reported first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class ControlsTest : public UITest::UIFixture {
protected:
    // The starting state and the group are set before the listener is added, so building a toggle
    // leaves the log empty. The name is captured by value because the listener outlives this call.
    Toggle* MakeToggle(const std::string& name, Vector2 at, ToggleGroup* group, bool on) {
        Image* img = ImageAt(name, at, Vector2(80.0f, 80.0f));
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        t->onValueChanged.Add([this, name](bool v) { log.push_back(name + (v ? ":on" : ":off")); });
        return t;
    }
    std::vector<std::string> log;
};

TEST_F(ControlsTest, ToggleGroupTurnsTheOldToggleOffBeforeTheNewOneReports) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", Vector2(-100.0f, 0.0f), group, true);
    Toggle* b = MakeToggle("B", Vector2(100.0f, 0.0f), group, false);
    ScriptedInput::Click(Screen(100.0f, 0.0f));
    Frames(3);
    // Comparing the whole vector checks the order as well: A must have reported off before B
    // reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"A:off", "B:on"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());

    // Without allowSwitchOff a tap on the one that is on changes nothing and reports nothing.
    log.clear();
    ScriptedInput::Click(Screen(100.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(b->isOn());

    // With this set the group may be left with nothing on, so the same tap now turns B off.
    group->allowSwitchOff = true;
    ScriptedInput::Click(Screen(100.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"B:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, ToggleReportsOnlyChangesAndHonoursInteractable) {
    Toggle* t = MakeToggle("T", Vector2::zero(), nullptr, false);
    t->SetIsOn(true);
    t->SetIsOn(true);
    t->SetIsOnWithoutNotify(false);
    // One entry for three calls: the second SetIsOn(true) changes nothing, and the last call
    // changes the state silently.
    EXPECT_EQ(log, (std::vector<std::string>{"T:on"}));
    // The toggle is off at this point, so a click that got through would show up as on.
    t->SetInteractable(false);
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_FALSE(t->isOn());
    t->gameObject()->SetActive(false); // a disabled toggle leaves its group
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    // The group is assigned while the toggle is inactive, and that alone must not put it on the
    // group's list.
    t->SetGroup(group);
    EXPECT_TRUE(group->toggles().empty());
}

TEST_F(ControlsTest, ButtonTintFollowsPointerStates) {
    Image* img = ImageAt("Button", Vector2::zero(), Vector2(100.0f, 100.0f));
    auto* b = img->gameObject()->AddComponent<Button>();
    // Without a fade the tint jumps to its target, so the exact colours can be compared after a
    // single frame.
    b->colors.fadeDuration = 0.0f;
    ScriptedInput::MouseMove(Screen(0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(img->tintColor(), b->colors.highlightedColor);
    ScriptedInput::MouseDown(0, Screen(0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(img->tintColor(), b->colors.pressedColor);
    b->SetInteractable(false);
    // No frame runs in between: SetInteractable has to update the tint itself.
    EXPECT_EQ(img->tintColor(), b->colors.disabledColor);
    b->SetInteractable(true);
    // The button reaches from -50 to 50, so a release at 300 leaves it neither pressed nor
    // hovered; released on top of it, the highlighted colour would be due.
    ScriptedInput::MouseUp(0, Screen(300.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(img->tintColor(), b->colors.normalColor);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false; // a group above turns it off: the look follows on the next frame
    Frames(1);
    EXPECT_EQ(img->tintColor(), b->colors.disabledColor);
}

TEST_F(ControlsTest, InputFieldFiltersTypingAndEndsOnReturn) {
    Image* img = ImageAt("Field", Vector2::zero(), Vector2(200.0f, 40.0f));
    auto* field = img->gameObject()->AddComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(field->isFocused());
    ScriptedInput::TypeText("-1a2.345");
    Frames(1);
    // The letter and the dot are dropped, and the sign counts towards the limit of 4: "-", 1, 2
    // and 3 fill it, so 4 and 5 are refused.
    EXPECT_EQ(field->text(), "-123");
    ScriptedInput::PressKey(KeyCode::Backspace);
    Frames(2);
    EXPECT_EQ(field->text(), "-12");
    ScriptedInput::PressKey(KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    // Ending by Return must report once, with the text as it stood after the backspace.
    EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 3;
    // The accented letter is two bytes, so three code points keep four bytes here. The hex escape
    // ends at the l because that is no hex digit; a letter from a to f there would be read into
    // it.
    field->SetText("h\xC3\xA9llo"); // limits count code points, never split one
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    field->contentType = InputField::ContentType::Pin;
    field->SetText("12x34");
    // The limit of 3 from above still applies, and the display shows one asterisk for each
    // character kept.
    EXPECT_EQ(field->displayText(), "***");
}

TEST_F(ControlsTest, ScrollbarHandleFollowsValueAndSize) {
    RectTransform* bar = Rect("Bar", Vector2::zero(), Vector2(20.0f, 200.0f));
    RectTransform* handle = CreateUIObject("Handle", bar);
    auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
    sb->handleRect = handle;
    sb->direction = Scrollbar::Direction::BottomToTop;
    sb->SetSize(0.25f);
    sb->SetValue(1.0f);
    // A handle of size 0.25 has 1 - 0.25 = 0.75 of the bar to travel, so value 1 puts its lower
    // edge at 0.75 and its upper edge at 1.
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 1.0f);
    sb->numberOfSteps = 3;
    // Three steps allow 0, 0.5 and 1; 0.3 * 2 = 0.6 rounds to step 1, which is 0.5.
    sb->SetValue(0.3f);
    EXPECT_FLOAT_EQ(sb->value(), 0.5f);
}

TEST_F(ControlsTest, InstantiatedButtonTemplatePointsAtItsOwnParts) {
    GameObject* prefab = GameObject::CreatePrefab("ButtonTemplate");
    RectTransform* rt = prefab->AddComponent<RectTransform>();
    rt->SetSizeDelta(Vector2(100.0f, 40.0f));
    GameObject* face = GameObject::Create("Face", rt);
    face->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100.0f, 40.0f));
    Image* faceImage = face->AddComponent<Image>();
    auto* button = prefab->AddComponent<Button>();
    // This reference points inside the template, so cloning has to redirect it to the matching
    // child of the copy.
    button->targetGraphic = faceImage;
    button->colors.fadeDuration = 0.0f;

    // Instantiating a component copies its whole object with the children and returns the copy's
    // component.
    auto* copy = Object::Instantiate(button, canvasRect);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name(), "ButtonTemplate(Clone)");
    Image* copiedFace = copy->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    EXPECT_EQ(copy->targetGraphic.Get(), copiedFace);
    int clicks = 0;
    copy->onClick.Add([&] { ++clicks; });
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->onClick.count(), 0); // listeners belong to the copy they were added to
    EXPECT_EQ(faceImage->tintColor(), Color::white()); // the template is never touched
}

} // namespace
