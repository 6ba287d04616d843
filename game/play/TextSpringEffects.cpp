/*
 * Applies two per-character appearance effects of the animated text, each reading its curve at the
 * elapsed share of the duration and then moving the character's vertices.
 */
#include "game/play/TextSpringEffects.h"

#include <algorithm>

namespace Quenza::Gulmora {

namespace {
// A duration of zero or less counts as finished, which avoids the division. The result may pass 1.
float Progress(const Sdk::AnimText::Character& c, float duration) {
    return duration > 0.0f ? c.passedTime / duration : 1.0f;
}
} // namespace

void SizeSpringAppearance::SetModifier(const std::string& name, float value) {
    if (name == "a") amplitude = baseAmplitude * value;
    else AppearanceEffect::SetModifier(name, value);
}

void SizeSpringAppearance::Apply(Sdk::AnimText::Character& c) {
    // With amplitude -1, a curve value of -1 gives factor 1 (collapsed), 0 gives 0 (full size) and
    // 0.2 gives -0.2 (overshoot).
    const float factor = 1.0f + (curve.Evaluate(Progress(c, duration)) + 1.0f) * amplitude;
    c.LerpTowards(c.middle, factor);
}

void SpringAppearBehavior::SetModifier(const std::string& name, float value) {
    if (name == "a") amount = baseAmount * value;
    else AppearanceEffect::SetModifier(name, value);
}

void SpringAppearBehavior::Apply(Sdk::AnimText::Character& c) {
    const float k = std::clamp(curve.Evaluate(Progress(c, duration)), 0.0f, 1.0f);
    c.Move(baseDirection * (amount * k * c.intensity));
}

} // namespace Quenza::Gulmora
