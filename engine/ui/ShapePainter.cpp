#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"

namespace Engine {

namespace Shapes {

// --- the shape tree ------------------------------------------------------------------------------------

struct Shape::Node {
    enum class Kind { Empty, Circle, Ring, Box, Segment, Ellipse, Triangle, Polygon, Union, Cut, Grown, Turned, InView };
    Kind kind = Kind::Empty;
    Vector2 v[3];                 ///< centres, corners, ends, half sizes, radii, pivots (by kind)
    float f[4] = {0, 0, 0, 0};    ///< radii, widths, the turn's cosine and sine, the view's scale and size
    std::vector<Vector2> points;  ///< a polygon's points
    std::shared_ptr<const Node> a, b; ///< the operands of an operation
    Vector2 lo, hi;               ///< the box the shape lies within: nothing is nearer than half a pixel outside it
    /// The distance changes no faster than the point moves (true of every shape but the approximated
    /// ellipse), so one sample tells a whole block of pixels that lies clear of the edge.
    bool exact = true;
};

namespace {

using Node = Shape::Node;
using Kind = Node::Kind;

constexpr float kInf = std::numeric_limits<float>::infinity();
/// The distance of the empty shape, everywhere.
constexpr float kNowhere = 1e30f;

std::shared_ptr<Node> Make(Kind kind) {
    auto n = std::make_shared<Node>();
    n->kind = kind;
    return n;
}

/// Bounds that cover everywhere: a shape whose parameters are out of the ordinary is never culled.
void Everywhere(Node& n) {
    n.lo = Vector2(-kInf, -kInf);
    n.hi = Vector2(kInf, kInf);
}

void SetBounds(Node& n, Vector2 lo, Vector2 hi) {
    n.lo = lo;
    n.hi = hi;
    if (std::isnan(lo.x) || std::isnan(lo.y) || std::isnan(hi.x) || std::isnan(hi.y)) Everywhere(n);
}

bool Empty(const Node& n) { return n.lo.x > n.hi.x || n.lo.y > n.hi.y; }

/// The squared distance from `p` to the node's box (0 inside it or for a box that covers everywhere).
float BoxDistanceSq(const Node& n, Vector2 p) {
    const float dx = std::max({n.lo.x - p.x, p.x - n.hi.x, 0.0f});
    const float dy = std::max({n.lo.y - p.y, p.y - n.hi.y, 0.0f});
    return dx * dx + dy * dy;
}

float Eval(const Node& n, Vector2 p) {
    switch (n.kind) {
    case Kind::Empty: return kNowhere;
    case Kind::Circle: return std::hypot(p.x - n.v[0].x, p.y - n.v[0].y) - n.f[0];
    case Kind::Ring: return std::fabs(std::hypot(p.x - n.v[0].x, p.y - n.v[0].y) - n.f[0]) - n.f[1];
    case Kind::Box: {
        const Vector2 centre = n.v[0], half = n.v[1];
        const float r = n.f[0];
        const float qx = std::fabs(p.x - centre.x) - half.x + r;
        const float qy = std::fabs(p.y - centre.y) - half.y + r;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case Kind::Segment: {
        const Vector2 a = n.v[0], b = n.v[1];
        const float px = p.x - a.x, py = p.y - a.y, dx = b.x - a.x, dy = b.y - a.y;
        const float len = dx * dx + dy * dy;
        const float h = len > 0.0f ? std::clamp((px * dx + py * dy) / len, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * h, py - dy * h) - n.f[0];
    }
    case Kind::Ellipse: {
        const Vector2 r = n.v[1];
        const Vector2 d = p - n.v[0];
        const float k0 = (d / r).magnitude(), k1 = (d / (r * r)).magnitude();
        return k1 < 1e-6f ? -std::min(r.x, r.y) : k0 * (k0 - 1.0f) / k1;
    }
    case Kind::Triangle: {
        float nearest = 1e30f, inside = 1e30f;
        const float side = n.f[0];
        for (int i = 0; i < 3; ++i) {
            const Vector2 e = n.v[(i + 1) % 3] - n.v[i], v = p - n.v[i];
            const float len = Vector2::Dot(e, e);
            const Vector2 pq = v - e * (len > 0.0f ? std::clamp(Vector2::Dot(v, e) / len, 0.0f, 1.0f) : 0.0f);
            nearest = std::min(nearest, Vector2::Dot(pq, pq));
            inside = std::min(inside, side * (v.x * e.y - v.y * e.x));
        }
        return inside > 0.0f ? -std::sqrt(nearest) : std::sqrt(nearest);
    }
    case Kind::Polygon: {
        // The nearest edge by squared distance first; the exact distance (hypot) is taken only of the edges
        // that could be nearest once rounded, so the answer is the one every edge's hypot would give.
        const std::vector<Vector2>& points = n.points;
        // The vector from the nearest point of the edge from `points[i]` to `points[j]` to `p`.
        auto toEdge = [&](std::size_t i, std::size_t j) {
            const Vector2 a = points[i], b = points[j];
            const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
            const float len = ex * ex + ey * ey;
            const float h = len > 0.0f ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
            return Vector2(wx - ex * h, wy - ey * h);
        };
        float nearestSq = kInf;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 q = toEdge(i, j);
            nearestSq = std::min(nearestSq, q.x * q.x + q.y * q.y);
            const Vector2 a = points[i], b = points[j];
            if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
        }
        const float candidate = nearestSq * (1.0f + 1e-5f) + 1e-30f;
        float d = 1e30f;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 q = toEdge(i, j);
            if (q.x * q.x + q.y * q.y <= candidate) d = std::min(d, std::hypot(q.x, q.y));
        }
        return inside ? -d : d;
    }
    case Kind::Union: {
        // A side farther from the point than the other's distance (with a pixel to spare) cannot be nearer.
        const float da = Eval(*n.a, p);
        if (std::isfinite(da)) {
            const float m = std::max(da, 0.0f) + 1.0f;
            if (BoxDistanceSq(*n.b, p) >= m * m) return da;
        }
        return std::min(da, Eval(*n.b, p));
    }
    case Kind::Cut: {
        // A cut whose box lies far from the point leaves the distance as it is.
        const float da = Eval(*n.a, p);
        if (std::isfinite(da)) {
            const float m = std::max(-da, 0.0f) + 1.0f;
            if (BoxDistanceSq(*n.b, p) >= m * m) return da;
        }
        return std::max(da, -Eval(*n.b, p));
    }
    case Kind::Grown: return Eval(*n.a, p) - n.f[0];
    case Kind::Turned: {
        const Vector2 pivot = n.v[0];
        const float cs = n.f[0], sn = n.f[1];
        const Vector2 d = p - pivot;
        return Eval(*n.a, pivot + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
    }
    case Kind::InView: {
        const float scale = n.f[0], w = n.f[1], h = n.f[2];
        const Vector2 fromMiddle(p.x - 0.5f * w, (h - p.y) - 0.5f * h);
        return Eval(*n.a, n.v[0] + fromMiddle / scale) * scale;
    }
    }
    return kNowhere;
}

std::shared_ptr<const Node> EmptyNode() {
    static const std::shared_ptr<const Node> empty = [] {
        auto n = Make(Kind::Empty);
        n->lo = Vector2(kInf, kInf);
        n->hi = Vector2(-kInf, -kInf);
        return std::shared_ptr<const Node>(std::move(n));
    }();
    return empty;
}

} // namespace

Shape::Shape() : m_node(EmptyNode()) {}

float Shape::operator()(Vector2 p) const { return Eval(*m_node, p); }

Vector2 Shape::boundsMin() const { return m_node->lo; }

Vector2 Shape::boundsMax() const { return m_node->hi; }

// --- shapes --------------------------------------------------------------------------------------------

Shape Circle(Vector2 centre, float radius) {
    auto n = Make(Kind::Circle);
    n->v[0] = centre;
    n->f[0] = radius;
    const float r = std::max(radius, 0.0f);
    SetBounds(*n, centre - Vector2(r, r), centre + Vector2(r, r));
    return Shape(std::move(n));
}

Shape Ring(Vector2 centre, float radius, float halfWidth) {
    auto n = Make(Kind::Ring);
    n->v[0] = centre;
    n->f[0] = radius;
    n->f[1] = halfWidth;
    const float r = std::fabs(radius) + std::max(halfWidth, 0.0f);
    SetBounds(*n, centre - Vector2(r, r), centre + Vector2(r, r));
    return Shape(std::move(n));
}

Shape Box(Vector2 centre, Vector2 half, float radius) {
    auto n = Make(Kind::Box);
    n->v[0] = centre;
    n->v[1] = half;
    n->f[0] = std::min({radius, half.x, half.y});
    if (half.x >= 0.0f && half.y >= 0.0f && n->f[0] >= 0.0f) SetBounds(*n, centre - half, centre + half);
    else Everywhere(*n);
    return Shape(std::move(n));
}

Shape Segment(Vector2 a, Vector2 b, float radius) {
    auto n = Make(Kind::Segment);
    n->v[0] = a;
    n->v[1] = b;
    n->f[0] = radius;
    const float r = std::max(radius, 0.0f);
    SetBounds(*n, Vector2::Min(a, b) - Vector2(r, r), Vector2::Max(a, b) + Vector2(r, r));
    return Shape(std::move(n));
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    auto n = Make(Kind::Ellipse);
    const Vector2 r(std::max(radii.x, 1e-4f), std::max(radii.y, 1e-4f));
    n->v[0] = centre;
    n->v[1] = r;
    n->exact = false;
    // The approximated distance can fall below half a pixel far from a long thin ellipse, wherever the
    // picture's scale puts that: no box bounds it, so the ellipse is painted over the whole picture.
    Everywhere(*n);
    return Shape(std::move(n));
}

Shape Triangle(Vector2 a, Vector2 b, Vector2 c) {
    auto n = Make(Kind::Triangle);
    n->v[0] = a;
    n->v[1] = b;
    n->v[2] = c;
    const Vector2 e0 = b - a, e2 = a - c;
    n->f[0] = e0.x * e2.y - e0.y * e2.x < 0.0f ? -1.0f : 1.0f;
    SetBounds(*n, Vector2::Min(a, Vector2::Min(b, c)), Vector2::Max(a, Vector2::Max(b, c)));
    return Shape(std::move(n));
}

Shape Polygon(std::vector<Vector2> points) {
    if (points.size() < 3) {
        Log::Error("ShapePainter: a polygon needs at least 3 points; it stays empty");
        return Shape();
    }
    auto n = Make(Kind::Polygon);
    Vector2 lo = points.front(), hi = points.front();
    for (const Vector2& p : points) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    n->points = std::move(points);
    SetBounds(*n, lo, hi);
    return Shape(std::move(n));
}

Shape Union(Shape a, Shape b) {
    auto n = Make(Kind::Union);
    n->a = a.tree();
    n->b = b.tree();
    n->exact = n->a->exact && n->b->exact;
    const Node &x = *n->a, &y = *n->b;
    if (Empty(x)) SetBounds(*n, y.lo, y.hi);
    else if (Empty(y)) SetBounds(*n, x.lo, x.hi);
    else SetBounds(*n, Vector2::Min(x.lo, y.lo), Vector2::Max(x.hi, y.hi));
    return Shape(std::move(n));
}

Shape Cut(Shape a, Shape b) {
    auto n = Make(Kind::Cut);
    n->a = a.tree();
    n->b = b.tree();
    n->exact = n->a->exact && n->b->exact;
    SetBounds(*n, n->a->lo, n->a->hi);
    return Shape(std::move(n));
}

Shape Grown(Shape shape, float width) {
    auto n = Make(Kind::Grown);
    n->a = shape.tree();
    n->exact = n->a->exact;
    n->f[0] = width;
    const float w = std::max(width, 0.0f);
    if (Empty(*n->a)) SetBounds(*n, n->a->lo, n->a->hi);
    else SetBounds(*n, n->a->lo - Vector2(w, w), n->a->hi + Vector2(w, w));
    return Shape(std::move(n));
}

Shape Turned(Shape shape, Vector2 pivot, float angle) {
    if (angle == 0.0f) return shape;
    auto n = Make(Kind::Turned);
    n->a = shape.tree();
    n->exact = n->a->exact;
    n->v[0] = pivot;
    // The point is turned back onto the unturned shape.
    const float cs = std::cos(-angle), sn = std::sin(-angle);
    n->f[0] = cs;
    n->f[1] = sn;
    const Node& inner = *n->a;
    if (Empty(inner)) SetBounds(*n, inner.lo, inner.hi);
    else if (!std::isfinite(inner.lo.x) || !std::isfinite(inner.lo.y) || !std::isfinite(inner.hi.x) || !std::isfinite(inner.hi.y))
        Everywhere(*n);
    else {
        // The box around the inner box's corners turned forward.
        Vector2 lo(kInf, kInf), hi(-kInf, -kInf);
        for (const Vector2 corner : {inner.lo, Vector2(inner.hi.x, inner.lo.y), inner.hi, Vector2(inner.lo.x, inner.hi.y)}) {
            const Vector2 e = corner - pivot;
            const Vector2 q = pivot + Vector2(e.x * cs + e.y * sn, e.y * cs - e.x * sn);
            lo = Vector2::Min(lo, q);
            hi = Vector2::Max(hi, q);
        }
        SetBounds(*n, lo, hi);
    }
    return Shape(std::move(n));
}

Shape InView(Shape shape, Vector2 centre, float scale, int width, int height) {
    auto n = Make(Kind::InView);
    n->a = shape.tree();
    n->exact = n->a->exact;
    n->v[0] = centre;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    n->f[0] = scale;
    n->f[1] = w;
    n->f[2] = h;
    const Node& inner = *n->a;
    if (Empty(inner)) SetBounds(*n, inner.lo, inner.hi);
    else if (!(scale > 0.0f) || !std::isfinite(scale)) Everywhere(*n);
    else {
        // Units with y up onto pixels with y down.
        const auto x = [&](float u) { return (u - centre.x) * scale + 0.5f * w; };
        const auto y = [&](float u) { return h - ((u - centre.y) * scale + 0.5f * h); };
        SetBounds(*n, Vector2(x(inner.lo.x), y(inner.hi.y)), Vector2(x(inner.hi.x), y(inner.lo.y)));
    }
    return Shape(std::move(n));
}

Color Shade(Color color, float factor) {
    return Color(std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
                 std::clamp(color.b * factor, 0.0f, 1.0f), color.a);
}

} // namespace Shapes

// --- the painter ---------------------------------------------------------------------------------------

ShapePainter::ShapePainter(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    if (width < 1 || height < 1) Log::Error("ShapePainter: a picture needs at least 1 x 1 pixels; painting 1 x 1");
}

void ShapePainter::Fill(const Shapes::Shape& shape, Color color) { m_strokes.push_back({shape, color}); }

void ShapePainter::Settle() const {
    if (m_pixels.empty()) m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), Color::clear());
    for (const Stroke& stroke : m_strokes) {
        if (!stroke.grey) {
            Paint(stroke.shape, stroke.color);
            continue;
        }
        for (Color& c : m_pixels) {
            const float l = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * stroke.factor;
            c.r = c.g = c.b = l;
        }
    }
    m_strokes.clear();
}

void ShapePainter::Paint(const Shapes::Shape& shape, Color color) const {
    // Only pixels whose centre lies within a pixel and a half of the shape's box can be covered (a pixel is
    // covered below half a pixel from the edge); the rest of the picture is left as it is.
    const Vector2 lo = shape.boundsMin(), hi = shape.boundsMax();
    if (!(lo.x <= hi.x) || !(lo.y <= hi.y)) return;
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    const int x0 = static_cast<int>(std::floor(std::clamp(lo.x - 1.5f, 0.0f, w)));
    const int x1 = static_cast<int>(std::ceil(std::clamp(hi.x + 1.5f, 0.0f, w)));
    const int y0 = static_cast<int>(std::floor(std::clamp(lo.y - 1.5f, 0.0f, h)));
    const int y1 = static_cast<int>(std::ceil(std::clamp(hi.y + 1.5f, 0.0f, h)));

    auto blend = [&](int x, int y, float cover) {
        Color& dst = m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
        const float a = cover + dst.a * (1.0f - cover);
        auto mix = [&](float under, float over) { return (over * cover + under * dst.a * (1.0f - cover)) / a; };
        dst = Color(mix(dst.r, color.r), mix(dst.g, color.g), mix(dst.b, color.b), a);
    };
    auto pixel = [&](int x, int y) {
        const float d = shape(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * color.a;
        if (cover > 0.0f) blend(x, y, cover); // also skips a distance that is not a number
    };
    if (!shape.tree()->exact) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixel(x, y);
        return;
    }
    // Blocks of pixels: a block whose middle lies farther from the edge than its corners' pixel centres (and
    // the half pixel of the edge's blur, with room for rounding) is wholly outside, left as it is, or wholly
    // inside, every pixel fully covered; only blocks the edge crosses are painted pixel by pixel.
    constexpr int kBlock = 8;
    const float reach = std::sqrt(2.0f) * 0.5f * static_cast<float>(kBlock - 1) + 0.5f;
    for (int by = y0; by < y1; by += kBlock) {
        const int ey = std::min(by + kBlock, y1);
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1);
            const float d = shape(Vector2(0.5f * static_cast<float>(bx + ex), 0.5f * static_cast<float>(by + ey)));
            const float clear = reach + 0.05f + 1e-4f * std::fabs(d);
            if (d >= clear) continue;
            if (d <= -clear) {
                if (color.a > 0.0f)
                    for (int y = by; y < ey; ++y)
                        for (int x = bx; x < ex; ++x) blend(x, y, color.a);
                continue;
            }
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) pixel(x, y);
        }
    }
}

void ShapePainter::Outlined(const Shapes::Shape& shape, Color color, Color outline, float width) {
    Fill(Shapes::Grown(shape, width), outline);
    Fill(shape, color);
}

void ShapePainter::Grey(float factor) { m_strokes.push_back({Shapes::Shape(), Color::clear(), true, factor}); }

Color ShapePainter::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::clear();
    Settle();
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

std::vector<Color32> ShapePainter::Pixels() const {
    // Rounds halves away from zero as lround does, without its call: the value is never negative.
    auto byte = [](float v) {
        const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        if (!(x >= 0.0f)) return static_cast<uint8_t>(std::lround(x)); // not a number: as lround has it
        const int whole = static_cast<int>(x);
        return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    Settle();
    std::vector<Color32> out(m_pixels.size());
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Color c = GetPixel(x, y);
            out[static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
                Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    }
    return out;
}

std::shared_ptr<UITexture> ShapePainter::ToTexture(const std::string& name) const {
    // The texture keeps the strokes, not the pixels: a copy paints them when the texture is first read.
    auto texture = UITexture::FromSource(m_width, m_height, [picture = *this] {
        const ShapePainter copy = picture;
        return copy.Pixels();
    });
    texture->name = name;
    return texture;
}

std::shared_ptr<Sprite> ShapePainter::ToSprite(const std::string& name, Vector4 border) const {
    auto sprite = Sprite::Create(ToTexture(name), Rect(0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height)),
                                 Vector2(0.5f, 0.5f), 100.0f, border);
    sprite->SetName(name);
    return sprite;
}

} // namespace Engine
