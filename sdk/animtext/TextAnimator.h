#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/text/TextLabel.h"
#include "sdk/animtext/TextEffects.h"

namespace Sdk::AnimText {

/// A tagged region of the shown text and the effect copy that acts on it.
struct EffectRegion {
    int start = 0; ///< first character (laid-out text, UTF-16 units)
    int end = 0;   ///< one past the last
    std::shared_ptr<TextEffect> effect;
    bool appearance = false;
};

/// Animates the `TextLabel` on its object: characters appear one after another (the typewriter), each with
/// the appearance effects while it appears, and behaviour effects act on visible characters every frame.
/// Effects come from text tags "{tag a=1.5 d=0.4}...{/tag}" (the tags are taken out of the text, the label's
/// own rich-text tags are left as they are and count as no characters) or, for untagged characters, from
/// `defaultAppearances`. Tags name effects registered in `effects`; an unknown tag stays in the text.
class TextAnimator : public Engine::Cloneable<TextAnimator, Engine::MonoBehaviour>, public Engine::ITextMeshModifier {
public:
    TextAnimator() = default;
    TextAnimator(const TextAnimator& other);
    ~TextAnimator() override;

    /// Effects known by tag.
    std::vector<std::shared_ptr<TextEffect>> effects;
    /// Appearance effects of characters no tagged appearance covers.
    std::vector<std::shared_ptr<AppearanceEffect>> defaultAppearances;
    /// Behaviour effects on every visible character.
    std::vector<std::shared_ptr<BehaviorEffect>> defaultBehaviors;

    /// Characters appear one by one (else all at once).
    bool typewriter = true;
    /// Seconds between two characters appearing (a blank comes with the character before it).
    float typewriterDelay = 0.04f;
    /// Run on real time rather than game time.
    bool unscaledTime = false;
    /// Uniform strength of the movements.
    float effectIntensity = 1.0f;
    /// Movements grow with the text's size: intensity × font size used ÷ `referenceFontSize`.
    bool dynamicScaling = true;
    float referenceFontSize = 36.0f;
    /// Called once when the last character has appeared.
    std::function<void()> onTextShowed;

    /// Shows `text` (with effect tags) on the label and starts it appearing.
    void ShowText(const std::string& text);
    /// Shows every character now (their appearance effects still play).
    void SkipTypewriter();
    /// Whether every character has appeared.
    bool allShown() const { return m_shown >= m_length; }
    /// Characters appeared so far.
    int shownCount() const { return m_shown; }
    /// The regions the tags gave.
    const std::vector<EffectRegion>& regions() const { return m_regions; }
    /// The label's text without the effect tags, as last shown.
    const std::string& plainText() const { return m_plain; }
    /// Seconds since `index` appeared (negative: not yet).
    float TimeSinceAppearance(int index) const;
    /// Advances by `delta` seconds (what the frame does).
    void Advance(float delta);

    void ModifyGlyph(const Engine::TextQuad& source, Engine::UIQuad& quad) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::TextLabel* Label() const;
    void Reveal();
    std::vector<char> m_chars; // per character: 1 for a blank
    std::string m_plain;
    std::vector<EffectRegion> m_regions;
    std::vector<float> m_appearedAt; // animator time each character appeared, per index
    float m_time = 0.0f;
    float m_nextAt = 0.0f;
    int m_shown = 0;
    int m_length = 0;
    bool m_reported = true;
    bool m_hooked = false;
};

} // namespace Sdk::AnimText
