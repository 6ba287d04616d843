/*
 * Paints the leaderboard's medals and gift box from simple shapes, without image files. Each
 * public function builds its sprites on the first call, keeps them in a static and returns the
 * same ones afterwards; Medals gets its three from MedalSprite.
 */
#include "screens/leaderboard/LeaderboardArt.h"

#include <array>
#include <string>

#include "engine/ui/ShapePainter.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::LeaderboardArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

/// The medal of places 1 to 3: a disc in gold, silver or bronze on two ribbon tails, the place on it.
namespace {

std::shared_ptr<Engine::Sprite> MedalSprite(int place) {
    static const std::array<Color, 3> metal = {Palette::Gold, Color(0.8f, 0.84f, 0.9f, 1.0f), Color(0.86f, 0.55f, 0.3f, 1.0f)};
    // `place` must be 1 to 3, as it indexes the three metals: place 2 takes entry 1, silver.
    const Color face = metal[static_cast<std::size_t>(place - 1)];
    ShapePainter p(96);
    // The tails are painted before the disc, which reaches down to y = 70 and so hides their upper
    // ends at y 50 to 56.
    p.Outlined(Shapes::Polygon({Vector2(30, 50), Vector2(44, 56), Vector2(36, 90), Vector2(28, 80), Vector2(18, 86)}), Palette::Red,
               Palette::Ink, 3.0f);
    p.Outlined(Shapes::Polygon({Vector2(66, 50), Vector2(52, 56), Vector2(60, 90), Vector2(68, 80), Vector2(78, 86)}), Palette::Blue,
               Palette::Ink, 3.0f);
    p.Outlined(Shapes::Circle(Vector2(48, 40), 30.0f), face, Palette::Ink, 3.5f);
    p.Fill(Shapes::Ring(Vector2(48, 40), 22.0f, 2.0f), Color(1.0f, 1.0f, 1.0f, 0.45f));
    // The figure in strokes: 1 a bar, 2 and 3 bent strokes that read at list size.
    const Color ink = Palette::Ink;
    // The figure goes over the disc and its pale ring, so it has to be painted after them.
    if (place == 1) {
        p.Fill(Shapes::Segment(Vector2(49, 28), Vector2(49, 53), 4.0f), ink);
        p.Fill(Shapes::Segment(Vector2(41, 33), Vector2(49, 28), 4.0f), ink);
    } else if (place == 2) {
        p.Fill(Shapes::Segment(Vector2(39, 32), Vector2(48, 27), 3.5f), ink);
        p.Fill(Shapes::Segment(Vector2(48, 27), Vector2(57, 33), 3.5f), ink);
        p.Fill(Shapes::Segment(Vector2(57, 33), Vector2(40, 53), 3.5f), ink);
        p.Fill(Shapes::Segment(Vector2(40, 53), Vector2(58, 53), 3.5f), ink);
    } else {
        p.Fill(Shapes::Segment(Vector2(40, 28), Vector2(57, 28), 3.5f), ink);
        p.Fill(Shapes::Segment(Vector2(57, 28), Vector2(47, 39), 3.5f), ink);
        p.Fill(Shapes::Segment(Vector2(47, 39), Vector2(57, 45), 3.5f), ink);
        p.Fill(Shapes::Segment(Vector2(57, 45), Vector2(40, 54), 3.5f), ink);
    }
    // The glint comes last so that nothing covers it.
    p.Fill(Shapes::Circle(Vector2(36, 28), 4.0f), Color(1.0f, 1.0f, 1.0f, 0.7f));
    return p.ToSprite("lb_medal_" + std::to_string(place));
}

} // namespace

// Ordered by place, so callers take place p at index p - 1.
const std::vector<std::shared_ptr<Engine::Sprite>>& Medals() {
    static const std::vector<std::shared_ptr<Engine::Sprite>> medals = {MedalSprite(1), MedalSprite(2), MedalSprite(3)};
    return medals;
}

/// A small gift box: the podium views' reward button.
const std::shared_ptr<Engine::Sprite>& GiftSprite() {
    static const auto sprite = [] {
        ShapePainter p(64);
        p.Outlined(Shapes::Box(Vector2(32, 40), Vector2(22, 16), 4.0f), Palette::Purple, Palette::Ink, 3.0f);
        p.Outlined(Shapes::Box(Vector2(32, 22), Vector2(25, 7), 3.0f), Color(0.75f, 0.5f, 1.0f, 1.0f), Palette::Ink, 3.0f);
        // Paint order decides what covers what: first the body, then the lid, then the gold band,
        // and the two rings of the bow at the end.
        p.Fill(Shapes::Box(Vector2(32, 38), Vector2(4, 19)), Palette::Gold);
        p.Fill(Shapes::Ring(Vector2(25, 12), 6.0f, 2.5f), Palette::Gold);
        p.Fill(Shapes::Ring(Vector2(39, 12), 6.0f, 2.5f), Palette::Gold);
        return p.ToSprite("lb_gift");
    }();
    return sprite;
}

} // namespace LiveOps::UI::LeaderboardArt
