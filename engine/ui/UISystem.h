#pragma once

#include <functional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/ui/UIDrawList.h"

namespace Engine {

class Canvas;
class Graphic;

/// The UI's frame work, run by the player loop once a canvas exists:
///  - LateUpdate phase: tint fades advance, root canvases follow the screen, then the layout pass over the
///    layouts something changed in (their groups and fitters, children measured first, parents placed first);
///  - when the renderer draws its 2D overlays (after the 3D scene): every canvas's quads are gathered in
///    hierarchy order into batches (`drawLists`) and drawn through the renderer's 2D path, bottom canvas
///    first; the draw callback, when set, sees the same lists.
/// Both do only what changed: a canvas is walked again when its tree, activation, groups or masks changed, a
/// graphic makes its quads again when they would differ, and a list is batched again when one of its graphics
/// changed. What is drawn is the same as if all were made afresh every frame (`SetFullRebuild`).
class UISystem {
public:
    /// Receives the frame's draw lists, bottom canvas first.
    using DrawCallback = std::function<void(const std::vector<CanvasDrawList>&)>;

    /// Registers the UI's loop systems (repeated calls do nothing; re-registers after a loop reset).
    static void Install();
    /// Root canvases follow the screen and the layout pass runs, now.
    static void UpdateCanvases();
    /// Builds the draw lists of every canvas now (what changed since the last build).
    static void BuildDrawLists();
    /// Makes every frame lay out, walk, make the quads of and batch everything afresh (tests and benchmarks
    /// compare it with the usual work).
    static void SetFullRebuild(bool value);
    /// Whether every frame does everything afresh.
    static bool fullRebuild();
    /// The draw lists of the last build, bottom canvas first.
    static const std::vector<CanvasDrawList>& drawLists();
    /// Sets an extra receiver of each frame's draw lists (tools; empty for none).
    static void SetDrawCallback(DrawCallback callback);
    /// The canvases that draw on their own (roots and nested canvases with overrideSorting), bottom first.
    static std::vector<Canvas*> DrawOrder();

    /// One graphic met by a walk, with the state inherited from above.
    struct Visit {
        Graphic* graphic = nullptr;   ///< the graphic
        Matrix4x4 localToWorld;       ///< its local-to-world matrix
        float alpha = 1.0f;           ///< canvas-group alpha
        bool blocksRaycasts = true;   ///< whether canvas groups let it be hit
        bool clip = false;            ///< whether a RectMask2D clips it
        Rect clipRect;                ///< the clip rectangle, world units
        int stencilDepth = 0;         ///< stencil masks above it
        std::vector<const RectTransform*>* masks = nullptr; ///< mask rectangles above it (hits outside miss)
        int order = 0;                ///< its place in the walk (draw order)
        /// Which pass of a stencil mask's graphic this is (Normal for every other graphic).
        enum class Pass { Normal, MaskPush, MaskPop } pass = Pass::Normal;
        bool showMaskGraphic = true;  ///< for mask passes: whether the mask's graphic shows
    };
    /// Walks the objects drawn by `canvas` in draw order and calls `visit` for each active graphic.
    static void Walk(Canvas* canvas, const std::function<void(const Visit&)>& visit);
};

} // namespace Engine
