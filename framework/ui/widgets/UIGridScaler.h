#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace Zandu::UI {

/// Keeps a grid's cells between minimum and maximum percentages of the grid's own width and height (the x and
/// y of its rectangle's size delta). The minimum is applied after the maximum, so a minimum above the maximum
/// wins. Acts each time it is enabled.
class UIGridScaler : public Engine::Cloneable<UIGridScaler, Engine::MonoBehaviour> {
public:
    /// The grid whose cell size is adjusted (the one on the same object when not set).
    Engine::Ref<Engine::GridLayoutGroup> mGridLayoutGroup;
    /// Clamp the cell width.
    bool autoScaleWidth = false;
    /// Lowest cell width, percent of the grid's width.
    float cellMinWidth = 0.0f;
    /// Highest cell width, percent of the grid's width.
    float cellMaxWidth = 0.0f;
    /// Clamp the cell height.
    bool autoScaleHeight = false;
    /// Lowest cell height, percent of the grid's height.
    float cellMinHeight = 0.0f;
    /// Highest cell height, percent of the grid's height.
    float cellMaxHeight = 0.0f;

    UIGridScaler() = default;
    UIGridScaler(const UIGridScaler& other)
        : Cloneable(other), mGridLayoutGroup(other.mGridLayoutGroup), autoScaleWidth(other.autoScaleWidth),
          cellMinWidth(other.cellMinWidth), cellMaxWidth(other.cellMaxWidth), autoScaleHeight(other.autoScaleHeight),
          cellMinHeight(other.cellMinHeight), cellMaxHeight(other.cellMaxHeight) {}
    void OnRemap(const Engine::RefRemap& remap) override { remap(mGridLayoutGroup); }

    /// Clamps the grid's cell size.
    void Validate();

protected:
    void OnEnable() override { Validate(); }
};

} // namespace Zandu::UI
