#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// A set of layers as a 32-bit mask, and the layer names shared by physics and UI.
/// Layer names are set in code at start; built-in names: 0 "Default", 1 "TransparentFX",
/// 2 "Ignore Raycast", 4 "Water", 5 "UI".
struct LayerMask {
    /// Bit i set means layer i is in the mask.
    int value = 0;

    /// Whether `layer` (0..31) is in the mask.
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((unsigned(value) >> layer) & 1u) != 0; }

    /// The layer index named `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or "" when it has none or is out of range.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names `layer` (0..31); an empty name clears it. Out-of-range layers are refused with an error.
    static void SetLayerName(int layer, std::string name);
    /// Restores the built-in names only.
    static void ResetLayerNames();
};

} // namespace Engine
