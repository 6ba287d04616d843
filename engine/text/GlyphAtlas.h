#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct FT_Bitmap_;

namespace Engine {

class FontFace;

/// Where one glyph sits in the atlas and how it is placed against the pen, at the atlas's own size.
struct AtlasGlyph {
    /// Left edge of its pixels in the atlas.
    int x = 0;
    /// Bottom edge of its pixels in the atlas (rows count from the bottom).
    int y = 0;
    /// Width of its pixels (0 for a glyph with no outline, such as a space).
    int width = 0;
    /// Height of its pixels.
    int height = 0;
    /// Left edge relative to the pen, in atlas pixels (at `GlyphAtlas::kPixelsPerEm`).
    float left = 0.0f;
    /// Top edge above the baseline, in atlas pixels.
    float top = 0.0f;
};

/// A signed-distance-field atlas of glyphs, rendered on first use (FreeType coverage, then an exact Euclidean
/// distance transform) and packed
/// with stb_rect_pack into one alpha texture. Each pixel is the distance to the glyph's edge: 0.5 (128) on
/// the edge, more inside, reaching 0 and 1 at `kSpread` pixels outside and inside. The atlas grows in height
/// (by doubling) as glyphs arrive; glyphs never move, so only texture coordinates change with the height.
/// When even the largest atlas is full it starts over (`generation` grows) and callers lay out again.
class GlyphAtlas {
public:
    /// Size the glyphs are rendered at, in pixels per em.
    static constexpr int kPixelsPerEm = 42;
    /// Distance range around each edge, in atlas pixels.
    static constexpr int kSpread = 6;
    /// Width of the atlas, in pixels.
    static constexpr int kWidth = 1024;
    /// Largest height of the atlas, in pixels.
    static constexpr int kMaxHeight = 4096;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph `glyph` of `face` (registered under `faceId`), emboldened when `bold`; rendered now when new.
    const AtlasGlyph& Get(const FontFace& face, int faceId, std::uint32_t glyph, bool bold);
    /// A block of fully inside pixels, for underlines and strike lines: texture coordinates of its centre.
    const AtlasGlyph& solidBlock() const { return m_solid; }

    /// Width in pixels.
    int width() const { return kWidth; }
    /// Height in pixels.
    int height() const { return m_height; }
    /// The distance values, `width × height` bytes, rows from the bottom.
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// Grows whenever pixels are added.
    std::uint64_t version() const { return m_version; }
    /// For each row, the `version` at which its pixels last changed (a copy at version v redraws the rows
    /// above v only).
    const std::vector<std::uint64_t>& rowVersions() const { return m_rowVersions; }
    /// Grows whenever the atlas starts over (every glyph placement is then stale).
    std::uint64_t generation() const { return m_generation; }
    /// Number of glyphs held.
    int glyphCount() const { return static_cast<int>(m_glyphs.size()); }
    /// Drops every glyph (the next `Get` renders again).
    void Clear();

private:
    static std::vector<std::uint8_t> DistanceField(const FT_Bitmap_& bitmap, int& w, int& h);
    bool Place(int w, int h, int& x, int& y);
    void Grow(int neededHeight);

    struct Packer;
    std::unique_ptr<Packer> m_packer;
    std::unordered_map<std::uint64_t, AtlasGlyph> m_glyphs;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint64_t> m_rowVersions;
    AtlasGlyph m_solid;
    int m_height = 256;
    std::uint64_t m_version = 1;
    std::uint64_t m_generation = 1;
};

} // namespace Engine
