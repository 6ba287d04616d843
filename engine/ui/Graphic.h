#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMaterial.h"
#include "engine/render/UITexture.h"

namespace Engine {

class Canvas;

/// One vertex of UI geometry.
struct UIVertex {
    Vector3 position;   ///< local space of the graphic while built; world space in draw lists
    Color32 color;      ///< vertex colour
    Vector2 uv;         ///< texture coordinate
};

/// A quad of UI geometry: bottom-left, top-left, top-right, bottom-right (two vertices may coincide).
struct UIQuad {
    UIVertex v[4];      ///< corners in that order
};

/// Base of everything the UI draws: a coloured, optionally textured set of quads in its rectangle.
/// The UI pass keeps each graphic's quads (`OnPopulateMesh`) and asks again only when something they are made
/// from changed: a setter, its rectangle, or a setting found changed by `PollChanges` (derived classes compare
/// their plain fields there). Text components derive from it and fill quads the same way.
class Graphic : public Cloneable<Graphic, UIBehaviour> {
public:
    // --- look -------------------------------------------------------------------------------------
    /// Base colour of the graphic.
    Color color() const { return m_color; }
    /// Sets the base colour.
    virtual void SetColor(Color value);
    /// The material (null: the default material).
    std::shared_ptr<UIMaterial> material;
    /// Whether the pointer can hit this graphic.
    bool raycastTarget = true;
    /// Whether masks above clip this graphic.
    bool maskable = true;
    /// The texture drawn (null: white).
    virtual std::shared_ptr<UITexture> mainTexture() const { return nullptr; }

    // --- geometry ---------------------------------------------------------------------------------
    /// Appends the graphic's quads, in its rectangle's local space, coloured with `color()`.
    virtual void OnPopulateMesh(std::vector<UIQuad>& quads) const;
    /// Whether a hit at `screenPoint` counts (e.g. an image's alpha test); the rectangle test is done already.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Component* camera) const { return true; }

    // --- tint (the selectables' transitions) --------------------------------------------------------
    /// The tint multiplied over the colour when drawn (white by default).
    Color tintColor() const { return m_tint; }
    /// Sets the tint at once.
    void SetTintColor(Color value);
    /// Fades the tint to `target` over `duration` seconds (real time when `ignoreTimeScale`), changing the
    /// alpha only when `useAlpha` and the colour channels only when `useRGB`.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    /// Fades the tint's alpha to `alpha` over `duration` seconds.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // --- queries ----------------------------------------------------------------------------------
    /// The nearest enabled canvas above (or on) the graphic's object; null outside a canvas.
    Canvas* canvas() const;
    /// Draw order within its canvas in the last frame (-1 before it was first drawn).
    int depth() const { return m_depth; }
    /// Has the quads made again and the layout around the graphic run again (for what no setter reports).
    void SetAllDirty();
    /// Has the quads made again at the next draw.
    void SetVerticesDirty();
    /// Has the batches (material, texture, tint) made again at the next draw.
    void SetMaterialDirty();

    Graphic() = default;
    /// Copies the look; a running tint fade is finished in the copy.
    Graphic(const Graphic& other)
        : Cloneable<Graphic, UIBehaviour>(other), material(other.material), raycastTarget(other.raycastTarget),
          maskable(other.maskable), m_color(other.m_color), m_tint(other.m_fading ? other.m_fadeTo : other.m_tint) {}

    /// Every graphic that is enabled in an active object, in no set order.
    static const std::vector<Graphic*>& AllGraphics();
    /// Advances the tint fades by a frame (called by the UI pass).
    static void UpdateCrossFades(float scaledDelta, float unscaledDelta);
    unsigned uiFlags() const override { return kGraphic; }

    /// What a change asks of the UI pass (bits of PollChanges and the internal marks).
    enum : unsigned { kChangeMesh = 1, kChangeMatrix = 2, kChangeBatch = 4, kChangeLayout = 8 };

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    /// Compares what OnPopulateMesh and the batches read from plain fields or from outside (not through a
    /// setter) with what it was at the last call, and answers the kChange* bits of what changed. Called before
    /// each layout pass and each draw; derived classes add their own fields to the base's answer.
    virtual unsigned PollChanges();
    /// Whether the quads depend on the world placement (not only on the rectangle), so a move makes them again.
    virtual bool MeshFollowsPlacement() const { return false; }
    /// Notes a change for the UI pass (kChange* bits).
    void MarkChanged(unsigned what);
    /// Appends one quad over `r` (local space) with `uv` (x, y min; z, w max) in `colour`.
    static void AddQuad(std::vector<UIQuad>& quads, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                        float v1, Color32 colour);

private:
    friend class UISystem;
    friend struct UIGraphicAccess;
    Color m_color = Color::white();
    Color m_tint = Color::white();
    Color m_fadeFrom, m_fadeTo;
    float m_fadeTime = 0.0f, m_fadeDuration = 0.0f;
    bool m_fading = false, m_fadeUnscaled = false;
    int m_depth = -1;
    mutable Ref<Canvas> m_canvasCache;
    mutable int m_canvasFrame = -1;
    // --- kept by the UI pass --------------------------------------------------------------------------
    unsigned m_pending = 0;                   // kChange* bits noted since the last draw
    bool m_queued = false;                    // listed among the changed graphics
    bool m_meshValid = false;                 // m_mesh and m_meshTexture are current
    std::vector<UIQuad> m_mesh;               // the quads of the last OnPopulateMesh
    std::shared_ptr<UITexture> m_meshTexture; // mainTexture() when they were made
    Ref<Canvas> m_entryCanvas;                // the canvas whose last walk drew it
    int m_entryIndex = -1;                    // its entry in that walk
    int m_registryIndex = -1;                 // its place among the enabled graphics
    const UIMaterial* m_seenMaterial = nullptr;
    bool m_seenMaskable = true;
};

} // namespace Engine
