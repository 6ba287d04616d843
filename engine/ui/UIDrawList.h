#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIMaterial.h"
#include "engine/render/UITexture.h"

namespace Engine {

class Canvas;

/// What a batch does to the stencil buffer (stencil masks).
enum class UIStencilOp {
    Keep,      ///< draws where stencil == `stencilRef`
    Increment, ///< a mask's shape: where stencil == `stencilRef`, stencil += 1
    Decrement, ///< undoes a mask: where stencil == `stencilRef`, stencil -= 1
};

/// A run of quads drawn with one texture, material, clip rectangle and stencil state.
struct UIDrawBatch {
    std::shared_ptr<UITexture> texture;   ///< null: white
    std::shared_ptr<UIMaterial> material; ///< null: default material
    bool clip = false;                    ///< whether `clipRect` applies
    Rect clipRect;                        ///< scissor rectangle in world units (screen pixels for overlays)
    int stencilRef = 0;                   ///< stencil value tested against (0 outside stencil masks)
    UIStencilOp stencilOp = UIStencilOp::Keep; ///< stencil update
    bool colorWrite = true;               ///< false for a hidden mask shape
    int firstQuad = 0;                    ///< first quad in the list's vertices (4 vertices each)
    int quadCount = 0;                    ///< number of quads
};

/// Everything one canvas draws in a frame, in draw order. Vertices are in world space: screen pixels for
/// overlay and camera canvases, world units seen through `camera` for world canvases.
struct CanvasDrawList {
    Ref<Canvas> canvas;                   ///< the canvas (root or a nested canvas with its own sorting)
    int sortingOrder = 0;                 ///< its sorting order
    const Component* camera = nullptr;    ///< null for overlays
    std::vector<UIVertex> vertices;       ///< 4 per quad: bottom-left, top-left, top-right, bottom-right
    std::vector<UIDrawBatch> batches;     ///< in draw order
};

} // namespace Engine
