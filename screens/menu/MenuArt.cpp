/*
 * Paints the five tab icons, the settings gear, the padlock and the glow, and keeps each as one
 * shared sprite. Coordinates are canvas pixels with y growing downward, and a later shape covers
 * an earlier one, so the order of calls is part of each picture. The accessors hold their sprites
 * in function-local statics: the first call paints, later calls hand back a reference to the same
 * pointer, which stays good until the process shuts down.
 */
#include "screens/menu/MenuArt.h"

#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::MenuArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

namespace {

// The tab icons and the gear place their shapes by fixed numbers on this 96-pixel square, centred
// on 48, so a new size needs new coordinates too.
constexpr int kIcon = 96;
constexpr float kLine = 3.5f;
const Color kShine(1.0f, 1.0f, 1.0f, 0.6f);

// The handle goes first so that the body, whose top edge is at y = 34, hides its lower half.
std::shared_ptr<Engine::Sprite> Bag() {
    ShapePainter p(kIcon);
    p.Fill(Shapes::Ring(Vector2(48, 34), 15.0f, 4.5f), Palette::Ink);
    p.Fill(Shapes::Ring(Vector2(48, 34), 15.0f, 2.5f), Color(0.95f, 0.75f, 0.3f, 1.0f));
    p.Outlined(Shapes::Box(Vector2(48, 60), Vector2(30, 26), 9.0f), Palette::Orange, Palette::Ink, kLine);
    p.Fill(Shapes::Box(Vector2(48, 46), Vector2(26, 4), 2.0f), Color(1.0f, 0.78f, 0.4f, 1.0f));
    p.Fill(Shapes::Circle(Vector2(35, 56), 4.5f), kShine);
    return p.ToSprite("tab_shop");
}

std::shared_ptr<Engine::Sprite> Shirt() {
    ShapePainter p(kIcon);
    // The outline mirrors around x = 48, so each point moves together with its twin: (84, 36) on
    // one sleeve pairs with (12, 36) on the other.
    const auto body = Shapes::Polygon({Vector2(30, 20), Vector2(40, 16), Vector2(56, 16), Vector2(66, 20), Vector2(84, 36),
                                       Vector2(73, 48), Vector2(67, 43), Vector2(67, 82), Vector2(29, 82), Vector2(29, 43),
                                       Vector2(23, 48), Vector2(12, 36)});
    p.Outlined(body, Palette::Purple, Palette::Ink, kLine);
    p.Fill(Shapes::Ring(Vector2(48, 14), 9.0f, 2.0f), Palette::Ink);
    p.Fill(Shapes::Circle(Vector2(48, 56), 9.0f), Color(0.75f, 0.55f, 1.0f, 1.0f));
    p.Fill(Shapes::Circle(Vector2(38, 32), 4.0f), kShine);
    return p.ToSprite("tab_skins");
}

std::shared_ptr<Engine::Sprite> House() {
    ShapePainter p(kIcon);
    p.Outlined(Shapes::Box(Vector2(48, 62), Vector2(26, 22), 5.0f), Color(1.0f, 0.93f, 0.75f, 1.0f), Palette::Ink, kLine);
    // Drawn over the walls: they begin at y = 40 and the roof ends at 48, so their top edge is
    // hidden, and the eaves stand out 10 pixels on each side.
    p.Outlined(Shapes::Triangle(Vector2(12, 48), Vector2(84, 48), Vector2(48, 14)), Palette::Red, Palette::Ink, kLine);
    p.Outlined(Shapes::Box(Vector2(48, 72), Vector2(8, 12), 3.0f), Palette::Blue, Palette::Ink, 2.5f);
    p.Fill(Shapes::Circle(Vector2(38, 36), 4.0f), kShine);
    return p.ToSprite("tab_home");
}

std::shared_ptr<Engine::Sprite> Trophy() {
    ShapePainter p(kIcon);
    p.Fill(Shapes::Ring(Vector2(24, 36), 11.0f, 4.5f), Palette::Ink);
    p.Fill(Shapes::Ring(Vector2(72, 36), 11.0f, 4.5f), Palette::Ink);
    // The gold rings are thinner than the ink ones beneath, which leaves an ink edge on both sides
    // of each handle.
    p.Fill(Shapes::Ring(Vector2(24, 36), 11.0f, 2.5f), Palette::Gold);
    p.Fill(Shapes::Ring(Vector2(72, 36), 11.0f, 2.5f), Palette::Gold);
    // The box gives the cup square shoulders from y = 18, and the circle carries it down to a
    // round bottom at y = 62.
    const auto cup = Shapes::Union(Shapes::Box(Vector2(48, 30), Vector2(22, 12), 2.0f), Shapes::Circle(Vector2(48, 40), 22.0f));
    p.Outlined(Shapes::Cut(cup, Shapes::Box(Vector2(48, 8), Vector2(30, 10))), Palette::Gold, Palette::Ink, kLine);
    p.Outlined(Shapes::Box(Vector2(48, 68), Vector2(6, 8), 2.0f), Palette::Gold, Palette::Ink, kLine);
    p.Outlined(Shapes::Box(Vector2(48, 82), Vector2(18, 6), 3.0f), Color(0.75f, 0.45f, 0.2f, 1.0f), Palette::Ink, kLine);
    p.Fill(Shapes::Circle(Vector2(40, 34), 5.0f), kShine);
    return p.ToSprite("tab_leaderboard");
}

std::shared_ptr<Engine::Sprite> Album() {
    ShapePainter p(kIcon);
    p.Outlined(Shapes::Box(Vector2(50, 50), Vector2(30, 34), 6.0f), Palette::Blue, Palette::Ink, kLine);
    p.Fill(Shapes::Box(Vector2(26, 50), Vector2(4, 32), 2.0f), Color(0.15f, 0.42f, 0.78f, 1.0f));
    // The star is centred on x = 54 rather than on the cover's 50, because the spine takes up the
    // left side.
    p.Outlined(Shapes::Polygon({Vector2(54, 30), Vector2(59, 42), Vector2(72, 43), Vector2(62, 51), Vector2(66, 64),
                                Vector2(54, 57), Vector2(42, 64), Vector2(46, 51), Vector2(36, 43), Vector2(49, 42)}),
               Palette::Gold, Palette::Ink, 2.5f);
    p.Fill(Shapes::Circle(Vector2(36, 26), 4.0f), kShine);
    return p.ToSprite("tab_collection");
}

} // namespace

const std::shared_ptr<Engine::Sprite>& TabIcon(MenuTab tab) {
    // Listed by the tab's number, so the order must follow MenuTab. The first call paints all
    // five, whichever tab it asks for.
    static const std::vector<std::shared_ptr<Engine::Sprite>> icons{Bag(), Shirt(), House(), Trophy(), Album()};
    const int i = static_cast<int>(tab);
    // A number outside 0 to 4 falls back to the house: 7 gives index 2, and so does -1.
    return icons[static_cast<std::size_t>(i >= 0 && i < 5 ? i : 2)];
}

const std::shared_ptr<Engine::Sprite>& GearSprite() {
    static const auto sprite = [] {
        ShapePainter p(kIcon);
        p.Outlined(Shapes::Circle(Vector2(48, 48), 42.0f), Palette::Blue, Palette::Ink, kLine);
        Shapes::Shape gear = Shapes::Circle(Vector2(48, 48), 21.0f);
        constexpr float kPi = 3.14159265f;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.0f;
            const Vector2 out(48.0f + 27.0f * std::cos(a), 48.0f + 27.0f * std::sin(a));
            // Eight teeth stand 45 degrees apart; for i = 2 the segment runs from the centre to
            // (48, 75), past the hub's radius of 21.
            gear = Shapes::Union(gear, Shapes::Segment(Vector2(48, 48), out, 6.0f));
        }
        // The hole is cut after the teeth are joined, since each tooth starts at the centre and
        // would fill it again. The blue disc shows through.
        p.Fill(Shapes::Cut(gear, Shapes::Circle(Vector2(48, 48), 9.0f)), Color::white());
        p.Fill(Shapes::Circle(Vector2(30, 26), 5.0f), Color(1.0f, 1.0f, 1.0f, 0.35f));
        return p.ToSprite("ui_gear");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& LockSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Fill(Shapes::Ring(Vector2(32, 26), 12.0f, 5.0f), Palette::Ink);
        p.Fill(Shapes::Ring(Vector2(32, 26), 12.0f, 3.0f), Color(0.8f, 0.82f, 0.9f, 1.0f));
        // Covers the shackle from y = 28 down, so only its arch is seen.
        p.Outlined(Shapes::Box(Vector2(32, 42), Vector2(18, 14), 4.0f), Palette::Gold, Palette::Ink, 3.0f);
        p.Fill(Shapes::Circle(Vector2(32, 40), 4.0f), Palette::Ink);
        return p.ToSprite("ui_lock");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& GlowSprite() {
    static const auto sprite = [] {
        ShapePainter p(128);
        // Rings of falling alpha add up to a soft light.
        for (int i = 0; i < 16; ++i) {
            // Radii run from 62 down to 8 in steps of 3.6. The rim lies under one disc and the
            // middle under all sixteen, so with ordinary blending alpha climbs from 0.07 to about
            // 0.69.
            const float r = 62.0f - static_cast<float>(i) * 3.6f;
            p.Fill(Shapes::Circle(Vector2(64, 64), r), Color(1.0f, 1.0f, 1.0f, 0.07f));
        }
        return p.ToSprite("ui_glow");
    }();
    return sprite;
}

} // namespace LiveOps::UI::MenuArt
