#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace Sdk::AnimText {

/// One character as an effect sees it while its quad is made.
struct Character {
    int index = 0;                 ///< in the laid-out text (UTF-16 units)
    float passedTime = 0.0f;       ///< seconds since it appeared
    float time = 0.0f;             ///< seconds the animator has run
    float intensity = 1.0f;        ///< uniform strength of movements (the text's size against the reference)
    Engine::Vector2 middle;        ///< middle of its quad as laid out
    Engine::UIQuad* quad = nullptr; ///< its vertices: positions and colours to change

    /// Moves every vertex by `offset`.
    void Move(Engine::Vector2 offset);
    /// Moves every vertex towards `point` by `factor` (0 stays, 1 reaches it; unclamped).
    void LerpTowards(Engine::Vector2 point, float factor);
};

/// Base of every text effect. An effect is named by its `tag` in text ("{tag a=2}...{/tag}"); each tagged
/// region gets its own copy, reset and then given the tag's modifiers.
class TextEffect {
public:
    virtual ~TextEffect() = default;
    /// The name used in tags.
    std::string tag;
    /// A fresh copy with the same settings.
    virtual std::unique_ptr<TextEffect> Clone() const = 0;
    /// Brings the effect's working values back to its settings (before a region's modifiers).
    virtual void ResetContext() {}
    /// A named modifier from a tag or a setting; unknown names are logged and ignored.
    virtual void SetModifier(const std::string& name, float value);
    /// Changes one visible character's vertices.
    virtual void Apply(Character& c) = 0;
};

/// An effect that plays while a character appears: for `duration` seconds from its appearance.
class AppearanceEffect : public TextEffect {
public:
    float duration = 0.3f;
    /// Whether it still acts on `c`.
    bool CanApply(const Character& c) const { return c.passedTime < duration; }
    /// Modifier "d": the duration, seconds.
    void SetModifier(const std::string& name, float value) override;
};

/// An effect that acts on every visible character all the time.
class BehaviorEffect : public TextEffect {
public:
    /// Modifier "s": `speed` (how fast it runs).
    float speed = 1.0f;
    void SetModifier(const std::string& name, float value) override;
};

/// Fades each character in from transparent.
class FadeAppearance : public AppearanceEffect {
public:
    FadeAppearance() { tag = "fade"; }
    std::unique_ptr<TextEffect> Clone() const override { return std::make_unique<FadeAppearance>(*this); }
    void Apply(Character& c) override;
};

/// Grows each character from `startScale` of its size.
class SizeAppearance : public AppearanceEffect {
public:
    SizeAppearance() { tag = "size"; }
    float startScale = 2.0f;
    std::unique_ptr<TextEffect> Clone() const override { return std::make_unique<SizeAppearance>(*this); }
    /// Modifier "a": the start scale.
    void SetModifier(const std::string& name, float value) override;
    void Apply(Character& c) override;
};

/// Rocks the characters up and down in a wave along the text.
class WaveBehavior : public BehaviorEffect {
public:
    WaveBehavior() { tag = "wave"; }
    float amplitude = 6.0f;   ///< canvas units at intensity 1
    float frequency = 6.0f;   ///< radians per second
    float waveSize = 0.6f;    ///< phase step between neighbouring characters, radians
    std::unique_ptr<TextEffect> Clone() const override { return std::make_unique<WaveBehavior>(*this); }
    /// Modifier "a": the amplitude.
    void SetModifier(const std::string& name, float value) override;
    void Apply(Character& c) override;
};

} // namespace Sdk::AnimText
