#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;
struct FT_LibraryRec_;

namespace Engine {

namespace detail {
struct FontBytes;
} // namespace detail

/// One face of a font file, opened with FreeType (glyph outlines) and HarfBuzz (shaping). The file's bytes
/// are kept for the face's life: mapped from the file for a face loaded from one (a page is read in only when
/// used), held in memory for a face made from bytes. Main thread only.
class FontFace {
public:
    /// Opens face `faceIndex` of the font file at `path`; null, with an error, when it cannot be read.
    static std::shared_ptr<FontFace> Load(const std::string& path, int faceIndex = 0);
    /// Opens face `faceIndex` of a font file held in `bytes`; null, with an error naming `name`, when broken.
    static std::shared_ptr<FontFace> FromBytes(std::string name, std::vector<std::uint8_t> bytes, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // --- metrics, in font units -----------------------------------------------------------------------
    /// Name, for logs (the file name).
    const std::string& name() const { return m_name; }
    /// Font units per em.
    int unitsPerEm() const { return m_unitsPerEm; }
    /// Height above the baseline of the tallest letters, in font units.
    int ascender() const { return m_ascender; }
    /// Depth below the baseline (negative), in font units.
    int descender() const { return m_descender; }
    /// Extra space between lines, in font units.
    int lineGap() const { return m_lineGap; }
    /// Position of the underline below the baseline (negative), in font units.
    int underlinePosition() const { return m_underlinePosition; }
    /// Thickness of the underline, in font units.
    int underlineThickness() const { return m_underlineThickness; }

    // --- glyphs -----------------------------------------------------------------------------------
    /// The glyph index of code point `cp`, or 0 when the face lacks it.
    std::uint32_t GlyphIndex(std::uint32_t cp) const;
    /// Whether the face has a glyph for `cp`.
    bool HasGlyph(std::uint32_t cp) const { return GlyphIndex(cp) != 0; }
    /// The FreeType face (engine use).
    FT_FaceRec_* ftFace() const { return m_face; }
    /// The HarfBuzz font, scaled to font units (engine use).
    hb_font_t* hbFont() const { return m_hbFont; }

private:
    FontFace() = default;
    static std::shared_ptr<FontFace> Open(std::string name, std::unique_ptr<detail::FontBytes> bytes, int faceIndex);

    std::string m_name;
    FT_FaceRec_* m_face = nullptr;
    hb_font_t* m_hbFont = nullptr;
    int m_unitsPerEm = 1000;
    int m_ascender = 800;
    int m_descender = -200;
    int m_lineGap = 0;
    int m_underlinePosition = -100;
    int m_underlineThickness = 50;
};

/// The shared FreeType library (engine use).
FT_LibraryRec_* FreeTypeLibrary();

} // namespace Engine
