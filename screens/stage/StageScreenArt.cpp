/*
 * Draws the stage screens' pictures from shapes in code, so they need no image files. Each public
 * function keeps its result in a function-local static: the first call draws, and later calls
 * return a reference to the same shared object, so a change made to it would show wherever it is
 * used. Coordinates are canvas units with y growing downwards, and they are tied to the size given
 * to each ShapePainter, so a new size means new coordinates. Later shapes cover earlier ones,
 * which makes the order of the calls part of the picture.
 */
#include "screens/stage/StageScreenArt.h"

#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextSpriteAsset.h"
#include "screens/art/UIKit.h"

namespace Quenza::Gulmora::StageArt {

namespace {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
using UIKit::Palette::Ink;

constexpr float kPi = 3.14159265f;

// A wedge of the dial between angles `from` and `to` (radians, 0 = right, counter-clockwise, y up on screen).
Shapes::Shape Wedge(Vector2 centre, float radius, float from, float to) {
    // Starting with the centre turns the arc into a closed slice of pie.
    std::vector<Vector2> points{centre};
    // 24 steps give 25 arc points. Over the full half dial each step spans 7.5 degrees, and
    // narrower zones get finer ones.
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / steps;
        // The sine is subtracted because canvas y grows downwards: an angle of 90 degrees lands at
        // centre.y - radius, straight above the centre.
        points.emplace_back(centre.x + std::cos(a) * radius, centre.y - std::sin(a) * radius);
    }
    return Shapes::Polygon(std::move(points));
}

} // namespace

const std::shared_ptr<Engine::Sprite>& WheelSprite() {
    static const auto sprite = [] {
        ShapePainter painter(400, 216);
        // The centre sits near the lower edge since only the upper half is drawn. The backing's
        // radius of 194 reaches from x 6 to 394 and up to y 10, so it fits the 400 by 216 canvas.
        const Vector2 c(200, 204);
        const float r = 190.0f;
        painter.Outlined(Wedge(c, r + 4.0f, 0.0f, kPi), UIKit::Palette::Paper, Ink, 5.0f);
        // Zone edges at the pointer angles 53 and 23 degrees either side of upright.
        const float deg = kPi / 180.0f;
        // Upright is 90 degrees, so 90 ± 23 gives 67 and 113, and 90 ± 53 gives 37 and 143. Six
        // edges bound five zones of 37, 30, 46, 30 and 37 degrees, 180 in all. They run from right
        // to left, which the symmetric colours hide. Moving an edge here changes the picture
        // alone, not how a pointer angle is judged.
        const float edges[] = {0.0f, 37.0f * deg, 67.0f * deg, 113.0f * deg, 143.0f * deg, kPi};
        const Color colours[] = {UIKit::Palette::Blue, UIKit::Palette::Green, UIKit::Palette::Red,
                                 UIKit::Palette::Green, UIKit::Palette::Blue};
        for (int i = 0; i < 5; ++i) painter.Outlined(Wedge(c, r - 8.0f, edges[i], edges[i + 1]), colours[i], Ink, 3.0f);
        // The hub comes last to cover the point where the zones meet. Its lower part falls outside
        // the canvas, as 204 + 26 exceeds 216.
        painter.Outlined(Shapes::Circle(c, 26.0f), UIKit::Palette::Gold, Ink, 4.0f);
        return painter.ToSprite("wheel_dial");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& PointerSprite() {
    static const auto sprite = [] {
        ShapePainter painter(40, 180);
        // The outline mirrors around x 20, the middle of the 40 wide canvas, so the pointer does
        // not look lopsided when it turns.
        painter.Outlined(Shapes::Polygon({Vector2(20, 6), Vector2(34, 150), Vector2(20, 172), Vector2(6, 150)}),
                         Color::white(), Ink, 3.5f);
        painter.Fill(Shapes::Circle(Vector2(20, 160), 6.0f), Ink);
        return painter.ToSprite("wheel_pointer");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& ClockSprite() {
    static const auto sprite = [] {
        ShapePainter painter(128);
        painter.Outlined(Shapes::Box(Vector2(64, 14), Vector2(14, 8), 4.0f), UIKit::Palette::Red, Ink, 3.0f);
        painter.Outlined(Shapes::Circle(Vector2(64, 70), 50.0f), UIKit::Palette::Red, Ink, 4.0f);
        // The paper face of radius 38 on the red disc of radius 50 leaves a red rim 12 wide.
        painter.Outlined(Shapes::Circle(Vector2(64, 70), 38.0f), UIKit::Palette::Paper, Ink, 3.0f);
        // Both hands start at the face's centre, one 26 long straight up and the other about 22
        // long, and so stay inside the face.
        painter.Fill(Shapes::Segment(Vector2(64, 70), Vector2(64, 44), 4.0f), Ink);
        painter.Fill(Shapes::Segment(Vector2(64, 70), Vector2(84, 80), 4.0f), Ink);
        return painter.ToSprite("lose_clock");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& BombSprite() {
    static const auto sprite = [] {
        ShapePainter painter(128);
        painter.Outlined(Shapes::Box(Vector2(82, 34), Vector2(12, 10), 3.0f), Color(0.45f, 0.47f, 0.55f, 1), Ink, 3.0f);
        // The body is drawn after the neck and covers its lower end.
        painter.Outlined(Shapes::Circle(Vector2(60, 76), 44.0f), Color(0.22f, 0.24f, 0.33f, 1), Ink, 4.0f);
        painter.Fill(Shapes::Circle(Vector2(44, 60), 9.0f), Color(1, 1, 1, 0.5f));
        painter.Fill(Shapes::Segment(Vector2(88, 26), Vector2(104, 12), 3.0f), Ink);
        // The spark's centre is about 4.5 from the fuse's end and its radius is 8, so it hides
        // that end.
        painter.Outlined(Shapes::Circle(Vector2(108, 10), 8.0f), UIKit::Palette::Orange, Ink, 2.0f);
        return painter.ToSprite("lose_bomb");
    }();
    return sprite;
}

namespace {

/// A flame: a round body at `base` rising to a tip `height` above it, leaning by `lean` pixels.
Shapes::Shape Flame(Vector2 base, float radius, float height, float lean) {
    // The triangle's lower corners lie at about 0.997 of the radius (0.93 across, 0.36 up),
    // practically on the circle, so body and tip join without a ledge. The union makes them one
    // shape, which keeps the ink outline from crossing the flame.
    return Shapes::Union(Shapes::Circle(base, radius),
                         Shapes::Triangle(Vector2(base.x - radius * 0.93f, base.y - radius * 0.36f),
                                          Vector2(base.x + radius * 0.93f, base.y - radius * 0.36f),
                                          Vector2(base.x + lean, base.y - height)));
}

/// The win-streak flame of a tier: one flame, then side tongues, hotter with the tier.
std::shared_ptr<Engine::Sprite> StreakFlame(int tier) {
    ShapePainter p(96);
    const Color outer = tier >= 3 ? UIKit::Palette::Red : UIKit::Palette::Orange;
    // The side tongues go first so that the main flame overlaps them. Tier 1 has none, tier 2 adds
    // the left one, and tier 3 adds the right one and turns the outer colour from orange to red.
    if (tier >= 2) p.Outlined(Flame(Vector2(28, 70), 12.0f, 40.0f, -6.0f), outer, Ink, 3.0f);
    if (tier >= 3) p.Outlined(Flame(Vector2(68, 70), 12.0f, 40.0f, 6.0f), outer, Ink, 3.0f);
    p.Outlined(Flame(Vector2(48, 64), 24.0f, 60.0f, 4.0f), outer, Ink, 3.5f);
    p.Fill(Flame(Vector2(48, 70), 14.0f, 34.0f, 2.0f), tier >= 3 ? UIKit::Palette::Orange : UIKit::Palette::Gold);
    p.Fill(Shapes::Ellipse(Vector2(48, 74), Vector2(7, 9)), Color(1.0f, 0.97f, 0.75f, 1.0f));
    return p.ToSprite("streak_" + std::to_string(tier));
}

} // namespace

const std::shared_ptr<Engine::Sprite>& StreakSprite(int tier) {
    // The first call draws all three tiers, whichever one is asked for.
    static const std::shared_ptr<Engine::Sprite> sprites[3] = {StreakFlame(1), StreakFlame(2), StreakFlame(3)};
    // Tiers outside 1 to 3 are clamped: 0 gives the first sprite and 7 the third.
    const int index = tier < 1 ? 0 : tier > 3 ? 2 : tier - 1;
    return sprites[index];
}

const std::shared_ptr<Engine::Sprite>& SparkleSprite() {
    static const auto sprite = [] {
        ShapePainter p(48);
        // The points alternate between tips 22 from the centre (24, 24) and notches 5 away on both
        // axes, which makes the four narrow rays.
        p.Outlined(Shapes::Polygon({Vector2(24, 2), Vector2(29, 19), Vector2(46, 24), Vector2(29, 29), Vector2(24, 46),
                                    Vector2(19, 29), Vector2(2, 24), Vector2(19, 19)}),
                   Color::white(), UIKit::Palette::Gold, 2.0f);
        return p.ToSprite("star_sparkle");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& AdBadgeSprite() {
    static const auto sprite = [] {
        ShapePainter p(64, 40);
        p.Outlined(Shapes::Box(Vector2(32, 20), Vector2(28, 16), 8.0f), UIKit::Palette::Purple, Ink, 3.0f);
        // "AD" in strokes.
        p.Fill(Shapes::Segment(Vector2(14, 30), Vector2(21, 10), 2.6f), Color::white());
        p.Fill(Shapes::Segment(Vector2(21, 10), Vector2(28, 30), 2.6f), Color::white());
        // At y 23 the legs of the A stand at about x 16.5 and 25.5, so this bar just meets them.
        p.Fill(Shapes::Segment(Vector2(17, 23), Vector2(25, 23), 2.2f), Color::white());
        p.Fill(Shapes::Segment(Vector2(36, 10), Vector2(36, 30), 2.6f), Color::white());
        // Cutting off the ring's left side leaves the bowl of the D. With radius 10 around y 20 it
        // spans y 10 to 30, the same as the stem.
        p.Fill(Shapes::Cut(Shapes::Ring(Vector2(38, 20), 10.0f, 2.6f), Shapes::Box(Vector2(30, 20), Vector2(8, 14))),
               Color::white());
        return p.ToSprite("ad_badge");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& SoundSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Outlined(Shapes::Polygon({Vector2(10, 24), Vector2(22, 24), Vector2(36, 10), Vector2(36, 54), Vector2(22, 40),
                                    Vector2(10, 40)}),
                   Color::white(), Ink, 3.0f);
        // The ring is centred on the speaker's mouth at x 36, and what the cut leaves on the right
        // is the sound wave.
        p.Fill(Shapes::Cut(Shapes::Ring(Vector2(36, 32), 16.0f, 2.5f), Shapes::Box(Vector2(26, 32), Vector2(10, 30))), Ink);
        return p.ToSprite("pause_sound");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& MusicSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Outlined(Shapes::Ellipse(Vector2(22, 48), Vector2(10, 8)), Color::white(), Ink, 3.0f);
        p.Outlined(Shapes::Ellipse(Vector2(46, 42), Vector2(10, 8)), Color::white(), Ink, 3.0f);
        // Each stem stands 9 to the right of its note head's centre, and the slanted beam below
        // joins the two stem tops.
        p.Fill(Shapes::Segment(Vector2(31, 48), Vector2(31, 12), 2.5f), Ink);
        p.Fill(Shapes::Segment(Vector2(55, 42), Vector2(55, 8), 2.5f), Ink);
        p.Fill(Shapes::Segment(Vector2(31, 12), Vector2(55, 8), 3.5f), Ink);
        return p.ToSprite("pause_music");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& VibrationSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Outlined(Shapes::Box(Vector2(32, 32), Vector2(13, 24), 5.0f), Color::white(), Ink, 3.0f);
        // The two strokes stand 24 to either side of the phone's middle and are centred on its
        // height.
        p.Fill(Shapes::Segment(Vector2(8, 22), Vector2(8, 42), 2.5f), Ink);
        p.Fill(Shapes::Segment(Vector2(56, 22), Vector2(56, 42), 2.5f), Ink);
        return p.ToSprite("pause_vibration");
    }();
    return sprite;
}

const std::shared_ptr<Engine::TextSpriteAsset>& TextSprites() {
    static const auto asset = [] {
        auto a = std::make_shared<Engine::TextSpriteAsset>();
        a->name = "stage_screens";
        ShapePainter p(64);
        p.Outlined(Shapes::Circle(Vector2(32, 32), 28.0f), UIKit::Palette::Gold, Ink, 3.5f);
        p.Outlined(Shapes::Circle(Vector2(32, 32), 17.0f), Shapes::Shade(UIKit::Palette::Gold, 0.85f), Color(0.7f, 0.45f, 0.05f, 1), 2.0f);
        // Texts find the coin by this sprite name, so renaming it here would break their
        // references.
        a->Add(p.ToSprite("ic_coin"));
        return a;
    }();
    return asset;
}

} // namespace Quenza::Gulmora::StageArt
