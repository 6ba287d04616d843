#pragma once

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/text/TextLabel.h"

namespace Engine {

/// A distance-field text in the 3D world: the same layout as `TextLabel`, in a rectangle of `size` world units
/// centred on its object (x right, y up, facing -z), drawn through the object's MeshFilter and MeshRenderer
/// (added when missing) with a "DistanceField" material over the font atlas: the edge stays one screen pixel
/// wide at any distance, and the outline and the shadow come from the same field. Sizes are in world units.
class WorldTextLabel : public Cloneable<WorldTextLabel, MonoBehaviour> {
public:
    WorldTextLabel();
    /// Copies the text and settings; the copy builds its own mesh.
    WorldTextLabel(const WorldTextLabel& other);

    /// The text, with its rich-text tags.
    const std::string& text() const { return m_text; }
    /// Sets the text.
    void SetText(std::string value) { m_text = std::move(value); }
    /// Layout settings (sizes in world units).
    TextSettings settings;
    /// Outline and underlay (widths and offsets in world units; the outline reaches at most about an eighth of
    /// an em, as far as the distance field does).
    TextLabelStyle style;
    /// The rectangle the text lays out in, in world units.
    Vector2 size{10.0f, 2.0f};
    /// The font (the game's default font unless set).
    std::shared_ptr<FontAsset> font;

    /// The layout as of now (laid out on demand).
    const TextLayoutResult& layout();
    /// The mesh drawn (rebuilt when the layout changes).
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    /// Characters shown after truncation.
    int renderedCharacterCount() { return layout().renderedCharacterCount; }
    /// Lays out and rebuilds the mesh now.
    void ForceMeshUpdate();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Rebuild();
    void UpdateMaterial();

    std::string m_text;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    std::shared_ptr<Texture2D> m_atlasTexture;
    std::uint64_t m_atlasVersion = 0;
    std::string m_builtText;
    TextSettings m_builtSettings;
    Vector2 m_builtSize;
    TextLabelStyle m_builtStyle;
    std::uint64_t m_builtGeneration = 0;
    bool m_dirty = true;
    TextLayoutResult m_layout;
};

} // namespace Engine
