#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/widgets/ImageWithText.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "framework/ui/widgets/MessagesHUD.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::ScriptedInput;
using Engine::Vector2;

namespace {

std::shared_ptr<Engine::Sprite> SpriteOf(float w, float h) {
    return Engine::Sprite::Create(nullptr, Engine::Rect(0.0f, 0.0f, w, h));
}

class WidgetsTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    /// A widget with an icon child and a label child under `parent`.
    template <class T>
    T* Widget(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::RectTransform* rt = Rect(name, {}, {100.0f, 100.0f}, parent);
        rt->gameObject()->AddComponent<Engine::Image>(); // the widget's own background is not its icon
        auto* widget = rt->gameObject()->AddComponent<T>();
        icon = Rect(name + "Icon", {}, {10.0f, 10.0f}, rt)->gameObject()->AddComponent<Engine::Image>();
        label = Rect(name + "Label", {}, {100.0f, 30.0f}, rt)->gameObject()->AddComponent<Engine::TextLabel>();
        return widget;
    }
    Engine::Image* icon = nullptr;
    Engine::TextLabel* label = nullptr;
};

TEST_F(WidgetsTest, AutoResizeFitsTheIconIntoItsBox) {
    struct Case {
        const char* name;
        Vector2 box;
        Vector2 sprite;
        Vector2 tmp;   // the icon of an ImageWithTextTMP
        Vector2 plain; // the icon of an ImageWithText (its closing aspect fix)
    };
    const std::vector<Case> cases = {
        {"width fixed", {100.0f, 0.0f}, {200.0f, 50.0f}, {100.0f, 25.0f}, {100.0f, 25.0f}},
        {"height fixed", {0.0f, 100.0f}, {200.0f, 50.0f}, {400.0f, 100.0f}, {400.0f, 100.0f}},
        {"both fixed: native size capped", {100.0f, 100.0f}, {64.0f, 200.0f}, {64.0f, 100.0f}, {64.0f, 200.0f}},
        {"box free: only the aspect fix", {0.0f, 0.0f}, {20.0f, 40.0f}, {10.0f, 10.0f}, {10.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tmp = Widget<ImageWithTextTMP>("Tmp");
        Engine::Image* tmpIcon = icon;
        auto* plain = Widget<ImageWithText>("Plain");
        Engine::Image* plainIcon = icon;
        for (ImageWithTextTMP* w : {tmp, static_cast<ImageWithTextTMP*>(plain)}) {
            w->m_AutoResize = true;
            w->m_FixedSize = c.box;
            w->SetSprite(SpriteOf(c.sprite.x, c.sprite.y));
        }
        EXPECT_EQ(tmp->image(), tmpIcon) << "the icon is found among the descendants, not the widget itself";
        EXPECT_EQ(tmpIcon->rectTransform()->sizeDelta(), c.tmp);
        EXPECT_EQ(plainIcon->rectTransform()->sizeDelta(), c.plain);
    }
}

TEST_F(WidgetsTest, SameSpriteAgainOrNoSpriteKeepsTheSize) {
    auto* w = Widget<ImageWithTextTMP>("W");
    w->m_AutoResize = true;
    w->m_FixedSize = {100.0f, 0.0f};
    auto sprite = SpriteOf(200.0f, 50.0f);
    w->sprite(sprite);
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(100.0f, 25.0f));
    icon->rectTransform()->SetSizeDelta({7.0f, 7.0f});
    w->sprite(sprite);
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(7.0f, 7.0f)) << "the same sprite does nothing";
    w->SetSprite(nullptr);
    EXPECT_EQ(icon->sprite(), nullptr);
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(7.0f, 7.0f));
    EXPECT_EQ(w->label(), label);

    auto* plain = Widget<ImageWithText>("P");
    plain->SetText("x 20");
    EXPECT_EQ(label->text(), "x 20");
    EXPECT_EQ(plain->text(), "x 20");
}

class MessagesTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        Engine::RectTransform* layer = Rect("Messages", {}, {800.0f, 600.0f});
        hud = layer->gameObject()->AddComponent<MessagesHUD>();
        hud->mIwtMessage = Widget<ImageWithTextTMP>("Bubble", layer);
        bubbleLabel = label;
        hud->mIwtToastMessage = Widget<ImageWithTextTMP>("Toast", layer);
        toastLabel = label;
        Frames(1);
    }
    Engine::RectTransform* Bubble() const { return hud->mIwtMessage->rectTransform(); }
    bool BubbleShown() const { return hud->mIwtMessage->gameObject()->activeSelf(); }
    bool ToastShown() const { return hud->mIwtToastMessage->gameObject()->activeSelf(); }

    MessagesHUD* hud = nullptr;
    Engine::TextLabel* bubbleLabel = nullptr;
    Engine::TextLabel* toastLabel = nullptr;
};

TEST_F(MessagesTest, BubbleIsPlacedAboveItsTargetAndKeptInsideTheLayer) {
    EXPECT_FALSE(BubbleShown()) << "the layer starts with nothing shown";
    EXPECT_FALSE(hud->enabled()) << "and its step off";
    struct Case {
        const char* name;
        bool target;
        Vector2 size;
        float yOffset;
        Vector2 expected;
    };
    const std::vector<Case> cases = {
        {"no target: the layer's origin, no offset", false, {200.0f, 100.0f}, 30.0f, {0.0f, 0.0f}},
        {"too tall: the bottom overflow wins", false, {200.0f, 700.0f}, 0.0f, {0.0f, 50.0f}},
        {"too wide: the right overflow wins", false, {1000.0f, 100.0f}, 0.0f, {-100.0f, 0.0f}},
        {"over a target, lifted by half its height less the offset", true, {200.0f, 100.0f}, 10.0f, {100.0f, -10.0f}},
        {"over a target near the right edge", true, {800.0f, 100.0f}, 0.0f, {0.0f, 0.0f}},
    };
    Engine::RectTransform* target = Rect("Target", {100.0f, -50.0f}, {80.0f, 80.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RectTransform* placed = hud->ShowMessageBubble(c.target ? target : nullptr, {"Hi", c.size, c.yOffset});
        EXPECT_EQ(placed, Bubble());
        EXPECT_EQ(placed->anchoredPosition(), c.expected);
        EXPECT_EQ(placed->sizeDelta(), c.size);
        EXPECT_TRUE(BubbleShown());
        EXPECT_TRUE(hud->enabled());
    }
    EXPECT_EQ(bubbleLabel->text(), "Hi");
    EXPECT_EQ(bubbleLabel->color(), Engine::Color::white());
    hud->ShowWarningBubble(nullptr, {"No!", {200.0f, 100.0f}});
    EXPECT_EQ(bubbleLabel->color(), Engine::Color::red());
}

TEST_F(MessagesTest, APressInsideKeepsTheBubbleAnyOtherPressClosesIt) {
    auto* other = Rect("Other", {300.0f, 200.0f}, {80.0f, 80.0f})->gameObject()->AddComponent<Engine::Image>();
    int clicks = 0;
    other->gameObject()->AddComponent<Engine::Button>()->onClick.Add([&] { ++clicks; });
    hud->ShowMessageBubble(nullptr, {"Tip", {200.0f, 100.0f}});
    ScriptedInput::Click(Screen(50.0f, 20.0f));
    Frames(3);
    EXPECT_TRUE(BubbleShown());
    ScriptedInput::Click(Screen(300.0f, 200.0f));
    Frames(3);
    EXPECT_FALSE(BubbleShown()) << "even a press on another control closes it";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hud->lastPress(), Screen(300.0f, 200.0f));
    EXPECT_FALSE(hud->enabled()) << "nothing shown: the step switches off";
}

TEST_F(MessagesTest, ANewToastRestartsTheLifetimeWhichRunsOnGameTime) {
    hud->ShowToastMessage("Saved");
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(toastLabel->color(), Engine::Color::white());
    Seconds(1.5f);
    hud->ShowWarningToastMessage("No coins");
    EXPECT_EQ(toastLabel->text(), "No coins");
    EXPECT_EQ(toastLabel->color(), Engine::Color::red());
    Seconds(1.9f);
    EXPECT_TRUE(ToastShown()) << "a full 2 s from its own call";
    Seconds(0.2f);
    EXPECT_FALSE(ToastShown());

    Engine::Time::SetTimeScale(0.0f);
    hud->ShowToastMessage("Paused", 0.5f);
    Seconds(1.0f);
    EXPECT_TRUE(ToastShown()) << "stays up while game time stands still";
    Engine::Time::SetTimeScale(1.0f);
    Seconds(0.6f);
    EXPECT_FALSE(ToastShown());
}

TEST_F(WidgetsTest, AToastAskedForBeforeTheLayersFirstFrameStaysUp) {
    Engine::RectTransform* layer = Rect("Early", {}, {800.0f, 600.0f});
    auto* early = layer->gameObject()->AddComponent<MessagesHUD>();
    early->mIwtToastMessage = Widget<ImageWithTextTMP>("EarlyToast", layer);
    early->ShowToastMessage("Welcome");
    Frames(2);
    EXPECT_TRUE(early->mIwtToastMessage->gameObject()->activeSelf());
}

} // namespace
