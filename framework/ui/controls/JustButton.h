#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIMaterial.h"

namespace Zandu::UI {

/// The axis `JustButton::CheckPerfectRatio` corrects.
enum class PerfectRatio { None = 0, Width = 1, Height = 2 };

/// The button of every screen: the engine button plus
/// - a press feedback: held, it scales to 0.9 of its size in 0.125 s (in-out back) and back in 0.1 s on
///   release, on unscaled time, keyed by its instance id so a new press replaces the running tween;
/// - a click sound raised as `UISfxTriggeredEvent` on press (a press dragged off the button still sounds);
/// - an active state of its own (`SetEnable`): an inactive button never clicks; with an inaction callback it
///   still answers a press with the callback, the animator trigger "Pressed" and the press feedback, and
///   without one it receives no pointer events at all;
/// - an inactive look, by greyscale material or by sprite swap;
/// - a correction of sliced borders for a button drawn smaller than its sprite;
/// - an attention pulse (`PlayBubbleEffect`).
class JustButton : public Engine::Cloneable<JustButton, Engine::Button> {
public:
    /// The button's image (the target graphic's image when not set).
    Engine::Ref<Engine::Image> m_img;
    /// Press feedback by scale.
    bool scaleBounceEffect = true;
    /// Axis for the sliced-border correction.
    PerfectRatio perfectRatio = PerfectRatio::Height;
    /// An inactive button shows the greyscale material.
    bool greyscaleEffect = false;
    /// The active state swaps sprites (`imgOn`, `imgOff`) instead of materials.
    bool imgOnOffSwap = false;
    /// Sprite of the active state (with `imgOnOffSwap`).
    std::shared_ptr<Engine::Sprite> imgOn;
    /// Sprite of the inactive state (with `imgOnOffSwap`).
    std::shared_ptr<Engine::Sprite> imgOff;
    /// Name of the sound requested on press; empty for none.
    std::string clickSfx = "button";

    JustButton() = default;
    /// Copies the settings; the copy is active, without an inaction callback.
    JustButton(const JustButton& other);

    // --- state --------------------------------------------------------------------------------------
    /// Sets the active state and its look (see the class comment).
    virtual void SetEnable(bool pValue);
    /// The callback run when the inactive button is pressed; the component stays enabled while one is set.
    virtual void SetInactiveStateAction(std::function<void()> pAction);
    /// Whether the component is enabled and the button active.
    bool Enabled() const { return enabled() && m_active; }
    /// Sets `greyscaleEffect`; it shows at the next `SetEnable(false)`.
    void EnableGrey(bool pValue) { greyscaleEffect = pValue; }
    /// Sets `imgOn`; it shows at the next `SetEnable(true)`.
    void SetActiveSprite(std::shared_ptr<Engine::Sprite> pSprite) { imgOn = std::move(pSprite); }

    // --- look ---------------------------------------------------------------------------------------
    /// `m_img`, or the target graphic when it is an image (kept once found), else null.
    Engine::Image* img();
    /// The material of `img` (null: the default material).
    std::shared_ptr<Engine::UIMaterial> imgMaterial();
    /// Sets the material of `img`.
    void SetImgMaterial(std::shared_ptr<Engine::UIMaterial> material);
    /// The shared greyscale material.
    static std::shared_ptr<Engine::UIMaterial> GetGreyMat();
    /// For a sliced image drawn smaller than its sprite on the `perfectRatio` axis, sets the pixels-per-unit
    /// multiplier to sprite size / drawn size (else 1); once per sprite.
    void CheckPerfectRatio();
    /// A uniform scale pulse 0.9 -> 1.1 (0.24 s + 0.36 s, out-sine, yoyo) on scaled time lasting about
    /// `duration` seconds (at least 1.2 s); the scale returns to its initial value at the end.
    void PlayBubbleEffect(float duration);
    /// The pulse's loop count for `duration`: duration / 0.6 rounded half to even, at least 2, made even.
    static int BubbleLoops(float duration);
    /// The scale the button returns to.
    Engine::Vector3 initialScale() const { return m_initialScale; }

    // --- events -------------------------------------------------------------------------------------
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whether the button is active.
    bool m_active = true;

private:
    void ResetScale();

    std::function<void()> m_inactionStateAction;
    int m_perfectSpriteId = 0;
    Engine::Vector3 m_initialScale = Engine::Vector3::one();
};

} // namespace Zandu::UI
