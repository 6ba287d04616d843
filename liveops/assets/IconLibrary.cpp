/*
 * Draws icons by name from simple shapes and keeps each finished sprite. Get looks in the cache
 * first and otherwise hands a fresh canvas to Draw, which strips a "_disabled" ending, then tries
 * the table of fixed recipes, then the numbered families such as "skin_3". Has sends the name
 * through the same Draw, so both agree on which names exist. The cache and the set of names
 * already logged share one state, which Clear empties. Coordinates are pixels of the full-size
 * canvas with y running down, and later fills cover earlier ones, so the order of calls in a
 * recipe matters.
 */
#include "liveops/assets/IconLibrary.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

#include "engine/log/Log.h"
#include "engine/ui/ShapePainter.h"

namespace LiveOps {

namespace {

using Engine::Shapes::Box;
using Engine::Shapes::Circle;
using Engine::Color;
using Engine::Shapes::Cut;
using Engine::Shapes::Polygon;
using Engine::Shapes::Ring;
using Engine::Shapes::Segment;
using Engine::Shapes::Shade;
using Engine::Shapes::Shape;
using Engine::Shapes::Union;
using Engine::Vector2;

// Splits 0xRRGGBB into channels from 0 to 1; 0xFFC21A gives 1.0, 194/255 = 0.76 and 26/255 = 0.10.
// Bits above the lowest 24 are ignored. Being constexpr, it can fill the constant palettes below.
constexpr Color Hex(uint32_t v) {
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f};
}

/// The shape in `color` with a darker outline of `width` pixels around it.
void Outlined(Engine::ShapePainter& c, const Shape& shape, Color color, float width = 5.0f) {
    c.Outlined(shape, color, Shade(color, 0.55f), width);
}

// --- shapes --------------------------------------------------------------------------------------------

Shape Star(Vector2 centre, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Corners are pi / points apart, so 5 points give 10 corners at 36 degree steps,
        // alternating outer and inner. Taking off a quarter turn puts the first outer corner
        // straight up, because y runs down.
        const float a = turn + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points) - std::numbers::pi_v<float> / 2.0f;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}
// All offsets are multiples of `s`, so the heart scales as a whole. With centre (64, 58) and s =
// 40 the lobes sit at (44, 50) and (84, 50) with radius 22, and the tip reaches down to (64, 104).
Shape HeartShape(Vector2 centre, float s) {
    // Two circles and a downward triangle.
    const float cx = centre.x, cy = centre.y;
    Shape lobes = Union(Circle({cx - 0.5f * s, cy - 0.2f * s}, 0.55f * s), Circle({cx + 0.5f * s, cy - 0.2f * s}, 0.55f * s));
    // The top edge is 1.02 s to either side, which meets the lobes' outer sides closely enough for
    // the joined outline to run on without a step.
    Shape tip = Polygon({{cx - 1.02f * s, cy + 0.02f * s}, {cx + 1.02f * s, cy + 0.02f * s}, {cx, cy + 1.15f * s}});
    return Union(lobes, tip);
}

// --- palettes ------------------------------------------------------------------------------------------

constexpr std::array<Color, 12> kSkinColors = {Hex(0x8E5CF0), Hex(0x3FD6A8), Hex(0xFF7EB6), Hex(0xFF5A1F), Hex(0x2C8CF0), Hex(0x3E9B3A),
                                               Hex(0xFFB3E0), Hex(0x2B1B6B), Hex(0xF2F2F2), Hex(0x7CB342), Hex(0xFFC21A), Hex(0xFF4D4D)};
// An avatar takes the entry at its number modulo the table size, so reordering or resizing this
// table recolours existing avatars. The skin and frame tables are used the same way.
constexpr std::array<Color, 8> kAvatarColors = {Hex(0x8E5CF0), Hex(0x3FD6A8), Hex(0xFF7EB6), Hex(0xFF8A3D),
                                                Hex(0x2C8CF0), Hex(0x7CB342), Hex(0xFFC21A), Hex(0xE04848)};
constexpr std::array<Color, 6> kFrameColors = {Hex(0xFFC21A), Hex(0xC0C8D4), Hex(0xCD7F32), Hex(0x2C8CF0), Hex(0xFF7EB6), Hex(0x3E9B3A)};
constexpr Color kWhite = Hex(0xFFFFFF);
constexpr Color kDark = Hex(0x2A2140);
constexpr Color kGold = Hex(0xFFC21A);
constexpr Color kRed = Hex(0xF2495C);
constexpr Color kBlue = Hex(0x3AA0FF);
constexpr Color kIce = Hex(0x9EE7FF);
constexpr Color kGreen = Hex(0x43C463);
constexpr Color kPurple = Hex(0x8E5CF0);

// --- pictures (pixels from the icon's top-left corner) -------------------------------------------------

constexpr float C = IconLibrary::SIZE / 2.0f;

// The rim's radius and the star scale with `r`, while the outline and the rim line keep their
// thickness. The defaults give one centred coin; "task_earn_coin" passes smaller ones.
void Coin(Engine::ShapePainter& c, float cx = C, float cy = C, float r = 50.0f) {
    Outlined(c, Circle({cx, cy}, r), kGold);
    c.Fill(Ring({cx, cy}, r * 0.72f, 3.0f), Shade(kGold, 0.8f));
    c.Fill(Star({cx, cy}, r * 0.45f, r * 0.2f, 5), Hex(0xFFF1B0));
}

/// A slime face: a rounded blob with eyes and a smile.
void Slime(Engine::ShapePainter& c, Color body, float cx = C, float cy = C + 8.0f, float s = 1.0f) {
    // Box and circle are joined before outlining, so the dark line follows the whole body and none
    // crosses it where the two overlap.
    Shape blob = Union(Box({cx, cy + 8 * s}, {50 * s, 34 * s}, 30 * s), Circle({cx, cy - 12 * s}, 40 * s));
    Outlined(c, blob, body);
    c.Fill(Circle({cx - 16 * s, cy - 24 * s}, 9 * s), Shade(body, 1.35f).WithAlpha(0.6f));
    c.Fill(Circle({cx - 15 * s, cy - 2 * s}, 9 * s), kWhite);
    c.Fill(Circle({cx + 15 * s, cy - 2 * s}, 9 * s), kWhite);
    // Both pupils lie 2 * s right of and below the centres of their whites, so the eyes look the
    // same way. They must follow the whites or they would be covered.
    c.Fill(Circle({cx - 13 * s, cy}, 4.5f * s), kDark);
    c.Fill(Circle({cx + 17 * s, cy}, 4.5f * s), kDark);
    // The box takes away the upper part of the disc, and what is left below reads as the smile.
    c.Fill(Cut(Circle({cx, cy + 12 * s}, 11 * s), Box({cx, cy + 4 * s}, {14 * s, 8 * s})), kDark);
}

void Bolt(Engine::ShapePainter& c, Color color) {
    Outlined(c, Polygon({{72, 10}, {34, 70}, {60, 70}, {50, 118}, {94, 52}, {68, 52}, {82, 10}}), color, 4.0f);
}

void Clock(Engine::ShapePainter& c, Color face) {
    // The dial sits 4 pixels below the icon's middle, with its top edge at y = 20, which leaves
    // room for the button at y = 12. The hands start from the same shifted centre.
    Outlined(c, Circle({C, C + 4}, 48), face);
    c.Fill(Circle({C, C + 4}, 38), kWhite);
    c.Fill(Segment({C, C + 4}, {C, C - 22}, 5), kDark);
    c.Fill(Segment({C, C + 4}, {C + 20, C + 14}, 5), kDark);
    c.Fill(Box({C, 12}, {12, 6}, 3), Shade(face, 0.7f));
}

using Recipe = std::function<void(Engine::ShapePainter&)>;

// The table is built on the first call and then reused. The transparent comparison std::less<>
// lets Draw search with a string_view without building a string for it.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"coin", [](Engine::ShapePainter& c) { Coin(c); }},
        {"live", [](Engine::ShapePainter& c) {
             Outlined(c, HeartShape({C, C - 6}, 40), kRed);
             c.Fill(Circle({C - 22, C - 22}, 9), Hex(0xFFB3BD).WithAlpha(0.8f));
         }},
        {"inf_live", [](Engine::ShapePainter& c) {
             Outlined(c, HeartShape({C, C - 6}, 40), kRed);
             // Two equal rings side by side, 14 pixels to each side of the middle, read as a lying
             // eight on the heart.
             c.Fill(Ring({C - 14, C + 2}, 11, 4), kWhite);
             c.Fill(Ring({C + 14, C + 2}, 11, 4), kWhite);
         }},
        {"no_ads", [](Engine::ShapePainter& c) {
             Outlined(c, Box({C, C}, {46, 34}, 10), kBlue);
             c.Fill(Polygon({{52, 44}, {52, 84}, {84, 64}}), kWhite);
             // The red ring and slash come last so that they lie over both the screen and its play
             // triangle.
             c.Fill(Ring({C, C}, 52, 6), kRed);
             c.Fill(Segment({C - 36, C - 36}, {C + 36, C + 36}, 6), kRed);
         }},
        {"skin", [](Engine::ShapePainter& c) { Slime(c, kPurple); }},
        {"booster_size", [](Engine::ShapePainter& c) {
             Outlined(c, Circle({C, C}, 50), kPurple);
             c.Fill(Segment({C - 24, C + 24}, {C + 24, C - 24}, 7), kWhite);
             c.Fill(Polygon({{C + 30, C - 30}, {C + 4, C - 30}, {C + 30, C - 4}}), kWhite);
             c.Fill(Polygon({{C - 30, C + 30}, {C - 4, C + 30}, {C - 30, C + 4}}), kWhite);
         }},
        {"booster_magnet", [](Engine::ShapePainter& c) {
             // Cutting off the ring's lower part leaves an arch. The legs stand at C - 30 and C +
             // 30 because the ring's radius is 30, so they carry on from its ends.
             Shape u = Cut(Ring({C, C - 2}, 30, 13), Box({C, C + 30}, {50, 30}));
             Outlined(c, Union(u, Union(Box({C - 30, C + 14}, {13, 16}), Box({C + 30, C + 14}, {13, 16}))), kRed);
             c.Fill(Box({C - 30, C + 24}, {13, 7}), kWhite);
             c.Fill(Box({C + 30, C + 24}, {13, 7}), kWhite);
         }},
        {"booster_freeze", [](Engine::ShapePainter& c) {
             Outlined(c, Circle({C, C}, 50), kIce);
             // Each segment runs right through the centre, so three of them at 60 degree steps
             // make six arms. The first goes from (30, 64) to (98, 64).
             for (int i = 0; i < 3; ++i) {
                 const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
                 c.Fill(Segment({C - 34 * std::cos(a), C - 34 * std::sin(a)}, {C + 34 * std::cos(a), C + 34 * std::sin(a)}, 5), kWhite);
             }
             c.Fill(Circle({C, C}, 9), kBlue);
         }},
        {"booster_navigation", [](Engine::ShapePainter& c) {
             Outlined(c, Circle({C, C}, 50), kGreen);
             c.Fill(Polygon({{C, C - 38}, {C + 16, C}, {C - 16, C}}), kRed);
             c.Fill(Polygon({{C, C + 38}, {C + 16, C}, {C - 16, C}}), kWhite);
             c.Fill(Circle({C, C}, 5), kDark);
         }},
        {"power_exp", [](Engine::ShapePainter& c) {
             Outlined(c, Star({C, C + 4}, 54, 26, 5), kGold);
             c.Fill(Polygon({{C, C - 16}, {C + 14, C + 4}, {C + 5, C + 4}, {C + 5, C + 20}, {C - 5, C + 20}, {C - 5, C + 4}, {C - 14, C + 4}}), kWhite);
         }},
        {"power_time", [](Engine::ShapePainter& c) {
             Clock(c, kBlue);
             c.Fill(Circle({C + 32, C + 34}, 16), kGreen);
             c.Fill(Box({C + 32, C + 34}, {10, 3}), kWhite);
             c.Fill(Box({C + 32, C + 34}, {3, 10}), kWhite);
         }},
        {"task_play_hours", [](Engine::ShapePainter& c) { Clock(c, kPurple); }},
        {"task_collect_item", [](Engine::ShapePainter& c) {
             Outlined(c, Circle({C, C + 8}, 42), kRed);
             c.Fill(Segment({C, C - 30}, {C + 6, C - 46}, 4), Hex(0x7A4A1E));
             c.Fill(Circle({C + 18, C - 38}, 11), kGreen);
             c.Fill(Circle({C - 16, C - 8}, 8), Hex(0xFFB3BD).WithAlpha(0.7f));
         }},
        {"task_revive", [](Engine::ShapePainter& c) {
             Outlined(c, HeartShape({C, C - 6}, 40), kRed);
             c.Fill(Box({C, C + 2}, {18, 5}, 2), kWhite);
             c.Fill(Box({C, C + 2}, {5, 18}, 2), kWhite);
         }},
        {"task_win", [](Engine::ShapePainter& c) {
             // Bowl and stem form one shape under a single outline; the foot is outlined on its
             // own because it has another colour.
             Outlined(c, Union(Cut(Circle({C, C - 20}, 36), Box({C, C - 58}, {40, 20})), Box({C, C + 26}, {8, 18})), kGold);
             Outlined(c, Box({C, C + 48}, {30, 8}, 3), Hex(0x8A5A2B));
             c.Fill(Star({C, C - 20}, 14, 6, 5), kWhite);
         }},
        {"task_win_streak", [](Engine::ShapePainter& c) {
             Outlined(c, Union(Circle({C, C + 22}, 34), Polygon({{C - 34, C + 20}, {C - 8, C - 52}, {C + 4, C - 20}, {C + 22, C - 40}, {C + 34, C + 20}})), Hex(0xFF7A1A));
             c.Fill(Union(Circle({C, C + 30}, 18), Polygon({{C - 18, C + 28}, {C, C - 10}, {C + 18, C + 28}})), kGold);
         }},
        {"task_use_booster", [](Engine::ShapePainter& c) { Bolt(c, kPurple); }},
        {"task_use_powerup", [](Engine::ShapePainter& c) { Bolt(c, kGold); }},
        {"task_watch_ad", [](Engine::ShapePainter& c) {
             Outlined(c, Box({C, C + 4}, {50, 38}, 10), kDark);
             c.Fill(Box({C, C + 4}, {40, 28}, 6), kBlue);
             c.Fill(Polygon({{54, 52}, {54, 84}, {80, 68}}), kWhite);
             c.Fill(Segment({C - 14, 18}, {C, 26}, 3), kDark);
             c.Fill(Segment({C + 14, 18}, {C, 26}, 3), kDark);
         }},
        {"task_earn_coin", [](Engine::ShapePainter& c) {
             Coin(c, C - 14, C + 18, 34);
             // The centres (50, 82) and (80, 52) are about 42 apart with radii of 34, so the coins
             // overlap and this one lies in front.
             Coin(c, C + 16, C - 12, 34);
         }},
    };
    return recipes;
}

/// The number at the end of `name` after `prefix`, or -1.
int NumberAfter(std::string_view name, std::string_view prefix) {
    // A bare prefix such as "skin_" has no digits and is refused here, so a result of 0 or more
    // means that at least one digit was read.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    int n = 0;
    for (char ch : name.substr(prefix.size())) {
        // The limit is tested before the multiplication, which keeps `n` far from overflowing:
        // 100000 may still take one more digit, and any digit after that gives -1. Leading zeros
        // are accepted, so "skin_007" gives 7.
        if (ch < '0' || ch > '9' || n > 100000) return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

void CollectionItem(Engine::ShapePainter& c, int n) {
    // Six pictures repeat for any number: "collect_8" draws picture 2. Draw passes no negative
    // number, so `default` stands for remainder 5.
    switch (n % 6) {
    case 0: // crown
        Outlined(c, Polygon({{20, 96}, {14, 36}, {42, 60}, {64, 24}, {86, 60}, {114, 36}, {108, 96}}), kGold);
        c.Fill(Circle({64, 76}, 8), kRed);
        c.Fill(Circle({38, 80}, 6), kBlue);
        c.Fill(Circle({90, 80}, 6), kGreen);
        break;
    case 1: // gem
        Outlined(c, Polygon({{34, 30}, {94, 30}, {116, 56}, {64, 110}, {12, 56}}), Hex(0x35D0E8));
        c.Fill(Polygon({{34, 30}, {94, 30}, {80, 56}, {48, 56}}), Hex(0xB8F4FF));
        break;
    case 2: // teddy bear face
        // The ears belong to the same union as the head, so no outline separates them from it.
        Outlined(c, Union(Circle({64, 70}, 40), Union(Circle({32, 36}, 16), Circle({96, 36}, 16))), Hex(0xB9783F));
        c.Fill(Circle({64, 84}, 16), Hex(0xE8C39A));
        c.Fill(Circle({48, 62}, 6), kDark);
        c.Fill(Circle({80, 62}, 6), kDark);
        c.Fill(Circle({64, 78}, 6), kDark);
        break;
    case 3: // medal
        c.Fill(Polygon({{40, 8}, {60, 8}, {72, 56}, {52, 56}}), kBlue);
        c.Fill(Polygon({{88, 8}, {68, 8}, {56, 56}, {76, 56}}), kRed);
        // The disc starts at y = 50 and the ribbons end at y = 56, so painting it after them hides
        // their lower ends.
        Outlined(c, Circle({64, 84}, 34), kGold);
        c.Fill(Star({64, 84}, 20, 9, 5), kWhite);
        break;
    case 4: // cupcake
        Outlined(c, Polygon({{30, 68}, {98, 68}, {88, 114}, {40, 114}}), Hex(0x4FB3F6));
        Outlined(c, Union(Circle({64, 50}, 30), Union(Circle({38, 64}, 14), Circle({90, 64}, 14))), Hex(0xFF9ECF));
        c.Fill(Circle({64, 22}, 9), kRed);
        break;
    default: // rubber duck
        Outlined(c, Union(Box({60, 84}, {46, 26}, 24), Circle({78, 44}, 26)), kGold);
        c.Fill(Polygon({{100, 40}, {122, 46}, {100, 54}}), Hex(0xFF8A1A));
        c.Fill(Circle({84, 38}, 5), kDark);
        break;
    }
}

// `halfWidth` is taken off the radius, so a wider band moves inward instead of nearing the icon's
// edge: 9 gives radius 47, 5 gives 51.
void Frame(Engine::ShapePainter& c, Color color, float halfWidth, bool gems) {
    Outlined(c, Ring({C, C}, 56 - halfWidth, halfWidth), color, 3.0f);
    c.Fill(Ring({C, C}, 56 - halfWidth, halfWidth * 0.35f), Shade(color, 1.3f).WithAlpha(0.7f));
    if (!gems) return;
    for (int i = 0; i < 4; ++i) {
        // The angles are -90, 0, 90 and 180 degrees: top, right, bottom and left. With a half
        // width of 9 the top gem is centred at (64, 17).
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0f - std::numbers::pi_v<float> / 2.0f;
        Outlined(c, Star({C + (56 - halfWidth) * std::cos(a), C + (56 - halfWidth) * std::sin(a)}, 11, 5, 4), kWhite, 2.0f);
    }
}

// Paints the icon `name` on `c` and tells whether the name is known. The answer depends on the
// name alone, and an unknown name leaves the canvas untouched.
bool Draw(std::string_view name, Engine::ShapePainter& c) {
    constexpr std::string_view disabled = "_disabled";
    if (name.size() > disabled.size() && name.substr(name.size() - disabled.size()) == disabled) {
        // "coin_disabled" is drawn as "coin" and greyed afterwards, so every name that can be
        // drawn has a disabled form without a recipe of its own. Greying has to wait until the
        // picture is there.
        if (!Draw(name.substr(0, name.size() - disabled.size()), c)) return false;
        c.Grey(0.85f);
        return true;
    }
    const auto& recipes = Recipes();
    if (auto it = recipes.find(name); it != recipes.end()) {
        it->second(c);
        return true;
    }
    // NumberAfter gives -1 for another prefix or a malformed number, so the name falls through to
    // the next family.
    if (int n = NumberAfter(name, "skin3d_"); n >= 0) {
        const Color body = kSkinColors[static_cast<std::size_t>(n) % kSkinColors.size()];
        // The slime's rim around the hole's mouth; the mouth is left clear, so the opening and what falls
        // into it show through where the picture lies on the hole.
        Outlined(c, Ring({C, C}, 46, 8), body, 4.0f);
        c.Fill(Ring({C, C}, 46, 3), Shade(body, 1.35f).WithAlpha(0.8f));
        return true;
    }
    if (int n = NumberAfter(name, "skin_"); n >= 0) {
        Slime(c, kSkinColors[static_cast<std::size_t>(n) % kSkinColors.size()]);
        // The test is on the number itself, not on the palette position: "skin_22" shares the
        // colour of "skin_10" but gets no crown.
        if (n == 10) c.Fill(Polygon({{40, 34}, {36, 6}, {52, 20}, {64, 2}, {76, 20}, {92, 6}, {88, 34}}), kGold);
        return true;
    }
    if (int n = NumberAfter(name, "collect_"); n >= 0) {
        CollectionItem(c, n);
        return true;
    }
    if (int n = NumberAfter(name, "avatar_"); n >= 0) {
        const std::size_t i = static_cast<std::size_t>(n) % kAvatarColors.size();
        // The backdrop is three palette places further on, wrapping round, so it never takes the
        // slime's own entry: "avatar_6" has body 6 on backdrop (6 + 3) % 8 = 1.
        c.Fill(Circle({C, C}, 60), Shade(kAvatarColors[(i + 3) % kAvatarColors.size()], 1.25f));
        Slime(c, kAvatarColors[i], C, C + 14.0f, 0.85f);
        return true;
    }
    if (int n = NumberAfter(name, "frame_big_"); n >= 0) {
        Frame(c, kFrameColors[static_cast<std::size_t>(n) % kFrameColors.size()], 9.0f, true);
        return true;
    }
    if (int n = NumberAfter(name, "frame_small_"); n >= 0) {
        Frame(c, kFrameColors[static_cast<std::size_t>(n) % kFrameColors.size()], 5.0f, false);
        return true;
    }
    if (int n = NumberAfter(name, "frame_icon_"); n >= 0) {
        const Color color = kFrameColors[static_cast<std::size_t>(n) % kFrameColors.size()];
        // Even numbers get gems. The palette has six colours, an even count, so a given colour
        // comes either always with gems or always without.
        Frame(c, color, 8.0f, n % 2 == 0);
        c.Fill(Circle({C, C}, 34), Shade(color, 0.45f).WithAlpha(0.5f));
        return true;
    }
    return false;
}

// `drawn` holds finished sprites under their full names, so an icon and its disabled form are
// separate entries. `reported` holds names that failed; it silences repeated log lines but does
// not stop a new attempt to draw.
struct LibraryState {
    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> drawn;
    std::set<std::string, std::less<>> reported;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

} // namespace

bool IconLibrary::Has(std::string_view name) {
    if (name.empty()) return false;
    // The recipe really runs, but on a one-pixel canvas that is thrown away, so asking neither
    // fills the cache nor logs anything.
    Engine::ShapePainter probe(1);
    return Draw(name, probe);
}

std::shared_ptr<Engine::Sprite> IconLibrary::Get(const std::string& name) {
    LibraryState& state = State();
    if (auto it = state.drawn.find(name); it != state.drawn.end()) return it->second;
    Engine::ShapePainter canvas(SIZE);
    if (name.empty() || !Draw(name, canvas)) {
        // insert reports true only for a name not yet in the set, which limits the error to one
        // line per name until Clear.
        if (state.reported.insert(name).second) Engine::Log::Error("IconLibrary: no icon named '" + name + "'");
        return nullptr;
    }
    auto sprite = canvas.ToSprite(name);
    // Only successes are stored. The cache and the callers share ownership of the same sprite.
    state.drawn.emplace(name, sprite);
    return sprite;
}

// Sprites still held by callers stay alive; the next Get draws a new one, and a name that failed
// before is logged again.
void IconLibrary::Clear() {
    State().drawn.clear();
    State().reported.clear();
}

} // namespace LiveOps
