#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Engine {
class Image;
}

namespace LiveOps::UI {

/// A burst of light where a reward lands or appears: a ray star that grows and fades, drawn in code.
class BurstFX : public Engine::Cloneable<BurstFX, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Image> image;   ///< the burst picture
    float duration = 0.5f;              ///< seconds of the grow and fade (game time)
    float startScale = 0.4f;
    float endScale = 1.4f;

    BurstFX() = default;
    BurstFX(const BurstFX& other)
        : Cloneable(other), image(other.image), duration(other.duration), startScale(other.startScale),
          endScale(other.endScale) {}
    void OnRemap(const Engine::RefRemap& remap) override { remap(image); }

    /// Plays the burst once from the start (the object must be shown).
    void Play();
    /// Stops it where it is.
    void Stop();
};

} // namespace LiveOps::UI
