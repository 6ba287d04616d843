#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include "engine/log/Log.h"
#include "engine/platform/FileReader.h"

namespace Engine {

namespace {

struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
            Log::Error("FreeType could not start");
        }
    }
    ~Library() {
        if (lib != nullptr) FT_Done_FreeType(lib);
    }
};

} // namespace

::FT_LibraryRec_* FreeTypeLibrary() {
    static Library library;
    return library.lib;
}

namespace detail {

/// What holds a face's bytes: the mapped file of a face loaded from a file (a page is read in only when used,
/// so a large fallback font costs little while text is only laid out), or the bytes a face was made from.
struct FontBytes {
    FileReader::MappedFile mapped;
    std::vector<std::uint8_t> copy;
    const std::uint8_t* data() const { return mapped.size() > 0 ? mapped.data() : copy.data(); }
    std::size_t size() const { return mapped.size() > 0 ? mapped.size() : copy.size(); }
};

} // namespace detail

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int faceIndex) {
    std::string error;
    std::optional<FileReader::MappedFile> mapped = FileReader::MapBytes(path, &error);
    if (!mapped) {
        Log::Error("Font: " + error);
        return nullptr;
    }
    auto bytes = std::make_unique<detail::FontBytes>();
    bytes->mapped = std::move(*mapped);
    std::size_t slash = path.find_last_of('/');
    return Open(slash == std::string::npos ? path : path.substr(slash + 1), std::move(bytes), faceIndex);
}

std::shared_ptr<FontFace> FontFace::FromBytes(std::string name, std::vector<std::uint8_t> bytes, int faceIndex) {
    auto held = std::make_unique<detail::FontBytes>();
    held->copy = std::move(bytes);
    return Open(std::move(name), std::move(held), faceIndex);
}

std::shared_ptr<FontFace> FontFace::Open(std::string name, std::unique_ptr<detail::FontBytes> bytes, int faceIndex) {
    FT_Library lib = FreeTypeLibrary();
    if (lib == nullptr) return nullptr;
    std::shared_ptr<FontFace> face(new FontFace());
    face->m_name = std::move(name);
    if (bytes->size() == 0 ||
        FT_New_Memory_Face(lib, bytes->data(), static_cast<FT_Long>(bytes->size()), faceIndex, &face->m_face) != 0 ||
        !FT_IS_SCALABLE(face->m_face)) {
        if (face->m_face != nullptr) FT_Done_Face(face->m_face);
        face->m_face = nullptr;
        Log::Error("Font: '" + Log::Escape(face->m_name) + "' face " + std::to_string(faceIndex) + " is not a readable scalable font");
        return nullptr;
    }
    FT_Face f = face->m_face;
    face->m_unitsPerEm = f->units_per_EM > 0 ? f->units_per_EM : 1000;
    face->m_ascender = f->ascender;
    face->m_descender = f->descender;
    face->m_lineGap = f->height - (f->ascender - f->descender);
    if (face->m_lineGap < 0) face->m_lineGap = 0;
    if (f->underline_thickness > 0) {
        face->m_underlinePosition = f->underline_position;
        face->m_underlineThickness = f->underline_thickness;
    } else {
        face->m_underlinePosition = -face->m_unitsPerEm / 10;
        face->m_underlineThickness = face->m_unitsPerEm / 20;
    }
    // HarfBuzz's blob owns the bytes from here: the font holds the blob, and the face ends its FreeType face
    // before it lets the font go (see the destructor), so the bytes outlive both.
    const std::uint8_t* data = bytes->data();
    const std::size_t size = bytes->size();
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data), static_cast<unsigned>(size), HB_MEMORY_MODE_READONLY,
                                     bytes.release(), [](void* held) { delete static_cast<detail::FontBytes*>(held); });
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    face->m_hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(face->m_hbFont);
    hb_font_set_scale(face->m_hbFont, face->m_unitsPerEm, face->m_unitsPerEm);
    return face;
}

FontFace::~FontFace() {
    // FreeType first: the bytes it reads belong to the HarfBuzz font's blob.
    if (m_face != nullptr) FT_Done_Face(m_face);
    if (m_hbFont != nullptr) hb_font_destroy(m_hbFont);
}

std::uint32_t FontFace::GlyphIndex(std::uint32_t cp) const {
    return m_face != nullptr ? FT_Get_Char_Index(m_face, cp) : 0;
}

} // namespace Engine
