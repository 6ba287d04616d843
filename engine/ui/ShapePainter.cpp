#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"

namespace Engine {

namespace Shapes {

// --- shapes --------------------------------------------------------------------------------------------

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape Ring(Vector2 centre, float radius, float halfWidth) {
    return [=](Vector2 p) { return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - halfWidth; };
}

Shape Box(Vector2 centre, Vector2 half, float radius) {
    const float r = std::min({radius, half.x, half.y});
    return [=](Vector2 p) {
        const float qx = std::fabs(p.x - centre.x) - half.x + r;
        const float qy = std::fabs(p.y - centre.y) - half.y + r;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Segment(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        const float px = p.x - a.x, py = p.y - a.y, dx = b.x - a.x, dy = b.y - a.y;
        const float len = dx * dx + dy * dy;
        const float h = len > 0.0f ? std::clamp((px * dx + py * dy) / len, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * h, py - dy * h) - radius;
    };
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    const Vector2 r(std::max(radii.x, 1e-4f), std::max(radii.y, 1e-4f));
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        const float k0 = (d / r).magnitude(), k1 = (d / (r * r)).magnitude();
        return k1 < 1e-6f ? -std::min(r.x, r.y) : k0 * (k0 - 1.0f) / k1;
    };
}

Shape Triangle(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e0 = b - a, e2 = a - c;
    const float side = e0.x * e2.y - e0.y * e2.x < 0.0f ? -1.0f : 1.0f;
    return [=](Vector2 p) {
        const Vector2 corners[3] = {a, b, c};
        float nearest = 1e30f, inside = 1e30f;
        for (int i = 0; i < 3; ++i) {
            const Vector2 e = corners[(i + 1) % 3] - corners[i], v = p - corners[i];
            const float len = Vector2::Dot(e, e);
            const Vector2 pq = v - e * (len > 0.0f ? std::clamp(Vector2::Dot(v, e) / len, 0.0f, 1.0f) : 0.0f);
            nearest = std::min(nearest, Vector2::Dot(pq, pq));
            inside = std::min(inside, side * (v.x * e.y - v.y * e.x));
        }
        return inside > 0.0f ? -std::sqrt(nearest) : std::sqrt(nearest);
    };
}

Shape Polygon(std::vector<Vector2> points) {
    if (points.size() < 3) {
        Log::Error("ShapePainter: a polygon needs at least 3 points; it stays empty");
        return [](Vector2) { return 1e30f; };
    }
    return [points = std::move(points)](Vector2 p) {
        float d = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i], b = points[j];
            const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
            const float len = ex * ex + ey * ey;
            const float h = len > 0.0f ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
            d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
            if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

Shape Cut(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}

Shape Grown(Shape shape, float width) {
    return [shape = std::move(shape), width](Vector2 p) { return shape(p) - width; };
}

Shape Turned(Shape shape, Vector2 pivot, float angle) {
    if (angle == 0.0f) return shape;
    // The point is turned back onto the unturned shape.
    const float cs = std::cos(-angle), sn = std::sin(-angle);
    return [shape = std::move(shape), pivot, cs, sn](Vector2 p) {
        const Vector2 d = p - pivot;
        return shape(pivot + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
    };
}

Shape InView(Shape shape, Vector2 centre, float scale, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return [shape = std::move(shape), centre, scale, w, h](Vector2 p) {
        const Vector2 fromMiddle(p.x - 0.5f * w, (h - p.y) - 0.5f * h);
        return shape(centre + fromMiddle / scale) * scale;
    };
}

Color Shade(Color color, float factor) {
    return Color(std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
                 std::clamp(color.b * factor, 0.0f, 1.0f), color.a);
}

} // namespace Shapes

// --- the painter ---------------------------------------------------------------------------------------

ShapePainter::ShapePainter(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    if (width < 1 || height < 1) Log::Error("ShapePainter: a picture needs at least 1 x 1 pixels; painting 1 x 1");
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), Color::clear());
}

void ShapePainter::Fill(const Shapes::Shape& shape, Color color) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const float d = shape(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * color.a;
            if (!(cover > 0.0f)) continue; // also skips a distance that is not a number
            Color& dst = m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
            const float a = cover + dst.a * (1.0f - cover);
            auto mix = [&](float under, float over) { return (over * cover + under * dst.a * (1.0f - cover)) / a; };
            dst = Color(mix(dst.r, color.r), mix(dst.g, color.g), mix(dst.b, color.b), a);
        }
    }
}

void ShapePainter::Outlined(const Shapes::Shape& shape, Color color, Color outline, float width) {
    Fill(Shapes::Grown(shape, width), outline);
    Fill(shape, color);
}

void ShapePainter::Grey(float factor) {
    for (Color& c : m_pixels) {
        const float l = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * factor;
        c.r = c.g = c.b = l;
    }
}

Color ShapePainter::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::clear();
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

std::vector<Color32> ShapePainter::Pixels() const {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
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
    auto texture = UITexture::FromPixels(m_width, m_height, Pixels());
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
