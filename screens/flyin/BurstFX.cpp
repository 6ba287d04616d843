/*
 * Plays a burst picture that grows while it fades out, with one tween for each; Play kills earlier
 * tweens first, so a replay starts clean.
 */
#include "screens/flyin/BurstFX.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "sdk/tween/Shortcuts.h"

namespace LiveOps::UI {

void BurstFX::Play() {
    Stop();
    transform()->SetLocalScale(Engine::Vector3::one() * startScale);
    Sdk::Tween::Scale(transform(), endScale, duration).SetEase(Sdk::Tween::Ease::OutCubic);
    if (Engine::Image* img = image.Get()) {
        // An earlier burst may have left the picture transparent.
        Engine::Color c = img->color();
        c.a = 1.0f;
        img->SetColor(c);
        Sdk::Tween::Fade(img, 0.0f, duration).SetEase(Sdk::Tween::Ease::InQuad);
    }
}

void BurstFX::Stop() {
    Sdk::Tween::Tweens::Kill(transform());
    if (image) Sdk::Tween::Tweens::Kill(image.Get());
}

} // namespace LiveOps::UI
