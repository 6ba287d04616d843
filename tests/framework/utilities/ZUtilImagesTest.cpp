/*
 * Checks the pixels-per-unit multiplier that ZUtil sets on sliced images, by width and by height,
 * starting from a root object or from the image itself. One image is reused throughout, so each
 * expectation depends on the calls before it.
 */
#include "framework/utilities/ZUtil.h"

#include "tests/framework/utilities/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

using Engine::GameObject;
using Zandu::ZUtil;

TEST(ZUtilImages, PerfectRatioOfSlicedImages) {
    Engine::PlayerLoop::Reset();
    LogCapture log;
    GameObject* root = GameObject::Create("Panel");
    GameObject* child = GameObject::Create("Frame", root->transform());
    // Against the 100 by 100 sprite, width gives 100 / 50 = 2, while height gives 100 / 400 =
    // 0.25, which is expected to end up as 1.
    child->AddComponent<Engine::RectTransform>()->SetSizeDelta(Engine::Vector2(50, 400));
    Engine::Image* image = child->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 100, 100)));
    image->type = Engine::Image::Type::Sliced;

    ZUtil::PerfectRatioImagesByWidth(std::vector<GameObject*>{root});
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 2.0f); // half the sprite's width
    ZUtil::PerfectRatioImagesByHeight(std::vector<GameObject*>{root});
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 1.0f); // taller than the sprite
    EXPECT_EQ(log.At(Engine::LogLevel::Info),
              (std::vector<std::string>{"[H] Perfect ratio Frame", "[H] Perfect ratio Frame"}));
    image->type = Engine::Image::Type::Simple;
    // 3 differs from both earlier results, so any write would show.
    image->pixelsPerUnitMultiplier = 3.0f;
    ZUtil::PerfectRatioImagesByWidth(image); // not sliced: untouched
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 3.0f);
    ZUtil::PerfectRatioImageByHeight(nullptr);
    Engine::Object::DestroyImmediate(root);
}
