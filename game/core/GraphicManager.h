#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Quenza::Gulmora {

/// Picks the rendering quality level (0 to 2) from the device memory, lowers it when the frame rate stays
/// low, and keeps the choice in the preference "QualityLevel".
class GraphicManager : public Engine::Cloneable<GraphicManager, Engine::MonoBehaviour> {
public:
    /// The single instance.
    static Engine::Ref<GraphicManager> instance;
    /// Seconds of frames below 45 per second counted so far (unscaled).
    float lowFrameRateTime = 0.0f;
    /// The quality level in use (0 lowest, 2 highest).
    int qualityLevel = 2;

    /// The level for `memoryMegabytes` of system memory: below 4000 MB 0, below 7000 MB 1, else 2.
    static int QualityForMemory(int memoryMegabytes);
    /// Chooses the level from the device memory, applies it and stores it.
    void SetQualityLevel();
    /// Frames per second of the current frame (1 / unscaled frame time; 0 when the frame took no time).
    static float GetFPS();
    /// Counts one frame of `deltaTime` unscaled seconds: more than 5 s of frames below 45 per second lower the
    /// level one step (stored and flushed) and restart the count; a faster frame restarts it.
    void CountFrame(float deltaTime);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Apply(int level);
};

} // namespace Quenza::Gulmora
