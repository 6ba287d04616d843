#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/text/TextSpriteAsset.h"

namespace Engine {

/// Changes a label's glyph quads as they are made (animated text): called once per glyph or line quad with
/// the laid-out quad it comes from. The label makes its quads again when its vertices are marked dirty.
class ITextMeshModifier {
public:
    virtual ~ITextMeshModifier() = default;
    virtual void ModifyGlyph(const TextQuad& source, UIQuad& quad) = 0;
};

/// The look and text of a label that both the canvas and the world label share.
struct TextLabelStyle {
    /// Colour drawn around each character (alpha 0: none).
    Color outlineColor = Color(0, 0, 0, 0);
    /// Width of the outline, in canvas units (on the canvas at most the distance field's reach, about an eighth
    /// of an em).
    float outlineWidth = 0.0f;
    /// Colour of the shadow drawn under the text and its outline (alpha 0: none).
    Color underlayColor = Color(0, 0, 0, 0);
    /// Offset of the shadow from the text, in canvas units (y up).
    Vector2 underlayOffset{2.0f, -2.0f};
};

/// A distance-field text on a canvas: rich text laid out in its rectangle, drawn from the font's glyph atlas,
/// with inline sprites from `spriteAsset`. Lays out again only when its text, settings, rectangle or atlas
/// change. Reports its preferred size to layout groups.
/// It draws through its own DistanceField material, kept in step with its size on screen (the edge stays one
/// pixel wide) and with `style`: the outline and the shadow come from the same distance field. A material set
/// in its place is used as it is.
class TextLabel : public Cloneable<TextLabel, Graphic>, public ILayoutElement {
public:
    TextLabel();
    /// Copies the text and settings; the copy lays out on its own.
    TextLabel(const TextLabel& other);

    // --- content ----------------------------------------------------------------------------------
    /// The text, with its rich-text tags.
    const std::string& text() const { return m_text; }
    /// Sets the text.
    void SetText(std::string value);
    /// Layout settings: font size, auto-size range, alignment, wrapping, overflow, spacing, case, tags, styles.
    /// The colour is the graphic's `color()`; `settings.color` is ignored.
    TextSettings settings;
    /// Outline and underlay.
    TextLabelStyle style;
    /// The font (the game's default font unless set).
    std::shared_ptr<FontAsset> font;
    /// Sprites for `<sprite>` tags (none: sprite tags show nothing).
    std::shared_ptr<TextSpriteAsset> spriteAsset;
    /// Changes the glyph quads as they are made (not copied; its owner sets and clears it).
    ITextMeshModifier* meshModifier = nullptr;

    // --- results ----------------------------------------------------------------------------------
    /// The layout as of now (laid out on demand).
    const TextLayoutResult& layout() const;
    /// Characters shown after truncation.
    int renderedCharacterCount() const { return layout().renderedCharacterCount; }
    /// The size used, in canvas units (the automatic size when auto-sizing).
    float fontSizeUsed() const { return layout().fontSize; }
    /// Lays out now (after changes made this frame).
    void ForceMeshUpdate() const { m_dirty = true; layout(); }

    // --- graphic ----------------------------------------------------------------------------------
    std::shared_ptr<UITexture> mainTexture() const override;
    void OnPopulateMesh(std::vector<UIQuad>& quads) const override;
    /// Appends the quads of the inline sprites drawn from `texture` (used by the label's sprite graphics).
    void PopulateSprites(const UITexture* texture, std::vector<UIQuad>& quads) const;
    /// The label's own distance-field material (brought up to date with its size and style when drawn).
    const std::shared_ptr<UIMaterial>& fieldMaterial() const { return m_fieldMaterial; }
    /// Screen pixels per canvas unit of the label where it is now drawn.
    float PixelsPerUnit() const;

    // --- layout element ---------------------------------------------------------------------------
    float preferredWidth() const override { return layout().preferredWidth; }
    float preferredHeight() const override { return layout().preferredHeight; }
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    /// Grows each time the label lays out again or recolours its quads.
    std::uint64_t layoutCount() const { return m_layoutCount; }

protected:
    void LateUpdate() override;
    unsigned PollChanges() override;
    bool MeshFollowsPlacement() const override { return true; }

private:
    /// What the quads and the material were last made from, for PollChanges.
    struct Seen {
        std::string text;
        TextSettings settings;
        TextLabelStyle style;
        Rect rect;
        const void* font = nullptr;
        const void* sprites = nullptr;
        std::uint64_t atlasVersion = 0, atlasGeneration = 0;
        float pixelsPerUnit = 0.0f;
    };
    struct Key {
        std::string text;
        TextSettings settings;
        Rect rect;
        std::uint64_t atlasGeneration = 0;
        const void* font = nullptr;
        const void* sprites = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void EnsureSpriteGraphics();
    void UpdateFieldMaterial(float fontSize) const;

    std::string m_text;
    mutable Key m_key;
    mutable TextLayoutResult m_layout;
    mutable Color m_layoutColor;
    mutable bool m_dirty = true;
    mutable std::uint64_t m_layoutCount = 0;
    std::shared_ptr<UIMaterial> m_fieldMaterial;
    Seen m_seen;
    int m_cameraFrame = -1;
    bool m_seenThroughCamera = false;
};

/// Draws the inline sprites of the `TextLabel` on its parent object that come from one texture.
class TextSpriteGraphic : public Cloneable<TextSpriteGraphic, Graphic> {
public:
    /// The sprite texture drawn.
    std::shared_ptr<UITexture> texture;
    std::shared_ptr<UITexture> mainTexture() const override { return texture; }
    void OnPopulateMesh(std::vector<UIQuad>& quads) const override;

protected:
    unsigned PollChanges() override;

private:
    const void* m_seenLabel = nullptr;
    const void* m_seenTexture = nullptr;
    std::uint64_t m_seenLayout = 0;
};

/// The atlas of `font` as a UI texture (Alpha8 in white), refreshed when the atlas changed.
std::shared_ptr<UITexture> AtlasTexture(FontAsset& font);

} // namespace Engine
