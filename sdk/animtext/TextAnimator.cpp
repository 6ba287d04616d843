/*
 * Takes effect tags out of a text, reveals its characters over time and reshapes their quads when
 * the label builds its mesh. ShowText turns the tags into regions and restarts the reveal; Advance
 * moves the clock, lets Reveal stamp the characters that are due and marks the label dirty while
 * something still moves. The label then calls ModifyGlyph, which reads those stamps and applies
 * the effects. All three share one index, counted in UTF-16 units of visible text, and one clock,
 * m_time, which runs on from text to text.
 */
#include "sdk/animtext/TextAnimator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/format/Utf8.h"
#include "engine/log/Log.h"

namespace Sdk::AnimText {

// Copies the settings only. The text, regions, clock and m_hooked start fresh, so the copy hooks
// itself to its own label in OnEnable. The effect objects in the lists are shared with the source
// through their pointers.
TextAnimator::TextAnimator(const TextAnimator& other)
    : Engine::Cloneable<TextAnimator, Engine::MonoBehaviour>(other), effects(other.effects),
      defaultAppearances(other.defaultAppearances), defaultBehaviors(other.defaultBehaviors),
      typewriter(other.typewriter), typewriterDelay(other.typewriterDelay), unscaledTime(other.unscaledTime),
      effectIntensity(other.effectIntensity), dynamicScaling(other.dynamicScaling),
      referenceFontSize(other.referenceFontSize), onTextShowed(other.onTextShowed) {}

TextAnimator::~TextAnimator() = default;

Engine::TextLabel* TextAnimator::Label() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Engine::TextLabel>() : nullptr;
}

void TextAnimator::OnEnable() {
    Engine::TextLabel* label = Label();
    if (label == nullptr) {
        Engine::Log::Error("TextAnimator on " + Engine::Log::Quote(name()) + " finds no text label");
        return;
    }
    label->meshModifier = this;
    m_hooked = true;
    if (label->text() != m_plain) ShowText(label->text());
    // Needed even when ShowText was skipped, so that the mesh is built again with this modifier in
    // place.
    label->SetVerticesDirty();
}

void TextAnimator::OnDisable() {
    if (!m_hooked) return;
    m_hooked = false;
    // Another modifier may have taken the label since OnEnable; it must stay in place.
    if (Engine::TextLabel* label = Label(); label != nullptr && label->meshModifier == this) {
        label->meshModifier = nullptr;
        label->SetVerticesDirty();
    }
}

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == 0x00A0; }

} // namespace

// Scans the text once, building m_plain and counting visible characters. For example, "{wave
// a=3}Hi{/wave}" with a registered wave effect gives the plain text "Hi" and one region from 0 to
// 2 whose own copy has amplitude 3. A brace that forms no known tag falls through and is shown as
// an ordinary character.
void TextAnimator::ShowText(const std::string& text) {
    Engine::TextLabel* label = Label();
    const bool richText = label == nullptr || label->settings.richText;
    m_plain.clear();
    m_regions.clear();
    m_chars.clear();
    std::vector<std::size_t> open; // indexes of regions still open
    int count = 0;
    std::vector<bool> blank;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string::npos) {
                const std::string body = text.substr(i + 1, close - i - 1);
                if (!body.empty() && body[0] == '/') {
                    const std::string tagName = body.substr(1);
                    bool closed = false;
                    // Searches from the innermost open region outwards. Only the matching one is
                    // closed, so regions may overlap instead of nesting; a closing tag without a
                    // match stays in the text.
                    for (std::size_t k = open.size(); k-- > 0;)
                        if (m_regions[open[k]].effect->tag == tagName) {
                            m_regions[open[k]].end = count;
                            open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                            closed = true;
                            break;
                        }
                    if (closed) {
                        i = close + 1;
                        continue;
                    }
                } else {
                    const std::size_t space = body.find(' ');
                    const std::string tagName = body.substr(0, space);
                    const auto known = std::find_if(effects.begin(), effects.end(),
                                                    [&](const auto& e) { return e && e->tag == tagName; });
                    if (known != effects.end()) {
                        EffectRegion region;
                        region.start = count;
                        // Marks the region as still open; the loop after the scan ends such
                        // regions at the end of the text.
                        region.end = -1;
                        region.effect = (*known)->Clone();
                        // Advance and ModifyGlyph rely on this flag for their static_cast to
                        // AppearanceEffect.
                        region.appearance = dynamic_cast<AppearanceEffect*>(region.effect.get()) != nullptr;
                        region.effect->ResetContext();
                        // Modifiers: name=value pairs after the name.
                        std::size_t p = space;
                        while (p != std::string::npos && p < body.size()) {
                            const std::size_t start = body.find_first_not_of(' ', p);
                            if (start == std::string::npos) break;
                            const std::size_t stop = body.find(' ', start);
                            const std::string pair = body.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
                            const std::size_t eq = pair.find('=');
                            char* endp = nullptr;
                            const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
                            const float v = std::strtof(value.c_str(), &endp);
                            // The whole value must parse as a number: "a=1.5x" is logged and
                            // skipped, and the effect keeps its setting.
                            if (eq == std::string::npos || value.empty() || endp == nullptr || *endp != '\0')
                                Engine::Log::Warning("Text effect tag " + Engine::Log::Quote(tagName) +
                                                     " has a bad modifier " + Engine::Log::Quote(pair));
                            else
                                region.effect->SetModifier(pair.substr(0, eq), v);
                            p = stop;
                        }
                        open.push_back(m_regions.size());
                        m_regions.push_back(std::move(region));
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        if (ch == '<' && richText) {
            // The label's own tags show no characters.
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                // Copied for the label to interpret, but count stays put: "<b>A</b>" adds one
                // character, not eight.
                m_plain.append(text, i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        const Engine::Utf8::Sequence s = Engine::Utf8::Decode(text, i);
        m_plain.append(text, i, s.length);
        // A code point above U+FFFF takes two UTF-16 units, so it fills two slots. This keeps the
        // indexes in step with the sourceIndex that ModifyGlyph receives.
        const int units = s.codePoint > 0xFFFF ? 2 : 1;
        for (int u = 0; u < units; ++u) blank.push_back(IsBlank(s.codePoint));
        count += units;
        i += s.length;
    }
    for (EffectRegion& r : m_regions)
        if (r.end < 0) r.end = count;
    m_length = count;
    m_chars.assign(blank.begin(), blank.end());
    m_appearedAt.assign(static_cast<std::size_t>(count), -1.0f);
    m_shown = 0;
    // The first character is due at once, without waiting a delay.
    m_nextAt = m_time;
    m_reported = false;
    if (!typewriter) {
        for (float& t : m_appearedAt) t = m_time;
        m_shown = m_length;
    }
    if (label != nullptr) {
        label->SetText(m_plain);
        label->SetVerticesDirty();
    }
    // Runs after the label has the new text, because it may call onTextShowed. An empty text, or
    // one without the typewriter, is reported here immediately.
    Reveal();
}

void TextAnimator::SkipTypewriter() {
    // Characters already shown keep their earlier stamps, so their effects don't start over.
    for (int k = m_shown; k < m_length; ++k) m_appearedAt[static_cast<std::size_t>(k)] = m_time;
    m_shown = m_length;
    Reveal();
    if (Engine::TextLabel* label = Label()) label->SetVerticesDirty();
}

float TextAnimator::TimeSinceAppearance(int index) const {
    if (index < 0 || index >= m_shown) return -1.0f;
    return m_time - m_appearedAt[static_cast<std::size_t>(index)];
}

void TextAnimator::Reveal() {
    while (m_shown < m_length && m_time >= m_nextAt) {
        // Stamped with the due time, not the current time, so a long frame keeps the spacing. With
        // a delay of 0.04, "AB C" shown at time 0 gets the stamps 0, 0.04, 0.04 and 0.08 even if
        // the next step jumps to 0.1.
        m_appearedAt[static_cast<std::size_t>(m_shown)] = m_nextAt;
        ++m_shown;
        // A blank comes with the character before it; the next visible one waits a delay.
        const bool nextBlank = m_shown < m_length && m_chars[static_cast<std::size_t>(m_shown)] != 0;
        if (!nextBlank) m_nextAt += typewriterDelay;
    }
    if (m_shown >= m_length && !m_reported) {
        // Set before the callback, which may call ShowText; setting it afterwards could overwrite
        // the reset and lose the report for the new text.
        m_reported = true;
        if (onTextShowed) onTextShowed();
    }
}

void TextAnimator::Update() {
    Advance(unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
}

void TextAnimator::Advance(float delta) {
    Engine::TextLabel* label = Label();
    // Text set on the label directly starts appearing as if shown here.
    if (label != nullptr && label->text() != m_plain) ShowText(label->text());
    // The time before this step decides about the redraw below. With a longest duration of 0.3 and
    // a last stamp of 1.0, a step from 1.28 to 1.31 still redraws, now past the effect's end; the
    // following step doesn't, unless a behaviour is active.
    const float before = m_time;
    m_time += delta;
    Reveal();
    if (label == nullptr) return;
    float longest = 0.0f;
    for (const auto& a : defaultAppearances)
        if (a) longest = std::max(longest, a->duration);
    bool behaves = !defaultBehaviors.empty();
    for (const EffectRegion& r : m_regions) {
        if (r.appearance) longest = std::max(longest, static_cast<AppearanceEffect*>(r.effect.get())->duration);
        else behaves = true;
    }
    const float lastAppeared = m_shown > 0 ? m_appearedAt[static_cast<std::size_t>(m_shown - 1)] : m_time;
    // One more pass after the last appearance ends puts the characters at rest.
    if (behaves || m_shown < m_length || before - lastAppeared <= longest) label->SetVerticesDirty();
}

void TextAnimator::ModifyGlyph(const Engine::TextQuad& source, Engine::UIQuad& quad) {
    const int index = source.sourceIndex;
    // Leaves a quad alone if its index lies outside the text last parsed.
    if (index < 0 || index >= m_length) return;
    Character c;
    c.index = index;
    c.quad = &quad;
    c.time = m_time;
    // Averages the four corners before any effect moves them, so scaling is centred on the
    // laid-out position.
    for (const Engine::UIVertex& v : quad.v) c.middle += Engine::Vector2(v.position.x, v.position.y) * 0.25f;
    if (index >= m_shown) {
        // A character not yet due is collapsed to a point and made transparent.
        c.LerpTowards(c.middle, 1.0f);
        for (Engine::UIVertex& v : quad.v) v.color.a = 0;
        return;
    }
    c.passedTime = m_time - m_appearedAt[static_cast<std::size_t>(index)];
    float intensity = effectIntensity;
    if (dynamicScaling && referenceFontSize > 0.0f) {
        // With the default reference of 36, a font size of 72 doubles the movement.
        if (const Engine::TextLabel* label = Label()) intensity *= label->fontSizeUsed() / referenceFontSize;
    }
    c.intensity = intensity;
    bool tagged = false;
    for (const EffectRegion& r : m_regions) {
        if (!r.appearance || index < r.start || index >= r.end) continue;
        // Set before CanApply is asked, so a tagged appearance keeps the defaults away even after
        // it has finished.
        tagged = true;
        auto* a = static_cast<AppearanceEffect*>(r.effect.get());
        if (a->CanApply(c)) a->Apply(c);
    }
    if (!tagged)
        for (const auto& a : defaultAppearances)
            if (a && a->CanApply(c)) a->Apply(c);
    // Behaviours come after the appearances and so work on vertices already scaled or faded.
    for (const EffectRegion& r : m_regions)
        if (!r.appearance && index >= r.start && index < r.end) r.effect->Apply(c);
    for (const auto& b : defaultBehaviors)
        if (b) b->Apply(c);
}

} // namespace Sdk::AnimText
