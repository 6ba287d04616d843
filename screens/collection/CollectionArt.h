#pragma once

#include <memory>

namespace Engine {
class Sprite;
class TextSpriteAsset;
} // namespace Engine

namespace LiveOps::UI::CollectionArt {

/// A small clock face (time left), named "ic_clock".
const std::shared_ptr<Engine::Sprite>& ClockSprite();
/// The clock as an inline text sprite: `<sprite name="ic_clock">`.
const std::shared_ptr<Engine::TextSpriteAsset>& ClockTextSprites();
/// A white "i" (the info buttons).
const std::shared_ptr<Engine::Sprite>& InfoSprite();
/// The rounded tile a milestone's reward sits on.
const std::shared_ptr<Engine::Sprite>& RewardTileSprite();
/// The last milestone's tile: gold with a star burst.
const std::shared_ptr<Engine::Sprite>& FinalRewardTileSprite();
/// A soft glow behind the milestone that is running.
const std::shared_ptr<Engine::Sprite>& GlowSprite();
/// An open album (the collection's title art).
const std::shared_ptr<Engine::Sprite>& AlbumSprite();

} // namespace LiveOps::UI::CollectionArt
