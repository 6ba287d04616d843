/*
 * Builds the stage HUD and keeps it in step with a stage session. `InstallStageHud` makes the
 * canvas and its `StageHud` component; `Build` creates the object tree once, and `Refresh` then
 * polls the session from `LateUpdate`, writing values only where they differ from what is shown.
 * Edible icons the icon library lacks are painted on the CPU: model parts become flat `Piece`
 * shapes, `Picture` turns their signed distances into smooth pixels, and the result becomes a
 * sprite. Painted panels, ticks and looked-up icons live in function-local statics, so they are
 * shared by all HUDs of the process.
 */
#include "app/StageHud.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/TextLabel.h"
#include "game/core/Database.h"
#include "game/core/EdibleDefinition.h"
#include "game/core/Player.h"
#include "game/core/StageAssets.h"
#include "game/core/StageManager.h"
#include "game/core/StageRecords.h"
#include "game/core/StageScreens.h"
#include "game/core/StageSession.h"
#include "liveops/core/IconLibrary.h"
#include "liveops/core/LocalizationCommon.h"

namespace Gulmora::App {

using Engine::Color;
using Engine::Vector2;

namespace {

// --- pictures drawn from shapes ------------------------------------------------------------------------

/// One filled shape of a picture, in the picture's units (y up).
struct Piece {
    // `Distance` and `Bounds` both switch on this, so a new kind needs a case in each. Without one
    // in `Distance` the piece falls through to 1e30 and paints nothing.
    enum class Kind { Box, Ellipse, Triangle, Segment };
    Kind kind = Kind::Box;
    Vector2 a, b, c;      ///< Box: centre, half size; Ellipse: centre, radii; Triangle: corners; Segment: ends
    float radius = 0.0f;  ///< Box: corner rounding; Segment: half its thickness
    Vector2 pivot;        ///< the point the piece turns around
    float angle = 0.0f;   ///< the turn, radians counter-clockwise
    // `Picture::Fill` does not read this but paints in its own colour argument, which lets
    // `DrawEdibleIcon` paint the same piece once in the outline colour and once in this one.
    Color color;          ///< its colour
};

/// Signed distance from `p` to the piece (negative inside), in the piece's units.
float Distance(const Piece& piece, Vector2 p) {
    // The point is turned backwards about the pivot instead of turning the shape forwards, so the
    // cases below handle only unturned shapes. With a quarter turn about the origin, (0, 1)
    // becomes (1, 0).
    if (piece.angle != 0.0f) {
        const float cs = std::cos(-piece.angle), sn = std::sin(-piece.angle);
        const Vector2 d = p - piece.pivot;
        p = piece.pivot + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
    switch (piece.kind) {
    case Piece::Kind::Box: {
        // The rounding is capped at the smaller half size, or the inner box that the radius is
        // measured from would turn inside out. Half size (10, 4) with radius 11 gives 4: a bar
        // with round ends.
        const float r = std::min({piece.radius, piece.b.x, piece.b.y});
        // `abs` folds the four quadrants into one, and q is the offset from the corner of the box
        // shrunk by r. For half size (10, 4), r = 2 and a point 13 to the right of the centre, q =
        // (5, -2) and the distance is 5 + 0 - 2 = 3.
        const Vector2 q(std::abs(p.x - piece.a.x) - piece.b.x + r, std::abs(p.y - piece.a.y) - piece.b.y + r);
        return Vector2(std::max(q.x, 0.0f), std::max(q.y, 0.0f)).magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    case Piece::Kind::Ellipse: {
        // The floor keeps a flat ellipse, such as the disc of a part with no depth, from dividing
        // by zero.
        const Vector2 r(std::max(piece.b.x, 1e-4f), std::max(piece.b.y, 1e-4f));
        const Vector2 d = p - piece.a;
        // k0 is 1 on the edge, and dividing by k1 turns that ratio back into a length. This is
        // exact for a circle and an estimate for other ellipses: with radius 2 and a point 3 away,
        // k0 = 1.5, k1 = 0.75 and the result is 1.
        const float k0 = (d / r).magnitude(), k1 = (d / (r * r)).magnitude();
        // At the centre both values are 0 and the quotient is undefined, so the smaller radius
        // stands in as the depth.
        return k1 < 1e-6f ? -std::min(r.x, r.y) : k0 * (k0 - 1.0f) / k1;
    }
    case Piece::Kind::Segment: {
        const Vector2 pa = p - piece.a, ba = piece.b - piece.a;
        const float len = Vector2::Dot(ba, ba);
        // h is how far along the segment the nearest point lies. Clamping it to 0..1 gives the
        // stroke round ends, and a segment of no length becomes a disc.
        const float h = len > 0.0f ? std::clamp(Vector2::Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * h).magnitude() - piece.radius;
    }
    case Piece::Kind::Triangle: {
        const Vector2 corners[3] = {piece.a, piece.b, piece.c};
        const Vector2 e0 = piece.b - piece.a, e2 = piece.a - piece.c;
        // The sign of the winding, so the corners may be given in either order.
        const float side = e0.x * e2.y - e0.y * e2.x < 0.0f ? -1.0f : 1.0f;
        // `nearest` holds the smallest squared distance to an edge, which leaves one square root
        // for the end. `inside` holds the smallest of the three edge tests and is positive only
        // when the point is on the inner side of every edge.
        float nearest = 1e30f, inside = 1e30f;
        for (int i = 0; i < 3; ++i) {
            const Vector2 e = corners[(i + 1) % 3] - corners[i], v = p - corners[i];
            const float len = Vector2::Dot(e, e);
            const Vector2 pq = v - e * (len > 0.0f ? std::clamp(Vector2::Dot(v, e) / len, 0.0f, 1.0f) : 0.0f);
            nearest = std::min(nearest, Vector2::Dot(pq, pq));
            inside = std::min(inside, side * (v.x * e.y - v.y * e.x));
        }
        return inside > 0.0f ? -std::sqrt(nearest) : std::sqrt(nearest);
    }
    }
    return 1e30f;
}

/// The piece's bounds, turned with it: (min, max).
std::pair<Vector2, Vector2> Bounds(const Piece& piece) {
    Vector2 lo, hi;
    switch (piece.kind) {
    case Piece::Kind::Box:
    case Piece::Kind::Ellipse: lo = piece.a - piece.b, hi = piece.a + piece.b; break;
    case Piece::Kind::Triangle:
        lo = Vector2::Min(piece.a, Vector2::Min(piece.b, piece.c)), hi = Vector2::Max(piece.a, Vector2::Max(piece.b, piece.c));
        break;
    case Piece::Kind::Segment:
        lo = Vector2::Min(piece.a, piece.b) - Vector2(piece.radius, piece.radius);
        hi = Vector2::Max(piece.a, piece.b) + Vector2(piece.radius, piece.radius);
        break;
    }
    // An unturned piece skips the corner work and keeps its tight bounds.
    if (piece.angle == 0.0f) return {lo, hi};
    const float cs = std::cos(piece.angle), sn = std::sin(piece.angle);
    // Started inside out, so that the first corner sets both ends.
    Vector2 rlo(1e30f, 1e30f), rhi(-1e30f, -1e30f);
    // Turning the corners of the unturned bounds always encloses the shape but can be looser than
    // the shape itself: a circle of radius 1 turned 45 degrees gets bounds of about ±1.41. For an
    // icon this only means a slightly smaller drawing.
    for (Vector2 corner : {lo, Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y)}) {
        const Vector2 d = corner - piece.pivot;
        const Vector2 turned = piece.pivot + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        rlo = Vector2::Min(rlo, turned);
        rhi = Vector2::Max(rhi, turned);
    }
    return {rlo, rhi};
}

/// A square picture painted piece over piece with smooth edges; pixel (x, y) shows the point
/// centre + ((x, y) + 0.5 − size / 2) / scale.
class Picture {
public:
    // `scale` is pixels per picture unit and `centre` is the point shown in the middle. The
    // picture starts fully transparent, so whatever no piece covers stays clear.
    Picture(int size, Vector2 centre, float scale)
        : m_size(size), m_centre(centre), m_scale(scale), m_pixels(static_cast<std::size_t>(size * size), Color::clear()) {}

    /// Paints `piece` in `color`, grown by `grow` pixels.
    void Fill(const Piece& piece, Color color, float grow = 0.0f) {
        // Each fill tests every pixel without first narrowing to the piece's bounds; a 96 pixel
        // icon costs 9216 distance tests per piece and pass. Row 0 is the lowest, in line with y
        // up.
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                const Vector2 at = m_centre + (Vector2(static_cast<float>(x), static_cast<float>(y)) +
                                               Vector2(0.5f, 0.5f) - Vector2(0.5f, 0.5f) * static_cast<float>(m_size)) / m_scale;
                // The distance in pixels becomes a ramp one pixel wide across the edge: 0.5 on the
                // edge, 1 from half a pixel inside, 0 from half a pixel outside. `grow` moves that
                // edge outwards, so with 2.5 a pixel 2.5 outside the shape is half covered.
                const float cover = std::clamp(0.5f - (Distance(piece, at) * m_scale - grow), 0.0f, 1.0f) * color.a;
                // Also guarantees that `a` below is above zero, since the mix divides by it.
                if (cover <= 0.0f) continue;
                Color& dst = m_pixels[static_cast<std::size_t>(y * m_size + x)];
                // Paints over with colours that are not premultiplied by alpha, hence the division
                // by the new alpha. White at half cover over a clear pixel gives alpha 0.5 and (1
                // * 0.5 + 0) / 0.5 = 1, so smooth edges keep their colour instead of darkening.
                const float a = cover + dst.a * (1.0f - cover);
                auto mix = [&](float d, float s) { return (s * cover + d * dst.a * (1.0f - cover)) / a; };
                dst = Color(mix(dst.r, color.r), mix(dst.g, color.g), mix(dst.b, color.b), a);
            }
    }
    /// The picture as a sprite with a nine-slice `border` in pixels.
    std::shared_ptr<Engine::Sprite> ToSprite(const std::string& name, Engine::Vector4 border = Engine::Vector4::zero()) const {
        // The pixels are narrowed to `Color32` only here, so overlapping fills blend in floats
        // without rounding at each layer.
        std::vector<Engine::Color32> pixels(m_pixels.begin(), m_pixels.end());
        auto texture = Engine::UITexture::FromPixels(m_size, m_size, std::move(pixels));
        texture->name = name;
        const float side = static_cast<float>(m_size);
        auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, side, side), Vector2(0.5f, 0.5f), 100.0f, border);
        sprite->SetName(name);
        return sprite;
    }

private:
    int m_size;
    Vector2 m_centre;
    float m_scale;
    std::vector<Color> m_pixels;
};

// Scales the colour channels and keeps alpha. The cap at 1 matters only for factors above 1.
Color Shade(Color c, float f) { return Color(std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a); }
// Moves the colour by the fraction t towards a white of the same alpha, so only the channels
// change: 0.5 with t = 0.22 becomes 0.61.
Color Lighten(Color c, float t) { return Color::Lerp(c, Color(1, 1, 1, c.a), t); }

Piece Box(Vector2 centre, Vector2 half, Color color, float radius = 0.0f) {
    Piece p;
    p.kind = Piece::Kind::Box, p.a = centre, p.b = half, p.radius = radius, p.color = color;
    return p;
}
Piece Ellipse(Vector2 centre, Vector2 radii, Color color) {
    Piece p;
    p.kind = Piece::Kind::Ellipse, p.a = centre, p.b = radii, p.color = color;
    return p;
}

/// Pixels of a rounded panel sprite and its slice border.
constexpr int kPanelSize = 32;
// Has to hold the whole corner curve, or the stretched middle would distort it. The panel's edge
// lies at 0.5 and its corner radius is 11, so the curve ends at 11.5, within 12. The middle 8 of
// the 32 pixels are left to stretch.
constexpr float kPanelBorder = 12.0f;

/// A white rounded rectangle, sliced by its corners (tinted by the images that draw it).
const std::shared_ptr<Engine::Sprite>& PanelSprite() {
    // Painted on the first call and then shared by every panel, so a user sets its image's colour
    // and leaves the sprite alone.
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        const float half = kPanelSize * 0.5f;
        Picture picture(kPanelSize, Vector2(half, half), 1.0f);
        // The edge runs through the centres of the outermost pixels, which are therefore half
        // covered and give the panel a smooth rim.
        picture.Fill(Box(Vector2(half, half), Vector2(half - 0.5f, half - 0.5f), Color::white(), 11.0f), Color::white());
        return picture.ToSprite("hud_panel", Engine::Vector4(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder));
    }();
    return sprite;
}

/// A green disc with a white tick: a mission done.
const std::shared_ptr<Engine::Sprite>& TickSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        Picture picture(48, Vector2(24, 24), 1.0f);
        // The larger dark disc goes first, and the green one over it leaves a rim 2 pixels wide.
        // The colour inside the ellipses plays no part, because `Fill` uses its argument.
        picture.Fill(Ellipse(Vector2(24, 24), Vector2(22.5f, 22.5f), Color()), Color(0.08f, 0.22f, 0.12f, 1.0f));
        picture.Fill(Ellipse(Vector2(24, 24), Vector2(20.5f, 20.5f), Color()), Color(0.22f, 0.74f, 0.34f, 1.0f));
        Piece stroke;
        // The tick is two strokes that share the point (21, 16), its lowest, since y points up.
        // Their round ends overlap there and close the joint.
        stroke.kind = Piece::Kind::Segment, stroke.radius = 3.4f;
        stroke.a = Vector2(13, 25), stroke.b = Vector2(21, 16);
        picture.Fill(stroke, Color::white());
        stroke.a = Vector2(21, 16), stroke.b = Vector2(35, 32);
        picture.Fill(stroke, Color::white());
        return picture.ToSprite("hud_tick");
    }();
    return sprite;
}

/// Pixels of an edible icon.
constexpr int kIconSize = 96;
/// How far the icon's view looks down on the model, radians.
constexpr float kIconPitch = 30.0f * std::numbers::pi_v<float> / 180.0f;

/// The pieces of one model part seen from the front and `kIconPitch` above: a point (x, y, z) of the model
/// lands at (x, y cos + z sin). Faces turned up are lighter; turns other than about z are left out.
void AddPart(const Quenza::Gulmora::EdibleModelPart& part, std::vector<Piece>& pieces) {
    const float c = std::cos(kIconPitch), s = std::sin(kIconPitch);
    const Engine::Vector3 p = part.pos, k = part.scale;
    // Height on the picture of a model point. At 30 degrees an upright length keeps about 0.87 of
    // its size and a depth shows as 0.5 of it.
    auto along = [&](float y, float z) { return y * c + z * s; };
    const Color base = Quenza::Gulmora::StageAssets::ParseColor(part.color);
    const Color front = Shade(base, 0.92f), top = Lighten(base, 0.22f);
    // Marks where this part's pieces begin, so that the turn at the end leaves the pieces of
    // earlier parts alone.
    const std::size_t first = pieces.size();
    // `abs` keeps the half width positive for a mirrored part with a negative scale.
    const float rx = std::abs(k.x) * 0.5f;
    if (part.shape == "Sphere") {
        const Vector2 centre(p.x, along(p.y, p.z));
        // The outline of a stretched sphere from this angle: its half height joins the upright and
        // the depth share. With scale 1 on both axes it is 0.5 * hypot(0.87, 0.5) = 0.5, a circle
        // again.
        const Vector2 radii(rx, 0.5f * std::hypot(k.y * c, k.z * s));
        pieces.push_back(Ellipse(centre, radii, base));
        // A light spot up and to the left of the centre. Multiplying by white with alpha 0.75
        // lowers only the alpha, so the base colour shows through.
        pieces.push_back(Ellipse(centre + Vector2(-0.28f * radii.x, 0.32f * radii.y), radii * 0.32f, Lighten(base, 0.45f) * Color(1, 1, 1, 0.75f)));
    } else if (part.shape == "Cylinder" || part.shape == "Capsule") {
        // The unit cylinder and capsule are 2 high.
        const float bottom = along(p.y - k.y, p.z), up = along(p.y + k.y, p.z), rz = std::abs(k.z) * 0.5f * s;
        if (part.shape == "Capsule") {
            // Rounding by the half width makes the ends round. `Distance` caps the radius if the
            // capsule appears shorter than it is wide.
            pieces.push_back(Box(Vector2(p.x, (bottom + up) * 0.5f), Vector2(rx, (up - bottom) * 0.5f), base, rx));
        } else {
            // Order matters: the lower disc rounds off the bottom of the side, and the lid has to
            // cover the side's upper edge.
            pieces.push_back(Ellipse(Vector2(p.x, bottom), Vector2(rx, rz), front));
            pieces.push_back(Box(Vector2(p.x, (bottom + up) * 0.5f), Vector2(rx, (up - bottom) * 0.5f), front));
            pieces.push_back(Ellipse(Vector2(p.x, up), Vector2(rx, rz), top));
        }
    } else if (part.shape == "Cone") {
        // The unit cone stands on its base at the part's position, tip 1 above.
        const float foot = along(p.y, p.z), tip = along(p.y + k.y, p.z), rz = std::abs(k.z) * 0.5f * s;
        // The darker foot goes first, so the triangle hides its far half and only the near curve
        // shows below.
        pieces.push_back(Ellipse(Vector2(p.x, foot), Vector2(rx, rz), Shade(base, 0.8f)));
        Piece cone;
        cone.kind = Piece::Kind::Triangle, cone.color = base;
        cone.a = Vector2(p.x - rx, foot), cone.b = Vector2(p.x + rx, foot), cone.c = Vector2(p.x, tip);
        pieces.push_back(cone);
    } else { // Cube
        // Any shape name not matched above also ends here and is drawn as a cube.
        const float hy = std::abs(k.y) * 0.5f, hz = std::abs(k.z) * 0.5f;
        // The heights of the front face's lower edge, of the edge shared with the top face, and of
        // the top face's back edge. A unit cube at the origin gives about -0.68, 0.18 and 0.68: a
        // front 0.87 high under a top 0.5 high.
        const float bottom = along(p.y - hy, p.z - hz), edge = along(p.y + hy, p.z - hz), back = along(p.y + hy, p.z + hz);
        pieces.push_back(Box(Vector2(p.x, (bottom + edge) * 0.5f), Vector2(rx, (edge - bottom) * 0.5f), front));
        pieces.push_back(Box(Vector2(p.x, (edge + back) * 0.5f), Vector2(rx, (back - edge) * 0.5f), top));
    }
    const float turn = part.rot.z * std::numbers::pi_v<float> / 180.0f;
    // All pieces of the part turn about the part's own projected position rather than their own
    // centres, which keeps, say, a cylinder's lid on its side. The turn happens in the picture
    // plane, after the projection.
    for (std::size_t i = first; i < pieces.size(); ++i) {
        pieces[i].pivot = Vector2(p.x, along(p.y, p.z));
        pieces[i].angle = turn;
    }
}

// --- canvas objects ------------------------------------------------------------------------------------

/// Canvas units of the layout's reference screen (the window's default size).
const Vector2 kReferenceResolution(540.0f, 960.0f);
const Color kPanelColor(0.07f, 0.09f, 0.15f, 0.62f);
const Color kTrackColor(0.8f, 0.85f, 1.0f, 0.22f);
const Color kTimeRed(1.0f, 0.33f, 0.28f, 1.0f);
const Color kExpColor(1.0f, 0.78f, 0.22f, 1.0f);

// Makes a child of fixed size. As both anchors are the same point, `size` is the real size and
// `position` runs from the anchor to the pivot: anchor and pivot (1, 1) with position (-12, -8)
// put the top right corner 12 left of and 8 below the parent's.
Engine::RectTransform* Node(const char* name, Engine::Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                            Vector2 size) {
    Engine::RectTransform* rt = Engine::CreateUIObject(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

/// A child that covers its parent, less `inset` on every side.
Engine::RectTransform* Stretch(const char* name, Engine::Transform* parent, float inset = 0.0f) {
    Engine::RectTransform* rt = Engine::CreateUIObject(name, parent);
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    // With the anchors at opposite corners the size delta is the difference from the parent's
    // size, so an inset of 3 makes the child 6 smaller each way.
    rt->SetSizeDelta(Vector2(-2 * inset, -2 * inset));
    rt->SetAnchoredPosition(Vector2(0, 0));
    return rt;
}

/// A rounded panel image on `rt`; `cornerScale` above 1 draws smaller corners.
Engine::Image* Panel(Engine::RectTransform* rt, Color color, float cornerScale = 1.0f) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(PanelSprite());
    image->type = Engine::Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = cornerScale;
    image->SetColor(color);
    // The HUD's pictures and labels are only for show, so none of them takes a touch.
    image->raycastTarget = false;
    return image;
}

// An image without a sprite, which gives a flat rectangle in `color`. Callers that need a picture
// set the sprite afterwards, and the colour then tints it.
Engine::Image* Plain(Engine::RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

/// A one-line label with a dark outline and shadow, so that it reads over any part of the play field.
Engine::TextLabel* Label(Engine::RectTransform* rt, float fontSize, Engine::HorizontalAlignment align, bool fit = false) {
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = fontSize;
    // With `fit` the text shrinks to its box, down to 40% of the nominal size: a 30 unit label may
    // go down to 12. Without it the size is fixed and the two limits do not matter.
    label->settings.autoSize = fit;
    label->settings.fontSizeMax = fontSize;
    label->settings.fontSizeMin = fontSize * 0.4f;
    label->settings.horizontalAlignment = align;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->settings.wordWrap = false;
    label->settings.bold = true;
    // Texts are shown literally, so markup characters in them have no effect.
    label->settings.richText = false;
    label->style.outlineColor = Color(0.05f, 0.05f, 0.1f, 0.9f);
    // Outline and shadow follow the nominal size, to look alike on small and large labels: size 50
    // gets an outline of 4.5.
    label->style.outlineWidth = fontSize * 0.09f;
    label->style.underlayColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    label->style.underlayOffset = Vector2(0.0f, -fontSize * 0.06f);
    label->SetColor(Color::white());
    label->raycastTarget = false;
    return label;
}

/// A bar: a rounded dark back with a plain fill inside; answers the fill, whose right anchor is the fraction.
Engine::RectTransform* Bar(Engine::RectTransform* back, Color fill) {
    Panel(back, kTrackColor, 2.0f);
    Engine::RectTransform* track = Stretch("Track", back, 3.0f);
    Engine::RectTransform* bar = Engine::CreateUIObject("Fill", track);
    // Starts full. `SetFraction` moves only the right anchor, and because the size delta stays 0
    // the width is exactly that share of the track: in a back 84 wide the track is 78, and 0.5
    // gives 39.
    bar->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    bar->SetPivot(Vector2(0, 0.5f));
    bar->SetSizeDelta(Vector2(0, 0));
    bar->SetAnchoredPosition(Vector2(0, 0));
    Plain(bar, fill);
    return bar;
}

// Expects a fill made by `Bar`. Values outside 0..1 are clamped so the fill stays within its
// track, and a NaN or infinite fraction shows an empty bar.
void SetFraction(Engine::RectTransform* fill, float fraction) {
    const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    if (fill->anchorMax().x != f) fill->SetAnchorMax(Vector2(f, 1.0f));
}

void SetActive(Engine::GameObject* go, bool active) {
    // Compares the object's own flag, not whether its parents are active, so a child of a hidden
    // parent still gets the right state for when the parent returns. Null is ignored.
    if (go && go->activeSelf() != active) go->SetActive(active);
}

template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) SetActive(c->gameObject(), active);
}

void SetText(const Engine::Ref<Engine::TextLabel>& label, std::string text) {
    // Called on each refresh, so an unchanged text is not set again. A label that no longer exists
    // is skipped.
    if (Engine::TextLabel* l = label.Get(); l && l->text() != text) l->SetText(std::move(text));
}

void SetColor(Engine::Graphic* graphic, Color color) {
    if (graphic && graphic->color() != color) graphic->SetColor(color);
}

/// Mission entry size and gap, canvas units.
constexpr float kEntryWidth = 88.0f, kEntryHeight = 104.0f, kEntryGap = 10.0f;
/// The top bar's height and its margin from the safe area's edges.
constexpr float kTopBarHeight = 104.0f, kMargin = 12.0f;

} // namespace

// --- texts -------------------------------------------------------------------------------------------------

std::string FormatTimeLeft(int seconds) {
    // A negative time shows as 0:00. Minutes have no upper limit and there are no hours: 125 gives
    // 2:05, 3725 gives 62:05.
    const int s = std::max(0, seconds);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

std::string LevelLabel(const Quenza::Gulmora::LoadStageParameter& request) {
    // The index counts from 0 and the label from 1, so index 0 reads "Level 1". A request with a
    // custom parameter shows no number.
    return request.customLoadParameter.empty() ? "Level " + std::to_string(request.stageIndex + 1) : "Custom Level";
}

std::string ResultText(const Quenza::Gulmora::CompleteStageParameter& result) {
    if (result.isWin) {
        std::string text = LiveOps::LocalizationCommon::Get(LiveOps::LocalizationCommon::Congratulation);
        // Keeps the banner from being blank when the language tables give no text.
        return text.empty() ? "Congratulations!" : text;
    }
    // Every loss reason other than `Exploded` reads as time running out.
    return result.loseReason == Quenza::Gulmora::LoseReason::Exploded ? "You die!" : "Time's up!";
}

// --- icons -------------------------------------------------------------------------------------------------

std::shared_ptr<Engine::Sprite> DrawEdibleIcon(const Quenza::Gulmora::EdibleDefinition& definition) {
    // Null tells the callers to use something else: the mission row falls back to a plain tile.
    if (definition.model.empty()) return nullptr;
    // Far parts first: the depth along the view is z cos − y sin.
    std::vector<const Quenza::Gulmora::EdibleModelPart*> parts;
    // Sorts pointers, so the shared definition keeps its own order.
    for (const auto& part : definition.model) parts.push_back(&part);
    const float c = std::cos(kIconPitch), s = std::sin(kIconPitch);
    // Larger depth is painted earlier. At 30 degrees a part at z = 1 has depth 0.87 and one raised
    // to y = 1 has -0.5, so the raised one covers the other. The stable sort keeps the model's
    // order for equal depths.
    std::stable_sort(parts.begin(), parts.end(), [&](const auto* a, const auto* b) {
        return a->pos.z * c - a->pos.y * s > b->pos.z * c - b->pos.y * s;
    });
    std::vector<Piece> pieces;
    for (const auto* part : parts) AddPart(*part, pieces);

    // Each part adds at least one piece and the model is not empty, so these starting values are
    // always replaced.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Piece& piece : pieces) {
        const auto [a, b] = Bounds(piece);
        lo = Vector2::Min(lo, a);
        hi = Vector2::Max(hi, b);
    }
    // Room on each side for the outline plus 4 clear pixels. That is 6.5 per side, which leaves 83
    // of the 96 pixels for the model.
    const float outline = 2.5f, pad = 4.0f + outline;
    // The longer side sets the scale for both axes, so proportions hold. An extent of 2 gives 41.5
    // pixels per unit, and the small floor prevents a division by zero.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
    Picture picture(kIconSize, (lo + hi) * 0.5f, (static_cast<float>(kIconSize) - 2.0f * pad) / extent);
    // One dark outline around the whole model, then the parts over it.
    for (const Piece& piece : pieces) picture.Fill(piece, Color(0.1f, 0.1f, 0.14f, 0.95f), outline);
    // A separate pass, because outlining and painting piece by piece would lay the outlines of
    // near parts over the far ones.
    for (const Piece& piece : pieces) picture.Fill(piece, piece.color);
    return picture.ToSprite(definition.icon.empty() ? definition.id : definition.icon);
}

// Looks in the icon library first, then among the icons already drawn, and last draws the first
// edible with this icon name that has a model. Null means that none of these had it.
std::shared_ptr<Engine::Sprite> FindIcon(const std::string& icon, const Quenza::Gulmora::Database* database) {
    if (icon.empty()) return nullptr;
    if (LiveOps::IconLibrary::Has(icon)) return LiveOps::IconLibrary::Get(icon);
    // Keyed by the icon name alone and kept for the life of the process, so a later call with
    // another database still gets the sprite drawn first.
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> drawn;
    static std::set<std::string> reported;
    if (auto it = drawn.find(icon); it != drawn.end()) return it->second;
    if (database)
        for (const auto& definition : database->allEdibles)
            if (definition && definition->icon == icon)
                if (auto sprite = DrawEdibleIcon(*definition)) return drawn[icon] = sprite;
    // A miss is not cached and the search runs again on the next call, when an edible may have
    // become available; the set limits the log to one line per name.
    if (reported.insert(icon).second) Engine::Log::Error("StageHud: no picture for the icon '" + icon + "'");
    return nullptr;
}

// --- the HUD -----------------------------------------------------------------------------------------------

void StageHud::Awake() {
    // The banner's win text comes from the screen texts; load them when nothing has yet.
    if (LiveOps::LocalizationCommon::CurLangIndex() < 0) LiveOps::LocalizationCommon::Init();
    // `Refresh` skips any part whose object does not exist yet, so the tree is built here, ahead
    // of the updates.
    Build();
}

// Runs after the frame's ordinary updates, so the HUD shows the values they left behind.
void StageHud::LateUpdate() { Refresh(); }

// Creates every fixed object once and does not touch the session, which `InstallStageHud` sets
// only after adding the component. Parts that depend on play start hidden or empty and are left to
// `Refresh`.
void StageHud::Build() {
    using Engine::HorizontalAlignment;
    // Covers the whole canvas at first; `Refresh` moves its anchors to the screen's safe area, and
    // everything below follows.
    Engine::RectTransform* area = Stretch("Safe area", transform());
    safeArea = area;
    Engine::RectTransform* body = Stretch("Content", area);
    // Kept apart from the banner so that the play display can be hidden alone.
    content = body->gameObject();

    // Top bar: level and size on the left, the countdown in the middle, the counters on the right.
    Engine::RectTransform* top = Engine::CreateUIObject("Top bar", body);
    top->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    top->SetPivot(Vector2(0.5f, 1));
    // Stretched across the width, so the first number is a difference: in an area 540 wide the bar
    // is 516 wide.
    top->SetSizeDelta(Vector2(-2 * kMargin, kTopBarHeight));
    top->SetAnchoredPosition(Vector2(0, -kMargin));
    Panel(top, kPanelColor);

    levelText = Label(Node("Level", top, {0, 1}, {0, 1}, {14, -8}, {156, 44}), 30, HorizontalAlignment::Left, true);
    Engine::RectTransform* hole = Node("Hole", top, {0, 1}, {0, 1}, {14, -56}, {156, 38});
    holeInfo = hole->gameObject();
    sizeText = Label(Node("Size", hole, {0, 0.5f}, {0, 0.5f}, {0, 0}, {74, 34}), 22, HorizontalAlignment::Left);
    expFill = Bar(Node("Experience", hole, {0, 0.5f}, {0, 0.5f}, {72, 0}, {84, 18}), kExpColor);

    timeText = Label(Node("Time", top, {0.5f, 1}, {0.5f, 1}, {0, -4}, {170, 58}), 50, HorizontalAlignment::Center);
    timeFill = Bar(Node("Time bar", top, {0.5f, 1}, {0.5f, 1}, {0, -68}, {170, 22}), Color::white());

    // One right-aligned row: the icon at the edge, and the number ending 46 from it, past the 40
    // wide icon and a gap of 6. The rows at -8 and -54 are 42 high and end at 96, inside the bar's
    // 104.
    auto counter = [&](Counter& c, const char* name, float y) {
        Engine::RectTransform* root = Node(name, top, {1, 1}, {1, 1}, {-12, y}, {150, 42});
        c.root = root->gameObject();
        c.icon = Plain(Node("Icon", root, {1, 0.5f}, {1, 0.5f}, {0, 0}, {40, 40}), Color::white());
        c.icon->preserveAspect = true;
        c.count = Label(Node("Count", root, {1, 0.5f}, {1, 0.5f}, {-46, 0}, {104, 42}), 30, HorizontalAlignment::Right);
        // `RefreshCounter` shows the row once the stage asks for it.
        root->gameObject()->SetActive(false);
    };
    counter(coins, "Coins", -8);
    counter(specialItems, "Special items", -54);

    // Missions under the top bar, centred.
    missionRow = Node("Missions", body, {0.5f, 1}, {0.5f, 1}, {0, -(kMargin + kTopBarHeight + 10)}, {0, kEntryHeight});

    // Count-in above the middle, clear of the hole.
    countInText = Label(Node("Count-in", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {500, 110}), 80,
                        HorizontalAlignment::Center, true);
    countInText->gameObject()->SetActive(false);

    // A child of the safe area rather than of the content, so it can show while the content is
    // hidden. Created after the content, it draws over it.
    Engine::RectTransform* band = Engine::CreateUIObject("Banner", area);
    band->SetAnchors(Vector2(0, 0.5f), Vector2(1, 0.5f));
    band->SetSizeDelta(Vector2(0, 150));
    band->SetAnchoredPosition(Vector2(0, 150));
    banner = band->gameObject();
    bannerBack = Plain(band, Color::white());
    bannerText = Label(Stretch("Text", band, 20), 64, HorizontalAlignment::Center, true);
    banner->SetActive(false);
}

// Replaces all entries with one per id, in the given order. Counts and ticks are left for
// `RefreshMissions` to fill in.
void StageHud::RebuildMissions(const std::vector<std::string>& ids) {
    for (MissionEntry& entry : missions)
        if (entry.root) Engine::Object::Destroy(entry.root.Get());
    missions.clear();
    Engine::RectTransform* row = missionRow.Get();
    // Without the row the list stays empty, and the loop in `RefreshMissions` then has nothing to
    // do.
    if (row == nullptr) return;
    const int n = static_cast<int>(ids.size());
    // The exact width of the entries and the gaps between them, which keeps the row centred: three
    // missions take 3 * 88 + 2 * 10 = 284. `RefreshMissions` reads it back to fit the row to the
    // screen.
    row->SetSizeDelta(Vector2(n > 0 ? n * kEntryWidth + (n - 1) * kEntryGap : 0.0f, kEntryHeight));
    const Quenza::Gulmora::Database* database = session ? session->database.get() : nullptr;
    for (int i = 0; i < n; ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        Engine::RectTransform* root =
            Node("Mission", row, {0, 0.5f}, {0, 0.5f}, {i * (kEntryWidth + kEntryGap), 0}, {kEntryWidth, kEntryHeight});
        Panel(root, kPanelColor);
        MissionEntry entry;
        entry.id = id;
        entry.root = root->gameObject();
        Engine::Image* icon = Plain(Node("Icon", root, {0.5f, 1}, {0.5f, 1}, {0, -6}, {64, 64}), Color::white());
        icon->preserveAspect = true;
        const auto definition = database ? database->FindEdible(id) : nullptr;
        std::shared_ptr<Engine::Sprite> sprite = definition ? FindIcon(definition->icon, database) : nullptr;
        // Covers an edible whose icon name is empty or unknown but which has a model. This sprite
        // is not cached, so it is painted again at the next rebuild.
        if (!sprite && definition) sprite = DrawEdibleIcon(*definition);
        if (sprite) {
            icon->SetSprite(sprite);
        } else {
            // Nothing to draw: a plain tile in the edible's colour.
            icon->SetSprite(PanelSprite());
            icon->type = Engine::Image::Type::Sliced;
            // Takes the colour of the first model part. An unknown id or an empty model leaves the
            // tile white.
            if (definition && !definition->model.empty())
                icon->SetColor(Quenza::Gulmora::StageAssets::ParseColor(definition->model.front().color));
        }
        entry.icon = icon;
        entry.count = Label(Node("Count", root, {0.5f, 0}, {0.5f, 0}, {0, 2}, {kEntryWidth, 36}), 28,
                            Engine::HorizontalAlignment::Center);
        // Sits where the count is; `RefreshMissions` shows one of the two at a time.
        Engine::Image* tick = Plain(Node("Done", root, {0.5f, 0}, {0.5f, 0}, {0, 5}, {30, 30}), Color::white());
        tick->SetSprite(TickSprite());
        entry.tick = tick->gameObject();
        tick->gameObject()->SetActive(false);
        missions.push_back(std::move(entry));
    }
}

void StageHud::RefreshMissions() {
    // Runs only after `Refresh` has found a session, a manager and a request, so none of them is
    // checked again here.
    const Quenza::Gulmora::StageManager* manager = session->manager.Get();
    const Quenza::Gulmora::Player* hole = manager->player.Get();
    // The hole counts its own copies down; before it exists the request's list shows.
    const std::vector<Quenza::Gulmora::RecipeItem>& list =
        hole ? hole->missions : manager->loadStageParameter->swappedMissionList;
    // Entries are matched by position, so a changed order also rebuilds the row and a repeated id
    // gets an entry of its own.
    std::vector<std::string> ids;
    for (const auto& mission : list) ids.push_back(mission.Id);
    bool same = ids.size() == missions.size();
    for (std::size_t i = 0; same && i < ids.size(); ++i) same = missions[i].id == ids[i];
    // Objects are destroyed and made only when the ids change; a falling count just updates the
    // labels below.
    if (!same) RebuildMissions(ids);

    for (std::size_t i = 0; i < missions.size(); ++i) {
        MissionEntry& entry = missions[i];
        const int left = list[i].Count;
        // A count below zero is also done, so no negative number appears.
        const bool done = left <= 0;
        SetText(entry.count, done ? std::string() : std::to_string(left));
        SetActive(entry.count, !done);
        SetActive(entry.tick.Get(), done);
        if (Engine::Image* icon = entry.icon.Get()) {
            Color tint = icon->color();
            // Only the alpha changes, which preserves the colour of a plain tile.
            tint.a = done ? 0.5f : 1.0f;
            SetColor(icon, tint);
        }
    }
    if (Engine::RectTransform* row = missionRow.Get()) {
        // A long list shrinks to the safe area's width.
        const float room = safeArea ? safeArea->rect().width - 2 * kMargin : row->sizeDelta().x;
        // Only ever shrinks, by the same factor both ways. Six missions need 578, so with 516 of
        // room the scale is about 0.89. A width of zero or less keeps scale 1 instead of
        // collapsing or mirroring the row.
        const float scale = row->sizeDelta().x > room && room > 0.0f ? room / row->sizeDelta().x : 1.0f;
        if (row->localScale().x != scale) row->SetLocalScale(Engine::Vector3(scale, scale, 1));
    }
}

void StageHud::RefreshCounter(Counter& counter, bool shown, const std::string& icon, int count, const char* fallbackIcon) {
    SetActive(counter.root.Get(), shown);
    // A hidden counter keeps its last icon and number, and both are brought up to date when it
    // shows again.
    if (!shown) return;
    Engine::Image* image = counter.icon.Get();
    // The icon is looked up only when its name changes or the image still has none, not on every
    // refresh.
    if (image && (counter.iconName != icon || !image->sprite())) {
        counter.iconName = icon;
        std::shared_ptr<Engine::Sprite> sprite = icon.empty() ? nullptr : FindIcon(icon, session->database.get());
        // The fallback serves both an empty name and one for which `FindIcon` has no picture.
        image->SetSprite(sprite ? sprite : LiveOps::IconLibrary::Get(fallbackIcon));
    }
    SetText(counter.count, std::to_string(count));
}

void StageHud::Refresh() {
    using namespace Quenza::Gulmora;
    if (Engine::RectTransform* area = safeArea.Get()) {
        // At least 1, so that a window without size does not divide by zero.
        const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
        const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
        const Engine::Rect safe = Engine::Screen::safeArea();
        // Anchors are fractions of the parent, so the pixel rectangle is divided by the screen
        // size: a safe area ending at 950 of 1000 pixels gives a top anchor of 0.95.
        const Vector2 lo(safe.xMin() / w, safe.yMin() / h), hi(safe.xMax() / w, safe.yMax() / h);
        if (area->anchorMin() != lo || area->anchorMax() != hi) area->SetAnchors(lo, hi);
    }

    const StageManager* manager = session ? session->manager.Get() : nullptr;
    const std::shared_ptr<LoadStageParameter> request = manager ? manager->loadStageParameter : nullptr;
    // The level definition is required as well, because the time bar below needs its duration.
    const bool staged = request && request->levelDefinition;
    SetActive(content.Get(), staged);
    // Does not depend on `staged`, so the banner can show the result when the content is hidden.
    const bool ended = session && session->result;
    SetActive(banner.Get(), ended);
    if (ended) {
        SetText(bannerText, ResultText(*session->result));
        SetColor(bannerBack.Get(), session->result->isWin ? Color(0.18f, 0.66f, 0.32f, 0.88f) : Color(0.84f, 0.24f, 0.2f, 0.88f));
    }
    // From here on the manager, the request and its level definition are known to exist.
    if (!staged) return;

    SetText(levelText, LevelLabel(*request));

    const int left = manager->stageTimer->Value();
    // At least 1, as the share is divided by it.
    const int duration = std::max(1, request->levelDefinition->GetDurationInSeconds(manager->IsIAA()));
    // Goes above 1 if more time is left than the level's duration; the bar then stays full and
    // blue.
    const float share = static_cast<float>(left) / static_cast<float>(duration);
    SetText(timeText, FormatTimeLeft(left));
    SetColor(timeText.Get(), left <= 10 ? kTimeRed : Color::white());
    if (Engine::RectTransform* fill = timeFill.Get()) {
        SetFraction(fill, share);
        // Blue above two thirds, yellow above one third, red below. Of 90 seconds, 61 left is
        // blue, 45 yellow and 20 red. The text turns red by its own rule, at 10 seconds.
        const Color colour = share > 2.0f / 3.0f ? Color(0.3f, 0.65f, 1.0f, 1.0f)
                             : share > 1.0f / 3.0f ? Color(1.0f, 0.8f, 0.2f, 1.0f)
                                                   : Color(0.95f, 0.3f, 0.25f, 1.0f);
        SetColor(fill->gameObject()->GetComponent<Engine::Image>(), colour);
    }

    // Null until the hole exists. Size and experience are hidden until then, while the rest of the
    // HUD already shows.
    const Player* hole = manager->player.Get();
    SetActive(holeInfo.Get(), hole != nullptr);
    if (hole) {
        SetText(sizeText, "Size " + std::to_string(hole->level));
        const int need = hole->holeConfig ? hole->holeConfig->GetRequiredXp(hole->level, false) : 0;
        // With no requirement, as when the hole has no configuration, the bar is full. Otherwise
        // 30 of 40 points give 0.75.
        if (Engine::RectTransform* fill = expFill.Get()) SetFraction(fill, need > 0 ? hole->exp / static_cast<float>(need) : 1.0f);
    }

    // These hold plain state that the HUD only reads: whether each counter is shown, its icon name
    // and its number.
    const GameplayUI& ui = manager->gameplayUI;
    RefreshCounter(coins, ui.coinCollectionGameplayUI.shown, ui.coinCollectionGameplayUI.icon,
                   ui.coinCollectionGameplayUI.count, "coin");
    RefreshCounter(specialItems, ui.boxCollectionGameplayUI.shown, ui.boxCollectionGameplayUI.icon,
                   ui.boxCollectionGameplayUI.count, "task_collect_item");
    RefreshMissions();

    const std::string countIn = session->screens ? session->screens->countInText : std::string();
    // The result has priority: a count-in text still set when the stage ends is hidden, as the
    // banner takes the same place.
    SetActive(countInText, !countIn.empty() && !ended);
    if (!countIn.empty()) SetText(countInText, countIn);
}

StageHud* InstallStageHud(const Quenza::Gulmora::StageSession* session) {
    // Nothing is created in this case, so the caller has to be ready for a null HUD.
    if (session == nullptr) {
        Engine::Log::Error("StageHud: no stage session to show; the HUD is not built");
        return nullptr;
    }
    Engine::RectTransform* root = Engine::CreateUIObject("Stage HUD");
    root->gameObject()->AddComponent<Engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    // The whole reference screen stays in view whatever the window's shape.
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    // Uses the smaller of the two scale factors, so the canvas never gets smaller than the
    // reference. A 1080 by 2400 window has factors 2 and 2.5; it takes 2 and gives a canvas of 540
    // by 1200.
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    auto* group = root->gameObject()->AddComponent<Engine::CanvasGroup>();
    // Lets touches on the whole HUD pass through to what lies beneath it.
    group->blocksRaycasts = false;
    group->interactable = false;
    StageHud* hud = root->gameObject()->AddComponent<StageHud>();
    // The HUD reads through this pointer at each refresh, so the session has to outlive it.
    hud->session = session;
    // Fills the HUD at once instead of leaving the built defaults until the first `LateUpdate`.
    hud->Refresh();
    return hud;
}

} // namespace Gulmora::App
