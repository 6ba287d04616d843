/*
 * Resolves each character to the first face in fallback order that has it and caches the index,
 * which stays valid because the face list is fixed at construction.
 */
#include "engine/text/FontAsset.h"

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace Engine {

FontAsset::FontAsset(std::string name, std::vector<std::shared_ptr<FontFace>> faces) : Object(std::move(name)) {
    for (auto& f : faces)
        if (f) m_faces.push_back(std::move(f));
}

std::shared_ptr<FontAsset> FontAsset::Default() {
    static std::shared_ptr<FontAsset> font = [] {
        const std::string dir = Application::dataPath() + "/fonts/";
        const char* files[] = {"NotoSans-Subset.ttf", "NotoSansArabic-Subset.ttf", "NotoSansThai-Subset.ttf",
                               "NotoSansCJKjp-Subset.otf", "NotoSansCJKkr-Subset.otf"};
        std::vector<std::shared_ptr<FontFace>> faces;
        // A failed load gives null, which the constructor drops, so later faces move up: without
        // the Arabic file, Thai has index 1 instead of 2.
        for (const char* file : files) faces.push_back(FontFace::Load(dir + file));
        auto asset = std::make_shared<FontAsset>("Noto Sans", std::move(faces));
        if (asset->faces().empty()) Log::Error("Font: no face of the default font could be loaded from " + Log::Escape(dir));
        return asset;
    }();
    return font;
}

int FontAsset::FaceFor(std::uint32_t cp) const {
    auto found = m_faceOf.find(cp);
    if (found != m_faceOf.end()) return found->second;
    int face = -1;
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        if (m_faces[i]->HasGlyph(cp)) {
            face = static_cast<int>(i);
            break;
        }
    }
    // A miss is stored too, as -1, so a character that no face has costs one walk over the faces,
    // not one per lookup.
    m_faceOf.emplace(cp, face);
    return face;
}

} // namespace Engine
