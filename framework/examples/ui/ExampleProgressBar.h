#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"

namespace Zandu::Example::UI {

/// A bar filled to `Value` out of `Max`, with the value written beside it. The value stays within 0 to `Max`.
class ExampleProgressBar : public Engine::Cloneable<ExampleProgressBar, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::RectTransform> fill;
    Engine::Ref<Engine::TextLabel> txtValue;

    float Max() const { return m_max; }
    /// Sets the range (0 or more) and keeps the value within it.
    void SetMax(float max);
    float Value() const { return m_value; }
    /// Sets the value, kept within 0 to `Max`, and redraws.
    void SetValue(float value);
    void OnRemap(const Engine::RefRemap& remap) override {
        remap(fill);
        remap(txtValue);
    }

private:
    void Redraw();
    float m_max = 1.0f;
    float m_value = 0.0f;
};

} // namespace Zandu::Example::UI
