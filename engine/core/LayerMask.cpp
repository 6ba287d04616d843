/*
 * Keeps one table of 32 layer names, built on first use and shared by the lookups, so a rename
 * changes what later lookups and masks find.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/log/Log.h"

namespace Engine {

namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // The unsigned shift keeps layer 31 valid; with the built-in names, "Water" and "UI" give
        // 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    auto& n = Names();
    // Clears slots the assignments below don't touch, such as 3 or 6.
    n = {};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

} // namespace Engine
