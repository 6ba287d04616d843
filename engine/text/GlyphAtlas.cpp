/*
 * Renders glyph outlines into signed distance fields and packs them into one growing byte texture.
 * On a miss, Get renders coverage with FreeType, turns it into a field through squared distance
 * transforms, finds a spot with Place and copies the rows in. Clear sets up the packer, the pixels
 * and the solid block together and must run before Place, which the constructor sees to. Row
 * versions and the atlas version rise together after pixels are written, so a copy of the texture
 * can tell which rows to redraw.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <stb_rect_pack.h>

#include "engine/log/Log.h"
#include "engine/text/FontFace.h"

namespace Engine {

struct GlyphAtlas::Packer {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
    // The context keeps pointers into nodes, so nodes must not be resized afterwards. The target
    // has the largest height from the start, so growing the atlas never disturbs the packing.
    Packer() : nodes(kWidth) { stbrp_init_target(&context, kWidth, kMaxHeight, nodes.data(), static_cast<int>(nodes.size())); }
};

namespace {
constexpr int kPadding = 1; // empty pixels between glyphs, so bilinear reads never bleed
constexpr int kSolidSize = 4;
constexpr float kFar = 1e20f;

// Squared distance transform of one row or column (Felzenszwalb and Huttenlocher): f holds 0 at the
// pixels measured from and kFar elsewhere; it becomes the squared distance to the nearest of them.
void Transform1D(float* f, int n, int stride, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    // The caller owns these buffers so that they are reused for each row and column. n must be at
    // least 1, as v[0] is written below.
    d.resize(static_cast<std::size_t>(n));
    v.resize(static_cast<std::size_t>(n));
    z.resize(static_cast<std::size_t>(n) + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    // Builds the lower envelope of the parabolas (x - p)^2 + f[p]: v lists the pixels whose
    // parabola is lowest somewhere, and v[k] wins from z[k] to z[k + 1].
    for (int q = 1; q < n; ++q) {
        const float fq = f[q * stride];
        float sq;
        for (;;) {
            const int p = v[static_cast<std::size_t>(k)];
            // Where the parabolas of p and q cross: with f 0 at both p = 0 and q = 4 this is 16 /
            // 8 = 2, the midpoint. A crossing at or before the start of p's stretch means p is
            // hidden, so it is dropped.
            sq = ((fq + static_cast<float>(q) * q) - (f[p * stride] + static_cast<float>(p) * p)) / (2.0f * static_cast<float>(q - p));
            if (sq > z[static_cast<std::size_t>(k)] || k == 0) break;
            --k;
        }
        if (sq <= z[static_cast<std::size_t>(k)]) sq = z[static_cast<std::size_t>(k)];
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = sq;
        z[static_cast<std::size_t>(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        // Results go to d first because later pixels may still read f[p]. An f of {0, kFar, kFar}
        // gives 0, 1, 4.
        d[static_cast<std::size_t>(q)] = static_cast<float>(q - p) * static_cast<float>(q - p) + f[p * stride];
    }
    for (int q = 0; q < n; ++q) f[q * stride] = d[static_cast<std::size_t>(q)];
}

void Transform2D(std::vector<float>& grid, int w, int h) {
    std::vector<float> d, z;
    std::vector<int> v;
    for (int x = 0; x < w; ++x) Transform1D(&grid[static_cast<std::size_t>(x)], h, w, d, v, z);
    for (int y = 0; y < h; ++y) Transform1D(&grid[static_cast<std::size_t>(y) * w], w, 1, d, v, z);
}

} // namespace

// The distance field of a coverage bitmap, `kSpread` pixels wider on each side, rows from the top.
std::vector<std::uint8_t> GlyphAtlas::DistanceField(const FT_Bitmap_& bm, int& w, int& h) {
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    if (bw <= 0 || bh <= 0) {
        w = h = 0;
        return {};
    }
    w = bw + 2 * kSpread;
    h = bh + 2 * kSpread;
    std::vector<float> cover(static_cast<std::size_t>(w) * h, 0.0f);
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c)
            cover[static_cast<std::size_t>(r + kSpread) * w + c + kSpread] = bm.buffer[r * bm.pitch + c] / 255.0f;
    std::vector<float> toInside(cover.size()), toOutside(cover.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        toInside[i] = cover[i] >= 0.5f ? 0.0f : kFar;
        toOutside[i] = cover[i] < 0.5f ? 0.0f : kFar;
    }
    Transform2D(toInside, w, h);
    Transform2D(toOutside, w, h);
    std::vector<std::uint8_t> out(cover.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const float c = cover[i];
        float signedDistance; // pixels, positive inside
        if (c > 0.0f && c < 1.0f) signedDistance = c - 0.5f; // an edge pixel: coverage says how far in
        else if (c >= 0.5f) signedDistance = std::sqrt(toOutside[i]) - 0.5f;
        else signedDistance = 0.5f - std::sqrt(toInside[i]);
        // Maps -6..6 pixels to 0..1. A fully covered pixel beside an empty one has distance
        // sqrt(1) - 0.5 = 0.5, so v is 0.5 + 0.5 / 12 = 0.542 and the byte is 138.
        const float v = 0.5f + signedDistance / (2.0f * kSpread);
        out[i] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return out;
}

GlyphAtlas::GlyphAtlas() { Clear(); }

// Defined here because unique_ptr needs the complete Packer to delete it.
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    m_packer = std::make_unique<Packer>();
    m_glyphs.clear();
    m_height = 256;
    m_pixels.assign(static_cast<std::size_t>(kWidth) * m_height, 0);
    int x = 0, y = 0;
    Place(kSolidSize, kSolidSize, x, y);
    for (int r = 0; r < kSolidSize; ++r)
        std::memset(&m_pixels[static_cast<std::size_t>(y + r) * kWidth + x], 255, kSolidSize);
    m_solid = {x, y, kSolidSize, kSolidSize, 0.0f, 0.0f};
    ++m_generation;
    ++m_version;
    m_rowVersions.assign(static_cast<std::size_t>(m_height), m_version);
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    stbrp_rect r{};
    r.w = w + kPadding;
    r.h = h + kPadding;
    if (!stbrp_pack_rects(&m_packer->context, &r, 1) || !r.was_packed) return false;
    x = r.x;
    y = r.y;
    if (y + h > m_height) Grow(y + h);
    return true;
}

void GlyphAtlas::Grow(int neededHeight) {
    int h = m_height;
    while (h < neededHeight) h *= 2;
    m_height = std::min(h, kMaxHeight);
    m_pixels.resize(static_cast<std::size_t>(kWidth) * m_height, 0); // rows count from the bottom: old rows stay
    // New rows get the version that Get raises m_version to right after placing, so they count as
    // changed.
    m_rowVersions.resize(static_cast<std::size_t>(m_height), m_version + 1);
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, int faceId, std::uint32_t glyph, bool bold) {
    // The glyph takes the low 32 bits, the weight bit 32 and the face the bits above: face 2,
    // bold, glyph 5 gives 0x500000005.
    const std::uint64_t key = (static_cast<std::uint64_t>(faceId) << 33) | (static_cast<std::uint64_t>(bold) << 32) | glyph;
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return found->second;

    AtlasGlyph entry;
    FT_Face f = face.ftFace();
    if (f != nullptr && FT_Set_Pixel_Sizes(f, 0, kPixelsPerEm) == 0 &&
        FT_Load_Glyph(f, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
        f->glyph->format == FT_GLYPH_FORMAT_OUTLINE && f->glyph->outline.n_points > 0) {
        // The strength is in 1/64 pixel: 42 * 64 / 24 = 112, or 1.75 pixels.
        if (bold) FT_Outline_Embolden(&f->glyph->outline, kPixelsPerEm * 64 / 24);
        if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = f->glyph->bitmap;
            int w = 0, h = 0;
            std::vector<std::uint8_t> field = DistanceField(bm, w, h);
            int x = 0, y = 0;
            if (w > 0 && h > 0 && !Place(w, h, x, y)) {
                Log::Warning("Glyph atlas is full: starting over");
                // Ends the life of every entry returned before; the raised generation tells
                // callers so.
                Clear();
                if (!Place(w, h, x, y)) return m_solid;
            }
            // The field has its top row first and the atlas its bottom row first, so row 0 lands
            // at y + h - 1.
            for (int r = 0; r < h; ++r)
                std::memcpy(&m_pixels[static_cast<std::size_t>(y + h - 1 - r) * kWidth + x], &field[static_cast<std::size_t>(r) * w],
                            static_cast<std::size_t>(w));
            entry = {x, y, w, h, static_cast<float>(f->glyph->bitmap_left - kSpread),
                     static_cast<float>(f->glyph->bitmap_top + kSpread)};
            ++m_version;
            for (int r = y; r < y + h; ++r) m_rowVersions[static_cast<std::size_t>(r)] = m_version;
        }
    }
    // A glyph with no outline, or one that FreeType fails on, is stored with width 0 and so is not
    // tried again.
    return m_glyphs.emplace(key, entry).first->second;
}

} // namespace Engine
