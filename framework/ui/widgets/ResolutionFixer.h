#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Zandu::UI {

/// Picks the canvas scaler's match mode from the screen's shape: a screen wider than the reference keeps the
/// whole reference area visible (expand); any other keeps it covering the screen (shrink). Acts each time it
/// is enabled.
class ResolutionFixer : public Engine::Cloneable<ResolutionFixer, Engine::MonoBehaviour> {
public:
    /// The scaler whose match mode is set.
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    /// Reference width, pixels.
    int screenWithStandard = 1920;
    /// Reference height, pixels.
    int screenHeightStandard = 1080;

    ResolutionFixer() = default;
    ResolutionFixer(const ResolutionFixer& other)
        : Cloneable(other), canvasScaler(other.canvasScaler), screenWithStandard(other.screenWithStandard),
          screenHeightStandard(other.screenHeightStandard) {}
    void OnRemap(const Engine::RefRemap& remap) override { remap(canvasScaler); }

    /// Sets the match mode for the current resolution.
    void Fix();

protected:
    void OnEnable() override { Fix(); }
};

} // namespace Zandu::UI
