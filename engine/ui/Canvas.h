#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

/// How a canvas is placed.
enum class RenderMode {
    ScreenSpaceOverlay, ///< covers the screen, drawn over everything; world x, y are screen pixels
    ScreenSpaceCamera,  ///< covers the screen, placed `planeDistance` in front of `worldCamera` (an overlay without one)
    WorldSpace,         ///< a rectangle in the world, seen through `worldCamera`
};

/// The root of a UI tree: the area UI objects lay out in and the unit of drawing and sorting.
/// A root screen-space canvas drives its own RectTransform to the screen size divided by `scaleFactor`
/// (an overlay sits at the screen's pixels; a camera canvas in front of its camera, covering the view).
/// A canvas under another canvas is nested: it draws with its parent unless `overrideSorting` is set, in which
/// case it draws (and takes input) by its own `sortingOrder`.
class Canvas : public Cloneable<Canvas, UIBehaviour> {
public:
    // --- settings ---------------------------------------------------------------------------------
    /// How the canvas is placed (root canvases only).
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera that sees a camera or world canvas (the renderer's camera component; may be null).
    Ref<Component> worldCamera;
    /// Distance of a camera canvas in front of its camera, in world units.
    float planeDistance = 100.0f;
    /// Draw and input order among canvases: higher is drawn later (on top) and hit first.
    int sortingOrder = 0;
    /// Whether a nested canvas sorts on its own by `sortingOrder`.
    bool overrideSorting = false;
    /// Pixels of sprite per canvas unit at `pixelsPerUnit` 100.
    float referencePixelsPerUnit = 100.0f;

    /// Canvas units to screen pixels (set by a CanvasScaler; 1 by default).
    float scaleFactor() const { return m_scaleFactor; }
    /// Sets the scale factor (values at or below 0 are refused).
    void SetScaleFactor(float value);

    // --- queries ----------------------------------------------------------------------------------
    /// Whether no enabled canvas sits above this one.
    bool isRootCanvas() const;
    /// The topmost enabled canvas of this one's tree (itself for a root).
    Canvas* rootCanvas() const;
    /// Whether it draws as its own unit: a root, or a nested canvas with overrideSorting.
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }
    /// The sorting order it draws with (a nested canvas without override takes its parent's).
    int effectiveSortingOrder() const;
    /// The camera events and drawing use: null for an overlay, else `worldCamera`.
    const Component* eventCamera() const;
    /// The area it covers on screen, in pixels (the whole screen for screen-space canvases).
    Rect pixelRect() const;
    /// Position in the last frame's drawing order (0 first).
    int renderOrder() const { return m_renderOrder; }

    // --- all canvases -----------------------------------------------------------------------------
    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& AllCanvases();
    /// Brings every root canvas to the screen and runs the layout pass now.
    static void ForceUpdateCanvases();
    /// Drives a root screen-space canvas's rectangle to the screen (called by the UI pass).
    void DriveToScreen();
    /// What a change of the settings since the last call asks of the UI pass (called by it; the settings are
    /// plain fields): 1 every canvas walked again, 2 also every graphic's quads and layout made again.
    unsigned PollSettings();
    unsigned uiFlags() const override { return kCanvas; }

protected:
    void Awake() override;
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class UISystem;
    struct Seen {
        float referencePixelsPerUnit;
        float planeDistance;
        const void* camera;
        int mode;
        bool overrideSorting;
    };
    Seen CurrentSettings() const;
    float m_scaleFactor = 1.0f;
    int m_renderOrder = 0;
    Seen m_seen{};
};

/// Keeps a canvas's scale factor fitted to the screen.
class CanvasScaler : public Cloneable<CanvasScaler, UIBehaviour> {
public:
    /// How the scale is chosen.
    enum class ScaleMode {
        ConstantPixelSize,   ///< `scaleFactor` as set
        ScaleWithScreenSize, ///< from the screen size against `referenceResolution`
        ConstantPhysicalSize ///< from the screen's DPI against `defaultSpriteDPI`
    };
    /// How the width and height ratios combine in ScaleWithScreenSize.
    enum class ScreenMatchMode {
        MatchWidthOrHeight, ///< a logarithmic blend by `matchWidthOrHeight` (0 width, 1 height)
        Expand,             ///< the smaller ratio: the whole reference area stays visible
        Shrink,             ///< the larger ratio: the reference area covers the screen
    };

    /// The scaling mode.
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// Scale in ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// The resolution the layout was designed for, in pixels.
    Vector2 referenceResolution{800.0f, 600.0f};
    /// The combination of ratios.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// Blend between matching width (0) and height (1).
    float matchWidthOrHeight = 0.0f;
    /// Sprite pixels per canvas unit.
    float referencePixelsPerUnit = 100.0f;
    /// DPI a sprite is designed for, in ConstantPhysicalSize.
    float defaultSpriteDPI = 96.0f;

    /// The scale this scaler gives for a screen of `width` x `height` pixels at `dpi`.
    float ComputeScale(float width, float height, float dpi) const;
    /// Applies the scale to the canvas on this object.
    void Handle();
};

/// Alpha, interactivity and raycast blocking for an object and its children. Groups multiply down the
/// hierarchy until one sets `ignoreParentGroups`.
class CanvasGroup : public Cloneable<CanvasGroup, UIBehaviour> {
public:
    /// Opacity applied to every graphic below, 0..1.
    float alpha = 1.0f;
    /// Whether selectables below take input.
    bool interactable = true;
    /// Whether graphics below can be hit by the pointer.
    bool blocksRaycasts = true;
    /// Whether groups above this one are ignored.
    bool ignoreParentGroups = false;

    /// The alpha this group's object gets from every group that applies to it.
    static float GetGroupAlpha(const GameObject* go);
    /// Whether groups allow interaction for `go`.
    static bool AllowsInteraction(const GameObject* go);
    /// Whether groups let raycasts hit `go`.
    static bool AllowsRaycasts(const GameObject* go);
    unsigned uiFlags() const override { return kCanvasGroup; }
};

/// Marks a canvas as taking pointer input. Canvases take input without one; a disabled raycaster turns a
/// canvas's input off.
class GraphicRaycaster : public Cloneable<GraphicRaycaster, UIBehaviour> {
public:
    /// Whether graphics facing away from the camera are skipped.
    bool ignoreReversedGraphics = true;
};

} // namespace Engine
