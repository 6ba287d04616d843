#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/text/TextLabel.h"

namespace Engine {
class SpriteRenderer;
}

namespace Zandu::UI {

class CustomToggleGroup;

/// A rectangle resized with the toggle's state.
struct SizeTransition {
    Engine::Ref<Engine::RectTransform> target;
    /// When set, its minimum width and height follow too.
    Engine::Ref<Engine::LayoutElement> layoutElement;
    /// x, y: width and height while on.
    Engine::Vector3 on;
    /// x, y: width and height while off.
    Engine::Vector3 off;
};
/// A rectangle moved with the state (anchored positions).
struct PositionTransition {
    Engine::Ref<Engine::RectTransform> target;
    Engine::Vector3 on;
    Engine::Vector3 off;
};
/// A graphic recoloured with the state.
struct ColorTransition {
    Engine::Ref<Engine::Graphic> target;
    Engine::Color on;
    Engine::Color off;
};
/// An image whose sprite follows the state.
struct SpriteTransition {
    Engine::Ref<Engine::Image> target;
    std::shared_ptr<Engine::Sprite> on;
    std::shared_ptr<Engine::Sprite> off;
};

/// The on/off control of the settings switches, tabs and selection marks: the engine toggle plus
/// - a sound raised as `UISfxTriggeredEvent` after a tap has changed the value (`sfxClip` turning on,
///   `sfxClipOff` turning off); changes made from code are silent;
/// - the press feedback of `JustButton` (its z scale is kept);
/// - a lock: a locked toggle ignores taps (running `onClickOnLock`) and shows no press feedback;
/// - contents shown per state, and size, position, colour and sprite transitions applied at once or, with
///   `tweenTime` above 0, tweened over it in real time (out-cubic);
/// - in a `CustomToggleGroup`, the group's background slides under the toggle that is on.
class JustToggle : public Engine::Cloneable<JustToggle, Engine::Toggle> {
public:
    /// For other code; the toggle does not use it.
    Engine::Ref<Engine::Image> imgBackground;
    /// For other code; the toggle does not use it.
    Engine::Ref<Engine::TextLabel> txtLabel;
    /// Objects shown while on.
    std::vector<Engine::Ref<Engine::RectTransform>> contentsActive;
    /// Objects shown while off.
    std::vector<Engine::Ref<Engine::RectTransform>> contentsInactive;
    /// Sound requested when a tap turns it on; empty for none.
    std::string sfxClip = "button";
    /// Sound requested when a tap turns it off; empty for none.
    std::string sfxClipOff = "button";
    /// Press feedback by scale.
    bool scaleBounceEffect = true;
    /// The toggle's own size follows its state.
    bool enableSizeSwitch = false;
    /// Size while on, canvas units.
    Engine::Vector2 sizeActive;
    /// Size while off, canvas units.
    Engine::Vector2 sizeInactive;
    /// Seconds of the tweened refresh and of the group background's move (0: applied at once).
    float tweenTime = 0.3f;
    std::vector<SizeTransition> sizeTransitions;
    std::vector<PositionTransition> positionTransitions;
    std::vector<ColorTransition> colorTransitions;
    std::vector<SpriteTransition> spriteTransitions;
    /// A locked toggle ignores taps and press feedback.
    bool isLocked = false;
    /// Run when a locked toggle is tapped.
    std::function<void()> onClickOnLock;

    JustToggle() = default;
    /// Copies the settings, not the listeners.
    JustToggle(const JustToggle& other);

    // --- value --------------------------------------------------------------------------------------
    /// The value.
    bool IsOn() const { return isOn(); }
    /// Sets the value from code: the value-changed listeners run once when the value changes, or once when it
    /// equals the stored value but not the last value applied by a refresh. No sound.
    void IsOn(bool value);

    // --- look ---------------------------------------------------------------------------------------
    /// Applies the current state at once.
    void Refresh();
    /// Applies a change of state as a tween (nothing when the state was applied already).
    void RefreshByTween();
    /// The toggle's own listener on its value-changed event: the tap's sound, then the refresh.
    void OnValueChanged(bool p_pIsOn);
    /// Swaps a world sprite halfway through `duration` (scaled time) and sets `to` at the end.
    Engine::IEnumerator SpriteLerp(Engine::Ref<Engine::SpriteRenderer> renderer, std::shared_ptr<Engine::Sprite> from,
                                   std::shared_ptr<Engine::Sprite> to, float duration);

    // --- events -------------------------------------------------------------------------------------
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Vector3 Scaled(float factor) const;
    void ApplyState(bool on, Engine::LayoutElement* element, Engine::RectTransform* rect);
    void SetSize(Engine::Vector2 size, Engine::LayoutElement* element, Engine::RectTransform* rect);
    bool HasTransitions() const;

    Engine::Ref<CustomToggleGroup> m_customToggleGroup;
    bool m_isOn2 = false;
    Engine::Vector3 m_initialScale = Engine::Vector3::one();
    bool m_clicked = false;
    int m_valueToken = 0;
    bool m_subscribed = false;
};

} // namespace Zandu::UI
