#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Camera;
class SpriteRenderer;
} // namespace Engine

namespace Zandu::UI {

/// A full-screen dimming layer with one rectangular hole, drawing attention to a single control (a tutorial
/// step). Four side images (Left, Right, Top, Bot) cover the container except the hole and catch every touch;
/// the control shows, and takes touches, through the hole.
///
/// Geometry: each side image is anchored at the middle of its own container edge with its pivot on that edge
/// (Left (0, 0.5), Right (1, 0.5), Top (0.5, 1), Bot (0.5, 0)); the hole keeps centred anchors and pivot, so
/// its anchored position is its centre, in the frame of the container's bounds (mask and container both
/// full-screen, the images their children).
///
/// The component starts disabled. While enabled (`Active(true)`), every frame re-sizes the sides around the
/// hole and, unless a focus tween runs, sizes the hole to its target's rectangle times the target's scale.
class HoledLayerMask : public Engine::Cloneable<HoledLayerMask, Engine::MonoBehaviour> {
public:
    /// The area the dim layer covers; its bounds frame the side images.
    Engine::Ref<Engine::RectTransform> rectContainer;
    /// Marks the hole: its anchored position is the hole's centre, its size the hole's size.
    Engine::Ref<Engine::Image> imgHole;
    /// Strip left of the hole, as high as the hole.
    Engine::Ref<Engine::Image> imgLeft;
    /// Strip right of the hole, as high as the hole.
    Engine::Ref<Engine::Image> imgRight;
    /// Band above the hole, the full container width.
    Engine::Ref<Engine::Image> imgTop;
    /// Band below the hole, the full container width.
    Engine::Ref<Engine::Image> imgBot;
    /// A target for trying the focus by hand; nothing at run time reads it.
    Engine::Ref<Engine::RectTransform> testTarget;

    HoledLayerMask() = default;
    HoledLayerMask(const HoledLayerMask& other)
        : Cloneable(other), rectContainer(other.rectContainer), imgHole(other.imgHole), imgLeft(other.imgLeft),
          imgRight(other.imgRight), imgTop(other.imgTop), imgBot(other.imgBot), testTarget(other.testTarget) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    // --- focus ------------------------------------------------------------------------------------
    /// Switches the per-frame redraw and the five images on or off; off first collapses the hole to (0, 0).
    void Active(bool pValue);
    /// Tints the four side images; the hole is left alone.
    void SetColor(Engine::Color pColor);
    /// Focuses a control: with `pTime` > 0 the hole zooms in from ten times the target's size over `pTime`
    /// seconds of unscaled time, catching touches meanwhile; otherwise it takes the target's size at once.
    void FocusToTarget(Engine::RectTransform* pTarget, float pTime);
    /// Focuses a control at once with its unscaled size; with `pPostValidatingRect` focuses it again on each of
    /// the next five frames, for a target whose layout is still settling. Closing the mask or a newer focus ends
    /// those repetitions.
    void FocusToTargetImmediately(Engine::RectTransform* pTarget, bool pPostValidatingRect);
    /// Focuses a world sprite as seen by the orthographic `pWorldCamera`, placed in `pMainCanvas`'s frame.
    void FocusToTargetImmediately(Engine::SpriteRenderer* pTarget, Engine::RectTransform* pMainCanvas,
                                  Engine::Camera* pWorldCamera);
    /// The hole image's rectangle.
    Engine::RectTransform* GetHoleTransform() const;

    // --- shaped hole ------------------------------------------------------------------------------
    /// Gives the hole a cut-out shaped like `spriteToClone`: clear where the sprite is opaque, dimmed (in the
    /// Left image's colour) elsewhere. The texture made by an earlier call is freed first. A sprite whose
    /// pixels cannot be read leaves the hole clear, with the error logged.
    void CreateHoleFromSprite(const std::shared_ptr<Engine::Sprite>& spriteToClone);
    /// Removes the cut-out: the hole shows no sprite, in colour (0, 0, 0, 0); frees the texture it made.
    void ClearSpriteMask();
    /// The texture of the current cut-out (null without one).
    const std::shared_ptr<Engine::UITexture>& holeTexture() const { return m_holeTexture; }

    // --- drawing ----------------------------------------------------------------------------------
    /// Re-sizes the side images around the hole, then sizes the hole to its target (the per-frame step).
    void DrawHole();
    /// Creates any of the five images that is not assigned, with the set-up's anchors and dim defaults.
    void CreateComponents();

    /// The control in focus (null when focusing a sprite).
    Engine::RectTransform* currentTarget() const { return m_currentTarget.Get(); }
    /// Whether a focus tween is running.
    bool tweening() const { return m_tweening; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override { DrawHole(); }

private:
    void TakeBounds();
    /// Puts the hole's centre on the centre of the target's rectangle, whatever the target's pivot, at `size`.
    void PlaceHole(Engine::RectTransform* target, Engine::Vector2 size);
    void SetHoleSize(Engine::Vector2 size);
    void SetHoleCatchesTouches(bool value);
    void KillFocusTween();
    void FreeHoleTexture();
    void StopPostValidation();
    /// The immediate focus itself, without touching the pending re-focuses.
    void FocusNow(Engine::RectTransform* target);
    static Engine::IEnumerator PostValidate(Engine::Ref<HoledLayerMask> mask, Engine::Ref<Engine::RectTransform> target);

    Engine::Ref<Engine::RectTransform> m_currentTarget;
    bool m_tweening = false;
    Engine::Bounds m_bounds;
    std::shared_ptr<Engine::UITexture> m_holeTexture;
    Engine::Coroutine m_postValidation;
};

} // namespace Zandu::UI
