/*
 * Builds the quads for sprites and raw textures and answers the size and hit questions that go
 * with them. Image::OnPopulateMesh chooses a rectangle and hands it to a Populate function by
 * type; without a sprite it takes only the simple or filled path, so the sliced and tiled ones can
 * use the sprite unchecked. Radial fills are cut into 90-degree boxes, which RadialBox clips to
 * the swept range. Setters mark their changes at once, while public fields are noticed only
 * through PollChanges, so a new public field that shapes the quads has to be added to Seen and to
 * its comparison.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIChanges.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

/// A point and its texture coordinate, for building fills.
struct Corner {
    Vector2 p;
    Vector2 uv;
};

// Unlike AddQuad, this takes four free corners, each with its own texture coordinate, so the shape
// can be slanted. Repeating a corner makes it a triangle.
void PushQuad(std::vector<UIQuad>& quads, const Corner c[4], Color32 colour) {
    UIQuad q;
    for (int i = 0; i < 4; ++i) q.v[i] = {Vector3(c[i].p.x, c[i].p.y, 0.0f), colour, c[i].uv};
    quads.push_back(q);
}

/// Maps fractions (0..1 across `r`) to a corner with uv from `uv` (x, y min; z, w max).
Corner At(const Rect& r, const Vector4& uv, float fx, float fy) {
    // Position and texture coordinate use the same fractions, so a partial fill crops the sprite
    // instead of squeezing it. With uv.x = 0.5 and uv.z = 1, fx = 0.25 gives u = 0.625.
    return {Vector2(r.x + r.width * fx, r.y + r.height * fy), Vector2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy)};
}

/// Adds the part of a radial sweep inside one box. The box has its turning point at fractions `c` of `r`
/// and its far corner at `f`; [lo, hi] is the swept angle range (degrees, in box-normalised space) and the
/// box covers [boxLo, boxLo + 90].
void RadialBox(std::vector<UIQuad>& quads, const Rect& r, const Vector4& uv, Color32 colour, Vector2 c, Vector2 f,
               float boxLo, float lo, float hi) {
    // Clips the sweep to this box's quarter turn. Callers may pass boxes the sweep misses, and
    // those add nothing.
    float a0 = std::max(lo, boxLo), a1 = std::min(hi, boxLo + 90.0f);
    if (a1 <= a0) return;
    float sx = f.x >= c.x ? 1.0f : -1.0f;
    float sy = f.y >= c.y ? 1.0f : -1.0f;
    // Global angle -> angle in the box's own frame (0 along its x edge, 90 along its y edge).
    auto local = [&](float a) {
        float phi = a - boxLo;
        // When exactly one axis runs backwards, the angle grows from the y edge towards the x
        // edge, so it is counted from the other side. This also reverses the two limits, hence the
        // swap below.
        bool mirrored = (sx > 0) != (sy > 0);
        return mirrored ? 90.0f - phi : phi;
    };
    float p0 = local(a0), p1 = local(a1);
    if (p0 > p1) std::swap(p0, p1);
    // Finds where a ray from the turning point leaves the box, as fractions of its sides. Up to 45
    // degrees it meets the far x side, beyond that the far y side. Dividing by the tangent in the
    // second case keeps the result near 0 as the angle nears 90, where the tangent itself grows
    // without bound.
    auto boundary = [&](float phi) {
        float rad = phi * kPi / 180.0f;
        float u, v;
        if (phi <= 45.0f) {
            u = 1.0f;
            v = std::tan(rad);
        } else {
            u = 1.0f / std::tan(rad);
            v = 1.0f;
        }
        return Vector2(c.x + (f.x - c.x) * u, c.y + (f.y - c.y) * v);
    };
    Vector2 b0 = boundary(p0), b1 = boundary(p1);
    // A range that spans 45 degrees has to go round the far corner. Otherwise both limits lie on
    // one side, the third corner repeats the fourth and the quad is a triangle. A full 0..90 range
    // gives the whole box.
    Vector2 mid = (p0 < 45.0f && p1 > 45.0f) ? f : b1;
    Corner q[4] = {At(r, uv, c.x, c.y), At(r, uv, b0.x, b0.y), At(r, uv, mid.x, mid.y), At(r, uv, b1.x, b1.y)};
    PushQuad(quads, q, colour);
}

} // namespace

std::shared_ptr<UITexture> Image::mainTexture() const {
    const auto& s = activeSprite();
    return s ? s->texture() : nullptr;
}

void Image::SetFillAmount(float value) {
    const float next = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so going from 1 to 1.5 marks nothing.
    if (!UIChanges::Same(next, m_fillAmount)) MarkChanged(kChangeMesh);
    m_fillAmount = next;
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (value == m_sprite) return;
    m_sprite = std::move(value);
    // The layout is marked too, because the preferred size is worked out from the active sprite.
    MarkChanged(kChangeMesh | kChangeLayout);
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> value) {
    if (value == m_overrideSprite) return;
    m_overrideSprite = std::move(value);
    MarkChanged(kChangeMesh | kChangeLayout);
}

// Also initialises m_seen in the header, which works because the fields read here are declared
// before it.
Image::Seen Image::CurrentSettings() const {
    return Seen{static_cast<int>(type), static_cast<int>(fillMethod), fillOrigin, pixelsPerUnitMultiplier, preserveAspect,
                fillCenter, fillClockwise};
}

unsigned Image::PollChanges() {
    // The base answer is kept and added to, or changes of material and maskable would be lost. The
    // alpha hit threshold is left out of the comparison because it affects hits only, not the
    // quads.
    unsigned changed = Graphic::PollChanges();
    if (static_cast<int>(type) != m_seen.type || static_cast<int>(fillMethod) != m_seen.fillMethod ||
        fillOrigin != m_seen.fillOrigin || !UIChanges::Same(pixelsPerUnitMultiplier, m_seen.pixelsPerUnitMultiplier) ||
        preserveAspect != m_seen.preserveAspect || fillCenter != m_seen.fillCenter ||
        fillClockwise != m_seen.fillClockwise) {
        m_seen = CurrentSettings();
        changed |= kChangeMesh | kChangeLayout;
    }
    return changed;
}

unsigned RawImage::PollChanges() {
    unsigned changed = Graphic::PollChanges();
    if (texture.get() != m_seenTexture || !UIChanges::Same(uvRect, m_seenUV)) {
        m_seenTexture = texture.get();
        m_seenUV = uvRect;
        // The mesh bit covers the texture as well, since the texture is kept together with the
        // quads it was read for. No layout bit is needed, as RawImage reports no sizes to layouts.
        changed |= kChangeMesh;
    }
    return changed;
}

bool Image::hasBorder() const {
    const auto& s = activeSprite();
    if (!s) return false;
    Vector4 b = s->border();
    return b.sqrMagnitude() > 0.0f;
}

// Both figures fall back to 100 when there is no sprite or canvas. A sprite at 200 under a
// reference of 100 gives 2, so 64 sprite pixels cover 32 canvas units.
float Image::pixelsPerUnit() const {
    float spritePpu = 100.0f;
    if (const auto& s = activeSprite()) spritePpu = s->pixelsPerUnit();
    float reference = 100.0f;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
    return spritePpu / reference * pixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const auto& s = activeSprite();
    if (rt == nullptr || !s) return;
    float ppu = pixelsPerUnit();
    if (ppu <= 0.0f) return;
    // Bringing the anchors together makes the size delta the full size, with no stretched part of
    // the parent added to it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
}

float Image::preferredWidth() const {
    const auto& s = activeSprite();
    if (!s) return 0.0f;
    float ppu = pixelsPerUnit();
    // Sliced and tiled images can cover any size, so they ask only for room for their borders:
    // left 10 and right 10 at 2 pixels per unit give 10. The sprite's own width does not count.
    if (type == Type::Sliced || type == Type::Tiled) return (s->border().x + s->border().z) / ppu;
    return s->rect().width / ppu;
}

float Image::preferredHeight() const {
    const auto& s = activeSprite();
    if (!s) return 0.0f;
    float ppu = pixelsPerUnit();
    if (type == Type::Sliced || type == Type::Tiled) return (s->border().y + s->border().w) / ppu;
    return s->rect().height / ppu;
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt != nullptr ? rt->rect() : Rect::zero();
    const auto& s = activeSprite();
    // A missing transform gives a zero rectangle and so returns here, before rt->pivot() is
    // reached. The height tests also guard the two divisions below.
    if (!preserveAspect || !s || s->rect().height <= 0.0f || r.height == 0.0f) return r;
    float spriteRatio = s->rect().width / s->rect().height;
    float rectRatio = r.width / r.height;
    Vector2 piv = rt->pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        // The space left over is shared out by the pivot, not always evenly. A 200x100 sprite in a
        // 100x100 rectangle gets h = 50; a pivot of 0.5 moves it up by 25, a pivot of 0 leaves it
        // at the bottom.
        r.y += (r.height - h) * piv.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * piv.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    if (rectTransform() == nullptr) return;
    Color32 c(color());
    const auto& s = activeSprite();
    Vector4 uv = s ? s->uv() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    if (!s) {
        // Without a sprite, sliced and tiled images become one plain quad, since they have no
        // border or tile size to work from.
        Rect r = type == Type::Filled ? DrawingRect() : rectTransform()->rect();
        if (type == Type::Filled) PopulateFilled(quads, r, uv, c);
        else PopulateSimple(quads, r, uv, c);
        return;
    }
    switch (type) {
    case Type::Simple: PopulateSimple(quads, DrawingRect(), uv, c); break;
    case Type::Sliced:
        // Sliced and tiled images use the full rectangle, so preserveAspect has no effect on them.
        // A sprite without a border needs no slicing and is drawn as one quad.
        if (hasBorder()) PopulateSliced(quads, rectTransform()->rect(), c);
        else PopulateSimple(quads, rectTransform()->rect(), uv, c);
        break;
    case Type::Tiled: PopulateTiled(quads, rectTransform()->rect(), c); break;
    case Type::Filled: PopulateFilled(quads, DrawingRect(), uv, c); break;
    }
}

void Image::PopulateSimple(std::vector<UIQuad>& quads, const Rect& r, const Vector4& uv, Color32 c) const {
    AddQuad(quads, r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.z, uv.w, c);
}

void Image::PopulateSliced(std::vector<UIQuad>& quads, const Rect& r, Color32 c) const {
    const auto& s = activeSprite();
    float ppu = pixelsPerUnit();
    Vector4 b = s->border();
    // Borders in canvas units, shrunk proportionally when the rectangle is smaller than both together.
    float l = b.x / ppu, bo = b.y / ppu, rr = b.z / ppu, t = b.w / ppu;
    float w = std::fabs(r.width), h = std::fabs(r.height);
    if (l + rr > w && l + rr > 0.0f) {
        // Both borders shrink by one factor, so they meet without overlapping. Borders of 40 and
        // 40 in a width of 40 give k = 0.5 and 20 each; the middle column then has no width and is
        // skipped below.
        float k = w / (l + rr);
        l *= k;
        rr *= k;
    }
    if (bo + t > h && bo + t > 0.0f) {
        float k = h / (bo + t);
        bo *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    Vector4 outer = s->uv();
    float tw = s->texture() ? static_cast<float>(s->texture()->width()) : s->rect().width;
    float th = s->texture() ? static_cast<float>(s->texture()->height()) : s->rect().height;
    // Texture coordinates come from the unshrunk border in pixels, so a squeezed border still
    // shows all of its art. They are divided by the size of the whole texture, of which the sprite
    // may be only a part: 16 pixels of 256 are 0.0625.
    float us[4] = {outer.x, outer.x + b.x / tw, outer.z - b.z / tw, outer.z};
    float vs[4] = {outer.y, outer.y + b.y / th, outer.w - b.w / th, outer.w};
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (!fillCenter && xi == 1 && yi == 1) continue;
            if (xs[xi + 1] == xs[xi] || ys[yi + 1] == ys[yi]) continue;
            AddQuad(quads, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi], us[xi + 1], vs[yi + 1], c);
        }
}

void Image::PopulateTiled(std::vector<UIQuad>& quads, const Rect& r, Color32 c) const {
    const auto& s = activeSprite();
    float ppu = pixelsPerUnit();
    float tileW = s->rect().width / ppu, tileH = s->rect().height / ppu;
    Vector4 uv = s->uv();
    if (tileW <= 0.0f || tileH <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    constexpr int kMaxTiles = 10000;
    // Rounded up, so that a cut tile fills the remainder: a width of 250 with tiles of 100 gives 3
    // columns.
    int cols = static_cast<int>(std::ceil(r.width / tileW));
    int rows = static_cast<int>(std::ceil(r.height / tileH));
    // Widened before multiplying, so the product of two large ints cannot overflow. A grid of 100
    // by 100 is still tiled, 101 by 100 is not.
    if (static_cast<long long>(cols) * rows > kMaxTiles) {
        // Too many tiles to draw one by one: stretch one instead.
        PopulateSimple(quads, r, uv, c);
        return;
    }
    for (int yi = 0; yi < rows; ++yi)
        for (int xi = 0; xi < cols; ++xi) {
            float x0 = r.x + xi * tileW, y0 = r.y + yi * tileH;
            // The last column and row are cut at the rectangle's edge, and the texture range is
            // cut by the same share. A tile 50 wide out of 100 shows the left half of the sprite.
            float x1 = std::min(x0 + tileW, r.x + r.width), y1 = std::min(y0 + tileH, r.y + r.height);
            float u1 = uv.x + (uv.z - uv.x) * ((x1 - x0) / tileW);
            float v1 = uv.y + (uv.w - uv.y) * ((y1 - y0) / tileH);
            AddQuad(quads, x0, y0, x1, y1, uv.x, uv.y, u1, v1, c);
        }
}

void Image::PopulateFilled(std::vector<UIQuad>& quads, const Rect& r, const Vector4& uv, Color32 c) const {
    float f = m_fillAmount;
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        float a = 0.0f, b = 1.0f;
        bool fromEnd = fillOrigin == 1;
        // The filled part is the span from a to b. With f = 0.25 it is 0..0.25 from the left or
        // bottom, and 0.75..1 when the origin is 1.
        if (fromEnd) a = 1.0f - f;
        else b = f;
        Corner q[4];
        if (fillMethod == FillMethod::Horizontal)
            q[0] = At(r, uv, a, 0), q[1] = At(r, uv, a, 1), q[2] = At(r, uv, b, 1), q[3] = At(r, uv, b, 0);
        else
            q[0] = At(r, uv, 0, a), q[1] = At(r, uv, 0, b), q[2] = At(r, uv, 1, b), q[3] = At(r, uv, 1, a);
        PushQuad(quads, q, c);
        return;
    }
    // A full turn is the plain rectangle, so one quad does the work of four.
    if (f >= 1.0f && fillMethod == FillMethod::Radial360) {
        PopulateSimple(quads, r, uv, c);
        return;
    }
    // Swept angle ranges (degrees) in box-normalised space, counter-clockwise from +x.
    auto sweep = [&](float start, float span, float& lo, float& hi) {
        if (fillClockwise) {
            lo = start - span * f;
            hi = start;
        } else {
            lo = start;
            hi = start + span * f;
        }
    };
    float lo = 0.0f, hi = 0.0f;
    switch (fillMethod) {
    case FillMethod::Radial90: {
        static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float boxLo[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        static const float cwStart[4] = {90.0f, 360.0f, 270.0f, 180.0f};
        int o = std::clamp(fillOrigin, 0, 3);
        Vector2 cen = centres[o];
        Vector2 far(1.0f - cen.x, 1.0f - cen.y);
        // A clockwise sweep starts at the box's upper end, 90 degrees past boxLo. For the
        // bottom-left origin at f = 0.5 that gives 45..90, the triangle above the diagonal.
        sweep(fillClockwise ? cwStart[o] : boxLo[o], 90.0f, lo, hi);
        RadialBox(quads, r, uv, c, cen, far, boxLo[o], lo, hi);
        break;
    }
    case FillMethod::Radial180: {
        // Turning point at the middle of the origin edge; the two half boxes either side of it.
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float rangeLo[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        int o = std::clamp(fillOrigin, 0, 3);
        Vector2 cen = centres[o];
        sweep(fillClockwise ? rangeLo[o] + 180.0f : rangeLo[o], 180.0f, lo, hi);
        for (int k = 0; k < 2; ++k) {
            float boxLo = rangeLo[o] + 90.0f * k;
            float mid = boxLo + 45.0f;
            float rad = mid * kPi / 180.0f;
            // The direction of the box's middle angle tells which corner it reaches. For the
            // bottom edge, 45 degrees gives (1, 1) and 135 gives (0, 1), so each box is half the
            // width and the full height.
            Vector2 far(std::cos(rad) > 0 ? 1.0f : (std::cos(rad) < 0 ? 0.0f : cen.x),
                        std::sin(rad) > 0 ? 1.0f : (std::sin(rad) < 0 ? 0.0f : cen.y));
            RadialBox(quads, r, uv, c, cen, far, boxLo, lo, hi);
            RadialBox(quads, r, uv, c, cen, far, boxLo - 360.0f, lo, hi);
        }
        break;
    }
    default: {
        static const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        int o = std::clamp(fillOrigin, 0, 3);
        sweep(starts[o], 360.0f, lo, hi);
        Vector2 cen(0.5f, 0.5f);
        static const Vector2 fars[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k)
            for (float shift : {-360.0f, 0.0f, 360.0f}) RadialBox(quads, r, uv, c, cen, fars[k], 90.0f * k + shift, lo, hi);
        break;
    }
    }
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Component* camera) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    const auto& s = activeSprite();
    // With no readable sprite pixels to test, the whole rectangle counts as hit.
    if (!s || !s->texture() || s->texture()->isRenderTarget()) return true;
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return false;
    Rect r = DrawingRect();
    if (r.width == 0.0f || r.height == 0.0f) return false;
    // The point becomes a fraction of the drawn rectangle and then a pixel inside the sprite's
    // part of the texture. A sprite at x = 32 and 64 wide, hit halfway across, reads column 64.
    // Flooring before the cast rounds negative values down instead of towards zero.
    float fx = (local.x - r.x) / r.width, fy = (local.y - r.y) / r.height;
    Rect sr = s->rect();
    int px = static_cast<int>(std::floor(sr.x + fx * sr.width));
    int py = static_cast<int>(std::floor(sr.y + fy * sr.height));
    return s->texture()->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

// --- RawImage --------------------------------------------------------------------------------------

void RawImage::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    // uvRect holds a corner and a size, while AddQuad wants minimum and maximum, hence the sums.
    AddQuad(quads, r.x, r.y, r.x + r.width, r.y + r.height, uvRect.x, uvRect.y, uvRect.x + uvRect.width,
            uvRect.y + uvRect.height, Color32(color()));
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !texture) return;
    rt->SetAnchorMax(rt->anchorMin());
    // Only the shown part counts: a texture 256 wide with uvRect.width = 0.5 gives 128. Unlike
    // Image, no pixels-per-unit scale is applied, so one texture pixel is one unit.
    rt->SetSizeDelta(Vector2(std::round(texture->width() * uvRect.width), std::round(texture->height() * uvRect.height)));
}

} // namespace Engine
