/*
 * Adds press scaling, a click sound, an inactive look and a pulse to the base button. Being active
 * is kept apart from the component being enabled: an inactive button with an inaction callback
 * stays enabled to receive presses, so each handler checks the active flag before calling the
 * base. All scale tweens share the instance id, so starting one first kills the last, and they
 * return to the scale recorded on waking.
 */
#include "framework/ui/controls/JustButton.h"

#include <cmath>

#include "engine/ui/Animator.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/audio/UISfxTriggeredEvent.h"
#include "framework/utilities/ComponentExtension.h"
#include "sdk/tween/Shortcuts.h"

namespace Zandu::UI {

namespace {
// Press feedback: down to 90 % in 0.125 s, back in 0.1 s, on real time so a paused game still answers.
constexpr float kPressScale = 0.9f;
constexpr float kPressSeconds = 0.125f;
constexpr float kReleaseSeconds = 0.1f;
// One pulse loop is 0.24 s down to 0.9 and 0.36 s up to 1.1.
constexpr float kBubbleLoopSeconds = 0.6f;
} // namespace

// The rest scale, the inaction callback and the active flag are not copied; the copy records its
// own scale when it wakes.
JustButton::JustButton(const JustButton& other)
    : Cloneable(other),
      m_img(other.m_img),
      scaleBounceEffect(other.scaleBounceEffect),
      perfectRatio(other.perfectRatio),
      greyscaleEffect(other.greyscaleEffect),
      imgOnOffSwap(other.imgOnOffSwap),
      imgOn(other.imgOn),
      imgOff(other.imgOff),
      clickSfx(other.clickSfx) {}

void JustButton::OnRemap(const Engine::RefRemap& remap) {
    Button::OnRemap(remap);
    remap(m_img);
}

// --- lifecycle ----------------------------------------------------------------------------------------------

void JustButton::Awake() {
    Button::Awake();
    // Every press, release and reset works from this value, so a scale set later from outside is
    // overwritten by the next of them.
    m_initialScale = transform()->localScale();
}

void JustButton::OnEnable() {
    Button::OnEnable();
    if (scaleBounceEffect) ResetScale();
    // The id test skips the work when this sprite's ratio has already been settled.
    if (Engine::Image* image = m_img.Get(); image != nullptr && image->sprite() &&
                                             image->sprite()->GetInstanceID() != m_perfectSpriteId)
        CheckPerfectRatio();
}

void JustButton::OnDisable() {
    Button::OnDisable();
    // Disabling in the middle of a press would otherwise leave the button shrunk, with no release
    // to bring it back.
    if (scaleBounceEffect) ResetScale();
}

void JustButton::ResetScale() {
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    transform()->SetLocalScale(m_initialScale);
}

// --- events -------------------------------------------------------------------------------------------------

void JustButton::OnPointerDown(Engine::PointerEventData& eventData) {
    if (m_active) {
        Button::OnPointerDown(eventData);
        if (!clickSfx.empty()) EventDispatcher::Raise(Audio::UISfxTriggeredEvent(clickSfx));
    } else if (m_inactionStateAction) {
        // Stands in for the press. The base handler is skipped here, so the animator's trigger is
        // set by hand.
        m_inactionStateAction();
        if (Engine::Animator* anim = animator(); anim != nullptr && anim->enabled()) anim->SetTrigger("Pressed");
    }
    if (scaleBounceEffect) {
        Sdk::Tween::Tweens::Kill(GetInstanceID());
        // Scales from the rest size, not the current one, so quick repeated presses stay at 0.9
        // instead of compounding to 0.81.
        Sdk::Tween::Scale(transform(), m_initialScale * kPressScale, kPressSeconds)
            .SetEase(Sdk::Tween::Ease::InOutBack)
            .SetUpdate(true)
            .SetId(GetInstanceID());
    }
}

void JustButton::OnPointerUp(Engine::PointerEventData& eventData) {
    if (m_active) Button::OnPointerUp(eventData);
    // Outside the active check because a press on an inactive button shrinks it as well.
    if (scaleBounceEffect) {
        Sdk::Tween::Tweens::Kill(GetInstanceID());
        Sdk::Tween::Scale(transform(), m_initialScale, kReleaseSeconds).SetUpdate(true).SetId(GetInstanceID());
    }
}

void JustButton::OnPointerClick(Engine::PointerEventData& eventData) {
    if (m_active) Button::OnPointerClick(eventData);
}

void JustButton::OnSelect(Engine::BaseEventData& eventData) {
    if (m_active) Button::OnSelect(eventData);
}

// --- state --------------------------------------------------------------------------------------------------

void JustButton::SetEnable(bool pValue) {
    m_active = pValue;
    // Without an inaction callback an inactive button takes no pointer events at all.
    SetEnabled(pValue || static_cast<bool>(m_inactionStateAction));
    Engine::Image* image = img();
    if (pValue) {
        if (imgOnOffSwap) {
            if (image != nullptr) image->SetSprite(imgOn);
        } else {
            // A null material takes the greyscale one off again.
            SetImgMaterial(nullptr);
        }
        return;
    }
    if (imgOnOffSwap) {
        if (image != nullptr) image->SetSprite(imgOff);
        return;
    }
    // A zero rest scale counts as not recorded yet; writing it to the transform would make the
    // button vanish.
    if (m_initialScale != Engine::Vector3::zero()) ResetScale();
    if (greyscaleEffect) SetImgMaterial(GetGreyMat());
}

void JustButton::SetInactiveStateAction(std::function<void()> pAction) {
    m_inactionStateAction = std::move(pAction);
    // Same rule as in SetEnable: giving an inactive button a callback switches the component on,
    // and clearing it switches it off again.
    SetEnabled(m_active || static_cast<bool>(m_inactionStateAction));
}

// --- look ---------------------------------------------------------------------------------------------------

Engine::Image* JustButton::img() {
    // Looked up once and kept, so while that image lives a later change of targetGraphic is not
    // followed.
    if (!m_img) {
        if (auto* image = dynamic_cast<Engine::Image*>(targetGraphic.Get())) m_img = image;
    }
    return m_img.Get();
}

std::shared_ptr<Engine::UIMaterial> JustButton::imgMaterial() {
    Engine::Image* image = img();
    return image != nullptr ? image->material : nullptr;
}

void JustButton::SetImgMaterial(std::shared_ptr<Engine::UIMaterial> material) {
    if (Engine::Image* image = img()) image->material = std::move(material);
}

std::shared_ptr<Engine::UIMaterial> JustButton::GetGreyMat() { return Engine::UIMaterial::Greyscale(); }

// Works once per sprite, and only for sliced images. With a native height of 200 drawn at 100 the
// multiplier is 200 / 100 = 2, which halves the borders. A target that is missing, has no positive
// size on the axis, or is at least native size gives 1. Resizing the button later with the same
// sprite does not recompute it.
void JustButton::CheckPerfectRatio() {
    if (perfectRatio == PerfectRatio::None) return;
    Engine::Image* image = m_img.Get();
    if (image == nullptr || !image->sprite() || image->type != Engine::Image::Type::Sliced) return;
    const Engine::Sprite& sprite = *image->sprite();
    if (sprite.GetInstanceID() == m_perfectSpriteId) return;
    const int axis = perfectRatio == PerfectRatio::Width ? 0 : 1;
    const float a = ComponentExtension::NativeSize(sprite)[axis];
    Engine::Graphic* target = targetGraphic.Get();
    const float b = target != nullptr && target->rectTransform() != nullptr ? target->rectTransform()->sizeDelta()[axis] : 0.0f;
    // Borders of a sprite drawn smaller than its pixels shrink in proportion instead of overlapping.
    image->pixelsPerUnitMultiplier = (b > 0.0f && b < a) ? a / b : 1.0f;
    m_perfectSpriteId = sprite.GetInstanceID();
}

// A duration of 3 s gives 5 loops, raised to 6, so the pulse lasts 3.6 s; 0 s still gives 2 loops,
// or 1.2 s. The real length is therefore only near the one asked for.
int JustButton::BubbleLoops(float duration) {
    int n = static_cast<int>(std::nearbyint(duration / kBubbleLoopSeconds)); // halves to even
    if (n <= 2) n = 2;
    if (n % 2 != 0) ++n; // an even count of yoyo loops ends where it started
    return n;
}

// Unlike the press feedback this runs on scaled time, so it halts while the game is paused.
void JustButton::PlayBubbleEffect(float duration) {
    const int loops = BubbleLoops(duration);
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    const Engine::Ref<JustButton> self(this);
    Sdk::Tween::Tweens::NewSequence()
        .Append(Sdk::Tween::Scale(transform(), 0.9f, 0.24f))
        .Append(Sdk::Tween::Scale(transform(), 1.1f, 0.36f))
        .SetEase(Sdk::Tween::Ease::OutSine)
        .SetLoops(loops, Sdk::Tween::LoopType::Yoyo)
        .SetId(GetInstanceID())
        .OnComplete([self] {
            // The loops end at the scale they began from, which may be a half-finished press, so
            // the rest scale is written explicitly.
            if (JustButton* button = self.Get()) button->transform()->SetLocalScale(button->m_initialScale);
        });
}

} // namespace Zandu::UI
