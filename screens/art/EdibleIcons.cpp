#include "screens/art/EdibleIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ShapePainter.h"
#include "engine/render/Sprite.h"
#include "game/level/Database.h"
#include "game/level/EdibleDefinition.h"
#include "game/play/StageAssets.h"
#include "liveops/assets/IconLibrary.h"

namespace Quenza::Gulmora {

namespace {

using Engine::Color;
using Engine::Vector2;

/// One filled shape of an edible's picture, in the model's view units (y up).
struct Piece {
    enum class Kind { Box, Ellipse, Triangle };
    Kind kind = Kind::Box;
    Vector2 a, b, c;     ///< Box: centre, half size; Ellipse: centre, radii; Triangle: corners
    float radius = 0.0f; ///< Box: corner rounding
    Vector2 pivot;       ///< the point the piece turns around
    float angle = 0.0f;  ///< the turn, radians counter-clockwise
    Color color;         ///< its colour
};

/// The piece as a shape of the painter, in the piece's units.
Engine::Shapes::Shape ShapeOf(const Piece& piece) {
    Engine::Shapes::Shape shape;
    switch (piece.kind) {
    case Piece::Kind::Box: shape = Engine::Shapes::Box(piece.a, piece.b, piece.radius); break;
    case Piece::Kind::Ellipse: shape = Engine::Shapes::Ellipse(piece.a, piece.b); break;
    case Piece::Kind::Triangle: shape = Engine::Shapes::Triangle(piece.a, piece.b, piece.c); break;
    }
    return Engine::Shapes::Turned(std::move(shape), piece.pivot, piece.angle);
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
    }
    if (piece.angle == 0.0f) return {lo, hi};
    const float cs = std::cos(piece.angle), sn = std::sin(piece.angle);
    Vector2 rlo(1e30f, 1e30f), rhi(-1e30f, -1e30f);
    for (Vector2 corner : {lo, Vector2(lo.x, hi.y), hi, Vector2(hi.x, lo.y)}) {
        const Vector2 d = corner - piece.pivot;
        const Vector2 turned = piece.pivot + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        rlo = Vector2::Min(rlo, turned);
        rhi = Vector2::Max(rhi, turned);
    }
    return {rlo, rhi};
}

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

/// Pixels of an edible icon.
constexpr int kIconSize = 96;
/// How far the icon's view looks down on the model, radians.
constexpr float kIconPitch = 30.0f * std::numbers::pi_v<float> / 180.0f;
/// The dark outline around the whole model: its colour and width in pixels.
const Color kOutlineColor(0.1f, 0.1f, 0.14f, 0.95f);
constexpr float kOutlineWidth = 2.5f;

/// The pieces of one model part seen from the front and `kIconPitch` above: a point (x, y, z) of the model
/// lands at (x, y cos + z sin). Faces turned up are lighter; turns other than about z are left out.
void AddPart(const EdibleModelPart& part, std::vector<Piece>& pieces) {
    const float c = std::cos(kIconPitch), s = std::sin(kIconPitch);
    const Engine::Vector3 p = part.pos, k = part.scale;
    auto along = [&](float y, float z) { return y * c + z * s; };
    const Color base = StageAssets::ParseColor(part.color);
    const Color front = Engine::Shapes::Shade(base, 0.92f), top = Lighten(base, 0.22f);
    const std::size_t first = pieces.size();
    const float rx = std::abs(k.x) * 0.5f;
    if (part.shape == "Sphere") {
        const Vector2 centre(p.x, along(p.y, p.z));
        const Vector2 radii(rx, 0.5f * std::hypot(k.y * c, k.z * s));
        pieces.push_back(Ellipse(centre, radii, base));
        pieces.push_back(Ellipse(centre + Vector2(-0.28f * radii.x, 0.32f * radii.y), radii * 0.32f, Lighten(base, 0.45f) * Color(1, 1, 1, 0.75f)));
    } else if (part.shape == "Cylinder" || part.shape == "Capsule") {
        // The unit cylinder and capsule are 2 high.
        const float bottom = along(p.y - k.y, p.z), up = along(p.y + k.y, p.z), rz = std::abs(k.z) * 0.5f * s;
        if (part.shape == "Capsule") {
            pieces.push_back(Box(Vector2(p.x, (bottom + up) * 0.5f), Vector2(rx, (up - bottom) * 0.5f), base, rx));
        } else {
            pieces.push_back(Ellipse(Vector2(p.x, bottom), Vector2(rx, rz), front));
            pieces.push_back(Box(Vector2(p.x, (bottom + up) * 0.5f), Vector2(rx, (up - bottom) * 0.5f), front));
            pieces.push_back(Ellipse(Vector2(p.x, up), Vector2(rx, rz), top));
        }
    } else if (part.shape == "Cone") {
        // The unit cone stands on its base at the part's position, tip 1 above.
        const float foot = along(p.y, p.z), tip = along(p.y + k.y, p.z), rz = std::abs(k.z) * 0.5f * s;
        pieces.push_back(Ellipse(Vector2(p.x, foot), Vector2(rx, rz), Engine::Shapes::Shade(base, 0.8f)));
        Piece cone;
        cone.kind = Piece::Kind::Triangle, cone.color = base;
        cone.a = Vector2(p.x - rx, foot), cone.b = Vector2(p.x + rx, foot), cone.c = Vector2(p.x, tip);
        pieces.push_back(cone);
    } else { // Cube
        const float hy = std::abs(k.y) * 0.5f, hz = std::abs(k.z) * 0.5f;
        const float bottom = along(p.y - hy, p.z - hz), edge = along(p.y + hy, p.z - hz), back = along(p.y + hy, p.z + hz);
        pieces.push_back(Box(Vector2(p.x, (bottom + edge) * 0.5f), Vector2(rx, (edge - bottom) * 0.5f), front));
        pieces.push_back(Box(Vector2(p.x, (edge + back) * 0.5f), Vector2(rx, (back - edge) * 0.5f), top));
    }
    const float turn = part.rot.z * std::numbers::pi_v<float> / 180.0f;
    for (std::size_t i = first; i < pieces.size(); ++i) {
        pieces[i].pivot = Vector2(p.x, along(p.y, p.z));
        pieces[i].angle = turn;
    }
}

} // namespace

std::shared_ptr<Engine::Sprite> DrawEdibleIcon(const EdibleDefinition& definition) {
    if (definition.model.empty()) return nullptr;
    // Far parts first: the depth along the view is z cos − y sin.
    std::vector<const EdibleModelPart*> parts;
    for (const auto& part : definition.model) parts.push_back(&part);
    const float c = std::cos(kIconPitch), s = std::sin(kIconPitch);
    std::stable_sort(parts.begin(), parts.end(), [&](const auto* a, const auto* b) {
        return a->pos.z * c - a->pos.y * s > b->pos.z * c - b->pos.y * s;
    });
    std::vector<Piece> pieces;
    for (const auto* part : parts) AddPart(*part, pieces);

    // The model's bounds fill the picture, less a margin for the outline.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Piece& piece : pieces) {
        const auto [a, b] = Bounds(piece);
        lo = Vector2::Min(lo, a);
        hi = Vector2::Max(hi, b);
    }
    const float pad = 4.0f + kOutlineWidth;
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
    const float scale = (static_cast<float>(kIconSize) - 2.0f * pad) / extent;
    std::vector<Engine::Shapes::Shape> shapes;
    for (const Piece& piece : pieces) shapes.push_back(Engine::Shapes::InView(ShapeOf(piece), (lo + hi) * 0.5f, scale, kIconSize, kIconSize));

    Engine::ShapePainter painter(kIconSize);
    // One dark outline around the whole model, then the parts over it.
    for (const Engine::Shapes::Shape& shape : shapes) painter.Fill(Engine::Shapes::Grown(shape, kOutlineWidth), kOutlineColor);
    for (std::size_t i = 0; i < shapes.size(); ++i) painter.Fill(shapes[i], pieces[i].color);
    return painter.ToSprite(definition.icon.empty() ? definition.id : definition.icon);
}

std::shared_ptr<Engine::Sprite> FindIcon(const std::string& icon, const Database* database) {
    if (icon.empty()) return nullptr;
    if (LiveOps::IconLibrary::Has(icon)) return LiveOps::IconLibrary::Get(icon);
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> drawn;
    static std::set<std::string> reported;
    if (auto it = drawn.find(icon); it != drawn.end()) return it->second;
    if (database)
        for (const auto& definition : database->allEdibles)
            if (definition && definition->icon == icon)
                if (auto sprite = DrawEdibleIcon(*definition)) return drawn[icon] = sprite;
    if (reported.insert(icon).second) Engine::Log::Error("EdibleIcons: no picture for the icon '" + icon + "'");
    return nullptr;
}

} // namespace Quenza::Gulmora
