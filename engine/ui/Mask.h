#pragma once

#include "engine/math/Vector4.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

/// Clips the graphics below it to its rectangle (a scissor rectangle; no stencil), and hides pointer hits
/// outside it. Graphics wholly outside are not drawn at all.
class RectMask2D : public Cloneable<RectMask2D, UIBehaviour> {
public:
    /// Insets of the clip rectangle from the edges, canvas units: x left, y bottom, z right, w top.
    Vector4 padding;
    unsigned uiFlags() const override { return kRectMask; }
};

/// Clips the graphics below it to the shape of the graphic on its own object, through the stencil buffer,
/// and hides pointer hits outside its rectangle. Masks nest.
class Mask : public Cloneable<Mask, UIBehaviour> {
public:
    /// Whether the mask's own graphic is also drawn (it always shapes the clip).
    bool showMaskGraphic = true;
    unsigned uiFlags() const override { return kStencilMask; }
};

} // namespace Engine
