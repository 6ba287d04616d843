/*
 * Paints the race's pictures in code with ShapePainter and hands them out as shared sprites. The
 * accessors keep their sprites in function-local statics, so painting happens on the first call
 * and later calls return a reference to the same object; where there are two variants, both are
 * made on that first call. The chests come from the shared art instead of being drawn here.
 * Coordinates are canvas pixels with y growing downward, boxes are given by centre and half size,
 * and a later shape covers an earlier one. The text gradient is separate and is registered by a
 * call of its own.
 */
#include "screens/race/RaceArt.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/text/RichText.h"
#include "engine/ui/ShapePainter.h"
#include "screens/art/SkeletonFigures.h"
#include "screens/art/UIKit.h"

namespace LiveOps::UI::RaceArt {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
using Engine::Vector4;
namespace Shapes = Engine::Shapes;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

namespace {

const Color kAsphalt(0.33f, 0.35f, 0.42f, 1.0f);
// Indexed by place minus one, so the order has to stay gold, silver, bronze.
const std::array<Color, 3> kMetal = {Palette::Gold, Color(0.8f, 0.84f, 0.9f, 1.0f), Color(0.86f, 0.55f, 0.3f, 1.0f)};

std::shared_ptr<Engine::Sprite> Car(bool player) {
    const Color body = player ? Palette::Red : Palette::Blue;
    const Color dark = Shapes::Shade(body, 0.7f);
    // The canvas is twice as wide as it is high. The builder's sizes, such as 84 by 42 on a lane,
    // keep that ratio; changing it here would distort a car shown without preserveAspect.
    ShapePainter p(128, 64);
    // Body: a low wedge with a cockpit bump, the nose to the right.
    p.Outlined(Shapes::Polygon({Vector2(10, 40), Vector2(16, 28), Vector2(46, 26), Vector2(58, 14), Vector2(82, 14), Vector2(96, 26),
                                Vector2(120, 32), Vector2(122, 44), Vector2(10, 46)}),
               body, Palette::Ink, 3.0f);
    p.Fill(Shapes::Polygon({Vector2(62, 18), Vector2(80, 18), Vector2(90, 27), Vector2(56, 27)}), Color(0.75f, 0.9f, 1.0f, 1.0f));
    p.Fill(Shapes::Box(Vector2(64, 36), Vector2(44, 3)), dark);
    // The rear wing and a racing number disc.
    p.Outlined(Shapes::Box(Vector2(12, 22), Vector2(6, 8), 2.0f), dark, Palette::Ink, 2.5f);
    p.Fill(Shapes::Circle(Vector2(36, 34), 7.0f), Color::white());
    // Wheels.
    for (float x : {32.0f, 100.0f}) {
        // Painted after the body, so the tyres cover its lower edge, and each rim goes over its
        // tyre. The lowest point is 46 + 12 = 58, which leaves room for the outline within the
        // height of 64.
        p.Outlined(Shapes::Circle(Vector2(x, 46), 12.0f), Color(0.16f, 0.17f, 0.2f, 1.0f), Palette::Ink, 2.5f);
        p.Fill(Shapes::Circle(Vector2(x, 46), 5.0f), Color(0.8f, 0.82f, 0.86f, 1.0f));
    }
    return p.ToSprite(player ? "race_car_player" : "race_car_npc");
}

std::shared_ptr<Engine::Sprite> Plate(bool player) {
    ShapePainter p(64, 40);
    p.Outlined(Shapes::Box(Vector2(32, 20), Vector2(28, 16), 8.0f), player ? Palette::Gold : Palette::Paper, Palette::Ink, 3.0f);
    // The border keeps the rounded corners out of the stretched part: the box begins at 4 and its
    // corner radius is 8, so the curve ends at 12, inside the 14 pixels. That leaves 64 - 28 = 36
    // by 40 - 28 = 12 pixels to stretch.
    return p.ToSprite(player ? "race_plate_player" : "race_plate_npc", Vector4(14, 14, 14, 14));
}

/// A digit 1, 2 or 3 in strokes, centred at `c`, `h` pixels high.
void Digit(ShapePainter& p, int digit, Vector2 c, float h, Color ink) {
    // Here w is half the digit's width and r sets the stroke's thickness, both in proportion to h:
    // a height of 30 gives w = 10.8 and r = 2.7. The top edge is at c.y - h / 2.
    const float w = h * 0.36f, r = h * 0.09f;
    if (digit == 1) {
        p.Fill(Shapes::Segment(Vector2(c.x + w * 0.2f, c.y - h / 2), Vector2(c.x + w * 0.2f, c.y + h / 2), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x - w * 0.5f, c.y - h * 0.3f), Vector2(c.x + w * 0.2f, c.y - h / 2), r), ink);
    } else if (digit == 2) {
        p.Fill(Shapes::Segment(Vector2(c.x - w, c.y - h * 0.3f), Vector2(c.x, c.y - h / 2), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x, c.y - h / 2), Vector2(c.x + w, c.y - h * 0.25f), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x + w, c.y - h * 0.25f), Vector2(c.x - w, c.y + h / 2), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x - w, c.y + h / 2), Vector2(c.x + w, c.y + h / 2), r), ink);
    } else {
        // Any value other than 1 or 2 ends up here and is drawn as a 3: the top bar, in to the
        // middle, out to the right and down to the lower left, each stroke starting where the last
        // one ended.
        p.Fill(Shapes::Segment(Vector2(c.x - w, c.y - h / 2), Vector2(c.x + w, c.y - h / 2), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x + w, c.y - h / 2), Vector2(c.x - w * 0.1f, c.y - h * 0.05f), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x - w * 0.1f, c.y - h * 0.05f), Vector2(c.x + w, c.y + h * 0.2f), r), ink);
        p.Fill(Shapes::Segment(Vector2(c.x + w, c.y + h * 0.2f), Vector2(c.x - w, c.y + h / 2), r), ink);
    }
}

std::shared_ptr<Engine::Sprite> Rank(int place) {
    // The place must be 1, 2 or 3, since the index into the three metals is not checked.
    const Color face = kMetal[static_cast<std::size_t>(place - 1)];
    ShapePainter p(96);
    // Two laurel branches of leaves around a shield with the place on it.
    for (int side : {-1, 1}) {
        for (int leaf = 0; leaf < 4; ++leaf) {
            // The leaves sit at -0.9, -0.35, 0.2 and 0.75 radians on a circle of radius 36 around
            // (48, 50), from top to bottom. The factor side mirrors them across x = 48: the first
            // leaf lands at about x = 70 on the right and x = 26 on the left, both at about y =
            // 22.
            const float a = -0.9f + 0.55f * static_cast<float>(leaf);
            const Vector2 at(48.0f + side * 36.0f * std::cos(a), 50.0f + 36.0f * std::sin(a));
            // 1.57 is about a quarter turn, added to the leaf's own angle so that the tilt changes
            // along the branch; side mirrors the tilt as well as the position.
            p.Outlined(Shapes::Turned(Shapes::Ellipse(at, Vector2(9, 5)), at, side * (a + 1.57f)), Palette::Green, Palette::Ink, 2.0f);
        }
    }
    p.Outlined(Shapes::Polygon({Vector2(24, 18), Vector2(72, 18), Vector2(72, 52), Vector2(48, 80), Vector2(24, 52)}), face, Palette::Ink,
               3.5f);
    // A translucent sheen on the shield's left half. It goes on before the digit, which it would
    // otherwise pale on one side.
    p.Fill(Shapes::Polygon({Vector2(30, 23), Vector2(48, 23), Vector2(48, 72), Vector2(30, 51)}), Color(1.0f, 1.0f, 1.0f, 0.3f));
    Digit(p, place, Vector2(48, 44), 30.0f, Palette::Ink);
    return p.ToSprite("race_rank_" + std::to_string(place));
}

} // namespace

const std::shared_ptr<Engine::Sprite>& CarSprite(bool player) {
    static const auto mine = Car(true), other = Car(false);
    return player ? mine : other;
}

const std::shared_ptr<Engine::Sprite>& NamePlateSprite(bool player) {
    static const auto mine = Plate(true), other = Plate(false);
    return player ? mine : other;
}

const std::shared_ptr<Engine::Sprite>& LaneSprite() {
    static const auto sprite = [] {
        ShapePainter p(96, 64);
        p.Outlined(Shapes::Box(Vector2(48, 32), Vector2(44, 28), 10.0f), kAsphalt, Palette::Ink, 3.0f);
        // Kerbs along the edges, red and white.
        for (int i = 0; i < 6; ++i) {
            const Color kerb = i % 2 == 0 ? Palette::Red : Color::white();
            // Neighbouring blocks touch, as their centres are 13 apart and each is 2 * 6.5 wide;
            // the six run from x = 9.5 to 87.5. Both rows, y 5 to 11 and 53 to 59, lie within the
            // 20-pixel borders, so a taller lane does not thicken the kerbs.
            p.Fill(Shapes::Box(Vector2(16.0f + 13.0f * static_cast<float>(i), 8.0f), Vector2(6.5f, 3.0f)), kerb);
            p.Fill(Shapes::Box(Vector2(16.0f + 13.0f * static_cast<float>(i), 56.0f), Vector2(6.5f, 3.0f)), kerb);
        }
        // Spans x 38 to 58, wholly within the middle slice between 30 and 66.
        p.Fill(Shapes::Box(Vector2(48, 32), Vector2(10, 1.5f)), Color(1.0f, 1.0f, 1.0f, 0.55f));
        return p.ToSprite("race_lane", Vector4(30, 20, 30, 20));
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& StartLineSprite() {
    static const auto sprite = [] {
        ShapePainter p(12, 64);
        p.Fill(Shapes::Box(Vector2(6, 32), Vector2(4, 30)), Color::white());
        return p.ToSprite("race_start_line");
    }();
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& GoalLineSprite() {
    static const auto sprite = [] {
        ShapePainter p(16, 64);
        // Two columns of eight 8-pixel squares fill the 16 by 64 canvas exactly, and the parity of
        // row + col alternates the colours in both directions.
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 2; ++col)
                p.Fill(Shapes::Box(Vector2(4.0f + 8.0f * static_cast<float>(col), 4.0f + 8.0f * static_cast<float>(row)), Vector2(4, 4)),
                       (row + col) % 2 == 0 ? Color::white() : Palette::Ink);
        return p.ToSprite("race_goal_line");
    }();
    return sprite;
}

const std::vector<std::shared_ptr<Engine::Sprite>>& RankSprites() {
    static const std::vector<std::shared_ptr<Engine::Sprite>> ranks = {Rank(1), Rank(2), Rank(3)};
    return ranks;
}

const std::vector<std::shared_ptr<Engine::Sprite>>& ChestSprites() {
    // In the same order as RankSprites, so one index, place minus one, serves both lists.
    static const std::vector<std::shared_ptr<Engine::Sprite>> chests = {Quenza::Gulmora::Art::RewardChestSprite("gold"),
                                                                        Quenza::Gulmora::Art::RewardChestSprite("silver"),
                                                                        Quenza::Gulmora::Art::RewardChestSprite("default")};
    return chests;
}

const std::shared_ptr<Engine::Sprite>& RewardBgSprite(bool player) {
    static const auto make = [](bool mine) {
        ShapePainter p(64);
        p.Outlined(Shapes::Box(Vector2(32, 32), Vector2(28, 28), 12.0f), mine ? Color(1.0f, 0.9f, 0.55f, 1.0f) : Color(0.86f, 0.88f, 0.95f, 1.0f),
                   Palette::Ink, 3.0f);
        return p.ToSprite(mine ? "race_reward_bg_player" : "race_reward_bg_npc", Vector4(18, 18, 18, 18));
    };
    static const auto mine = make(true), other = make(false);
    return player ? mine : other;
}

const std::shared_ptr<Engine::Sprite>& FlagSprite(bool grey) {
    static const auto make = [](bool toned) {
        ShapePainter p(96);
        p.Fill(Shapes::Segment(Vector2(24, 14), Vector2(24, 86), 4.0f), Palette::Ink);
        p.Outlined(Shapes::Polygon({Vector2(26, 16), Vector2(80, 20), Vector2(76, 52), Vector2(26, 50)}), Color::white(), Palette::Ink, 3.0f);
        // Just the dark squares are painted; the white ones are the cloth showing through. The
        // cells are 13 by 11 and cover x 26 to 78 and y 18 to 51.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                if ((row + col) % 2 == 0)
                    p.Fill(Shapes::Box(Vector2(32.5f + 13.0f * static_cast<float>(col), 23.5f + 11.0f * static_cast<float>(row)), Vector2(6.5f, 5.5f)),
                           Palette::Ink);
        // A red pennant on the pole's foot, so the grey copy reads as locked.
        p.Outlined(Shapes::Triangle(Vector2(26, 60), Vector2(46, 66), Vector2(26, 72)), Palette::Red, Palette::Ink, 2.0f);
        // Runs after the last shape is down, so that the pennant and the outlines are toned too.
        if (toned) p.Grey(0.85f);
        return p.ToSprite(toned ? "race_flag_grey" : "race_flag");
    };
    static const auto colour = make(false), greyed = make(true);
    return grey ? greyed : colour;
}

// The colours come in two equal pairs, so nothing changes across a letter's width. Text markup
// refers to the preset by this exact name, so a new name has to be changed in the messages too.
void RegisterTextGradients() {
    // Gold at the top of each letter, deep orange at its foot.
    Engine::TextGradients::Register("GoldenVertical", {Color(1.0f, 0.93f, 0.35f, 1.0f), Color(1.0f, 0.93f, 0.35f, 1.0f),
                                                       Color(1.0f, 0.55f, 0.1f, 1.0f), Color(1.0f, 0.55f, 0.1f, 1.0f)});
}

} // namespace LiveOps::UI::RaceArt
