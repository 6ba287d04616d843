#pragma once

#include <memory>

#include "screens/hub/HomeMenuTab.h"

namespace Engine {
class Sprite;
}

namespace LiveOps::UI::MenuArt {

// The home menu's pictures, drawn from shapes once per process in the shared look (ink outlines, bright fills).

/// The tab bar's icon of `tab`: a shopping bag, a shirt, a house, a trophy, an album.
const std::shared_ptr<Engine::Sprite>& TabIcon(MenuTab tab);
/// A white gear on a blue disc (the settings button).
const std::shared_ptr<Engine::Sprite>& GearSprite();
/// A small gold padlock (a tab whose page comes later).
const std::shared_ptr<Engine::Sprite>& LockSprite();
/// A soft round glow, white fading out to nothing (tint it).
const std::shared_ptr<Engine::Sprite>& GlowSprite();

} // namespace LiveOps::UI::MenuArt
