#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Image.h"

namespace Zandu::Mics {

/// One-call attention effects on scene objects and images: a bubble (scale pulse), a highlight (alpha pulse),
/// a shake, and fades in and out. Each is one tween of a progress v from 0 to 1 on unscaled time, mapped onto
/// the target through a curve of the single instance. Starting an effect on a target stops the same kind of
/// effect running there (without completing it); the two fades of one image stop each other.
/// A scene singleton: the first one that starts is `Instance`, a later one destroys its own object.
class SimpleTweenFX : public Engine::Cloneable<SimpleTweenFX, Engine::MonoBehaviour> {
public:
    /// Scale factor over v for the bubble.
    Engine::AnimationCurve mBubbleAnim;
    /// Alpha over v for the highlight.
    Engine::AnimationCurve mFadeInAndOutAnim;
    /// Intensity factor over v for the shake.
    Engine::AnimationCurve mShakeAnim;

    SimpleTweenFX() = default;
    SimpleTweenFX(const SimpleTweenFX& other)
        : Cloneable(other), mBubbleAnim(other.mBubbleAnim), mFadeInAndOutAnim(other.mFadeInAndOutAnim),
          mShakeAnim(other.mShakeAnim) {}

    /// The single instance, or null before one has started.
    static SimpleTweenFX* Instance();
    /// Sets the three default curves.
    void CreateAnimationCurves();

    /// Pulses the local scale around `defaultScale` over `time` seconds, ending exactly on it; answers the id.
    int Bubble(Engine::Transform* pTarget, Engine::Vector3 defaultScale, float time = 0.5f,
               std::function<void()> pOnFinished = {});
    /// Pulses the image's alpha along the highlight curve (0 -> 1 -> 0); nothing is restored. Answers the id.
    int SingleHighLight(Engine::Image* pTarget, float time = 0.5f, std::function<void()> pOnFinished = {});
    /// Jitters the world position (inside a sphere of the curve times `pIntensity`) and the rotation, then
    /// restores position, scale and rotation.
    void Shake(Engine::Transform* pTarget, float pTime, float pIntensity, std::function<void()> pOnFinished = {});
    /// Fades the image's alpha to 1 (from 0 when `resetAlpha`, else from its alpha).
    void FadeIn(Engine::Image* pImage, float pTime, bool resetAlpha = true, std::function<void()> pOnFinished = {});
    /// Fades the image's alpha to 0 (from 1 when `resetAlpha`, else from its alpha).
    void FadeOut(Engine::Image* pImage, float pTime, bool resetAlpha = true, std::function<void()> pOnFinished = {});

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// The instance whose curves every call uses (this one before any has started).
    const SimpleTweenFX& Curves() const;
    void Fade(Engine::Image* pImage, float pTime, float from, float to, std::function<void()> pOnFinished);
};

} // namespace Zandu::Mics
