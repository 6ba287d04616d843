#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {

/// A distance-field font: a primary face with fallback faces, tried in order for each character, and the
/// glyph atlas they share. The primary face gives the line metrics. An engine object (instance id, name)
/// shared through `std::shared_ptr`; the asset system loads fonts by address. Main thread only.
class FontAsset : public Object, public std::enable_shared_from_this<FontAsset> {
public:
    /// A font over `faces` (the first is the primary); null faces are skipped.
    explicit FontAsset(std::string name, std::vector<std::shared_ptr<FontFace>> faces);

    /// The game's font: Noto Sans (Latin, Vietnamese, Cyrillic), then Noto Sans Arabic, Noto Sans Thai, Noto Sans
    /// CJK JP and Noto Sans CJK KR, from content/fonts. Loaded once; missing files are logged and skipped.
    static std::shared_ptr<FontAsset> Default();

    /// The faces in fallback order.
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return m_faces; }
    /// The primary face (null when the font has none).
    const FontFace* primary() const { return m_faces.empty() ? nullptr : m_faces.front().get(); }
    /// Index of the first face that has `cp`, or -1 when none has.
    int FaceFor(std::uint32_t cp) const;
    /// The shared glyph atlas.
    GlyphAtlas& atlas() { return m_atlas; }

private:
    std::vector<std::shared_ptr<FontFace>> m_faces;
    mutable std::unordered_map<std::uint32_t, int> m_faceOf;
    GlyphAtlas m_atlas;
};

} // namespace Engine
