#pragma once

#include <memory>

namespace Engine {
class Sprite;
}

/// The piggy bank's pictures, drawn in code.
namespace LiveOps::UI::PiggyArt {

/// A pink piggy bank seen from the side, a coin slot on its back.
const std::shared_ptr<Engine::Sprite>& PiggySprite();
/// A soft golden glow, the lit look of a coin marker.
const std::shared_ptr<Engine::Sprite>& MarkerGlowSprite();
/// A small coin stack, the marker on the fill bar.
const std::shared_ptr<Engine::Sprite>& MarkerSprite();

} // namespace LiveOps::UI::PiggyArt
