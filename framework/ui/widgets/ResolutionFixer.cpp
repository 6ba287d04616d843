/*
 * Compares the screen's width-to-height ratio with the reference ratio, sets the canvas scaler's
 * match mode from the result and logs both.
 */
#include "framework/ui/widgets/ResolutionFixer.h"

#include "engine/format/NumberFormat.h"
#include "engine/platform/Screen.h"
#include "framework/utilities/Debug.h"

namespace Zandu::UI {

void ResolutionFixer::Fix() {
    const int width = Engine::Screen::width(), height = Engine::Screen::height();
    if (height <= 0 || screenHeightStandard <= 0) {
        Debug::LogError("ResolutionFixer.Fix: no screen or reference height");
        return;
    }
    // With the default reference s is about 1.78: a 2400 by 1080 screen gives 2.22 and expands,
    // 1024 by 768 gives 1.33 and shrinks, and an equal ratio shrinks too.
    const float r = static_cast<float>(width) / static_cast<float>(height);
    const float s = static_cast<float>(screenWithStandard) / static_cast<float>(screenHeightStandard);
    if (Engine::CanvasScaler* scaler = canvasScaler.Get())
        scaler->screenMatchMode =
            r > s ? Engine::CanvasScaler::ScreenMatchMode::Expand : Engine::CanvasScaler::ScreenMatchMode::Shrink;
    Debug::Log("Resolution: " + Engine::NumberFormat::ToString(r) + "/" + Engine::NumberFormat::ToString(s));
}

} // namespace Zandu::UI
