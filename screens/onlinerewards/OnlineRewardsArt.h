#pragma once

#include <memory>

namespace Engine {
class Sprite;
class TextSpriteAsset;
} // namespace Engine

/// The online rewards' pictures, drawn in code.
namespace LiveOps::UI::OnlineRewardsArt {

/// A gift box with a ribbon and a bow, the online rewards button.
const std::shared_ptr<Engine::Sprite>& GiftSprite();
/// Inline sprites for the countdown texts: "ic_clock", a clock face.
const std::shared_ptr<Engine::TextSpriteAsset>& ClockTextSprites();

} // namespace LiveOps::UI::OnlineRewardsArt
