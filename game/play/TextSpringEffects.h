#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/AnimationCurve.h"
#include "sdk/animtext/TextEffects.h"

namespace Quenza::Gulmora {

// The game's two appearance effects of the animated text. Both read `curve` at t = time since the character
// appeared ÷ duration.

/// Each character springs to its size: its vertices move towards its middle by 1 + (curve(t) + 1) ×
/// `amplitude` (unclamped), so with the default −1 collapses it, 0 leaves it whole and above 0 overshoots.
/// Modifier "a": `amplitude` = `baseAmplitude` × value.
class SizeSpringAppearance : public Sdk::AnimText::AppearanceEffect {
public:
    SizeSpringAppearance() { tag = "sizespring"; }
    float baseAmplitude = 2.0f;
    float amplitude = 1.0f - 2.0f;
    Engine::AnimationCurve curve;

    std::unique_ptr<Sdk::AnimText::TextEffect> Clone() const override {
        return std::make_unique<SizeSpringAppearance>(*this);
    }
    void ResetContext() override { amplitude = 1.0f - baseAmplitude; }
    void SetModifier(const std::string& name, float value) override;
    void Apply(Sdk::AnimText::Character& c) override;
};

/// Each character springs in from aside: its vertices move by `baseDirection` × `amount` ×
/// clamp(curve(t), 0, 1) × intensity. Modifier "a": `amount` = `baseAmount` × value.
class SpringAppearBehavior : public Sdk::AnimText::AppearanceEffect {
public:
    SpringAppearBehavior() { tag = "springappear"; }
    float baseAmount = 10.0f;
    float amount = 10.0f;
    Engine::Vector2 baseDirection{1.0f, 1.0f};
    Engine::AnimationCurve curve;

    std::unique_ptr<Sdk::AnimText::TextEffect> Clone() const override {
        return std::make_unique<SpringAppearBehavior>(*this);
    }
    void ResetContext() override { amount = baseAmount; }
    void SetModifier(const std::string& name, float value) override;
    void Apply(Sdk::AnimText::Character& c) override;
};

} // namespace Quenza::Gulmora
