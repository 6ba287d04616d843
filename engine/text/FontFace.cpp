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

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int faceIndex) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = FileReader::ReadBytes(path, &error);
    if (!bytes) {
        Log::Error("Font: " + error);
        return nullptr;
    }
    std::size_t slash = path.find_last_of('/');
    return FromBytes(slash == std::string::npos ? path : path.substr(slash + 1), std::move(*bytes), faceIndex);
}

std::shared_ptr<FontFace> FontFace::FromBytes(std::string name, std::vector<std::uint8_t> bytes, int faceIndex) {
    FT_Library lib = FreeTypeLibrary();
    if (lib == nullptr) return nullptr;
    std::shared_ptr<FontFace> face(new FontFace());
    face->m_name = std::move(name);
    face->m_bytes = std::move(bytes);
    if (face->m_bytes.empty() ||
        FT_New_Memory_Face(lib, face->m_bytes.data(), static_cast<FT_Long>(face->m_bytes.size()), faceIndex, &face->m_face) != 0 ||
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
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->m_bytes.data()),
                                     static_cast<unsigned>(face->m_bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_blob_destroy(blob);
    face->m_hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(face->m_hbFont);
    hb_font_set_scale(face->m_hbFont, face->m_unitsPerEm, face->m_unitsPerEm);
    return face;
}

FontFace::~FontFace() {
    if (m_hbFont != nullptr) hb_font_destroy(m_hbFont);
    if (m_face != nullptr) FT_Done_Face(m_face);
}

std::uint32_t FontFace::GlyphIndex(std::uint32_t cp) const {
    return m_face != nullptr ? FT_Get_Char_Index(m_face, cp) : 0;
}

} // namespace Engine
