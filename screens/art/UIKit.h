#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class TextLabel;
class Transform;
} // namespace Engine


namespace Quenza::Gulmora::UIKit {

// The one look of the game's screens: bright rounded panels with an outline and a drop shadow, drawn from
// shapes once and tinted by the images that show them. Layouts are made for a 540 x 960 canvas.

/// Canvas units of the reference screen.
inline const Engine::Vector2 kReference(540.0f, 960.0f);

// --- palette ---------------------------------------------------------------------------------------------
namespace Palette {
inline const Engine::Color Ink(0.11f, 0.13f, 0.24f, 1.0f);        ///< outlines and dark text
inline const Engine::Color Paper(1.0f, 0.98f, 0.93f, 1.0f);       ///< panel bodies
inline const Engine::Color Header(0.37f, 0.33f, 0.86f, 1.0f);     ///< panel title bands
inline const Engine::Color Green(0.27f, 0.78f, 0.36f, 1.0f);      ///< go / play / claim
inline const Engine::Color Blue(0.22f, 0.6f, 0.98f, 1.0f);        ///< neutral actions, normal hardness
inline const Engine::Color Orange(1.0f, 0.6f, 0.16f, 1.0f);       ///< hard, rewarded offers
inline const Engine::Color Red(0.93f, 0.27f, 0.3f, 1.0f);         ///< loss, super hard, close
inline const Engine::Color Gold(1.0f, 0.8f, 0.2f, 1.0f);          ///< coins, stars
inline const Engine::Color Purple(0.64f, 0.36f, 0.95f, 1.0f);     ///< experience, specials
inline const Engine::Color Dimmer(0.05f, 0.06f, 0.14f, 0.62f);    ///< behind popups
inline const Engine::Color Shadow(0.05f, 0.06f, 0.14f, 0.35f);    ///< drop shadows
} // namespace Palette

// --- pictures (white or coloured, made once per process) ---------------------------------------------------
/// A white rounded rectangle with an ink outline, sliced so it stretches to any size (tint it).
const std::shared_ptr<Engine::Sprite>& PanelSprite();
/// A white rounded rectangle without outline, sliced (tint it; fills, bars, shadows).
const std::shared_ptr<Engine::Sprite>& FlatSprite();
/// A white disc with an ink outline (tint it).
const std::shared_ptr<Engine::Sprite>& DiscSprite();
/// A gold coin.
const std::shared_ptr<Engine::Sprite>& CoinSprite();
/// A red heart (a life).
const std::shared_ptr<Engine::Sprite>& HeartSprite();
/// A gold star, or its grey empty place when `earned` is false.
const std::shared_ptr<Engine::Sprite>& StarSprite(bool earned = true);
/// A white tick on a green disc.
const std::shared_ptr<Engine::Sprite>& TickSprite();
/// A white cross (close buttons).
const std::shared_ptr<Engine::Sprite>& CrossSprite();

// --- objects ------------------------------------------------------------------------------------------------
/// A UI object under `parent` anchored at `anchor` (0..1 of the parent), `position` from it, `size` large.
Engine::RectTransform* Node(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);
/// A UI object stretched over the whole of `parent`.
Engine::RectTransform* Fill(const std::string& name, Engine::Transform* parent);
/// An image of `sprite` (sliced when the sprite has a border) tinted `colour`.
Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> sprite,
                         Engine::Color colour, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
/// A label: centred, white with an ink outline and a soft shadow unless `colour` says otherwise.
Engine::TextLabel* MakeLabel(const std::string& name, Engine::Transform* parent, const std::string& text,
                             float fontSize, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                             Engine::Color colour = Engine::Color::white());
/// A panel in `colour` that draws its own drop shadow (they show and hide together); children go under it.
Engine::Image* MakePanel(const std::string& name, Engine::Transform* parent, Engine::Color colour,
                         Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);

} // namespace Quenza::Gulmora::UIKit
