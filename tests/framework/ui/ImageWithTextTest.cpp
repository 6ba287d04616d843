/*
 * Checks that setting a sprite changes the icon's size only when auto-resize is on and there is a
 * sprite to take the aspect from.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ui/widgets/ImageWithText.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using Engine::Vector2;

namespace {

class ImageWithTextTest : public UIFrameworkTest::UIFrameworkFixture {};

TEST_F(ImageWithTextTest, TheAspectFixBelongsToTheAutoResize) {
    Engine::RectTransform* rt = Rect("Reward", {}, {100.0f, 100.0f});
    auto* widget = rt->gameObject()->AddComponent<Zandu::UI::ImageWithText>();
    // The icon is added after the widget and is not assigned to it, so the widget has to find it
    // among its children by the time SetSprite runs.
    auto* icon = Rect("Icon", {}, {50.0f, 50.0f}, rt)->gameObject()->AddComponent<Engine::Image>();
    auto tall = Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 20, 40));

    widget->SetSprite(tall);
    EXPECT_EQ(icon->sprite(), tall);
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(50.0f, 50.0f)) << "auto-resize off: the size stays";

    widget->m_AutoResize = true;
    widget->SetSprite(nullptr);
    EXPECT_EQ(icon->sprite(), nullptr);
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(50.0f, 50.0f)) << "no sprite: the size stays";
    widget->SetSprite(tall);
    // The sprite is 20 x 40, twice as high as wide. The icon keeps its width of 50 and grows to a
    // height of 100 instead of shrinking to 25 x 50.
    EXPECT_EQ(icon->rectTransform()->sizeDelta(), Vector2(50.0f, 100.0f)) << "the sprite's aspect, by growing";
}

} // namespace
