/*
 * Holds the vertex arithmetic of the text effects and the handling of their modifiers. Apply
 * changes the quad in place, so effects on one character build on each other. SetModifier takes
 * the names its class knows and passes others up to the base, which logs them.
 */
#include "sdk/animtext/TextEffects.h"

#include <cmath>

#include "engine/log/Log.h"

namespace Sdk::AnimText {

void Character::Move(Engine::Vector2 offset) {
    for (Engine::UIVertex& v : quad->v) {
        v.position.x += offset.x;
        v.position.y += offset.y;
    }
}

void Character::LerpTowards(Engine::Vector2 point, float factor) {
    for (Engine::UIVertex& v : quad->v) {
        v.position.x += (point.x - v.position.x) * factor;
        v.position.y += (point.y - v.position.y) * factor;
    }
}

void TextEffect::SetModifier(const std::string& name, float value) {
    Engine::Log::Warning("Text effect " + Engine::Log::Quote(tag) + " has no modifier " + Engine::Log::Quote(name));
}

void AppearanceEffect::SetModifier(const std::string& name, float value) {
    if (name == "d") duration = value;
    else TextEffect::SetModifier(name, value);
}

void BehaviorEffect::SetModifier(const std::string& name, float value) {
    if (name == "s") speed = value;
    else TextEffect::SetModifier(name, value);
}

void FadeAppearance::Apply(Character& c) {
    // A duration of zero or less counts as finished, which also avoids the division.
    const float t = duration > 0.0f ? c.passedTime / duration : 1.0f;
    const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    for (Engine::UIVertex& v : c.quad->v) v.color.a = static_cast<std::uint8_t>(std::lround(v.color.a * k));
}

void SizeAppearance::SetModifier(const std::string& name, float value) {
    if (name == "a") startScale = value;
    else AppearanceEffect::SetModifier(name, value);
}

void SizeAppearance::Apply(Character& c) {
    const float t = duration > 0.0f ? c.passedTime / duration : 1.0f;
    const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float scale = startScale + (1.0f - startScale) * k;
    // A scale above 1 gives a negative factor, which pushes vertices outwards. Halfway from a
    // startScale of 2 the scale is 1.5 and the factor -0.5, so a vertex 10 units from the middle
    // lands at 15.
    c.LerpTowards(c.middle, 1.0f - scale);
}

void WaveBehavior::SetModifier(const std::string& name, float value) {
    if (name == "a") amplitude = value;
    else BehaviorEffect::SetModifier(name, value);
}

void WaveBehavior::Apply(Character& c) {
    // Uses the animator's clock, not the character's age, so characters revealed at different
    // moments still form one continuous wave.
    const float phase = c.time * frequency * speed + static_cast<float>(c.index) * waveSize;
    c.Move(Engine::Vector2(0.0f, std::sin(phase) * amplitude * c.intensity));
}

} // namespace Sdk::AnimText
