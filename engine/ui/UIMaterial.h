#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// How a UI material shades what it draws.
enum class UIShading {
    Normal,    ///< texture x vertex colour
    Greyscale, ///< the luminance of texture x vertex colour, alpha kept
    DistanceField, ///< the texture's alpha is a distance field (text), drawn sharp at any size; `softness` widens
                   ///< the edge, and an outline and a shadow can be drawn from the same field
};

/// A material for UI graphics. Graphics without one use the default material (null). Graphics with materials
/// that differ in any value never share a draw batch.
struct UIMaterial {
    /// Name, for logs.
    std::string name;
    /// The shading.
    UIShading shading = UIShading::Normal;
    /// Tint multiplied with every vertex colour.
    Color color = Color::white();
    /// Edge width of DistanceField shading: half the ramp across the edge, in field units (0..1; the field
    /// goes from 0 to 1 across its whole spread).
    float softness = 0.0f;

    // --- DistanceField only: drawn under the shapes, in this order ---------------------------------
    /// Colour of the shadow under every shape and its outline (alpha 0: none); multiplied by each vertex's alpha.
    Color underlayColor = Color(0, 0, 0, 0);
    /// Offset of the shadow, in world units (screen pixels on an overlay canvas), y up.
    Vector2 underlayOffset;
    /// Colour of the outline around every shape (alpha 0: none); multiplied by each vertex's alpha.
    Color outlineColor = Color(0, 0, 0, 0);
    /// Width of the outline, in field units (0..0.5): how far below the shape's edge value it reaches.
    float outlineWidth = 0.0f;

    /// Whether two materials draw alike (graphics with such materials may share a draw batch).
    friend bool operator==(const UIMaterial&, const UIMaterial&) = default;

    /// The shared grey-tone material ("UI/Greyscale").
    static std::shared_ptr<UIMaterial> Greyscale() {
        static auto grey = [] {
            auto m = std::make_shared<UIMaterial>();
            m->name = "UI/Greyscale";
            m->shading = UIShading::Greyscale;
            return m;
        }();
        return grey;
    }
};

} // namespace Engine
