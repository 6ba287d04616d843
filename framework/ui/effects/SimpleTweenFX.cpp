/*
 * Plays short tween effects on transforms and images, with one shared instance supplying the
 * curves. Each effect derives an id and gives Progress a step and an end callback; Progress kills
 * the tween running under that id and starts a new one. The callbacks test their references, so a
 * target destroyed midway is left alone while the caller's finish callback still runs. Awake
 * provides default curves and Start claims the shared instance.
 */
#include "framework/ui/effects/SimpleTweenFX.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "sdk/tween/Tween.h"

namespace Zandu::Mics {

namespace {
Engine::Ref<SimpleTweenFX> g_instance;

/// Tweens a progress from 0 to 1 over `time` real seconds with the library's default ease.
Sdk::Tween::Tween Progress(float time, int id, std::function<void(float)> step, std::function<void()> end) {
    // The getter, the setter and the update callback share this one value, which has to outlive
    // the call.
    auto v = std::make_shared<float>(0.0f);
    // The kill comes before the new tween takes the id, or it would hit the new one as well.
    Sdk::Tween::Tweens::Kill(id);
    return Sdk::Tween::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, time)
        .SetUpdate(true)
        .SetId(id)
        .OnUpdate([v, step = std::move(step)] { step(*v); })
        .OnComplete(std::move(end));
}

void SetAlpha(Engine::Image* image, float alpha) {
    Engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
} // namespace

SimpleTweenFX* SimpleTweenFX::Instance() { return g_instance.Get(); }

void SimpleTweenFX::Awake() {
    // Defaults go in only when all three curves are empty; a single curve with keys keeps the
    // whole set as it is.
    if (mBubbleAnim.length() == 0 && mFadeInAndOutAnim.length() == 0 && mShakeAnim.length() == 0) CreateAnimationCurves();
}

void SimpleTweenFX::Start() {
    if (!g_instance) g_instance = this;
    else if (g_instance.Get() != this) Engine::Object::Destroy(gameObject());
}

void SimpleTweenFX::OnDestroy() {
    // A duplicate that Start destroyed must not clear the reference to the real instance.
    if (g_instance.Get() == this) g_instance.Reset();
}

void SimpleTweenFX::CreateAnimationCurves() {
    // A scale of 2 becomes 2.2 at v = 0.25 and 1.8 at v = 0.75. The first and last keys are 1, so
    // the pulse starts and ends without a jump.
    mBubbleAnim = Engine::AnimationCurve({{0.0f, 1.0f}, {0.25f, 1.1f}, {0.5f, 1.0f}, {0.75f, 0.9f}, {1.0f, 1.0f}});
    mFadeInAndOutAnim = Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    mShakeAnim = Engine::AnimationCurve({{0.0f, 1.0f}, {0.25f, 1.1f}, {0.5f, 1.0f}, {0.75f, 0.9f}, {1.0f, 1.0f}});
}

const SimpleTweenFX& SimpleTweenFX::Curves() const {
    const SimpleTweenFX* instance = g_instance.Get();
    return instance != nullptr ? *instance : *this;
}

int SimpleTweenFX::Bubble(Engine::Transform* pTarget, Engine::Vector3 defaultScale, float time,
                          std::function<void()> pOnFinished) {
    if (pTarget == nullptr) return 0;
    // Shake forms its id by the same sum, so a bubble and a shake on one transform replace each
    // other.
    const int id = pTarget->GetInstanceID() + GetInstanceID();
    const Engine::Ref<Engine::Transform> target(pTarget);
    const Engine::Ref<SimpleTweenFX> self(this);
    Progress(
        time, id,
        [self, target, defaultScale](float v) {
            if (self && target) target->SetLocalScale(defaultScale * self->Curves().mBubbleAnim.Evaluate(v));
        },
        [target, defaultScale, done = std::move(pOnFinished)] {
            // Written once more so that a curve that does not end at 1 leaves no offset.
            if (target) target->SetLocalScale(defaultScale);
            if (done) done();
        });
    return id;
}

int SimpleTweenFX::SingleHighLight(Engine::Image* pTarget, float time, std::function<void()> pOnFinished) {
    if (pTarget == nullptr) return 0;
    const int id = pTarget->GetInstanceID() + GetInstanceID();
    const Engine::Ref<Engine::Image> target(pTarget);
    const Engine::Ref<SimpleTweenFX> self(this);
    Progress(
        time, id,
        [self, target](float v) {
            // With the default curve the image is left at alpha 0.
            if (self && target) SetAlpha(target.Get(), self->Curves().mFadeInAndOutAnim.Evaluate(v));
        },
        [done = std::move(pOnFinished)] {
            if (done) done();
        });
    return id;
}

void SimpleTweenFX::Shake(Engine::Transform* pTarget, float pTime, float pIntensity, std::function<void()> pOnFinished) {
    if (pTarget == nullptr) return;
    const int id = pTarget->GetInstanceID() + GetInstanceID();
    const Engine::Ref<Engine::Transform> target(pTarget);
    const Engine::Ref<SimpleTweenFX> self(this);
    // The pose is saved once and each jitter is added to it, so offsets do not pile up from step
    // to step.
    const Engine::Vector3 position = pTarget->position();
    const Engine::Vector3 scale = pTarget->localScale();
    const Engine::Quaternion rotation = pTarget->rotation();
    Progress(
        pTime, id,
        [self, target, position, rotation, pIntensity](float v) {
            if (!self || !target) return;
            // With an intensity of 0.2, the key of 1.1 gives m = 0.22, the limit for the position
            // offset and for each rotation offset.
            const float m = self->Curves().mShakeAnim.Evaluate(v) * pIntensity;
            target->SetPosition(position + Engine::Random::insideUnitSphere() * m);
            const float r1 = Engine::Random::Range(-m, m);
            const float r2 = Engine::Random::Range(-m, m);
            // Only the z and w components jitter; the result is normalised so it stays a rotation.
            target->SetRotation(Engine::Quaternion(0.0f, 0.0f, rotation.z + r1, rotation.w + r2).normalized());
        },
        [target, position, scale, rotation, done = std::move(pOnFinished)] {
            if (target) {
                target->SetPosition(position);
                target->SetLocalScale(scale);
                target->SetRotation(rotation);
            }
            if (done) done();
        });
}

void SimpleTweenFX::Fade(Engine::Image* pImage, float pTime, float from, float to, std::function<void()> pOnFinished) {
    // Both fades of an image share its id, so each stops the other.
    const int id = pImage->GetInstanceID();
    const Engine::Ref<Engine::Image> image(pImage);
    // Applied at once, so the starting alpha does not wait for the first tween update.
    SetAlpha(pImage, from);
    Progress(
        pTime, id,
        [image, from, to](float v) {
            // Fading from 0.4 to 0, v = 0.5 gives 0.2.
            if (image) SetAlpha(image.Get(), from + (to - from) * v);
        },
        [image, to, done = std::move(pOnFinished)] {
            if (image) SetAlpha(image.Get(), to);
            if (done) done();
        });
}

void SimpleTweenFX::FadeIn(Engine::Image* pImage, float pTime, bool resetAlpha, std::function<void()> pOnFinished) {
    // Fade needs a non-null image, and the alpha may be read from it below.
    if (pImage == nullptr) return;
    Fade(pImage, pTime, resetAlpha ? 0.0f : pImage->color().a, 1.0f, std::move(pOnFinished));
}

void SimpleTweenFX::FadeOut(Engine::Image* pImage, float pTime, bool resetAlpha, std::function<void()> pOnFinished) {
    if (pImage == nullptr) return;
    // Without resetAlpha the fade still takes the full pTime, however little alpha is left to
    // lose.
    Fade(pImage, pTime, resetAlpha ? 1.0f : pImage->color().a, 0.0f, std::move(pOnFinished));
}

} // namespace Zandu::Mics
