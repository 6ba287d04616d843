#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Image;
class Sprite;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace Quenza::Gulmora::ItemArt {

// Pictures and makers shared by the booster buttons, the start popup and the item popup, in the look of
// UIKit.

/// A white plus on a green disc (the add badge).
const std::shared_ptr<Engine::Sprite>& PlusSprite();
/// A padlock (the level lock).
const std::shared_ptr<Engine::Sprite>& LockSprite();
/// A small film frame with a play mark (the rewarded-ad offer).
const std::shared_ptr<Engine::Sprite>& AdSprite();
/// A white ring, filled radially to show a running booster's time left.
const std::shared_ptr<Engine::Sprite>& RingSprite();

/// A button: an invisible hit area of `size` holding a panel (shadow and body in `colour`); the body is the
/// button's graphic. Children go under the answered button's object (the hit area).
Zandu::UI::JustButton* MakeButton(const std::string& name, Engine::Transform* parent, Engine::Color colour,
                                  Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
/// A round button (a disc of `colour` with a drop shadow) holding `icon` when given.
Zandu::UI::JustButton* MakeRoundButton(const std::string& name, Engine::Transform* parent, Engine::Color colour,
                                       std::shared_ptr<Engine::Sprite> icon, Engine::Vector2 anchor,
                                       Engine::Vector2 position, float diameter);

} // namespace Quenza::Gulmora::ItemArt
