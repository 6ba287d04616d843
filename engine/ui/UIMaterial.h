#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

/// How a UI material shades what it draws.
enum class UIShading {
    Normal,    ///< texture x vertex colour
    Greyscale, ///< the luminance of texture x vertex colour, alpha kept
    DistanceField, ///< the texture's alpha is a distance field (text); `softness` widens the edge
};

/// A material for UI graphics. Graphics without one use the default material (null). Graphics with different
/// materials never share a draw batch.
struct UIMaterial {
    /// Name, for logs.
    std::string name;
    /// The shading.
    UIShading shading = UIShading::Normal;
    /// Tint multiplied with every vertex colour.
    Color color = Color::white();
    /// Edge width of DistanceField shading.
    float softness = 0.0f;

    /// The shared grey-tone material ("UI/Greyscale").
    static std::shared_ptr<UIMaterial> Greyscale() {
        static auto grey = std::make_shared<UIMaterial>(UIMaterial{"UI/Greyscale", UIShading::Greyscale, Color::white(), 0.0f});
        return grey;
    }
};

} // namespace Engine
