#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// Draws a sprite in its rectangle: stretched (Simple), nine-sliced by the sprite's border (Sliced),
/// repeated (Tiled) or partly filled (Filled). Reports the sprite's size to layouts (priority 0).
class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
public:
    /// How the sprite covers the rectangle.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    /// The shape of a partial fill.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    /// Fill origins for Horizontal.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    /// Fill origins for Vertical.
    enum class OriginVertical { Bottom = 0, Top = 1 };
    /// Fill origins for Radial90 (the corner the sweep turns around).
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    /// Fill origins for Radial180 (the edge the sweep turns around).
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    /// Fill origins for Radial360 (where the sweep starts).
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // --- sprite -----------------------------------------------------------------------------------
    /// The sprite (null draws a plain colour quad).
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    /// Sets the sprite.
    void SetSprite(std::shared_ptr<Sprite> value);
    /// A sprite shown instead of `sprite` while set (selectables' sprite swap).
    const std::shared_ptr<Sprite>& overrideSprite() const { return m_overrideSprite; }
    /// Sets or clears the override sprite.
    void SetOverrideSprite(std::shared_ptr<Sprite> value);
    /// The sprite drawn: the override when set, else `sprite`.
    const std::shared_ptr<Sprite>& activeSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }
    std::shared_ptr<UITexture> mainTexture() const override;

    // --- drawing settings -------------------------------------------------------------------------
    /// How the sprite covers the rectangle.
    Type type = Type::Simple;
    /// Keeps the sprite's aspect ratio in Simple and Filled (centred in the rectangle).
    bool preserveAspect = false;
    /// Whether Sliced and Tiled draw the centre.
    bool fillCenter = true;
    /// The fill's shape.
    FillMethod fillMethod = FillMethod::Radial360;
    /// Whether radial fills sweep clockwise.
    bool fillClockwise = true;
    /// Where the fill starts: an Origin* value matching `fillMethod`.
    int fillOrigin = 0;
    /// Fraction filled, 0..1.
    float fillAmount() const { return m_fillAmount; }
    /// Sets the fraction filled (clamped to 0..1).
    void SetFillAmount(float value);
    /// Scales the sprite's pixels per unit (a larger value draws borders and tiles smaller).
    float pixelsPerUnitMultiplier = 1.0f;
    /// Hits where the sprite's alpha is below this are ignored (0: the whole rectangle hits).
    float alphaHitTestMinimumThreshold = 0.0f;

    // --- queries ----------------------------------------------------------------------------------
    /// Whether the active sprite has a non-zero border.
    bool hasBorder() const;
    /// Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference, times the multiplier.
    float pixelsPerUnit() const;
    /// Sizes the rectangle to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    void OnPopulateMesh(std::vector<UIQuad>& quads) const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Component* camera) const override;

    // --- layout -----------------------------------------------------------------------------------
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    unsigned PollChanges() override;

private:
    struct Seen {
        int type, fillMethod, fillOrigin;
        float pixelsPerUnitMultiplier;
        bool preserveAspect, fillCenter, fillClockwise;
    };
    Seen CurrentSettings() const;
    void PopulateSimple(std::vector<UIQuad>& quads, const Rect& r, const Vector4& uv, Color32 c) const;
    void PopulateSliced(std::vector<UIQuad>& quads, const Rect& r, Color32 c) const;
    void PopulateTiled(std::vector<UIQuad>& quads, const Rect& r, Color32 c) const;
    void PopulateFilled(std::vector<UIQuad>& quads, const Rect& r, const Vector4& uv, Color32 c) const;
    Rect DrawingRect() const;

    std::shared_ptr<Sprite> m_sprite;
    std::shared_ptr<Sprite> m_overrideSprite;
    float m_fillAmount = 1.0f;
    Seen m_seen = CurrentSettings();
};

/// Draws a texture (or a render target) over its rectangle, with a chosen part of it.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    /// The texture drawn (null: white).
    std::shared_ptr<UITexture> texture;
    /// The part of the texture shown, in texture coordinates.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    std::shared_ptr<UITexture> mainTexture() const override { return texture; }
    void OnPopulateMesh(std::vector<UIQuad>& quads) const override;
    /// Sizes the rectangle to the shown part of the texture, in pixels.
    void SetNativeSize();

protected:
    unsigned PollChanges() override;

private:
    const UITexture* m_seenTexture = nullptr;
    Rect m_seenUV{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine
