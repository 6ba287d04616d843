// Edible icons drawn from their models, and the icon lookup the screens use.

#include "screens/art/EdibleIcons.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"
#include "game/play/StageAssets.h"
#include "liveops/assets/IconLibrary.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora {
namespace {

using EdibleIconsTest = Testing::StageTest;

TEST_F(EdibleIconsTest, EveryShippedEdibleHasAnIconDrawnFromItsModel) {
    for (const auto& definition : database->allEdibles) {
        ASSERT_TRUE(definition);
        const std::shared_ptr<Engine::Sprite> icon = FindIcon(definition->icon, database.get());
        ASSERT_TRUE(icon) << definition->id;
        EXPECT_EQ(FindIcon(definition->icon, database.get()), icon) << "drawn once";
        const auto& texture = *icon->texture();
        EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f) << definition->id;
        // The model's colours fill the picture: some opaque pixel is close to the first part's colour or its shades.
        const Engine::Color base = StageAssets::ParseColor(definition->model.front().color);
        bool found = false;
        for (const Engine::Color& p : texture.GetPixels()) {
            if (p.a < 0.99f) continue;
            for (float f : {0.8f, 0.92f, 1.0f}) {
                const float dr = p.r - base.r * f, dg = p.g - base.g * f, db = p.b - base.b * f;
                found = found || dr * dr + dg * dg + db * db < 0.01f;
            }
        }
        EXPECT_TRUE(found) << definition->id;
    }
    EXPECT_EQ(FindIcon("coin", database.get()), LiveOps::IconLibrary::Get("coin")) << "library names come from the library";
    EXPECT_EQ(FindIcon("icon_Nothing", database.get()), nullptr);
    EXPECT_TRUE(Logged("icon_Nothing"));
}

/// A model of one tall, thin box turned `degrees` about the view axis.
EdibleDefinition TurnedPost(float degrees) {
    EdibleDefinition definition;
    definition.id = "post";
    EdibleModelPart part;
    part.pos = Engine::Vector3(0.4f, 0.5f, 0.0f);
    part.rot = Engine::Vector3(0.0f, 0.0f, degrees);
    part.scale = Engine::Vector3(0.2f, 2.0f, 0.2f);
    part.color = "#3060C0";
    definition.model.push_back(part);
    return definition;
}

TEST_F(EdibleIconsTest, ATurnedPartLeansTheWayItTurnsAndStaysInThePicture) {
    // Counter-clockwise turns lean the post's top to the left; its bounds turn with it, so it fills the
    // picture without touching the edge.
    for (float degrees : {30.0f, -30.0f, 90.0f}) {
        const auto icon = DrawEdibleIcon(TurnedPost(degrees));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->name(), "post") << "named after the id without an icon name";
        const auto& texture = *icon->texture();
        const int w = texture.width(), h = texture.height();
        float topX = 0.0f, bottomX = 0.0f;
        int top = 0, bottom = 0;
        bool edgeClear = true, filled = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float a = texture.GetPixel(x, y).a; // row 0 at the bottom
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) edgeClear = edgeClear && a == 0.0f;
                if (a < 0.99f) continue;
                filled = true;
                if (y >= h / 2) topX += static_cast<float>(x), ++top;
                else bottomX += static_cast<float>(x), ++bottom;
            }
        EXPECT_TRUE(edgeClear) << degrees;
        EXPECT_TRUE(filled) << degrees;
        if (degrees == 90.0f) continue; // lying flat: no top to lean
        ASSERT_GT(top, 0);
        ASSERT_GT(bottom, 0);
        EXPECT_EQ(topX / static_cast<float>(top) < bottomX / static_cast<float>(bottom), degrees > 0.0f) << degrees;
    }
    EXPECT_EQ(DrawEdibleIcon(EdibleDefinition{}), nullptr) << "a model without parts has no picture";
}

} // namespace
} // namespace Quenza::Gulmora
