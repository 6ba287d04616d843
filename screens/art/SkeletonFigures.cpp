/*
 * Draws four cartoon figures out of vector shapes and packs each into skeletal animation data,
 * with one extra function that renders the chest as a still sprite. Each figure follows the same
 * path: bones are created first, then slots on those bones, then pictures attached to the slots,
 * then timed keys, and Build closes the work. That order is forced by the integer handles, since
 * each step needs the numbers returned by the one before. Pictures are drawn in figure units and
 * rasterised through a shared helper. Finished figures are kept in function-level statics, so the
 * drawing is done once and later calls share the result.
 */
#include "screens/art/SkeletonFigures.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/ShapePainter.h"
#include "screens/art/UIKit.h"
#include "sdk/skeletal/SkeletonBuilder.h"

namespace Quenza::Gulmora::Art {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector4;
using Sdk::Skeletal::KeyCurve;
using Sdk::Skeletal::SkeletonBuilder;
using Sdk::Skeletal::TimelineKind;
namespace Shapes = Engine::Shapes;
namespace Palette = UIKit::Palette;

namespace {

// Drawing resolution of the art, apart from its size in the figure: a picture of 170 x 150 units
// becomes 340 x 300 pixels. The size handed to Attach stays in units, so changing this value
// alters sharpness and not layout.
constexpr float kPixelsPerUnit = 2.0f;
// Outline widths are not scaled by the view, so at 2 pixels per unit this line is 2.5 units wide.
// Changing kPixelsPerUnit would therefore make outlines look thicker or thinner against the
// shapes.
constexpr float kOutline = 5.0f; // pixels
constexpr float kPi = 3.14159265f;

/// A picture `size` units large; `paint` gets the painter and a function that places a shape given in units
/// (y up, origin at the picture's middle).
Engine::ShapePainter Picture(Vector2 size,
                             const std::function<void(Engine::ShapePainter&,
                                                      const std::function<Shapes::Shape(Shapes::Shape)>&)>& paint) {
    // Rounding up keeps a fractional size from losing its last partial row or column of pixels.
    const int w = static_cast<int>(std::ceil(size.x * kPixelsPerUnit));
    const int h = static_cast<int>(std::ceil(size.y * kPixelsPerUnit));
    Engine::ShapePainter painter(w, h);
    // The pixel size is captured by value, and the view is centred on (0, 0), so callers can lay
    // out a picture symmetrically with negative and positive coordinates.
    const auto view = [w, h](Shapes::Shape s) { return Shapes::InView(std::move(s), Vector2(0, 0), kPixelsPerUnit, w, h); };
    paint(painter, view);
    return painter;
}

// Folds the list from left to right into one shape, so that an outline runs round the whole and
// not round each part. The list must hold at least one shape, because front() on an empty vector
// is undefined; a single shape comes back unchanged.
Shapes::Shape UnionAll(const std::vector<Shapes::Shape>& shapes) {
    Shapes::Shape all = shapes.front();
    for (std::size_t i = 1; i < shapes.size(); ++i) all = Shapes::Union(all, shapes[i]);
    return all;
}

// Returns the corners of a star, alternating between the outer and inner radius and starting
// straight up when `turn` is 0. `turn` is in radians. Five points give 10 corners, 36 degrees
// apart, running anticlockwise because y points up; four points give 8 corners, 45 degrees apart.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi / 2.0f + turn + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        p.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    return p;
}

// Packs the values of one key. Scale and Translate keys fill x and y, Rotate keys fill x with
// degrees, and Color keys fill all four as red, green, blue and alpha. Left-out parts are 0, so a
// Scale key must give both axes: V(1) would flatten the height to nothing.
Vector4 V(float x, float y = 0.0f, float z = 0.0f, float w = 0.0f) { return Vector4(x, y, z, w); }

// --- the loading slime ----------------------------------------------------------------------------------

Engine::ShapePainter SlimeBody(Color body) {
    // The shape spans about -64 to 71 in height and 78 to each side, inside the picture's limits
    // of 75 and 85, which leaves room for the outline. Enlarging the dome means enlarging this
    // size and `bodySize` in LoadingSlime together.
    return Picture(Vector2(170, 150), [body](Engine::ShapePainter& p, const auto& view) {
        // A dome with a flat, slightly wobbly foot.
        const auto dome = Shapes::Union(Shapes::Ellipse(Vector2(0, 5), Vector2(76, 66)),
                                        Shapes::Box(Vector2(0, -38), Vector2(78, 26), 24.0f));
        // The outlined body goes down first; the darker foot and the two pale highlights are then
        // painted over it and would be hidden if the order were turned round.
        p.Outlined(view(dome), body, Palette::Ink, kOutline);
        p.Fill(view(Shapes::Ellipse(Vector2(0, -46), Vector2(64, 14))), Shapes::Shade(body, 0.82f));
        p.Fill(view(Shapes::Ellipse(Vector2(-40, 36), Vector2(14, 22))), Color(1, 1, 1, 0.55f));
        p.Fill(view(Shapes::Circle(Vector2(-22, 56), 7)), Color(1, 1, 1, 0.55f));
    });
}

} // namespace

std::shared_ptr<const Sdk::Skeletal::SkeletonData> LoadingSlime() {
    // The lambda runs on the first call and its result is kept for the life of the program. C++
    // guards the initialisation of a local static, so two threads arriving together still build
    // the figure once.
    static const auto data = [] {
        SkeletonBuilder b("LoadingSlime", Vector2(240, 240));
        // A parent of -1 marks the top bone. Other bones name their parent by its handle and give
        // their position relative to it: the face at 82 above a body at -78 rests at height 4 in
        // the figure.
        const int root = b.Bone("root", -1, Vector2(0, 0));
        const int hole = b.Bone("hole", root, Vector2(0, -78));
        // The hole and the body share the same point, so scaling the body to zero makes it vanish
        // into the middle of the hole and not into its own centre.
        const int body = b.Bone("body", root, Vector2(0, -78)); // turns and squashes about its foot
        const int face = b.Bone("face", body, Vector2(0, 82));
        // The eyes have a bone of their own so that a blink can flatten them without squashing the
        // cheeks and mouth, which hang on the face bone.
        const int eyes = b.Bone("eyes", face, Vector2(0, 10));

        // The slots are listed from back to front, with the hole behind the body and the facial
        // parts after it.
        const int sHole = b.Slot("hole", hole);
        const int sBody = b.Slot("body", body);
        const int sCheeks = b.Slot("cheeks", face);
        const int sEyes = b.Slot("eyes", eyes);
        const int sMouth = b.Slot("mouth", face);

        b.Attach(sHole, "hole", Picture(Vector2(220, 60), [](Engine::ShapePainter& p, const auto& view) {
                     p.Outlined(view(Shapes::Ellipse(Vector2(0, 0), Vector2(102, 24))), Color(0.16f, 0.12f, 0.3f, 1),
                                Palette::Ink, kOutline);
                     p.Fill(view(Shapes::Ellipse(Vector2(0, 5), Vector2(86, 14))), Color(0.05f, 0.04f, 0.12f, 1));
                 }),
                 Vector2(220, 60));
        // One size and offset serve all three body colours, so switching skin cannot shift the
        // slime. The picture's middle sits 70 above the bone, which puts the drawn foot, 64 below
        // that middle, about 6 above the pivot.
        const Vector2 bodySize(170, 150), bodyAt(0, 70);
        b.Attach(sBody, "body", SlimeBody(Palette::Purple), bodySize, bodyAt);
        // The same attachment name in the same slot is filled again under the skin names "mint"
        // and "sky". The hole, cheeks, eyes and mouth are attached once, without a skin name, as
        // their art does not change with the body colour.
        b.Attach(sBody, "body", SlimeBody(Palette::Green), bodySize, bodyAt, 0.0f, "mint");
        b.Attach(sBody, "body", SlimeBody(Palette::Blue), bodySize, bodyAt, 0.0f, "sky");
        b.Attach(sCheeks, "cheeks", Picture(Vector2(130, 30), [](Engine::ShapePainter& p, const auto& view) {
                     const Color pink(1.0f, 0.55f, 0.7f, 0.85f);
                     p.Fill(view(Shapes::Ellipse(Vector2(-48, 0), Vector2(13, 8))), pink);
                     p.Fill(view(Shapes::Ellipse(Vector2(48, 0), Vector2(13, 8))), pink);
                 }),
                 Vector2(130, 30), Vector2(0, -14));
        b.Attach(sEyes, "eyes", Picture(Vector2(110, 56), [](Engine::ShapePainter& p, const auto& view) {
                     for (float x : {-26.0f, 26.0f}) {
                         p.Outlined(view(Shapes::Ellipse(Vector2(x, 0), Vector2(17, 22))), Color::white(), Palette::Ink,
                                    kOutline * 0.8f);
                         // The pupil and its glint are shifted the same way in both eyes, not
                         // mirrored, so the slime looks in one direction and does not squint.
                         p.Fill(view(Shapes::Ellipse(Vector2(x + 3, -3), Vector2(9, 12))), Palette::Ink);
                         p.Fill(view(Shapes::Circle(Vector2(x + 6, 3), 3.5f)), Color::white());
                     }
                 }),
                 Vector2(110, 56));
        b.Attach(sMouth, "mouth", Picture(Vector2(60, 34), [](Engine::ShapePainter& p, const auto& view) {
                     // A smile: the lower half of a disc, with a tongue.
                     const auto smile = Shapes::Cut(Shapes::Circle(Vector2(0, 8), 18), Shapes::Box(Vector2(0, 20), Vector2(30, 12)));
                     p.Outlined(view(smile), Color(0.55f, 0.1f, 0.25f, 1), Palette::Ink, kOutline * 0.8f);
                     p.Fill(view(Shapes::Ellipse(Vector2(0, -5), Vector2(9, 5))), Color(1.0f, 0.5f, 0.55f, 1));
                 }),
                 Vector2(60, 34), Vector2(0, -16));

        // start: the hole opens, the slime springs out and lands with a squash.
        const int start = b.AddAnimation("start", 0.8f);
        // The curve given with a key shapes the move from that key to the next one on the same
        // timeline, so the closing key of a timeline has no need of one. BackOut shoots a little
        // past its target before settling.
        b.Key(start, TimelineKind::Scale, hole, 0.0f, V(0.1f, 0.1f), KeyCurve::BackOut);
        b.Key(start, TimelineKind::Scale, hole, 0.25f, V(1, 1));
        b.Key(start, TimelineKind::Scale, body, 0.0f, V(0.0f, 0.0f));
        b.Key(start, TimelineKind::Scale, body, 0.2f, V(0.3f, 0.3f), KeyCurve::EaseOut);
        // Stretch and squash trade width for height so the slime seems to keep its bulk: 0.85 x
        // 1.2 is 1.02 and 1.2 x 0.8 is 0.96. Keep that product near 1 when retuning these keys.
        b.Key(start, TimelineKind::Scale, body, 0.45f, V(0.85f, 1.2f), KeyCurve::EaseIn);
        b.Key(start, TimelineKind::Scale, body, 0.62f, V(1.2f, 0.8f), KeyCurve::EaseOut);
        b.Key(start, TimelineKind::Scale, body, 0.8f, V(1, 1));
        b.Key(start, TimelineKind::Translate, body, 0.2f, V(0, -10), KeyCurve::EaseOut);
        // Translate values are offsets from the bone's resting place. The top of the jump at 0.45
        // and the landing at 0.62 fall on the same times as the tall and flat Scale keys, so a
        // change to one timeline needs the same change in the other.
        b.Key(start, TimelineKind::Translate, body, 0.45f, V(0, 46), KeyCurve::EaseIn);
        b.Key(start, TimelineKind::Translate, body, 0.62f, V(0, 0));
        b.Key(start, TimelineKind::Rotate, body, 0.2f, V(-12), KeyCurve::EaseInOut);
        b.Key(start, TimelineKind::Rotate, body, 0.5f, V(8), KeyCurve::EaseInOut);
        // The lean ends at 0 at the very moment the scale returns to 1, so the figure finishes in
        // its resting pose, which is also where idle begins.
        b.Key(start, TimelineKind::Rotate, body, 0.8f, V(0));

        // idle: bounces on the spot, the face bobbing behind, and blinks once.
        const int idle = b.AddAnimation("idle", 1.2f);
        // The first and last keys of the body and face are equal, which lets the animation repeat
        // without a jump.
        b.Key(idle, TimelineKind::Scale, body, 0.0f, V(1, 1), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 0.3f, V(1.12f, 0.88f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 0.6f, V(0.94f, 1.08f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 0.9f, V(1.04f, 0.96f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 1.2f, V(1, 1));
        b.Key(idle, TimelineKind::Translate, face, 0.0f, V(0, 0), KeyCurve::EaseInOut);
        // The face is highest at 0.6, when the body is stretched tallest, so this lift adds to the
        // movement it already inherits from the body bone.
        b.Key(idle, TimelineKind::Translate, face, 0.6f, V(0, 5), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Translate, face, 1.2f, V(0, 0));
        b.Key(idle, TimelineKind::Scale, eyes, 0.0f, V(1, 1));
        // Repeating the value 1 holds the eyes open up to this moment; without this key they would
        // start closing from time 0. The blink then takes 0.06 to shut and 0.08 to open, and
        // shrinks the height alone.
        b.Key(idle, TimelineKind::Scale, eyes, 0.8f, V(1, 1), KeyCurve::EaseIn);
        b.Key(idle, TimelineKind::Scale, eyes, 0.86f, V(1, 0.1f), KeyCurve::EaseOut);
        b.Key(idle, TimelineKind::Scale, eyes, 0.94f, V(1, 1));

        // end: a crouch, then down into the hole, which closes behind it.
        const int end = b.AddAnimation("end", 0.5f);
        b.Key(end, TimelineKind::Scale, body, 0.0f, V(1, 1), KeyCurve::EaseOut);
        b.Key(end, TimelineKind::Scale, body, 0.12f, V(1.2f, 0.8f), KeyCurve::EaseIn);
        // The body shrinks to a fifth while it sinks by 16, then drops to zero at 0.4. The hole
        // stays fully open until 0.3 and closes at 0.5, so the slime is gone before the hole is.
        b.Key(end, TimelineKind::Scale, body, 0.38f, V(0.2f, 0.2f));
        b.Key(end, TimelineKind::Scale, body, 0.4f, V(0, 0));
        b.Key(end, TimelineKind::Translate, body, 0.12f, V(0, 0), KeyCurve::EaseIn);
        b.Key(end, TimelineKind::Translate, body, 0.38f, V(0, -16));
        b.Key(end, TimelineKind::Scale, hole, 0.3f, V(1, 1), KeyCurve::EaseIn);
        b.Key(end, TimelineKind::Scale, hole, 0.5f, V(0, 0));
        return b.Build();
    }();
    return data;
}

// --- the win badge --------------------------------------------------------------------------------------

namespace {

/// Strokes of one capital in a 10 x 14 cell (y down from the cap line), for the letters the badge needs.
std::vector<Shapes::Shape> Letter(char c, Vector2 at, float unit, float r) {
    // Turns cell coordinates, where y runs down, into figure units, where y runs up; `at` is the
    // top left corner of the cell. With a unit of 2.1, cell point (5, 7) lands 10.5 to the right
    // of `at` and 14.7 below it.
    const auto P = [&](float x, float y) { return Vector2(at.x + x * unit, at.y - y * unit); };
    // The stroke radius is in figure units and is not multiplied by `unit`, so enlarging the
    // letters does not thicken their strokes.
    const auto S = [&](float x0, float y0, float x1, float y1) { return Shapes::Segment(P(x0, y0), P(x1, y1), r); };
    switch (c) {
    case 'W': return {S(0, 0, 2.5f, 14), S(2.5f, 14, 5, 5), S(5, 5, 7.5f, 14), S(7.5f, 14, 10, 0)};
    case 'E': return {S(0, 0, 0, 14), S(0, 0, 8, 0), S(0, 7, 6, 7), S(0, 14, 8, 14)};
    case 'L': return {S(0, 0, 0, 14), S(0, 14, 8, 14)};
    case 'D': {
        // The ring spans 7 cells either side of x = 3, and the box removes everything from x = -11
        // to 3. The remaining right half meets the two short strokes, which end at x = 3 on the
        // cap line and the base line.
        const auto bowl = Shapes::Cut(Shapes::Ring(P(3, 7), 7 * unit, r), Shapes::Box(P(-4, 7), Vector2(7 * unit, 9 * unit)));
        return {S(0, 0, 0, 14), S(0, 0, 3, 0), S(0, 14, 3, 14), bowl};
    }
    // A ring as tall as the cell is also 14 wide, so it reaches from x = -2 to 12 and overhangs
    // the 10-wide cell on both sides. That is why Advance gives this letter the widest step.
    case 'O': return {Shapes::Ring(P(5, 7), 7 * unit, r)};
    case 'N': return {S(0, 14, 0, 0), S(0, 0, 9, 14), S(9, 14, 9, 0)};
    case '!': return {S(0, 0, 0, 9), Shapes::Circle(P(0, 13.5f), r * 1.1f)};
    // A space or a character without strokes yields an empty list and leaves a gap, as Lettering
    // still moves on by the character's advance.
    default: return {};
    }
}

// Horizontal step from one letter's left edge to the next, in cell units. A letter added to Letter
// with a different width needs its own case here, or it gets the 11 meant for E and L.
float Advance(char c) {
    switch (c) {
    case 'W': return 13.5f;
    case 'O': return 15.0f;
    case 'N': return 12.5f;
    case 'D': return 13.0f;
    case '!': return 4.0f;
    case ' ': return 6.0f;
    default: return 11.0f; // E, L
    }
}

/// "WELL DONE!" in outlined chunky capitals, centred on the origin, `unit` figure units per cell unit.
Shapes::Shape Lettering(const char* text, float unit, float r) {
    // Centred on the strokes: every advance but the last letter's (a '!', one stroke wide).
    float width = 0.0f;
    // Testing c[1] leaves out the last character, and testing c[0] first keeps an empty string
    // from being read past its end. "WELL DONE!" adds up to 104, so with a unit of 2.1 the strokes
    // start at x = -109.2 and the '!' stands at 109.2.
    for (const char* c = text; c[0] && c[1]; ++c) width += Advance(*c);
    std::vector<Shapes::Shape> all;
    float x = -width * unit * 0.5f;
    for (const char* c = text; *c; ++c) {
        for (auto& s : Letter(*c, Vector2(x, 7 * unit), unit, r)) all.push_back(std::move(s));
        x += Advance(*c) * unit;
    }
    // UnionAll needs at least one shape, so the text must contain at least one character that
    // Letter can draw; an empty text or one of spaces breaks that rule.
    return UnionAll(all);
}

// Both radii are fractions of the picture, so the margin grows with the star: a size of 64 gives
// an outer radius of 26.88 against a half-width of 32.
Engine::ShapePainter SmallStar(float size) {
    return Picture(Vector2(size, size), [size](Engine::ShapePainter& p, const auto& view) {
        p.Outlined(view(Shapes::Polygon(StarPoints(Vector2(0, 0), size * 0.42f, size * 0.2f, 5))), Palette::Gold,
                   Palette::Ink, kOutline * 0.8f);
    });
}

} // namespace

std::shared_ptr<const Sdk::Skeletal::SkeletonData> WellDoneBadge() {
    static const auto data = [] {
        SkeletonBuilder b("WellDoneBadge", Vector2(460, 300));
        const int root = b.Bone("root", -1, Vector2(0, 0));
        const int burst = b.Bone("burst", root, Vector2(0, 10));
        const int ribbon = b.Bone("ribbon", root, Vector2(0, -6));
        const int plate = b.Bone("plate", root, Vector2(0, 22));
        // The letters hang on the plate, with no keys of their own, so they swell with it during
        // idle. The ribbon hangs on the root and keeps still.
        const int letters = b.Bone("letters", plate, Vector2(0, 0));
        const int starL = b.Bone("starLeft", root, Vector2(-176, 86));
        const int starR = b.Bone("starRight", root, Vector2(176, 86));
        const int starT = b.Bone("starTop", root, Vector2(0, 122));

        const int sBurst = b.Slot("burst", burst, Color(1, 1, 1, 0.9f));
        const int sRibbon = b.Slot("ribbon", ribbon);
        const int sPlate = b.Slot("plate", plate);
        const int sLetters = b.Slot("letters", letters);
        const int sStarL = b.Slot("starLeft", starL);
        const int sStarR = b.Slot("starRight", starR);
        const int sStarT = b.Slot("starTop", starT);

        b.Attach(sBurst, "burst", Picture(Vector2(300, 300), [](Engine::ShapePainter& p, const auto& view) {
                     // Eight rays, so an eighth of a turn looks the same as none.
                     p.Fill(view(Shapes::Circle(Vector2(0, 0), 92)), Color(1.0f, 0.93f, 0.55f, 0.9f));
                     for (int i = 0; i < 8; ++i) {
                         const float a = static_cast<float>(i) * kPi / 4.0f;
                         // Half the angle of a ray, in radians. Rays are about 0.785 apart and
                         // 0.32 wide, which leaves gaps between them. Their corners lie 148 from
                         // the centre, just inside the picture's edge at 150.
                         const float s = 0.16f;
                         p.Fill(view(Shapes::Triangle(Vector2(0, 0), Vector2(148 * std::cos(a - s), 148 * std::sin(a - s)),
                                                      Vector2(148 * std::cos(a + s), 148 * std::sin(a + s)))),
                                Color(1.0f, 0.86f, 0.35f, 0.85f));
                     }
                 }),
                 Vector2(300, 300));
        b.Attach(sRibbon, "ribbon", Picture(Vector2(440, 80), [](Engine::ShapePainter& p, const auto& view) {
                     const Color dark = Shapes::Shade(Palette::Red, 0.7f);
                     // The side factor mirrors one outline into both tails. Each starts at 150,
                     // while the band painted afterwards reaches to 168, so the band covers the
                     // inner end of the tail.
                     for (float side : {-1.0f, 1.0f}) {
                         // A swallow-tailed end tucked behind the band.
                         p.Outlined(view(Shapes::Polygon({Vector2(side * 150, 22), Vector2(side * 214, 22),
                                                          Vector2(side * 192, -4), Vector2(side * 214, -30),
                                                          Vector2(side * 150, -30)})),
                                    dark, Palette::Ink, kOutline);
                     }
                     p.Outlined(view(Shapes::Box(Vector2(0, 4), Vector2(168, 24), 8)), Palette::Red, Palette::Ink, kOutline);
                 }),
                 Vector2(440, 80));
        b.Attach(sPlate, "plate", Picture(Vector2(360, 110), [](Engine::ShapePainter& p, const auto& view) {
                     // The shadow is the plate's own shape moved right and down. It must be
                     // painted before the plate, leaving just the offset edge in view.
                     p.Fill(view(Shapes::Box(Vector2(4, -8), Vector2(166, 44), 30)), Palette::Shadow);
                     p.Outlined(view(Shapes::Box(Vector2(0, 0), Vector2(166, 44), 30)), Palette::Header, Palette::Ink, kOutline);
                     p.Fill(view(Shapes::Box(Vector2(0, 22), Vector2(148, 12), 12)), Color(1, 1, 1, 0.22f));
                 }),
                 Vector2(360, 110));
        b.Attach(sLetters, "letters", Picture(Vector2(330, 80), [](Engine::ShapePainter& p, const auto& view) {
                     const auto text = Lettering("WELL DONE!", 2.1f, 3.6f);
                     // Grown works on the shape before it is placed, so the 1.5 is in units. The
                     // shadow forms a soft rim around the letters and has to go underneath them.
                     p.Fill(view(Shapes::Grown(text, 1.5f)), Palette::Shadow);
                     p.Outlined(view(text), Color::white(), Palette::Ink, kOutline * 0.9f);
                 }),
                 Vector2(330, 80), Vector2(2, 0));
        // The three slots share the attachment name "star", but each gets its own picture; the one
        // at the top is larger, at 84 against 64.
        b.Attach(sStarL, "star", SmallStar(64), Vector2(64, 64));
        b.Attach(sStarR, "star", SmallStar(64), Vector2(64, 64));
        b.Attach(sStarT, "star", SmallStar(84), Vector2(84, 84));

        // appear: the badge bounces in, the burst opens behind it, then the stars pop one by one.
        const int appear = b.AddAnimation("appear", 1.0f);
        // Keys on the root carry the whole badge. The burst and stars add their own scale on top,
        // so they grow within a badge that is already bouncing.
        b.Key(appear, TimelineKind::Scale, root, 0.0f, V(0, 0), KeyCurve::EaseOut);
        b.Key(appear, TimelineKind::Scale, root, 0.3f, V(1.18f, 1.18f), KeyCurve::EaseInOut);
        b.Key(appear, TimelineKind::Scale, root, 0.45f, V(0.92f, 0.92f), KeyCurve::EaseInOut);
        b.Key(appear, TimelineKind::Scale, root, 0.58f, V(1, 1));
        b.Key(appear, TimelineKind::Rotate, root, 0.0f, V(-14), KeyCurve::EaseOut);
        b.Key(appear, TimelineKind::Rotate, root, 0.35f, V(0));
        b.Key(appear, TimelineKind::Scale, burst, 0.15f, V(0, 0), KeyCurve::BackOut);
        b.Key(appear, TimelineKind::Scale, burst, 0.55f, V(1, 1));
        b.Key(appear, TimelineKind::Rotate, burst, 0.15f, V(-90), KeyCurve::EaseOut);
        b.Key(appear, TimelineKind::Rotate, burst, 1.0f, V(0));
        // Start times matching the entries of `stars`: left, top, right. Each pop lasts 0.22, so
        // the last one ends at 0.96, just inside the animation's length of 1.0; later starts would
        // need a longer animation.
        const float pops[3] = {0.5f, 0.62f, 0.74f};
        const int stars[3] = {starL, starT, starR};
        for (int i = 0; i < 3; ++i) {
            b.Key(appear, TimelineKind::Scale, stars[i], pops[i], V(0, 0), KeyCurve::BackOut);
            b.Key(appear, TimelineKind::Scale, stars[i], pops[i] + 0.22f, V(1, 1));
            b.Key(appear, TimelineKind::Rotate, stars[i], pops[i], V(-120), KeyCurve::EaseOut);
            b.Key(appear, TimelineKind::Rotate, stars[i], pops[i] + 0.22f, V(0));
        }

        // idle: the burst turns an eighth of a turn a loop (seamless with eight rays), the stars twinkle.
        const int idle = b.AddAnimation("idle", 2.0f);
        b.Key(idle, TimelineKind::Rotate, burst, 0.0f, V(0));
        // When the loop restarts, the angle goes from -45 back to 0, and the rays hide it because
        // they repeat every 45 degrees. With another number of rays the angle must be 360 divided
        // by that number. Easing is left out, as slowing down at the ends would show at each loop.
        b.Key(idle, TimelineKind::Rotate, burst, 2.0f, V(-45));
        for (int i = 0; i < 3; ++i) {
            // The twinkles start at 0, 0.4 and 0.8 and last 0.6 each, so neighbours overlap by 0.2
            // and the last ends at 1.4, which leaves a pause before the loop restarts.
            const float t0 = static_cast<float>(i) * 0.4f;
            b.Key(idle, TimelineKind::Scale, stars[i], t0, V(1, 1), KeyCurve::EaseInOut);
            b.Key(idle, TimelineKind::Scale, stars[i], t0 + 0.3f, V(1.2f, 1.2f), KeyCurve::EaseInOut);
            b.Key(idle, TimelineKind::Scale, stars[i], t0 + 0.6f, V(1, 1));
        }
        b.Key(idle, TimelineKind::Scale, plate, 0.0f, V(1, 1), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, plate, 1.0f, V(1.03f, 1.03f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, plate, 2.0f, V(1, 1));
        return b.Build();
    }();
    return data;
}

// --- the sparkle star -----------------------------------------------------------------------------------

std::shared_ptr<const Sdk::Skeletal::SkeletonData> SparkleStar() {
    static const auto data = [] {
        SkeletonBuilder b("SparkleStar", Vector2(200, 200));
        const int root = b.Bone("root", -1, Vector2(0, 0));
        const int star = b.Bone("star", root, Vector2(0, 0));
        const int glintA = b.Bone("glintA", root, Vector2(-62, 58));
        const int glintB = b.Bone("glintB", root, Vector2(66, -48));

        // The glow is on the root, so it grows in with the figure but does not turn or bob with
        // the star.
        const int sGlow = b.Slot("glow", root, Color(1, 1, 1, 0.8f));
        const int sStar = b.Slot("star", star);
        const int sGlintA = b.Slot("glintA", glintA);
        const int sGlintB = b.Slot("glintB", glintB);

        b.Attach(sGlow, "glow", Picture(Vector2(180, 180), [](Engine::ShapePainter& p, const auto& view) {
                     // Six faint discs with radii from 86 down to 26 are laid over one another.
                     // The overlaps build a soft falloff: with ordinary alpha blending the rim has
                     // an opacity of 0.12 and the middle about 0.54.
                     for (int i = 0; i < 6; ++i)
                         p.Fill(view(Shapes::Circle(Vector2(0, 0), 86.0f - 12.0f * static_cast<float>(i))),
                                Color(1.0f, 0.92f, 0.5f, 0.12f));
                 }),
                 Vector2(180, 180));
        b.Attach(sStar, "star", Picture(Vector2(130, 130), [](Engine::ShapePainter& p, const auto& view) {
                     // A five-pointed star reaches higher above its centre than below it: 58
                     // against about 47. Moving the centre down by 3 gives about 55 and 50, so the
                     // star looks centred in its picture.
                     p.Outlined(view(Shapes::Polygon(StarPoints(Vector2(0, -3), 58, 27, 5))), Palette::Gold, Palette::Ink,
                                kOutline);
                     p.Fill(view(Shapes::Polygon(StarPoints(Vector2(0, -3), 34, 16, 5))), Color(1.0f, 0.9f, 0.45f, 1));
                     p.Fill(view(Shapes::Circle(Vector2(-14, 18), 7)), Color(1, 1, 1, 0.7f));
                 }),
                 Vector2(130, 130));
        const auto glint = [] {
            return Picture(Vector2(40, 40), [](Engine::ShapePainter& p, const auto& view) {
                // A small inner radius with four points makes a thin cross-shaped sparkle.
                p.Fill(view(Shapes::Polygon(StarPoints(Vector2(0, 0), 19, 4.5f, 4))), Color::white());
            });
        };
        b.Attach(sGlintA, "glint", glint(), Vector2(40, 40));
        b.Attach(sGlintB, "glint", glint(), Vector2(40, 40));

        // The animation's name is the string "Apear", while WellDoneBadge uses "appear", so one
        // name does not fit both figures when starting them.
        const int appear = b.AddAnimation("Apear", 0.6f);
        b.Key(appear, TimelineKind::Scale, root, 0.0f, V(0, 0), KeyCurve::BackOut);
        b.Key(appear, TimelineKind::Scale, root, 0.4f, V(1, 1));
        b.Key(appear, TimelineKind::Rotate, star, 0.0f, V(-40), KeyCurve::EaseOut);
        b.Key(appear, TimelineKind::Rotate, star, 0.45f, V(0));
        // Color keys take a slot handle, whereas Scale, Rotate and Translate keys take a bone
        // handle. Both are plain ints, so the compiler will not notice if sGlintA and glintA are
        // swapped.
        b.Key(appear, TimelineKind::Color, sGlintA, 0.0f, V(1, 1, 1, 0));
        // A second key with alpha 0 holds the glint invisible until the star has grown to full
        // size; from the first key alone it would fade in all the way from the start.
        b.Key(appear, TimelineKind::Color, sGlintA, 0.4f, V(1, 1, 1, 0), KeyCurve::EaseOut);
        b.Key(appear, TimelineKind::Color, sGlintA, 0.6f, V(1, 1, 1, 1));
        b.Key(appear, TimelineKind::Color, sGlintB, 0.0f, V(1, 1, 1, 0));
        b.Key(appear, TimelineKind::Color, sGlintB, 0.45f, V(1, 1, 1, 0), KeyCurve::EaseOut);
        b.Key(appear, TimelineKind::Color, sGlintB, 0.6f, V(1, 1, 1, 1));

        const int idle = b.AddAnimation("idle", 1.5f);
        b.Key(idle, TimelineKind::Translate, star, 0.0f, V(0, 0), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Translate, star, 0.75f, V(0, 8), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Translate, star, 1.5f, V(0, 0));
        b.Key(idle, TimelineKind::Scale, glintA, 0.0f, V(1, 1), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, glintA, 0.4f, V(0.3f, 0.3f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, glintA, 0.8f, V(1, 1));
        // This glint starts to shrink at 0.7, just before the other is back to full size at 0.8,
        // so the two take turns. Both are at full size when the loop restarts.
        b.Key(idle, TimelineKind::Scale, glintB, 0.7f, V(1, 1), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, glintB, 1.1f, V(0.3f, 0.3f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, glintB, 1.5f, V(1, 1));
        return b.Build();
    }();
    return data;
}

// --- the reward chest ------------------------------------------------------------------------------------

namespace {

/// The colours of one chest look.
struct ChestLook {
    // `wood` colours the body and lid and is darkened for planks and rims, `band` colours the
    // metal straps, and `lock` the lock plate.
    Color wood, band, lock;
};

// Entries pair by position with kChestSkins. The number 4 is also written out in ChestLookIndex,
// in the sprite cache and in the skin loop of RewardChest, so a new look has to be added in all of
// these places.
const ChestLook kChestLooks[] = {
    {Color(0.66f, 0.4f, 0.2f, 1), Palette::Gold, Palette::Gold},                       // default: wood
    {Color(0.5f, 0.28f, 0.82f, 1), Palette::Gold, Color(1.0f, 0.85f, 0.3f, 1)},         // star
    {Color(0.98f, 0.72f, 0.16f, 1), Color(0.86f, 0.36f, 0.12f, 1), Palette::Red},      // gold
    {Color(0.62f, 0.7f, 0.82f, 1), Color(0.36f, 0.44f, 0.6f, 1), Palette::Blue},       // silver
};
const char* const kChestSkins[] = {"default", "star", "gold", "silver"};

using View = std::function<Shapes::Shape(Shapes::Shape)>;

// Paints around the origin and leaves placing to `view`, which lets the animated figure and the
// still sprite share the same drawing. A change here shows in both.
void PaintChestBody(Engine::ShapePainter& p, const View& view, const ChestLook& look) {
    {
        p.Fill(view(Shapes::Box(Vector2(4, -8), Vector2(106, 58), 14)), Palette::Shadow);
        p.Outlined(view(Shapes::Box(Vector2(0, 0), Vector2(106, 58), 14)), look.wood, Palette::Ink, kOutline);
        // Planks and the dark inside rim at the top.
        for (float y : {-18.0f, 12.0f}) p.Fill(view(Shapes::Box(Vector2(0, y), Vector2(98, 2.5f))), Shapes::Shade(look.wood, 0.78f));
        // The dark strip lies between heights 42 and 54, just under the top edge at 58, and the
        // straps painted later cross over it.
        p.Fill(view(Shapes::Box(Vector2(0, 48), Vector2(98, 6), 4)), Shapes::Shade(look.wood, 0.55f));
        // Metal bands and corners.
        for (float x : {-70.0f, 70.0f})
            p.Outlined(view(Shapes::Box(Vector2(x, 0), Vector2(13, 58), 4)), look.band, Palette::Ink, kOutline * 0.8f);
        p.Fill(view(Shapes::Box(Vector2(-40, -30), Vector2(22, 8), 6)), Color(1, 1, 1, 0.18f));
    }
}

void PaintChestLid(Engine::ShapePainter& p, const View& view, const ChestLook& look) {
    {
        // A rounded top: a half ellipse over a band.
        const auto dome = Shapes::Union(Shapes::Cut(Shapes::Ellipse(Vector2(0, -8), Vector2(110, 56)),
                                                    Shapes::Box(Vector2(0, -50), Vector2(120, 42))),
                                        Shapes::Box(Vector2(0, -18), Vector2(110, 14), 6));
        // The ellipse loses everything below its middle at -8, and a box from -32 to -4 is joined
        // on. The overlap from -8 to -4 makes the two one shape with a single outline.
        p.Outlined(view(dome), look.wood, Palette::Ink, kOutline);
        p.Fill(view(Shapes::Ellipse(Vector2(-36, 26), Vector2(30, 9))), Color(1, 1, 1, 0.25f));
        for (float x : {-70.0f, 70.0f}) {
            // Bends the top of the strap to the lid's curve. The inner Cut is the area above
            // height 0 that lies outside a slightly shrunken dome; taking it from the strap leaves
            // the strap just inside the lid's edge.
            const auto band = Shapes::Cut(Shapes::Box(Vector2(x, 8), Vector2(13, 40), 4),
                                          Shapes::Cut(Shapes::Box(Vector2(x, 30), Vector2(20, 30)), Shapes::Grown(dome, -kOutline)));
            p.Outlined(view(band), look.band, Palette::Ink, kOutline * 0.8f);
        }
        // Painted last so that the rim, from -32 to -4, covers the lower ends of both straps.
        p.Outlined(view(Shapes::Box(Vector2(0, -18), Vector2(110, 14), 6)), Shapes::Shade(look.wood, 0.85f), Palette::Ink, kOutline);
    }
}

void PaintChestLock(Engine::ShapePainter& p, const View& view, const ChestLook& look) {
    {
        p.Outlined(view(Shapes::Box(Vector2(0, -4), Vector2(22, 24), 8)), look.lock, Palette::Ink, kOutline * 0.8f);
        p.Fill(view(Shapes::Circle(Vector2(0, 0), 6)), Palette::Ink);
        p.Fill(view(Shapes::Box(Vector2(0, -9), Vector2(2.5f, 7))), Palette::Ink);
    }
}

Engine::ShapePainter ChestBody(const ChestLook& look) {
    // The look is copied into the lambda. This size must match the one given to Attach in
    // RewardChest, and the lid and lock sizes likewise.
    return Picture(Vector2(230, 140), [look](Engine::ShapePainter& p, const View& view) { PaintChestBody(p, view, look); });
}
Engine::ShapePainter ChestLid(const ChestLook& look) {
    return Picture(Vector2(240, 110), [look](Engine::ShapePainter& p, const View& view) { PaintChestLid(p, view, look); });
}
Engine::ShapePainter ChestLock(const ChestLook& look) {
    return Picture(Vector2(56, 64), [look](Engine::ShapePainter& p, const View& view) { PaintChestLock(p, view, look); });
}

// An unknown or empty skin name falls back to index 0, the "default" look, so the result is a
// valid index into both chest tables.
int ChestLookIndex(const std::string& skin) {
    for (int k = 0; k < 4; ++k)
        if (skin == kChestSkins[k]) return k;
    return 0;
}

} // namespace

std::shared_ptr<Engine::Sprite> RewardChestSprite(const std::string& skin) {
    // One cached sprite per look, made when first asked for. Unlike the figures' own statics,
    // these entries are filled without any locking, so calls are expected from one thread.
    static std::shared_ptr<Engine::Sprite> sprites[4];
    const int k = ChestLookIndex(skin);
    if (!sprites[k]) {
        // The closed chest as the figure poses it at rest: body, lid on top, lock over the seam.
        const Vector2 size(250, 214);
        const int w = static_cast<int>(size.x * kPixelsPerUnit), h = static_cast<int>(size.y * kPixelsPerUnit);
        Engine::ShapePainter painter(w, h);
        const auto at = [w, h](Vector2 centre) {
            // The view looks at the negated centre, which makes a part drawn around its own origin
            // appear at `centre` in the sprite.
            return View([centre, w, h](Shapes::Shape s) { return Shapes::InView(std::move(s), centre * -1.0f, kPixelsPerUnit, w, h); });
        };
        const ChestLook& look = kChestLooks[k];
        PaintChestBody(painter, at(Vector2(0, -34)), look);
        PaintChestLid(painter, at(Vector2(0, 48)), look);
        PaintChestLock(painter, at(Vector2(0, -4)), look);
        sprites[k] = painter.ToSprite(std::string("chest_") + kChestSkins[k]);
    }
    return sprites[k];
}

std::shared_ptr<const Sdk::Skeletal::SkeletonData> RewardChest() {
    static const auto data = [] {
        SkeletonBuilder b("RewardChest", Vector2(300, 300));
        const int root = b.Bone("root", -1, Vector2(0, 0));
        const int glow = b.Bone("glow", root, Vector2(0, 20));
        // The light, lid and lock are children of the body, so they follow its squash and shake,
        // and their heights are measured from the foot.
        const int body = b.Bone("body", root, Vector2(0, -70)); // squashes about its foot
        const int light = b.Bone("light", body, Vector2(0, 110));
        const int lid = b.Bone("lid", body, Vector2(0, 116));
        const int lock = b.Bone("lock", body, Vector2(0, 104));
        const int sparkA = b.Bone("sparkA", root, Vector2(-90, 70));
        const int sparkB = b.Bone("sparkB", root, Vector2(96, 96));
        const int sparkC = b.Bone("sparkC", root, Vector2(20, 130));

        const int sGlow = b.Slot("glow", glow, Color(1, 1, 1, 0.9f));
        // The light and the sparks start with alpha 0 in the slot itself, so they stay unseen
        // until the Color keys of the open animation raise it.
        const int sLight = b.Slot("light", light, Color(1, 1, 1, 0));
        const int sBody = b.Slot("body", body);
        const int sLid = b.Slot("lid", lid);
        const int sLock = b.Slot("lock", lock);
        const int sSparks[3] = {b.Slot("sparkA", sparkA, Color(1, 1, 1, 0)), b.Slot("sparkB", sparkB, Color(1, 1, 1, 0)),
                                b.Slot("sparkC", sparkC, Color(1, 1, 1, 0))};

        b.Attach(sGlow, "glow", Picture(Vector2(300, 300), [](Engine::ShapePainter& p, const auto& view) {
                     // Twelve soft rays over a warm disc.
                     for (int i = 0; i < 7; ++i)
                         p.Fill(view(Shapes::Circle(Vector2(0, 0), 110.0f - 14.0f * static_cast<float>(i))),
                                Color(1.0f, 0.86f, 0.35f, 0.16f));
                     for (int i = 0; i < 12; ++i) {
                         const float a = static_cast<float>(i) * kPi / 6.0f;
                         // Half a ray's angle in radians: each ray is 0.22 wide and they stand
                         // about 0.52 apart, which is 30 degrees.
                         const float w = 0.11f;
                         p.Fill(view(Shapes::Triangle(Vector2(0, 0), Vector2(148 * std::cos(a - w), 148 * std::sin(a - w)),
                                                      Vector2(148 * std::cos(a + w), 148 * std::sin(a + w)))),
                                Color(1.0f, 0.84f, 0.32f, 0.7f));
                     }
                 }),
                 Vector2(300, 300));
        b.Attach(sLight, "light", Picture(Vector2(200, 200), [](Engine::ShapePainter& p, const auto& view) {
                     // A beam fanning up out of the open chest.
                     p.Fill(view(Shapes::Polygon({Vector2(-80, -90), Vector2(80, -90), Vector2(98, 96), Vector2(-98, 96)})),
                            Color(1.0f, 0.96f, 0.7f, 0.55f));
                     p.Fill(view(Shapes::Polygon({Vector2(-46, -90), Vector2(46, -90), Vector2(58, 96), Vector2(-58, 96)})),
                            Color(1.0f, 1.0f, 0.9f, 0.7f));
                 }),
                 Vector2(200, 200), Vector2(0, 90));
        for (int k = 0; k < 4; ++k) {
            const ChestLook& look = kChestLooks[k];
            // Body, lid and lock are registered under the same skin name, so choosing a skin
            // changes all three together. The names for the slots and offsets stay the same, so
            // the keys below fit every look.
            b.Attach(sBody, "body", ChestBody(look), Vector2(230, 140), Vector2(0, 60), 0.0f, kChestSkins[k]);
            b.Attach(sLid, "lid", ChestLid(look), Vector2(240, 110), Vector2(0, 26), 0.0f, kChestSkins[k]);
            b.Attach(sLock, "lock", ChestLock(look), Vector2(56, 64), Vector2(0, -14), 0.0f, kChestSkins[k]);
        }
        for (int i = 0; i < 3; ++i) {
            b.Attach(sSparks[i], "spark", Picture(Vector2(44, 44), [](Engine::ShapePainter& p, const auto& view) {
                         p.Fill(view(Shapes::Polygon(StarPoints(Vector2(0, 0), 21, 5, 4))), Color::white());
                     }),
                     Vector2(44, 44));
        }

        // idle: the chest bobs and its lid rattles as if something pushes from inside; the glow breathes.
        const int idle = b.AddAnimation("idle", 1.6f);
        b.Key(idle, TimelineKind::Scale, body, 0.0f, V(1, 1), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 0.4f, V(1.04f, 0.96f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 0.8f, V(0.98f, 1.03f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, body, 1.6f, V(1, 1));
        // The lid rests until 0.9, then hops by 8 and again by 5. It is keyed separately from the
        // lock, which stays put on the body while the lid rattles.
        b.Key(idle, TimelineKind::Translate, lid, 0.9f, V(0, 0), KeyCurve::EaseOut);
        b.Key(idle, TimelineKind::Translate, lid, 1.0f, V(0, 8), KeyCurve::EaseIn);
        b.Key(idle, TimelineKind::Translate, lid, 1.1f, V(0, 0), KeyCurve::EaseOut);
        b.Key(idle, TimelineKind::Translate, lid, 1.2f, V(0, 5), KeyCurve::EaseIn);
        b.Key(idle, TimelineKind::Translate, lid, 1.3f, V(0, 0));
        b.Key(idle, TimelineKind::Rotate, lid, 0.9f, V(0));
        b.Key(idle, TimelineKind::Rotate, lid, 1.0f, V(-3));
        b.Key(idle, TimelineKind::Rotate, lid, 1.2f, V(2));
        b.Key(idle, TimelineKind::Rotate, lid, 1.3f, V(0));
        b.Key(idle, TimelineKind::Scale, glow, 0.0f, V(0.9f, 0.9f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, glow, 0.8f, V(1.0f, 1.0f), KeyCurve::EaseInOut);
        b.Key(idle, TimelineKind::Scale, glow, 1.6f, V(0.9f, 0.9f));
        b.Key(idle, TimelineKind::Rotate, glow, 0.0f, V(0));
        b.Key(idle, TimelineKind::Rotate, glow, 1.6f, V(-30)); // a twelfth of a turn: seamless with 12 rays

        // open: a crouch and shake, then the lid springs off, light pours out and sparkles pop.
        const int open = b.AddAnimation("open", 1.0f);
        b.Key(open, TimelineKind::Scale, body, 0.0f, V(1, 1), KeyCurve::EaseOut);
        b.Key(open, TimelineKind::Scale, body, 0.3f, V(1.12f, 0.86f), KeyCurve::EaseIn);
        b.Key(open, TimelineKind::Scale, body, 0.45f, V(0.92f, 1.1f), KeyCurve::EaseOut);
        b.Key(open, TimelineKind::Scale, body, 0.62f, V(1, 1));
        // Six keys at 0.05 intervals, from 0 to 0.25, swing the body between -5 and 5 degrees. The
        // key after the loop brings it upright at 0.32, about when the crouch ends and the lid
        // takes off.
        for (int i = 0; i < 6; ++i)
            b.Key(open, TimelineKind::Rotate, body, 0.05f * static_cast<float>(i), V(i % 2 == 0 ? -5.0f : 5.0f));
        b.Key(open, TimelineKind::Rotate, body, 0.32f, V(0));
        b.Key(open, TimelineKind::Translate, lid, 0.3f, V(0, 0), KeyCurve::EaseOut);
        // The lid is at its highest at the same constant that times the event below, so the
        // picture and the signal move together. That value must stay between 0.3 and 1.0 to keep
        // these keys in time order; afterwards the lid sinks from 110 to 70 while drifting on.
        b.Key(open, TimelineKind::Translate, lid, kRewardChestOpenEvent, V(60, 110), KeyCurve::EaseOut);
        b.Key(open, TimelineKind::Translate, lid, 1.0f, V(96, 70));
        b.Key(open, TimelineKind::Rotate, lid, 0.3f, V(0), KeyCurve::EaseOut);
        b.Key(open, TimelineKind::Rotate, lid, kRewardChestOpenEvent, V(-28), KeyCurve::EaseOut);
        b.Key(open, TimelineKind::Rotate, lid, 1.0f, V(-38));
        b.Key(open, TimelineKind::Translate, lock, 0.3f, V(0, 0), KeyCurve::EaseOut);
        // The lock falls to the left as the lid flies to the right. It fades between 0.5 and 0.7,
        // so it is gone by the end of its fall.
        b.Key(open, TimelineKind::Translate, lock, 0.7f, V(-40, -150));
        b.Key(open, TimelineKind::Color, sLock, 0.5f, V(1, 1, 1, 1));
        b.Key(open, TimelineKind::Color, sLock, 0.7f, V(1, 1, 1, 0));
        b.Key(open, TimelineKind::Color, sLight, 0.35f, V(1, 1, 1, 0), KeyCurve::EaseOut);
        b.Key(open, TimelineKind::Color, sLight, 0.6f, V(1, 1, 1, 1));
        // The beam grows from a small flat patch while its alpha rises, starting 0.05 after the
        // lid begins to lift, so it appears to come out of the opening.
        b.Key(open, TimelineKind::Scale, light, 0.35f, V(0.3f, 0.2f), KeyCurve::BackOut);
        b.Key(open, TimelineKind::Scale, light, 0.65f, V(1, 1));
        b.Key(open, TimelineKind::Scale, glow, 0.35f, V(0.9f, 0.9f), KeyCurve::BackOut);
        b.Key(open, TimelineKind::Scale, glow, 0.7f, V(1.35f, 1.35f));
        b.Key(open, TimelineKind::Color, sGlow, 0.35f, V(1, 1, 1, 0.55f));
        b.Key(open, TimelineKind::Color, sGlow, 0.7f, V(1, 1, 1, 1));
        b.Key(open, TimelineKind::Rotate, glow, 0.0f, V(0));
        // Turning 20 degrees in 1.0 is close to idle's 30 degrees in 1.6, so the glow keeps about
        // the same pace. The angle is not a whole ray step, so this animation would jump if it
        // were looped.
        b.Key(open, TimelineKind::Rotate, glow, 1.0f, V(-20));
        const int sparks[3] = {sparkA, sparkB, sparkC};
        for (int i = 0; i < 3; ++i) {
            // The sparks start at 0.5, 0.58 and 0.66. The last swells until 0.91, which leaves
            // time for its final key at 1.0; a longer stagger would put the keys out of order.
            const float t0 = 0.5f + 0.08f * static_cast<float>(i);
            b.Key(open, TimelineKind::Color, sSparks[i], t0, V(1, 1, 1, 0));
            b.Key(open, TimelineKind::Color, sSparks[i], t0 + 0.12f, V(1, 1, 1, 1));
            b.Key(open, TimelineKind::Scale, sparks[i], t0, V(0.2f, 0.2f), KeyCurve::BackOut);
            b.Key(open, TimelineKind::Scale, sparks[i], t0 + 0.25f, V(1.2f, 1.2f), KeyCurve::EaseInOut);
            b.Key(open, TimelineKind::Scale, sparks[i], 1.0f, V(0.9f, 0.9f));
        }
        // Marks the moment inside the animation under the name "open", so whoever plays it can
        // time a reaction to the lid's peak and not to the start or end.
        b.Event(open, kRewardChestOpenEvent, "open");
        return b.Build();
    }();
    return data;
}

} // namespace Quenza::Gulmora::Art
