#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace LiveOps {

/// The game's icons, drawn in code from shapes and colours the first time each is asked for and kept for the
/// run: currencies ("coin", "live"), reward kinds, boosters and power-ups (each with a "_disabled" form),
/// quest tasks, skins ("skin_N" flat, "skin3d_N" seen from above), collection items ("collect_N"), avatars
/// ("avatar_N") and avatar frames ("frame_big_N", "frame_small_N", "frame_icon_N").
class IconLibrary {
public:
    /// Width and height of every icon, in pixels.
    static constexpr int SIZE = 128;

    /// The icon `name`; null (logged once) for a name the library cannot draw.
    static std::shared_ptr<Engine::Sprite> Get(const std::string& name);
    /// Whether the library can draw `name`.
    static bool Has(std::string_view name);
    /// Forgets the drawn icons (tests).
    static void Clear();
};

} // namespace LiveOps
