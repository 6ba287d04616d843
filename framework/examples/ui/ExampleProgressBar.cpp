/*
 * Keeps a value within 0 to its maximum and mirrors each change in the fill's width and the text;
 * both setters end in Redraw.
 */
#include "framework/examples/ui/ExampleProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/format/NumberFormat.h"

namespace Zandu::Example::UI {

void ExampleProgressBar::SetMax(float max) {
    m_max = std::max(0.0f, max);
    SetValue(m_value);
}

void ExampleProgressBar::SetValue(float value) {
    // Non-finite input counts as 0, so infinity shows an empty bar.
    m_value = std::isfinite(value) ? std::clamp(value, 0.0f, m_max) : 0.0f;
    Redraw();
}

void ExampleProgressBar::Redraw() {
    const float share = m_max > 0.0f ? m_value / m_max : 0.0f;
    if (fill) fill->SetAnchorMax(Engine::Vector2(share, 1.0f));
    if (txtValue) txtValue->SetText(Engine::NumberFormat::Format(std::floor(m_value), "0") + " / " +
                                    Engine::NumberFormat::Format(m_max, "0"));
}

} // namespace Zandu::Example::UI
