/*
 * Turns a toggle's change of value into sound and look. Taps and code both end in the engine's
 * value-changed event, whose listener OnValueChanged raises the tap's sound and then picks
 * Refresh, which applies the look at once, or RefreshByTween, which moves it over tweenTime.
 * Refresh and the end of the tween share ApplyState, so both leave the same look. m_clicked marks
 * a change as coming from a tap, and m_isOn2 keeps a repeated notice from starting a second tween.
 * Awake stores the rest scale and Start the group, which the press feedback and the sliding
 * background rely on.
 */
#include "framework/ui/controls/JustToggle.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/audio/UISfxTriggeredEvent.h"
#include "framework/ui/controls/CustomToggleGroup.h"
#include "sdk/tween/Shortcuts.h"

namespace Zandu::UI {

namespace {
// The press feedback of the buttons: 90 % in 0.125 s, back in 0.1 s, on real time.
constexpr float kPressScale = 0.9f;
constexpr float kPressSeconds = 0.125f;
constexpr float kReleaseSeconds = 0.1f;
// A sprite cross-fade dips to 30 % alpha where the sprites swap, halfway.
constexpr float kSpriteDip = 0.7f;

// Reads the colour back first, so the red, green and blue set by a colour transition in the same
// step survive.
void SetAlpha(Engine::Graphic* graphic, float alpha) {
    Engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}
} // namespace

// Members not listed here take their header defaults. m_subscribed has to start false, or the
// copy's OnEnable would not register its own listener. A new setting must be added to this list,
// or copies silently get its default.
JustToggle::JustToggle(const JustToggle& other)
    : Cloneable(other),
      imgBackground(other.imgBackground),
      txtLabel(other.txtLabel),
      contentsActive(other.contentsActive),
      contentsInactive(other.contentsInactive),
      sfxClip(other.sfxClip),
      sfxClipOff(other.sfxClipOff),
      scaleBounceEffect(other.scaleBounceEffect),
      enableSizeSwitch(other.enableSizeSwitch),
      sizeActive(other.sizeActive),
      sizeInactive(other.sizeInactive),
      tweenTime(other.tweenTime),
      sizeTransitions(other.sizeTransitions),
      positionTransitions(other.positionTransitions),
      colorTransitions(other.colorTransitions),
      spriteTransitions(other.spriteTransitions),
      isLocked(other.isLocked) {}

// References are handed over one by one, so a new reference field needs its own line here,
// including one inside a transition struct.
void JustToggle::OnRemap(const Engine::RefRemap& remap) {
    Toggle::OnRemap(remap);
    remap(imgBackground);
    remap(txtLabel);
    remap(contentsActive);
    remap(contentsInactive);
    for (SizeTransition& t : sizeTransitions) { remap(t.target); remap(t.layoutElement); }
    for (PositionTransition& t : positionTransitions) remap(t.target);
    for (ColorTransition& t : colorTransitions) remap(t.target);
    for (SpriteTransition& t : spriteTransitions) remap(t.target);
}

// --- lifecycle ----------------------------------------------------------------------------------------------

Engine::Vector3 JustToggle::Scaled(float factor) const {
    // x and y follow the feedback; z stays as it was (a zero z would make the transform singular).
    return {m_initialScale.x * factor, m_initialScale.y * factor, m_initialScale.z};
}

void JustToggle::Awake() {
    Toggle::Awake();
    // The scale found here counts as the rest size: a toggle authored at (2, 2, 1) is pressed to
    // (1.8, 1.8, 1) and released to (2, 2, 1).
    m_initialScale = transform()->localScale();
}

void JustToggle::Start() {
    Toggle::Start();
    // A group of another type gives null here, and the later group steps are then skipped.
    m_customToggleGroup = dynamic_cast<CustomToggleGroup*>(group());
    m_isOn2 = isOn();
    // Zero seconds puts the background under the toggle without a slide. A Refresh that ran before
    // this point could not reach the group, because its reference was still empty.
    if (isOn() && m_customToggleGroup) m_customToggleGroup->SetTarget(rectTransform(), 0.0f);
}

void JustToggle::OnEnable() {
    Toggle::OnEnable();
    if (scaleBounceEffect) transform()->SetLocalScale(Scaled(1.0f));
    // The flag keeps a single listener registered; a second one would run the refresh twice for
    // each change.
    if (!m_subscribed) {
        // The listener holds a checked reference instead of a bare this, so a call after the
        // toggle is gone does nothing.
        const Engine::Ref<JustToggle> self(this);
        m_valueToken = onValueChanged.Add([self](bool value) {
            if (JustToggle* toggle = self.Get()) toggle->OnValueChanged(value);
        });
        m_subscribed = true;
    }
    Refresh();
}

void JustToggle::OnDisable() {
    Toggle::OnDisable();
    if (scaleBounceEffect) transform()->SetLocalScale(Scaled(1.0f));
    if (m_subscribed) {
        onValueChanged.Remove(m_valueToken);
        m_subscribed = false;
    }
}

// --- taps ---------------------------------------------------------------------------------------------------

void JustToggle::OnPointerClick(Engine::PointerEventData& eventData) {
    if (isLocked) {
        if (onClickOnLock) onClickOnLock();
        return;
    }
    // Set before the base call, because the value changes inside it and OnValueChanged reads the
    // flag there to tell a tap from a change made by code.
    m_clicked = true;
    Toggle::OnPointerClick(eventData);
    // A tap that changed nothing (not interactable, or the group kept it on) leaves no sound pending for a
    // later change made from code.
    m_clicked = false;
}

void JustToggle::OnPointerDown(Engine::PointerEventData& eventData) {
    Toggle::OnPointerDown(eventData);
    if (isLocked || !scaleBounceEffect) return;
    // Press and release share one id, so whichever comes last replaces the other instead of both
    // writing the scale.
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    Sdk::Tween::Scale(transform(), Scaled(kPressScale), kPressSeconds)
        .SetEase(Sdk::Tween::Ease::InOutBack)
        .SetUpdate(true)
        .SetId(GetInstanceID());
}

void JustToggle::OnPointerUp(Engine::PointerEventData& eventData) {
    Toggle::OnPointerUp(eventData);
    if (isLocked || !scaleBounceEffect) return;
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    Sdk::Tween::Scale(transform(), Scaled(1.0f), kReleaseSeconds).SetUpdate(true).SetId(GetInstanceID());
}

// --- value --------------------------------------------------------------------------------------------------

void JustToggle::OnValueChanged(bool p_pIsOn) {
    // Only the tapped toggle carries the flag: when a tap on one tab makes the group turn another
    // off, the other one changes silently.
    if (m_clicked) {
        const std::string& sfx = isOn() ? sfxClip : sfxClipOff;
        if (!sfx.empty()) EventDispatcher::Raise(Audio::UISfxTriggeredEvent(sfx));
        // Cleared before the refresh, so a further change during the same click raises no second
        // sound.
        m_clicked = false;
    }
    // RefreshByTween needs a positive duration; with tweenTime 0, or with the engine's Animation
    // transition, the state is applied in one step.
    if (tweenTime > 0.0f && transition != Transition::Animation) RefreshByTween();
    else Refresh();
}

void JustToggle::IsOn(bool value) {
    // Has to be read before SetIsOn, which overwrites the stored value. Going from off to on gives
    // true, so the listeners that SetIsOn has already run are not invoked again below.
    const bool changes = isOn() != value;
    SetIsOn(value); // the engine runs the value-changed listeners once when the value changes
    if (value != m_isOn2) {
        m_isOn2 = value;
        // The stored value was already this one but not yet applied: the listeners hear it once here.
        if (!changes) onValueChanged.Invoke(value);
    }
}

// --- look ---------------------------------------------------------------------------------------------------

bool JustToggle::HasTransitions() const {
    return !sizeTransitions.empty() || !positionTransitions.empty() || !colorTransitions.empty() ||
           !spriteTransitions.empty();
}

// The layout element takes precedence: when there is one, the size goes into its minimums and the
// rectangle is left alone. The entries of sizeTransitions differ, as they write both when both are
// set.
void JustToggle::SetSize(Engine::Vector2 size, Engine::LayoutElement* element, Engine::RectTransform* rect) {
    if (element != nullptr) {
        element->SetMinWidth(size.x);
        element->SetMinHeight(size.y);
    } else if (rect != nullptr) {
        rect->SetSizeDelta(size);
    }
}

// Writes the exact end values, without interpolation. Empty references are skipped one by one, so
// a half-filled transition entry still applies the part it has.
void JustToggle::ApplyState(bool on, Engine::LayoutElement* element, Engine::RectTransform* rect) {
    if (enableSizeSwitch) SetSize(on ? sizeActive : sizeInactive, element, rect);
    for (const SizeTransition& t : sizeTransitions) {
        const Engine::Vector3 v = on ? t.on : t.off;
        if (Engine::LayoutElement* le = t.layoutElement.Get()) {
            le->SetMinWidth(v.x);
            le->SetMinHeight(v.y);
        }
        if (Engine::RectTransform* target = t.target.Get()) target->SetSizeDelta({v.x, v.y});
    }
    for (const PositionTransition& t : positionTransitions) {
        const Engine::Vector3 v = on ? t.on : t.off;
        if (Engine::RectTransform* target = t.target.Get()) target->SetAnchoredPosition({v.x, v.y});
    }
    for (const ColorTransition& t : colorTransitions)
        if (Engine::Graphic* target = t.target.Get()) target->SetColor(on ? t.on : t.off);
    for (const SpriteTransition& t : spriteTransitions)
        if (Engine::Image* target = t.target.Get()) target->SetSprite(on ? t.on : t.off);
}

void JustToggle::Refresh() {
    const bool on = isOn();
    for (const auto& r : contentsActive)
        if (r) r->gameObject()->SetActive(on);
    for (const auto& r : contentsInactive)
        if (r) r->gameObject()->SetActive(!on);
    ApplyState(on, GetComponent<Engine::LayoutElement>(), rectTransform());
    // Only a toggle that is on moves the background here; one refreshing as off would pull it away
    // from the active one.
    if (m_customToggleGroup && on) m_customToggleGroup->SetTarget(rectTransform(), tweenTime);
}

void JustToggle::RefreshByTween() {
    const bool on = isOn();
    // Contents, tween and background are all skipped when this state was already handled.
    if (on == m_isOn2) return;
    m_isOn2 = on;
    // Contents switch at the start of the tween, not at its end.
    for (const auto& r : contentsActive)
        if (r) r->gameObject()->SetActive(on);
    for (const auto& r : contentsInactive)
        if (r) r->gameObject()->SetActive(!on);

    // With nothing to animate, no tween starts and the group's toggles stay interactable.
    if (enableSizeSwitch || HasTransitions()) {
        CustomToggleGroup* customGroup = m_customToggleGroup.Get();
        // No toggle of the group takes taps while this one moves.
        if (customGroup != nullptr) customGroup->SetToggleInteractable(false);
        // The tween's callbacks run on later frames, so they hold checked references and look the
        // toggle up again each time.
        const Engine::Ref<JustToggle> self(this);
        const Engine::Ref<Engine::LayoutElement> element(GetComponent<Engine::LayoutElement>());
        const Engine::Ref<Engine::RectTransform> rect(rectTransform());
        // The tween starts from the configured size of the opposite state, not from the current
        // one, so a change in mid-tween restarts from that end.
        const Engine::Vector2 fromSize = on ? sizeInactive : sizeActive;
        const Engine::Vector2 toSize = on ? sizeActive : sizeInactive;
        // Progress from 0 to 1, shared by the getter, the setter and the update callback; it is on
        // the heap because they outlive this call.
        auto t = std::make_shared<float>(0.0f);
        // Press tweens use the instance id itself, so the refresh (id + 1) and a press never cancel each other.
        const int id = GetInstanceID() + 1;
        Sdk::Tween::Tweens::Kill(id);
        Sdk::Tween::Tweens::To([t] { return *t; }, [t](float v) { *t = v; }, 1.0f, tweenTime)
            .SetEase(Sdk::Tween::Ease::OutCubic)
            .SetUpdate(true)
            .SetId(id)
            .OnUpdate([self, element, rect, fromSize, toSize, on, t] {
                JustToggle* toggle = self.Get();
                if (toggle == nullptr) return;
                const float p = std::clamp(*t, 0.0f, 1.0f);
                if (toggle->enableSizeSwitch) toggle->SetSize(fromSize + (toSize - fromSize) * p, element.Get(), rect.Get());
                for (const SizeTransition& s : toggle->sizeTransitions) {
                    const Engine::Vector3 a = on ? s.off : s.on;
                    const Engine::Vector3 b = on ? s.on : s.off;
                    // With off = 100, on = 160 and p = 0.5 the width is 130 in either direction;
                    // turning off merely swaps a and b.
                    const Engine::Vector3 v = a + (b - a) * p;
                    if (Engine::LayoutElement* le = s.layoutElement.Get()) {
                        le->SetMinWidth(v.x);
                        le->SetMinHeight(v.y);
                    }
                    if (Engine::RectTransform* target = s.target.Get()) target->SetSizeDelta({v.x, v.y});
                }
                for (const PositionTransition& s : toggle->positionTransitions) {
                    const Engine::Vector3 a = on ? s.off : s.on;
                    const Engine::Vector3 b = on ? s.on : s.off;
                    const Engine::Vector3 v = a + (b - a) * p;
                    if (Engine::RectTransform* target = s.target.Get()) target->SetAnchoredPosition({v.x, v.y});
                }
                for (const ColorTransition& s : toggle->colorTransitions) {
                    const Engine::Color a = on ? s.off : s.on;
                    const Engine::Color b = on ? s.on : s.off;
                    if (Engine::Graphic* target = s.target.Get()) target->SetColor(Engine::Color::Lerp(a, b, p));
                }
                // Cross-fade: the old sprite fades to 30 % by the half, where the new one takes over and
                // comes back to full.
                for (const SpriteTransition& s : toggle->spriteTransitions) {
                    Engine::Image* target = s.target.Get();
                    if (target == nullptr) continue;
                    // Alpha runs 1, 0.65, 0.3 at t = 0, 0.25, 0.5, then 0.65 and 1 at 0.75 and 1.
                    // This comes after the colour loop, so for an image in both lists the fade
                    // decides the alpha until ApplyState sets the final colour.
                    if (*t < 0.5f) {
                        target->SetSprite(on ? s.off : s.on);
                        SetAlpha(target, 1.0f - kSpriteDip * std::min(1.0f, 2.0f * *t));
                    } else {
                        target->SetSprite(on ? s.on : s.off);
                        SetAlpha(target, (1.0f - kSpriteDip) + kSpriteDip * std::min(1.0f, 2.0f * (*t - 0.5f)));
                    }
                }
            })
            .OnComplete([self, element, rect, on] {
                JustToggle* toggle = self.Get();
                if (toggle == nullptr) return;
                if (CustomToggleGroup* g = toggle->m_customToggleGroup.Get()) g->SetToggleInteractable(true);
                // Sets the end values outright, whatever progress the last update saw.
                toggle->ApplyState(on, element.Get(), rect.Get());
            });
    }
    // Also for a toggle that turned off: the group turns the old one off first, so the one turned on calls
    // last and the background ends under it.
    if (CustomToggleGroup* g = m_customToggleGroup.Get()) g->SetTarget(rectTransform(), tweenTime);
}

// The parameters are taken by value so that the coroutine keeps its own copies across the frames
// it waits.
Engine::IEnumerator JustToggle::SpriteLerp(Engine::Ref<Engine::SpriteRenderer> renderer,
                                           std::shared_ptr<Engine::Sprite> from, std::shared_ptr<Engine::Sprite> to,
                                           float duration) {
    float elapsed = 0.0f;
    bool swapped = false;
    if (renderer) renderer->SetSprite(from);
    while (elapsed < duration) {
        co_yield nullptr;
        // The renderer can disappear during the waited frame, so it is checked again before each
        // use.
        if (!renderer) co_return;
        elapsed += Engine::Time::deltaTime();
        if (!swapped && elapsed >= duration * 0.5f) {
            renderer->SetSprite(to);
            swapped = true;
        }
    }
    // Also covers a duration of zero or less, where the loop does not run and the sprite goes
    // straight to its final one.
    if (renderer) renderer->SetSprite(to);
}

} // namespace Zandu::UI
