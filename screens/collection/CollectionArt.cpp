/*
 * Draws the collection's small pictures in code, so they need no image files. Each function paints
 * its sprite inside a static local on the first call and returns a reference to that same shared
 * object from then on. Shapes are painted in order, later ones over earlier ones, so the order of
 * the calls is part of each picture.
 */
#include "screens/collection/CollectionArt.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextSpriteAsset.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::CollectionArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

const std::shared_ptr<Engine::Sprite>& ClockSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Outlined(Shapes::Circle(Vector2(32, 34), 26.0f), Color::white(), Palette::Ink, 4.0f);
        // The y axis points down here: the clock's knob at y 6 sits on the top edge of a face
        // centred at y 34.
        p.Fill(Shapes::Box(Vector2(32, 6), Vector2(7, 4), 2.0f), Palette::Ink);
        p.Fill(Shapes::Segment(Vector2(32, 34), Vector2(32, 18), 3.0f), Palette::Ink);
        p.Fill(Shapes::Segment(Vector2(32, 34), Vector2(43, 40), 3.0f), Palette::Red);
        // Painted last, so the hub covers the joint where both hands start.
        p.Fill(Shapes::Circle(Vector2(32, 34), 3.5f), Palette::Ink);
        return p.ToSprite("ic_clock");
    }();
    return sprite;
}

const std::shared_ptr<Engine::TextSpriteAsset>& ClockTextSprites() {
    static const auto asset = [] {
        auto a = std::make_shared<Engine::TextSpriteAsset>();
        a->name = "clock";
        // Uses the same sprite object that ClockSprite returns, and draws it now if nobody has
        // asked for it before.
        a->Add(ClockSprite());
        return a;
    }();
    return asset;
}

const std::shared_ptr<Engine::Sprite>& InfoSprite() {
    static const auto sprite = [] {
        ShapePainter p(48);
        p.Fill(Shapes::Circle(Vector2(24, 11), 5.0f), Color::white());
        p.Fill(Shapes::Segment(Vector2(24, 22), Vector2(24, 39), 4.5f), Color::white());
        return p.ToSprite("ic_info");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& RewardTileSprite() {
    static const auto sprite = [] {
        ShapePainter p(96);
        p.Outlined(Shapes::Box(Vector2(48, 48), Vector2(42, 42), 16.0f), Color(0.86f, 0.9f, 1.0f, 1.0f), Palette::Ink, 3.0f);
        // A translucent white band in the upper half gives the tile its shine.
        p.Fill(Shapes::Box(Vector2(48, 30), Vector2(34, 14), 12.0f), Color(1, 1, 1, 0.45f));
        return p.ToSprite("collection_tile");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& FinalRewardTileSprite() {
    static const auto sprite = [] {
        ShapePainter p(96);
        p.Outlined(Shapes::Box(Vector2(48, 48), Vector2(42, 42), 16.0f), Palette::Gold, Palette::Ink, 3.0f);
        // A burst of rays behind the reward.
        for (int i = 0; i < 8; ++i) {
            // Eight rays, 45 degrees apart.
            const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
            const Vector2 tip(48.0f + 38.0f * std::cos(a), 48.0f + 38.0f * std::sin(a));
            // Runs at right angles to the ray, so each triangle is 8 units wide at the centre. For
            // i = 2 the angle is 90 degrees, the tip is (48, 86) and the base runs from x 44 to
            // 52.
            const Vector2 side(4.0f * -std::sin(a), 4.0f * std::cos(a));
            p.Fill(Shapes::Triangle(Vector2(48, 48) + side, Vector2(48, 48) - side, tip), Color(1.0f, 0.95f, 0.62f, 1.0f));
        }
        return p.ToSprite("collection_tile_final");
    }();
    return sprite;
}

// Eight discs with radii from 46 down to 11 overlap most at the centre, so the glow fades towards
// its rim.
const std::shared_ptr<Engine::Sprite>& GlowSprite() {
    static const auto sprite = [] {
        ShapePainter p(96);
        for (int i = 0; i < 8; ++i)
            p.Fill(Shapes::Circle(Vector2(48, 48), 46.0f - 5.0f * static_cast<float>(i)), Color(1.0f, 0.92f, 0.45f, 0.12f));
        return p.ToSprite("collection_glow");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& AlbumSprite() {
    static const auto sprite = [] {
        ShapePainter p(96, 72);
        const Color cover(0.85f, 0.33f, 0.45f, 1.0f);
        p.Outlined(Shapes::Box(Vector2(48, 38), Vector2(44, 30), 8.0f), cover, Palette::Ink, 3.0f);
        // The two pages mirror each other about x 48, the middle of the cover, and each page then
        // gets its own sticker, a gold disc or a blue square.
        p.Outlined(Shapes::Box(Vector2(27, 36), Vector2(19, 24), 4.0f), Palette::Paper, Palette::Ink, 2.0f);
        p.Outlined(Shapes::Box(Vector2(69, 36), Vector2(19, 24), 4.0f), Palette::Paper, Palette::Ink, 2.0f);
        p.Fill(Shapes::Circle(Vector2(27, 32), 9.0f), Palette::Gold);
        p.Fill(Shapes::Box(Vector2(69, 32), Vector2(9, 9), 2.0f), Palette::Blue);
        return p.ToSprite("collection_album");
    }();
    return sprite;
}

} // namespace LiveOps::UI::CollectionArt
