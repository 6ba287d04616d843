// ZUtil's pixel-ratio corrections of sliced images.
#include "framework/utilities/ZUtil.h"

#include "framework/utilities/ComponentExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"

namespace Zandu {

namespace {

/// The by-width (axis 0) or by-height (axis 1) pixel-ratio correction of one sliced image.
void PerfectRatio(Engine::Image* image, int axis) {
    // The multiplier is set for sliced images only; others keep the value they have.
    if (image == nullptr || !image->sprite() || image->type != Engine::Image::Type::Sliced)
        return;
    const Engine::Vector2 native = ComponentExtension::NativeSize(*image->sprite());
    const Engine::RectTransform* rect = image->rectTransform();
    const float size = rect != nullptr ? rect->sizeDelta()[axis] : 0.0f;
    const float nativeSize = native[axis];
    // Scales the borders down when the image is smaller than its sprite: a native size of 100
    // shown at 50 gives 2. At or above the native size, or with a zero, negative or missing size,
    // the multiplier goes back to 1.
    image->pixelsPerUnitMultiplier = size > 0.0f && size < nativeSize ? nativeSize / size : 1.0f;
    Debug::Log("Perfect ratio " + image->name());
}

} // namespace

// Covers the images found under each object and passes them to the single-image overload.
void ZUtil::PerfectRatioImagesByWidth(const std::vector<Engine::GameObject*>& gameObjects) {
    for (const Engine::GameObject* go : gameObjects)
        for (Engine::Image* image : ComponentExtension::FindComponentsInChildren<Engine::Image>(go))
            PerfectRatioImagesByWidth(image);
}

void ZUtil::PerfectRatioImagesByWidth(Engine::Image* image) { PerfectRatio(image, 0); }

void ZUtil::PerfectRatioImagesByHeight(const std::vector<Engine::GameObject*>& gameObjects) {
    for (const Engine::GameObject* go : gameObjects)
        for (Engine::Image* image : ComponentExtension::FindComponentsInChildren<Engine::Image>(go))
            PerfectRatioImageByHeight(image);
}

// Writes the same multiplier as the by-width correction, so when both run on one image the later
// call wins.
void ZUtil::PerfectRatioImageByHeight(Engine::Image* image) { PerfectRatio(image, 1); }

} // namespace Zandu
