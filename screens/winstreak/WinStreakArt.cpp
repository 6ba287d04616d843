/*
 * Paints each picture from simple shapes on a small pixel canvas and turns it into a sprite. A
 * sprite is built on the first call of its function and kept in a function-local static, so later
 * calls hand back the same one. The two steps share `Plank` and the three flames share `Flame`,
 * differing in colours, crack and name. Shapes are painted in order, later ones over earlier ones,
 * and y grows downwards, so reordering the calls changes the picture.
 */
#include "screens/winstreak/WinStreakArt.h"

#include "engine/ui/ShapePainter.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::WinStreakArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
using Engine::Vector4;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

namespace {

// A plank 128 x 40 with rounded ends, an ink outline, a lighter top edge and two grain lines; the middle
// stretches, the 24-pixel ends stay.
std::shared_ptr<Engine::Sprite> Plank(Color wood, Color light, const char* name) {
    // The box takes its centre and half its size: x 4 to 124 and y 4 to 36, which leaves 4 pixels
    // around it for the 3.5 outline.
    ShapePainter p(128, 40);
    p.Outlined(Shapes::Box(Vector2(64, 20), Vector2(60, 16), 10.0f), wood, Palette::Ink, 3.5f);
    p.Fill(Shapes::Box(Vector2(64, 12), Vector2(52, 4), 4.0f), light);
    p.Fill(Shapes::Segment(Vector2(30, 26), Vector2(56, 26), 1.2f), Color(0, 0, 0, 0.18f));
    p.Fill(Shapes::Segment(Vector2(74, 29), Vector2(100, 29), 1.2f), Color(0, 0, 0, 0.18f));
    // The rounded corners end at x 14, inside the 24-pixel border, so stretching does not distort
    // them. Both grain lines lie between x 24 and 104 and lengthen with the middle.
    return p.ToSprite(name, Vector4(24, 0, 24, 0));
}

} // namespace

const std::shared_ptr<Engine::Sprite>& StepSprite() {
    static const auto sprite = Plank(Color(0.72f, 0.45f, 0.26f, 1.0f), Color(0.88f, 0.64f, 0.4f, 1.0f), "ws_step");
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& GoalStepSprite() {
    static const auto sprite = Plank(Palette::Gold, Color(1.0f, 0.94f, 0.6f, 1.0f), "ws_goal_step");
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& PoolSprite() {
    static const auto sprite = [] {
        ShapePainter p(64, 28);
        p.Outlined(Shapes::Ellipse(Vector2(32, 14), Vector2(29, 11)), Color(0.1f, 0.2f, 0.45f, 1.0f), Palette::Ink, 3.0f);
        // The water's centre is 2 pixels below the hole's, so the dark rim is 7 pixels deep at the
        // top and 3 at the bottom, which gives the pool its depth.
        p.Fill(Shapes::Ellipse(Vector2(32, 16), Vector2(20, 6)), Color(0.2f, 0.45f, 0.85f, 1.0f));
        p.Fill(Shapes::Ellipse(Vector2(26, 14), Vector2(8, 2.5f)), Color(1, 1, 1, 0.45f));
        return p.ToSprite("ws_pool");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& SplashSprite() {
    static const auto sprite = [] {
        ShapePainter p(96, 64);
        const Color water(0.55f, 0.8f, 1.0f, 1.0f);
        // The ring would reach y 78 on a canvas 64 high, so its lower part is cut off and it shows
        // as an open arch.
        p.Fill(Shapes::Ring(Vector2(48, 48), 30.0f, 3.0f), Color(1, 1, 1, 0.7f));
        for (const Vector2 drop : {Vector2(18, 30), Vector2(32, 14), Vector2(48, 8), Vector2(64, 14), Vector2(78, 30)})
            p.Outlined(Shapes::Circle(drop, 6.0f), water, Palette::Ink, 2.0f);
        return p.ToSprite("ws_splash");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& TrophySprite() {
    static const auto sprite = [] {
        ShapePainter p(96);
        // The handles come first, so that the cup covers their inner halves. Their centres, x 22
        // and 74, mirror each other about the middle at 48.
        p.Outlined(Shapes::Ring(Vector2(22, 34), 12.0f, 4.0f), Palette::Gold, Palette::Ink, 2.5f);
        p.Outlined(Shapes::Ring(Vector2(74, 34), 12.0f, 4.0f), Palette::Gold, Palette::Ink, 2.5f);
        p.Outlined(Shapes::Polygon({Vector2(22, 16), Vector2(74, 16), Vector2(68, 46), Vector2(56, 58), Vector2(40, 58), Vector2(28, 46)}),
                   Palette::Gold, Palette::Ink, 3.5f);
        // The stem starts at y 58, where the cup ends, and runs to 74; the base starts at 73 and
        // covers its foot, so no gap shows.
        p.Outlined(Shapes::Box(Vector2(48, 66), Vector2(6, 8)), Color(0.9f, 0.65f, 0.15f, 1.0f), Palette::Ink, 3.0f);
        p.Outlined(Shapes::Box(Vector2(48, 80), Vector2(20, 7), 3.0f), Color(0.55f, 0.32f, 0.2f, 1.0f), Palette::Ink, 3.0f);
        p.Fill(Shapes::Box(Vector2(38, 28), Vector2(4, 9), 3.0f), Color(1, 1, 1, 0.55f));
        return p.ToSprite("ws_trophy");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& PlayersSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Outlined(Shapes::Circle(Vector2(32, 22), 12.0f), Color::white(), Palette::Ink, 3.0f);
        p.Outlined(Shapes::Box(Vector2(32, 50), Vector2(20, 12), 10.0f), Color::white(), Palette::Ink, 3.0f);
        return p.ToSprite("ws_players");
    }();
    return sprite;
}

namespace {

// `grey` picks both colours and `broken` adds the crack; the two flags do not depend on each
// other.
std::shared_ptr<Engine::Sprite> Flame(bool grey, bool broken, const char* name) {
    ShapePainter p(64);
    const Color outer = grey ? Color(0.55f, 0.58f, 0.66f, 1.0f) : Palette::Orange;
    const Color inner = grey ? Color(0.78f, 0.8f, 0.86f, 1.0f) : Palette::Gold;
    // The union joins the round bottom and the two-tipped top into one shape, so the outline runs
    // around both with no line where they overlap.
    p.Outlined(Shapes::Union(Shapes::Circle(Vector2(32, 42), 17.0f),
                             Shapes::Polygon({Vector2(16, 38), Vector2(26, 6), Vector2(34, 22), Vector2(44, 10), Vector2(48, 38)})),
               outer, Palette::Ink, 3.0f);
    p.Fill(Shapes::Union(Shapes::Circle(Vector2(32, 46), 9.0f), Shapes::Triangle(Vector2(24, 44), Vector2(32, 26), Vector2(40, 44))), inner);
    // A crack down the middle.
    if (broken) {
        // The two strokes meet at (28, 32) and bend there; painted last, they cut across both the
        // outer and the inner flame.
        p.Fill(Shapes::Segment(Vector2(34, 6), Vector2(28, 32), 2.0f), Palette::Ink);
        p.Fill(Shapes::Segment(Vector2(28, 32), Vector2(36, 58), 2.0f), Palette::Ink);
    }
    return p.ToSprite(name);
}

} // namespace

const std::shared_ptr<Engine::Sprite>& FlameSprite() {
    static const auto sprite = Flame(false, false, "ws_flame");
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& GreyFlameSprite() {
    static const auto sprite = Flame(true, false, "ws_flame_grey");
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& BrokenFlameSprite() {
    static const auto sprite = Flame(true, true, "ws_flame_broken");
    return sprite;
}

} // namespace LiveOps::UI::WinStreakArt
